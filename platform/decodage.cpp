/*
 * Turns the raw bytes of a text into UTF-8 and writes UTF-8 back in a chosen encoding. A leading
 * mark selects the UTF-8 or UTF-16 path; without one, the validity of the bytes as UTF-8 decides
 * between a plain copy and Windows-1252. Lenient and strict decoding share one routine and differ
 * by a flag: the helpers replace what they cannot read, or return the offset where they stopped.
 */
#include "platform/decodage.h"

#include "platform/utf8.h"

namespace {

constexpr std::string_view marque_utf8 = "\xEF\xBB\xBF";
constexpr std::string_view marque_utf16le = "\xFF\xFE";
constexpr std::string_view marque_utf16be = "\xFE\xFF";
constexpr char32_t remplacement = 0xFFFD;
// The helpers' result for a text read to its end; it equals the default of illisible, so decode()
// holds when it is stored there.
constexpr std::size_t partout = std::string::npos;

// Windows-1252 from 0x80 to 0x9F; its five unassigned bytes keep the C1
// control of the same value.
constexpr char16_t cp1252_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// UTF-8 after its mark; each byte that begins no valid sequence becomes
// U+FFFD, or, when strict, stops the decoding there.
std::size_t depuis_utf8(std::string_view t, bool strict, std::string& s) {
    if (utf8_valide(t)) {
        s.assign(t);
        return partout;
    }
    s.reserve(t.size());
    char32_t cp;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = decoder_utf8(t, i, cp);
        if (n == 0) {
            if (strict) return i;
            ajouter_utf8(s, remplacement);
            // Only one byte is skipped, so a valid sequence starting at the next byte is still
            // read.
            ++i;
        } else {
            s.append(t.substr(i, n));
            i += n;
        }
    }
    return partout;
}

// Needs i + 1 < t.size(). The bytes go through unsigned char so that one of 0x80 or more is not
// sign-extended: 20 AC gives 0x20AC in big-endian order, 0xAC20 in little-endian.
char32_t unite16(std::string_view t, std::size_t i, bool gros_boutiste) {
    const auto a = static_cast<unsigned char>(t[i]);
    const auto b = static_cast<unsigned char>(t[i + 1]);
    return gros_boutiste ? char32_t(a) << 8 | b : char32_t(b) << 8 | a;
}

