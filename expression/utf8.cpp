/*
 * Lower-cases UTF-8 text and renders one character for display in a message. Both public functions
 * decode at a byte offset and treat a decoded length of 0 as a byte that is not valid UTF-8, so
 * malformed input passes through or is shown in hex. Case mapping works on code points through
 * fixed ranges, independent of the locale.
 */
#include "expression/utf8.h"

#include <cstdio>

#include "platform/utf8.h"

namespace {

std::string encoder(char32_t cp) {
    std::string s;
    ajouter_utf8(s, cp);
    return s;
}

// Latin Extended-A pairs its letters upper then lower; the pair starts on an
// even code point except in U+0139-U+0148 and U+0179-U+017E.
char32_t minuscule_latin_etendu(char32_t cp) {
    // Without this exit the parity rule below would turn 0x130 into 0x131 and 0x138 into 0x139,
    // which are not their lower-case forms.
    if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
    if (cp == 0x178) return 0xFF;  // Ÿ
    const bool majuscule_impaire = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    // 0x100 is even and gives 0x101; 0x139 is odd inside the shifted range and gives 0x13A, while
    // 0x13A itself stays.
    return (cp % 2 == (majuscule_impaire ? 1u : 0u)) ? cp + 1 : cp;
}

char32_t minuscule(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    // 0xD7 is the multiplication sign; adding 0x20 would make it the division sign.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    if (cp >= 0x100 && cp <= 0x17F) return minuscule_latin_etendu(cp);
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;
    if (cp == 0x386) return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A) return cp + 0x25;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 0x3F;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
    return cp;
}

// Controls, zero-width and direction marks, line separators, the byte-order
// mark and non-characters: shown by their code rather than as themselves.
bool invisible(char32_t cp) {
    // The last test ignores the plane, so 0x1FFFE matches as 0xFFFE does.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || cp == 0x61C ||
           cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB) ||
           (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string minuscules(const std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        char32_t cp;
        const std::size_t n = decoder_utf8(texte, i, cp);
        if (n == 0) {
            // Advancing a single byte lets decoding resume at the next one.
            r += texte[i++];
        } else if (n == 1) {
            r += static_cast<char>(minuscule(cp));
            ++i;
        } else {
            r += encoder(minuscule(cp));
            i += n;
        }
    }
    return r;
}

std::string caractere_pour_message(const std::string& texte, std::size_t position) {
    char buf[16];
    char32_t cp;
    const std::size_t n = decoder_utf8(texte, position, cp);
    if (n == 0) {
        // The cast keeps a byte such as 0xE9 from being sign-extended and printed as FFFFFFE9.
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(texte[position]));
        return buf;
    }
    if (invisible(cp)) {
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
        return buf;
    }
    return texte.substr(position, n);
}
