/*
 * Turns text into numbers and numbers into text with the program's own decimal separator instead
 * of the process locale's. Reading rewrites the accepted text in a plain '.' form and hands that
 * to strtod_l; writing takes decimal digits from std::to_chars, then rounds and places them as
 * characters. Pattern formats try a fixed-buffer path first and fall back to a string path, and
 * both must give the same text. The separator is one global, read by the display formats and the
 * default readers but not by the exact forms.
 */
#include "platform/nombres.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "platform/erreurs.h"

namespace {

char separateur_courant = '.';

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// A C locale of our own: strtod_l must not follow the process locale, which
// Qt sets from the environment.
locale_t locale_c() {
    // Created on the first call and kept for the life of the program, so later conversions reuse
    // it.
    static locale_t l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return l;
}

// The decimal digits of |v| rounded to 15 significant digits, and the power
// of ten of the first one: |v| = 0.d1d2...d15 x 10^(point).
struct decimal15 {
    std::string chiffres;
    int point = 0;
};

// The value must be finite, since the slicing relies on the exponent form. 1234.5 prints as
// "1.23450000000000e+03", which gives the digits "123450000000000" and point 4, one more than the
// exponent because the point stands before the first digit.
decimal15 decomposer(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);  // d.dddddddddddddde[+-]xx
    const auto e = s.find('e');
    decimal15 d;
    d.chiffres = s.substr(0, 1) + s.substr(2, e - 2);
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    return d;
}

std::string non_fini(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// Adds one unit at the last place of a digit string; true on a carry out.
bool incrementer(std::string& s) {
    // "129" becomes "130" without a carry; "999" becomes "1000", one digit longer, so the caller
    // must move its decimal point or exponent. An empty string becomes "1" with a carry.
    for (auto i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return false;
        }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
    return true;
}

// "0.##" gives 1, 0 and 2; "0.00" gives 1, 2 and 2. A '#' before the point counts for nothing, so
// "#.##" shows 0.5 without a leading zero.
struct motif_lu {
    int min_entiers = 0;
    int min_decimales = 0;
    int max_decimales = 0;
};

motif_lu lire_motif(const std::string& motif) {
    motif_lu m;
    // Without a '.', the point falls at the end of the pattern and the second loop has nothing to
    // read.
    const auto point = std::min(motif.find('.'), motif.size());
    for (std::size_t i = 0; i < point; ++i)
        if (motif[i] == '0') ++m.min_entiers;
    for (std::size_t i = point + 1; i < motif.size(); ++i) {
        if (motif[i] == '0') ++m.min_decimales, ++m.max_decimales;
        else if (motif[i] == '#') ++m.max_decimales;
    }
    return m;
}

}  // namespace

void definir_separateur(char separateur) { separateur_courant = separateur; }
char separateur_utilisateur() { return separateur_courant; }

std::optional<double> texte_vers_reel(const std::string& t, char sep) {
    size_t i = 0;
    const size_t n = t.size();
    while (i < n && t[i] == ' ') ++i;
    std::string normal;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') normal += '-';
        ++i;
    }
    bool mantisse = false;
    std::string entiers, decimales;
    while (i < n && chiffre(t[i])) entiers += t[i++], mantisse = true;
    if (i < n && t[i] == sep) {
        ++i;
        mantisse = true;
        while (i < n && chiffre(t[i])) decimales += t[i++];
    }
    if (!mantisse) return std::nullopt;
    // A missing side is filled with "0", so that a separator with digits on one side only still
    // makes a complete number: ".5" becomes "0.5".
    normal += (entiers.empty() ? "0" : entiers) + "." + (decimales.empty() ? "0" : decimales);
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        std::string exposant;
        if (i < n && (t[i] == '+' || t[i] == '-')) exposant += t[i++];
        std::string chiffres_exposant;
        while (i < n && chiffre(t[i])) chiffres_exposant += t[i++];
        if (!chiffres_exposant.empty()) normal += "e" + exposant + chiffres_exposant;
    }
    while (i < n && t[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    // The text was rebuilt from checked pieces, so no end pointer is needed. Only overflow is
    // refused below; a magnitude too small for a double still returns what strtod_l gives.
    const double v = strtod_l(normal.c_str(), nullptr, locale_c());
    if (std::isinf(v)) return std::nullopt;  // does not fit a double
    return v;
}

std::optional<double> texte_vers_reel(const std::string& texte) {
    return texte_vers_reel(texte, separateur_courant);
}

double lire_reel(const std::string& texte) {
    if (auto v = texte_vers_reel(texte)) return *v;
    // The character after the first digit of a formatted 1.1 is the current separator. With '.',
    // "12m" then becomes "12." and reads as 12, while "12 m" becomes "12..", fails again and gives
    // 0.
    const char sep = formater("0.#", 1.1).at(1);
    std::string remplace = texte;
    for (char& c : remplace)
        if (!chiffre(c) && c != '-') c = sep;
    if (auto v = texte_vers_reel(remplace)) return *v;
    return 0;
}

double lire_reel_strict(const std::string& texte) {
    if (auto v = texte_vers_reel(texte)) return *v;
    throw erreur_conversion("« " + texte + " » n'est pas une valeur réelle valide");
}

int lire_entier(const std::string& texte) {
    const auto refuser = [&] {
        return erreur_conversion("« " + texte + " » n'est pas un nombre entier valide");
    };
    size_t i = (!texte.empty() && (texte[0] == '+' || texte[0] == '-')) ? 1 : 0;
    if (i == texte.size()) throw refuser();
    long long v = 0;
    for (; i < texte.size(); ++i) {
        if (!chiffre(texte[i])) throw refuser();
        v = v * 10 + (texte[i] - '0');
        // Stopping at each digit keeps a long text from overflowing v. The bound is one above
        // INT_MAX so that "-2147483648" gets through; the check after the sign is applied refuses
        // the same digits without a minus.
        if (v > 2147483648LL) throw refuser();
    }
    if (texte[0] == '-') v = -v;
    if (v > INT_MAX || v < INT_MIN) throw refuser();
    return static_cast<int>(v);
}

std::string entier_texte(long long valeur) { return std::to_string(valeur); }

// std::to_chars follows no locale, and without a precision it gives the
// shortest text that round-trips.
std::string reel_exact(double valeur) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, arith::fini(valeur));
    return std::string(buf, r.ptr);
}