// UTF-16 after its mark: pairs of units, surrogates in pairs. An unpaired
// surrogate or a final odd byte becomes U+FFFD, or, when strict, stops the
// decoding there.
std::size_t depuis_utf16(std::string_view t, bool gros_boutiste, bool strict, std::string& s) {
    // A unit of two bytes becomes at most three in UTF-8 and a surrogate pair keeps its four, so
    // half as much again is enough for whole units.
    s.reserve(t.size() + t.size() / 2);
    std::size_t i = 0;
    for (; i + 1 < t.size(); i += 2) {
        const char32_t u = unite16(t, i, gros_boutiste);
        if (u < 0xD800 || u > 0xDFFF) {
            ajouter_utf8(s, u);
            continue;
        }
        // Only a high surrogate can open a pair, and both bytes of the next unit must exist before
        // it is read; a low surrogate met first counts as unpaired.
        const bool paire = u <= 0xDBFF && i + 3 < t.size();
        const char32_t v = paire ? unite16(t, i + 2, gros_boutiste) : 0;
        if (paire && v >= 0xDC00 && v <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The second unit is skipped here, on top of the loop's own step.
            ajouter_utf8(s, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
            i += 2;
        } else if (strict) {
            return i;
        } else {
            // Only this unit is replaced; the one after it is examined on its own in the next
            // turn.
            ajouter_utf8(s, remplacement);
        }
    }
    // An even length leaves i at the end, an odd one leaves it on the last byte.
    if (i < t.size()) {
        if (strict) return i;
        ajouter_utf8(s, remplacement);
    }
    return partout;
}

// Appends without a mark, which the caller has already written. A byte that begins no valid
// sequence becomes U+FFFD and is skipped alone.
void vers_utf16(std::string_view utf8, bool gros_boutiste, std::string& s) {
    auto unite = [&](char32_t u) {
        const char haut = static_cast<char>(u >> 8), bas = static_cast<char>(u & 0xFF);
        s += gros_boutiste ? haut : bas;
        s += gros_boutiste ? bas : haut;
    };
    char32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = decoder_utf8(utf8, i, cp);
        if (n == 0) cp = remplacement;
        i += n == 0 ? 1 : n;
        if (cp < 0x10000) {
            unite(cp);
        } else {
            // 0x1F600 less 0x10000 is 0xF600: its upper bits 0x3D give D83D, its lower ten 0x200
            // give DE00.
            unite(0xD800 + ((cp - 0x10000) >> 10));
            unite(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
}

texte_decode decoder(std::string_view o, bool strict) {
    texte_decode r;
    // Marks are tested before validity, since a UTF-8 mark is itself valid UTF-8 and would
    // otherwise stay in the text.
    if (o.starts_with(marque_utf8)) {
        r.codage = codage_texte::utf8_bom;
        r.illisible = depuis_utf8(o.substr(3), strict, r.texte);
    } else if (o.starts_with(marque_utf16le) || o.starts_with(marque_utf16be)) {
        const bool gros = o.starts_with(marque_utf16be);
        r.codage = gros ? codage_texte::utf16be : codage_texte::utf16le;
        r.illisible = depuis_utf16(o.substr(2), gros, strict, r.texte);
    } else if (utf8_valide(o)) {
        r.texte.assign(o);
    } else {
        r.codage = codage_texte::windows_1252;
        r.texte = depuis_windows_1252(o);
    }
    if (!r.decode()) {
        // The helpers count from after the mark: a bad UTF-16 unit at their offset 4 is reported
        // as 6.
        r.illisible += r.codage == codage_texte::utf8_bom ? 3 : 2;  // from the file's start
        r.texte.clear();
    }
    return r;
}

}  // namespace

texte_decode decoder_texte(std::string_view octets) { return decoder(octets, false); }

bool deja_utf8(std::string_view o) {
    // FF and FE are never UTF-8; the UTF-8 mark is, and must go.
    return !o.starts_with(marque_utf8) && utf8_valide(o);
}

texte_decode decoder_texte_strict(std::string_view octets) { return decoder(octets, true); }

std::string encoder_texte(std::string_view utf8, codage_texte codage) {
    std::string s;
    switch (codage) {
    case codage_texte::utf8_bom:
        s.reserve(utf8.size() + 3);
        s.append(marque_utf8).append(utf8);
        break;
    case codage_texte::utf16le:
    case codage_texte::utf16be:
        // Each UTF-8 byte yields at most one two-byte unit, and the mark takes two more.
        s.reserve(2 * utf8.size() + 2);
        s.append(codage == codage_texte::utf16be ? marque_utf16be : marque_utf16le);
        vers_utf16(utf8, codage == codage_texte::utf16be, s);
        break;
    case codage_texte::utf8:
    case codage_texte::windows_1252:
        s = utf8;
        break;
    }
    return s;
}

const char* nom_codage(codage_texte codage) {
    switch (codage) {
    case codage_texte::utf8:
    case codage_texte::utf8_bom: return "UTF-8";
    case codage_texte::utf16le: return "UTF-16 LE";
    case codage_texte::utf16be: return "UTF-16 BE";
    case codage_texte::windows_1252: return "Windows-1252";
    }
    return "";
}

std::string depuis_windows_1252(std::string_view t) {
    std::string s;
    s.reserve(t.size() * 2);
    for (const char c : t) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            s += c;
        else
            ajouter_utf8(s, b <= 0x9F ? cp1252_80_9f[b - 0x80] : b);
    }
    return s;
}
