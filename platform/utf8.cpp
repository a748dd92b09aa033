/*
 * Decodes, checks and appends UTF-8, keeping no state between calls. The check skips plain ASCII
 * in blocks and hands the rest to the decoder, so both accept the same sequences.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

// Needs pos < t.size(). On a 0 return, cp may already hold a partial or refused value.
std::size_t decoder_utf8(std::string_view t, std::size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(t[pos]);
    std::size_t n;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (pos + n > t.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(t[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Two-byte forms need no test: C0 and C1, the only overlong leads, were refused above.
    const bool trop_long = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (trop_long || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

namespace {
// Whether the eight bytes at i are ASCII: most of a table or a profile is,
// and so validating it goes eight bytes at a time.
bool huit_ascii(std::string_view t, std::size_t i) {
    std::uint64_t m;
    // Copied because i may be unaligned; the caller ensures i + 8 <= t.size().
    std::memcpy(&m, t.data() + i, 8);
    return (m & 0x8080808080808080u) == 0;
}
}  // namespace

bool utf8_valide(std::string_view t) {
    char32_t cp;
    for (std::size_t i = 0; i < t.size();) {
        while (i + 8 <= t.size() && huit_ascii(t, i)) i += 8;
        // The block loop can end exactly here, where decoding would read past the text.
        if (i == t.size()) break;
        const std::size_t n = decoder_utf8(t, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Surrogates and values above 0x10FFFF are not filtered; the caller must exclude them.
void ajouter_utf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