std::string reel_exact_simple(double valeur) {
    const double v = arith::fini(valeur);
    const float simple = static_cast<float>(v);
    // A double that changes on the way through float, such as 0.1, keeps its double form;
    // otherwise the float overload of to_chars looks for the shortest text.
    if (static_cast<double>(simple) != v) return reel_exact(v);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, simple);
    return std::string(buf, r.ptr);
}

std::string reel_general(double valeur) {
    if (!std::isfinite(valeur)) return non_fini(valeur);
    if (valeur == 0) return "0";
    decimal15 d = decomposer(valeur);
    while (d.chiffres.size() > 1 && d.chiffres.back() == '0') d.chiffres.pop_back();
    std::string r = valeur < 0 ? "-" : "";
    const int x = d.point - 1;  // scientific exponent
    // The exponent is taken after rounding to 15 digits, so 999999999999999.9 already counts as
    // 1E15.
    if (x >= 15 || x < -4) {
        r += d.chiffres.substr(0, 1);
        if (d.chiffres.size() > 1) r += separateur_courant + d.chiffres.substr(1);
        return r + "E" + std::to_string(x);
    }
    if (d.point <= 0) return r + "0" + separateur_courant + std::string(-d.point, '0') + d.chiffres;
    std::string ent = d.chiffres.substr(0, std::min<size_t>(d.point, d.chiffres.size()));
    // Trailing zeros dropped earlier may belong to the whole part: 1200 is left with "12" and
    // point 4, and gets two zeros back.
    ent.append(d.point - ent.size(), '0');
    r += ent;
    if (static_cast<size_t>(d.point) < d.chiffres.size())
        r += separateur_courant + d.chiffres.substr(d.point);
    return r;
}

namespace {
// Any value and pattern, through strings.
std::string formater_general(const motif_lu& m, double valeur) {
    std::string s;
    int point = 0;
    if (valeur != 0) {
        decimal15 d = decomposer(valeur);
        s = d.chiffres;
        point = d.point;
    }
    // Keep the digits down to the pattern's last decimal, rounding half away
    // from zero on the decimal digits.
    const int garder = point + m.max_decimales;
    // A negative count means that even the rounding digit lies before the first digit, so nothing
    // remains. At zero the first digit still decides: 0.005 with two decimals rounds the empty
    // string up to "1", which ends as 0.01.
    if (garder < 0) {
        s.clear();
    } else {
        if (s.size() < static_cast<size_t>(garder) + 1) s.append(garder + 1 - s.size(), '0');
        const char arrondi = s[garder];
        s.resize(garder);
        if (arrondi >= '5' && incrementer(s)) ++point;
    }
    if (point < 0) {
        s.insert(0, -point, '0');
        point = 0;
    }
    std::string ent = s.substr(0, std::min<size_t>(point, s.size()));
    std::string dec = s.size() > static_cast<size_t>(point) ? s.substr(point) : "";
    while (!ent.empty() && ent[0] == '0') ent.erase(0, 1);
    while (static_cast<int>(dec.size()) > m.min_decimales && dec.back() == '0') dec.pop_back();
    // Tested after rounding, so that -0.001 with "0.##" shows "0" and not "-0".
    const bool nul = ent.empty() && dec.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(ent.size()) < m.min_entiers) ent.insert(0, m.min_entiers - ent.size(), '0');
    dec.append(m.min_decimales - std::min<int>(dec.size(), m.min_decimales), '0');
    std::string r = (valeur < 0 && !nul) ? "-" : "";
    r += ent;
    if (!dec.empty()) r += separateur_courant + dec;
    return r;
}

