/*
 * Reads one table cell as a finite number or as a date, and writes a date back as text. Both
 * readers trim the cell and must use all of it, so trailing text makes it unreadable. A date goes
 * through a cursor into a moment, which is checked and then turned into seconds since 1970 in UTC
 * by way of a day count; texte_date takes the inverse path.
 */
#include "core/tableau_cellules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

bool chiffre(char c) { return c >= '0' && c <= '9'; }

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// The whole text read by std::from_chars as a finite double.
bool reel_entier(const char* debut, const char* fin, double& v) {
    // from_chars may read only a prefix, as 12 from "12abc", and accepts "inf" and "nan"; the
    // tests below refuse these. Since v may already have been written, it means something only
    // when the result is true.
    const auto [arret, erreur] = std::from_chars(debut, fin, v);
    return erreur == std::errc() && arret == fin && std::isfinite(v);
}

// ------------------------------------------------------------ dates

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar: the
// year is counted from March, so that the leap day ends it, in eras of 400
// years (146 097 days).
std::int64_t jours_depuis_1970(int annee, int mois, int jour) {
    const int a = mois <= 2 ? annee - 1 : annee;
    // Division in C++ rounds toward zero, so a negative year is shifted first: January of year 0
    // counts as year -1 and belongs to era -1, not 0.
    const int ere = (a >= 0 ? a : a - 399) / 400;
    const int annee_de_ere = a - ere * 400;                                    // 0 .. 399
    // Months from March follow a pattern of 153 days per five months: March starts at day 0, April
    // at (153 + 2) / 5 = 31, May at (306 + 2) / 5 = 61.
    const int jour_de_annee = (153 * (mois > 2 ? mois - 3 : mois + 9) + 2) / 5 + jour - 1;  // from 1 March
    const int jour_de_ere = annee_de_ere * 365 + annee_de_ere / 4 - annee_de_ere / 100 + jour_de_annee;
    // For 2000-03-01 the era is 5 and the day within it 0, giving 5 * 146097 - 719468 = 11017.
    return std::int64_t{ere} * 146097 + jour_de_ere - 719468;
}

struct date_civile {
    int annee, mois, jour;
};

// The inverse of jours_depuis_1970.
date_civile date_du_jour(std::int64_t jours) {
    const std::int64_t z = jours + 719468;
    const std::int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const int jour_de_ere = static_cast<int>(z - ere * 146097);
    // The corrections take out the leap days so that dividing by 365 gives the year. Day 10957 has
    // era 4 and day 146037 in it: (146037 - 100 + 3 - 0) / 365 = 399, then day 306 of that year,
    // which is 1 January 2000.
    const int annee_de_ere = (jour_de_ere - jour_de_ere / 1460 + jour_de_ere / 36524 - jour_de_ere / 146096) / 365;
    const int jour_de_annee = jour_de_ere - (365 * annee_de_ere + annee_de_ere / 4 - annee_de_ere / 100);
    const int m = (5 * jour_de_annee + 2) / 153;  // from March
    const int jour = jour_de_annee - (153 * m + 2) / 5 + 1;
    const int mois = m < 10 ? m + 3 : m - 9;
    return {static_cast<int>(annee_de_ere + ere * 400) + (mois <= 2 ? 1 : 0), mois, jour};
}

bool bissextile(int a) { return a % 4 == 0 && (a % 100 != 0 || a % 400 == 0); }

int jours_du_mois(int a, int m) {
    static constexpr int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the array; moment::valide tests the month first for that
    // reason.
    return m == 2 && bissextile(a) ? 29 : jours[m - 1];
}

// A cursor over the cell, reading it piece by piece.
struct curseur {
    std::string_view t;
    std::size_t i = 0;

