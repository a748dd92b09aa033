#include "platform/nombres.h"

#include <charconv>
#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "platform/erreurs.h"

namespace {

char separateur_courant = '.';

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// A C locale of our own: strtod_l must not follow the process locale, which
// Qt sets from the environment.
locale_t locale_c() {
    static locale_t l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return l;
}

// The decimal digits of |v| rounded to 15 significant digits, and the power
// of ten of the first one: |v| = 0.d1d2...d15 x 10^(point).
struct decimal15 {
    std::string chiffres;
    int point = 0;
};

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

struct motif_lu {
    int min_entiers = 0;
    int min_decimales = 0;
    int max_decimales = 0;
};

motif_lu lire_motif(const std::string& motif) {
    motif_lu m;
    const auto point = motif.find('.');
    const std::string entiers = motif.substr(0, point);
    for (char c : entiers)
        if (c == '0') ++m.min_entiers;
    if (point != std::string::npos) {
        for (char c : motif.substr(point + 1)) {
            if (c == '0') ++m.min_decimales, ++m.max_decimales;
            else if (c == '#') ++m.max_decimales;
        }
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
    const double v = strtod_l(normal.c_str(), nullptr, locale_c());
    if (std::isinf(v)) return std::nullopt;  // does not fit a double
    return v;
}

std::optional<double> texte_vers_reel(const std::string& texte) {
    return texte_vers_reel(texte, separateur_courant);
}

double lire_reel(const std::string& texte) {
    if (auto v = texte_vers_reel(texte)) return *v;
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

std::string reel_general(double valeur) {
    if (!std::isfinite(valeur)) return non_fini(valeur);
    if (valeur == 0) return "0";
    decimal15 d = decomposer(valeur);
    while (d.chiffres.size() > 1 && d.chiffres.back() == '0') d.chiffres.pop_back();
    std::string r = valeur < 0 ? "-" : "";
    const int x = d.point - 1;  // scientific exponent
    if (x >= 15 || x < -4) {
        r += d.chiffres.substr(0, 1);
        if (d.chiffres.size() > 1) r += separateur_courant + d.chiffres.substr(1);
        return r + "E" + std::to_string(x);
    }
    if (d.point <= 0) return r + "0" + separateur_courant + std::string(-d.point, '0') + d.chiffres;
    std::string ent = d.chiffres.substr(0, std::min<size_t>(d.point, d.chiffres.size()));
    ent.append(d.point - ent.size(), '0');
    r += ent;
    if (static_cast<size_t>(d.point) < d.chiffres.size())
        r += separateur_courant + d.chiffres.substr(d.point);
    return r;
}

std::string formater(const std::string& motif, double valeur) {
    if (!std::isfinite(valeur)) return non_fini(valeur);
    const motif_lu m = lire_motif(motif);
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
    const bool nul = ent.empty() && dec.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(ent.size()) < m.min_entiers) ent.insert(0, m.min_entiers - ent.size(), '0');
    dec.append(m.min_decimales - std::min<int>(dec.size(), m.min_decimales), '0');
    std::string r = (valeur < 0 && !nul) ? "-" : "";
    r += ent;
    if (!dec.empty()) r += separateur_courant + dec;
    return r;
}