// What formater_general gives, in fixed buffers: the 15 digits of the value
// and the digits kept stay within a few dozen places for the values and
// patterns the windows show. False, leaving r alone, beyond them.
bool formater_court(const motif_lu& m, double valeur, std::string& r) {
    constexpr int place = 32;
    char s[2 * place + 2];
    int n = 0, point = 0;
    if (valeur != 0) {
        char buf[32];
        const auto fin = std::to_chars(buf, buf + sizeof buf, std::fabs(valeur), std::chars_format::scientific, 14).ptr;
        // d.dddddddddddddde[+-]xx
        s[0] = buf[0];
        std::memcpy(s + 1, buf + 2, 14);
        n = 15;
        int exposant = 0;
        // Fourteen decimals fix the layout: the exponent's sign is at index 17 and its digits
        // start at 18. An exponent of -07 gives point -6.
        for (const char* c = buf + 18; c < fin; ++c) exposant = exposant * 10 + (*c - '0');
        point = (buf[17] == '-' ? -exposant : exposant) + 1;
    }
    const int garder = point + m.max_decimales;
    // These limits keep the digits, a possible carry and the zeros put in front within s. With
    // "0.##", 1e28 keeps 31 digits and stays here; 1e29 would keep 32 and goes to
    // formater_general.
    if (garder >= place || point <= -place) return false;
    if (garder < 0) {
        n = 0;
    } else {
        while (n < garder + 1) s[n++] = '0';
        const char arrondi = s[garder];
        n = garder;
        if (arrondi >= '5') {
            int i = n - 1;
            for (; i >= 0 && s[i] == '9'; --i) s[i] = '0';
            if (i >= 0) {
                ++s[i];
            } else {
                // Every kept digit was a 9, or none was kept. 9.996 with "0.##" keeps "999", which
                // turns to "000" and then "1000" with point 2, hence "10".
                std::memmove(s + 1, s, static_cast<std::size_t>(n));
                s[0] = '1';
                ++n;
                ++point;
            }
        }
    }
    if (point < 0) {
        // Makes room for the zeros between the separator and the first digit, so that s starts at
        // the first decimal: 0.05 has point -1 and gets one.
        std::memmove(s - point, s, static_cast<std::size_t>(n));
        std::memset(s, '0', static_cast<std::size_t>(-point));
        n -= point;
        point = 0;
    }
    int ent = 0, ent_fin = std::min(point, n);
    int dec = std::min(point, n), dec_fin = n;
    while (ent < ent_fin && s[ent] == '0') ++ent;
    while (dec_fin - dec > m.min_decimales && s[dec_fin - 1] == '0') --dec_fin;
    // Decides the minus sign as formater_general does: a value whose shown digits are all zeros
    // has none.
    bool nul = ent == ent_fin;
    for (int i = dec; nul && i < dec_fin; ++i) nul = s[i] == '0';
    const int zeros_ent = std::max(0, m.min_entiers - (ent_fin - ent));
    const int zeros_dec = std::max(0, m.min_decimales - (dec_fin - dec));
    r.clear();
    r.reserve(static_cast<std::size_t>(2 + zeros_ent + (ent_fin - ent) + (dec_fin - dec) + zeros_dec));
    if (valeur < 0 && !nul) r += '-';
    r.append(static_cast<std::size_t>(zeros_ent), '0');
    r.append(s + ent, static_cast<std::size_t>(ent_fin - ent));
    if (dec_fin > dec || zeros_dec > 0) {
        r += separateur_courant;
        r.append(s + dec, static_cast<std::size_t>(dec_fin - dec));
        r.append(static_cast<std::size_t>(zeros_dec), '0');
    }
    return true;
}
}  // namespace

std::string formater(const std::string& motif, double valeur) {
    // Comes before any digit work, because both paths index into the text of a finite number.
    if (!std::isfinite(valeur)) return non_fini(valeur);
    const motif_lu m = lire_motif(motif);
    std::string r;
    if (formater_court(m, valeur, r)) return r;
    return formater_general(m, valeur);
}

std::string formater_ou_exposant(const std::string& motif, double valeur) {
    if (!std::isfinite(valeur) || std::fabs(valeur) <= limite_exposant) return formater(motif, valeur);
    const decimal15 d = decomposer(valeur);
    constexpr std::size_t significatifs = 4;
    std::string m = d.chiffres.substr(0, significatifs);
    int exposant = d.point - 1;
    if (d.chiffres[significatifs] >= '5' && incrementer(m)) {  // 9.9995 gives 10.00: one more power of ten
        // The carry made five digits, "9999" to "10000"; dropping the last zero returns to four.
        m.pop_back();
        ++exposant;
    }
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    std::string r = valeur < 0 ? "-" : "";
    r += m[0];
    if (m.size() > 1) r += separateur_courant + m.substr(1);
    // Only magnitudes above limite_exposant get here, so the exponent is at least 15 and its plus
    // sign can be written as a constant.
    return r + "E+" + std::to_string(exposant);
}
