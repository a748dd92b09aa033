#include "expression/utf8.h"

#include <cstdio>

namespace {

unsigned char octet(const std::string& t, std::size_t i) { return static_cast<unsigned char>(t[i]); }

// The length of the valid UTF-8 sequence at `pos` and its code point; 0 for
// a byte that does not begin one (overlong forms, surrogates and code points
// beyond U+10FFFF are not valid).
std::size_t decoder(const std::string& t, std::size_t pos, char32_t& cp) {
    const unsigned char b0 = octet(t, pos);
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
        const unsigned char b = octet(t, pos + i);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool trop_long = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (trop_long || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string encoder(char32_t cp) {
    std::string s;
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
    return s;
}

// Latin Extended-A pairs its letters upper then lower; the pair starts on an
// even code point except in U+0139-U+0148 and U+0179-U+017E.
char32_t minuscule_latin_etendu(char32_t cp) {
    if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
    if (cp == 0x178) return 0xFF;  // Ÿ
    const bool majuscule_impaire = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    return (cp % 2 == (majuscule_impaire ? 1u : 0u)) ? cp + 1 : cp;
}

char32_t minuscule(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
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
        const std::size_t n = decoder(texte, i, cp);
        if (n == 0) {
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
    const std::size_t n = decoder(texte, position, cp);
    if (n == 0) {
        std::snprintf(buf, sizeof buf, "\\x%02X", octet(texte, position));
        return buf;
    }
    if (invisible(cp)) {
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
        return buf;
    }
    return texte.substr(position, n);
}
