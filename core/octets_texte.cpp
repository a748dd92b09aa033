/*
 * Writes bytes as base64 text, reads them back, and computes a checksum over bytes. The reader
 * accepts only the form the writer produces, so each sequence of bytes has a single accepted text.
 * Neither direction calls the checksum: a caller that wants to notice damage computes and compares
 * it.
 */
#include "core/octets_texte.h"

#include <array>

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a base64 character, or -1.
int valeur(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Entry i is byte i carried through eight one-bit steps, low bit first, so that crc32 needs one
// lookup per byte.
std::array<std::uint32_t, 256> table_crc() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
}  // namespace

std::string en_base64(std::span<const std::uint8_t> o) {
    std::string t;
    t.reserve((o.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= o.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit digits from the top: 77, 97, 110 give 19,
        // 22, 5, 46, written "TWFu".
        const std::uint32_t v = std::uint32_t{o[i]} << 16 | std::uint32_t{o[i + 1]} << 8 | o[i + 2];
        for (int d = 18; d >= 0; d -= 6) t += alphabet[(v >> d) & 63];
    }
    const std::size_t reste = o.size() - i;
    if (reste == 0) return t;
    // One byte left over gives two digits and "==", two give three digits and "=". The missing low
    // bits are 0, as depuis_base64 requires.
    std::uint32_t v = std::uint32_t{o[i]} << 16;
    if (reste == 2) v |= std::uint32_t{o[i + 1]} << 8;
    t += alphabet[(v >> 18) & 63];
    t += alphabet[(v >> 12) & 63];
    t += reste == 2 ? alphabet[(v >> 6) & 63] : '=';
    t += '=';
    return t;
}

std::optional<std::vector<std::uint8_t>> depuis_base64(std::string_view t) {
    if (t.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> o;
    o.reserve(t.size() / 4 * 3);
    for (std::size_t i = 0; i < t.size(); i += 4) {
        const bool dernier = i + 4 == t.size();
        // Padding counts from the end of the last group only: "TQ==" gives 2 and "TWE=" gives 1,
        // but "TQ=A" gives 0 and valeur then refuses its '='.
        const int bourrage = dernier ? (t[i + 3] == '=') + (t[i + 2] == '=' && t[i + 3] == '=') : 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int c = k < 4 - static_cast<std::size_t>(bourrage) ? valeur(t[i + k]) : 0;
            if (c < 0) return std::nullopt;
            v = v << 6 | static_cast<std::uint32_t>(c);
        }
        o.push_back(static_cast<std::uint8_t>(v >> 16));
        if (bourrage < 2) o.push_back(static_cast<std::uint8_t>(v >> 8));
        if (bourrage < 1) o.push_back(static_cast<std::uint8_t>(v));
        // The bits the padding leaves over are zero in a text en_base64 wrote.
        if ((bourrage == 1 && (v & 0xFF) != 0) || (bourrage == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
    }
    return o;
}

std::uint32_t crc32(std::span<const std::uint8_t> o) {
    static const std::array<std::uint32_t, 256> table = table_crc();
    // Starting from all ones makes leading zero bytes change the result; with the final inversion,
    // empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : o) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