    bool fini() const { return i == t.size(); }
    bool voit(char c) const { return i < t.size() && t[i] == c; }
    bool prend(char c) {
        if (!voit(c)) return false;
        ++i;
        return true;
    }
    // Exactly n digits.
    bool nombre(std::size_t n, int& v) {
        // On failure the cursor stays where it was, though v may have been overwritten.
        if (i + n > t.size()) return false;
        v = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (!chiffre(t[i + k])) return false;
            v = v * 10 + (t[i + k] - '0');
        }
        i += n;
        return true;
    }
    // One or two digits.
    bool petit_nombre(int& v) {
        // Takes two digits whenever the second character is one, so "12" is not read as 1 with a 2
        // left over.
        if (i + 1 < t.size() && chiffre(t[i + 1])) return nombre(2, v);
        return nombre(1, v);
    }
    bool espaces() {
        const std::size_t avant = i;
        while (i < t.size() && blanc(t[i])) ++i;
        return i > avant;
    }
};

struct moment {
    int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0;
    double seconde = 0;
    int decalage = 0;  // minutes east of UTC

    bool valide() const {
        // Seconds go up to just under 61 to admit a leap second; 23:59:60 then equals midnight of
        // the next day.
        return mois >= 1 && mois <= 12 && jour >= 1 && jour <= jours_du_mois(annee, mois) && heure <= 23 &&
               minute <= 59 && seconde < 61;
    }
    double secondes() const {
        // The zone is subtracted to reach UTC: 1970-01-01 02:00+01:00 gives 7200 - 3600 = 3600.
        return static_cast<double>(jours_depuis_1970(annee, mois, jour)) * 86400 + heure * 3600 + minute * 60 +
               seconde - decalage * 60;
    }
};

// "HH:MM", then ":SS" and a fraction ".5" or ",5" if there.
bool lire_heure(curseur& c, moment& m) {
    if (!c.nombre(2, m.heure) || !c.prend(':') || !c.nombre(2, m.minute)) return false;
    if (!c.prend(':')) return true;
    int s;
    if (!c.nombre(2, s)) return false;
    m.seconde = s;
    if (!c.voit('.') && !c.voit(',')) return true;
    ++c.i;
    double poids = 0.1;
    // A decimal mark needs at least one digit after it. Each digit then adds a tenth of the
    // previous weight: "05.25" gives 5 + 0.2 + 0.05.
    if (c.fini() || !chiffre(c.t[c.i])) return false;
    for (; !c.fini() && chiffre(c.t[c.i]); ++c.i, poids /= 10) m.seconde += (c.t[c.i] - '0') * poids;
    return true;
}

// "Z", or "+HH:MM", "+HHMM", "+HH" (or with "-").
bool lire_zone(curseur& c, moment& m) {
    if (c.prend('Z') || c.prend('z')) return true;
    if (!c.voit('+') && !c.voit('-')) return true;  // no zone
    const int signe = c.t[c.i++] == '-' ? -1 : 1;
    int h, mn = 0;
    if (!c.nombre(2, h)) return false;
    if (c.prend(':')) {
        if (!c.nombre(2, mn)) return false;
    } else if (!c.fini()) {
        // Whatever follows the hours without a colon must be two digits of minutes: "+0530" gives
        // 330 minutes, "+05" gives 300.
        if (!c.nombre(2, mn)) return false;
    }
    if (h > 23 || mn > 59) return false;
    m.decalage = signe * (h * 60 + mn);
    return true;
}

// "YYYY-MM-DD", then "T" or spaces and a time with its zone.
bool lire_iso(curseur c, moment& m) {
    if (!c.nombre(4, m.annee) || !c.prend('-') || !c.nombre(2, m.mois) || !c.prend('-') || !c.nombre(2, m.jour))
        return false;
    if (c.fini()) return true;
    if (!c.prend('T') && !c.prend('t') && !c.espaces()) return false;
    return lire_heure(c, m) && lire_zone(c, m) && c.fini();
}

// An English month's name or its first three letters (and a dot after them).
bool lire_mois(curseur& c, int& mois) {
    static constexpr std::string_view noms[12] = {"january", "february", "march",     "april",   "may",      "june",
                                                  "july",    "august",   "september", "october", "november", "december"};
    std::size_t fin = c.i;
    while (fin < c.t.size() && minuscule(c.t[fin]) >= 'a' && minuscule(c.t[fin]) <= 'z') ++fin;
    std::string mot;
    for (std::size_t k = c.i; k < fin; ++k) mot += minuscule(c.t[k]);
    for (int k = 0; k < 12; ++k) {
        // An abbreviation has exactly three letters: "sep" matches, "sept" does not. The dot is
        // accepted after three letters only.
        if (mot == noms[k] || (mot.size() == 3 && noms[k].starts_with(mot))) {
            mois = k + 1;
            c.i = fin;
            if (mot.size() == 3) c.prend('.');
            return true;
        }
    }
    return false;
}

// "Jan 1 2000", "January 1, 2000", then spaces and a time if there.
bool lire_en_mots(curseur c, moment& m) {
    if (!lire_mois(c, m.mois) || !c.espaces() || !c.petit_nombre(m.jour)) return false;
    c.prend(',');
    if (!c.espaces() || !c.nombre(4, m.annee)) return false;
    if (c.fini()) return true;
    return c.espaces() && lire_heure(c, m) && c.fini();
}

}  // namespace

std::string_view rogner_cellule(std::string_view t) {
    while (!t.empty() && blanc(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanc(t.back())) t.remove_suffix(1);
    return t;
}

bool lire_nombre(std::string_view cellule, separateur_decimal decimale, double& valeur) {
    std::string_view c = rogner_cellule(cellule);
    if (c.starts_with('+')) {  // std::from_chars takes no plus sign
        c.remove_prefix(1);
        // Without this, "+-5" would lose its plus sign and read as -5.
        if (c.starts_with('-')) return false;
    }
    if (c.empty()) return false;
    if (decimale == separateur_decimal::point || c.find(',') == std::string_view::npos)
        return (decimale == separateur_decimal::point || c.find('.') == std::string_view::npos) &&
               reel_entier(c.data(), c.data() + c.size(), valeur);
    // With a comma as the decimal mark, a point makes the cell unreadable, whether or not a comma
    // is there too: "1.234,5" is refused, not taken as thousands.
    if (c.find('.') != std::string_view::npos) return false;
    std::string point(c);
    for (char& ch : point)
        if (ch == ',') ch = '.';
    // Each comma became a point, so "1,234,5" stops at the second one and is refused.
    return reel_entier(point.data(), point.data() + point.size(), valeur);
}

bool lire_date(std::string_view cellule, double& secondes) {
    const curseur c{rogner_cellule(cellule)};
    moment m;
    if (c.t.empty()) return false;
    // The first character decides the form: a digit means the ISO one, anything else must be a
    // month's name.
    const bool lu = chiffre(c.t.front()) ? lire_iso(c, m) : lire_en_mots(c, m);
    if (!lu || !m.valide()) return false;
    secondes = m.secondes();
    return true;
}

std::string texte_date(double secondes) {
    const auto t = static_cast<std::int64_t>(std::llround(secondes));
    // Rounds toward the earlier day before 1970 so that the rest is never negative: -1 second
    // gives day -1 and a rest of 86399, that is 23:59:59.
    const std::int64_t jours = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    const auto reste = static_cast<int>(t - jours * 86400);
    const date_civile d = date_du_jour(jours);
    char texte[48];
    int n = std::snprintf(texte, sizeof texte, "%04d-%02d-%02d", d.annee, d.mois, d.jour);
    // Midnight shows the date alone, and whole minutes show no seconds: 5400 gives "1970-01-01
    // 01:30". Seconds left over imply a nonzero rest, so the hour and minute are then already
    // written.
    if (reste != 0) n += std::snprintf(texte + n, sizeof texte - n, " %02d:%02d", reste / 3600, reste / 60 % 60);
    if (reste % 60 != 0) std::snprintf(texte + n, sizeof texte - n, ":%02d", reste % 60);
    return texte;
}
