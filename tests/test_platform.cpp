/*
 * Checks number reading and formatting, random draws, arithmetic checks and the replaceable
 * functions behind messages, dialogs, shell opening and questions. Conversions run through tables
 * of input and expected text or value, and the pattern formatter is also compared with a second
 * implementation, formater_lu, over thousands of values. The decimal separator, the generator's
 * seed, the installed functions and the remembered folders are state shared between calls. Tests
 * that compare draws therefore seed first, a scoped object handles the separator, and replaced
 * functions are put back before the locals they capture disappear.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogues.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"

namespace {

// Runs a test body under a given decimal separator and restores the point.
struct sous_separateur {
    explicit sous_separateur(char s) { definir_separateur(s); }
    // Goes back to '.' and not to the separator found on entry, so an inner instance would also
    // end the effect of an outer one. As a destructor it runs even when an ASSERT leaves the test
    // early.
    ~sous_separateur() { definir_separateur('.'); }
};

// One reading case: lu tells whether the text must be accepted, and valeur is compared only for
// accepted texts. The lire_reel table fills lu too, but its loop does not look at it.
struct cas_reel {
    const char* texte;
    char sep;
    bool lu;
    double valeur;
};

TEST(TexteVersReel, SyntaxOfTheWholeText) {
    // Blanks around the number are accepted, blanks inside are not. A lone point reads as 0, and
    // an exponent mark without digits is dropped, so "1e+" gives 1. Overflow and underflow differ:
    // 1e400 is refused while 1e-400 is accepted as 0.
    const std::vector<cas_reel> cas = {
        {"12", '.', true, 12},          {"  -3.5  ", '.', true, -3.5},
        {"+.25", '.', true, 0.25},      {"7.", '.', true, 7},
        {".", '.', true, 0},            {"1e", '.', true, 1},
        {"1e5", '.', true, 1e5},        {"2.5E-3", '.', true, 2.5e-3},
        {"1e+", '.', true, 1},          {"3,5", ',', true, 3.5},
        {"3.5", ',', false, 0},         {"3,5", '.', false, 0},
        {"", '.', false, 0},            {"   ", '.', false, 0},
        {"-", '.', false, 0},           {"e5", '.', false, 0},
        {"1 000", '.', false, 0},       {"1e5x", '.', false, 0},
        {"0x10", '.', false, 0},        {"1e400", '.', false, 0},
        {"--1", '.', false, 0},         {"1e-400", '.', true, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string("«") + c.texte + "» sep " + c.sep);
        auto v = texte_vers_reel(c.texte, c.sep);
        // Must be an ASSERT: a wrongly empty result would otherwise be dereferenced just below.
        ASSERT_EQ(v.has_value(), c.lu);
        if (c.lu) {
            EXPECT_DOUBLE_EQ(*v, c.valeur);
        }
    }
}

TEST(LireReel, ThreeStepsUnderBothSeparators) {
    // Lenient reading gives a value for each of these texts, 0 when nothing fits. A foreign
    // character can stand for the separator: "1 000" gives 1 and not 1000, "-2;5" gives -2.5 and
    // "x1" gives 0.1. Under ',' the text "1.5e3" gives 0, although "0.75" is still understood.
    const std::vector<cas_reel> cas = {
        {"0.75", ',', true, 0.75},  {"1 000", ',', true, 1},    {"abc", ',', true, 0},
        {"", ',', true, 0},         {"1.5e3", ',', true, 0},    {"1,5e3", ',', true, 1500},
        {"0,75", '.', true, 0.75},  {"1 000", '.', true, 1},    {"-2;5", '.', true, -2.5},
        {"12", '.', true, 12},      {"x1", '.', true, 0.1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string("«") + c.texte + "» sep " + c.sep);
        sous_separateur s(c.sep);
        EXPECT_DOUBLE_EQ(lire_reel(c.texte), c.valeur);
    }
}

TEST(LireReelStrict, RefusesWhatDoesNotRead) {
    // The strict reader follows the current separator, '.' here, so "1,5" throws where lire_reel
    // would accept a comma.
    EXPECT_DOUBLE_EQ(lire_reel_strict("-1.5"), -1.5);
    try {
        lire_reel_strict("1,5");
        // Reached only when nothing was thrown; without it a missing exception would let the test
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const erreur_conversion& e) {
        EXPECT_STREQ(e.what(), "« 1,5 » n'est pas une valeur réelle valide");
    }
}

TEST(LireEntier, StrictWholeNumbers) {
    EXPECT_EQ(lire_entier("42"), 42);
    EXPECT_EQ(lire_entier("-7"), -7);
    EXPECT_EQ(lire_entier("+0"), 0);
    EXPECT_EQ(lire_entier("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    EXPECT_EQ(lire_entier("-2147483648"), -2147483647 - 1);
    // Unlike the real reader, this one refuses surrounding blanks. The two ten-digit values lie
    // just one past each end of the 32-bit range, and the twenty-digit one is too large even for
    // 64 bits.
    for (const char* t : {"", "-", "12a", " 1", "1 ", "1.0", "0x1F", "2147483648", "-2147483649",
                          "99999999999999999999", "+-1"}) {
        SCOPED_TRACE(t);
        EXPECT_THROW(lire_entier(t), erreur_conversion);
    }
    // Only the wording is checked here; the loop above has already established that "12a" throws.
    try {
        lire_entier("12a");
    } catch (const erreur_conversion& e) {
        EXPECT_STREQ(e.what(), "« 12a » n'est pas un nombre entier valide");
    }
}

TEST(ReelGeneral, FifteenDigitsAndExponent) {
    // Plain notation holds from 0.0001 up to fifteen integer digits; 1.25e-5 and 1e15 fall outside
    // and take the exponent form, which has no plus sign. The float 0.1f, widened to double, shows
    // its own rounding error within the fifteen digits, whereas the double 0.1 does not.
    const std::vector<std::pair<double, const char*>> cas = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {3.14159265358979323846, "3.14159265358979"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {0.1, "0.1"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {-1.25e-5, "-1.25E-5"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {100, "100"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& [v, attendu] : cas) {
        SCOPED_TRACE(attendu);
        EXPECT_EQ(reel_general(v), attendu);
    }
    sous_separateur s(',');
    EXPECT_EQ(reel_general(-0.5), "-0,5");
    EXPECT_EQ(reel_general(2.5e-9), "2,5E-9");
}

TEST(Formater, PatternsWithHalfAwayRounding) {
    struct cas_motif {
        const char* motif;
        double v;
        const char* attendu;
    };
    // A '0' forces a digit and a '#' shows one only if needed, so 0.004 under "#.##" gives an
    // empty text. Rounding works on decimal digits, not on the stored binary value: 2.675 is held
    // slightly below the half, yet gives 2.68. A value that rounds to zero loses its minus sign.
    const std::vector<cas_motif> cas = {
        {"#.##", 0, ""},           {"#.##", 0.5, ".5"},       {"#.##", 1.25, "1.25"},
        {"#.##", -0.5, "-.5"},     {"#.##", 0.004, ""},       {"#.##", 0.005, ".01"},
        {"0.##", 0.125, "0.13"},   {"0.##", -0.125, "-0.13"}, {"0.##", 2, "2"},
        {"0.##", -0.001, "0"},     {"0.##", 9.999, "10"},     {"0.##", 2.675, "2.68"},
        {"0.00", 0.5, "0.50"},     {"0.00", 0, "0.00"},       {"0.00", -1.005, "-1.01"},
        {"0.#", 1.1, "1.1"},       {"0.#", 0.95, "1"},        {"0.###", 1234.5678, "1234.568"},
        {"0.####", 1e-5, "0"},     {"0.####", 0.00005, "0.0001"},
        {"#.###", 12, "12"},       {"0.000000000", 1.0 / 3, "0.333333333"},
        {"0.##", 1e17, "100000000000000000"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.motif) + " " + std::to_string(c.v));
        EXPECT_EQ(formater(c.motif, c.v), c.attendu);
    }
    sous_separateur s(',');
    EXPECT_EQ(formater("0.0", 0), "0,0");
    EXPECT_EQ(formater("#.##", 0.5), ",5");
    EXPECT_EQ(formater("0.00", 0.5), "0,50");
}

// Up to 10^15 in magnitude the pattern as it is; above, four significant
// digits and the signed exponent, so that a diverging network's errors stay
// readable in their label.
TEST(FormaterOuExposant, AuDelaDeDixPuissanceQuinzeLaFormeExposant) {
    // The very next double after 1e15, which shows that the limit itself is excluded from the
    // exponent form.
    const double juste_au_dessus = std::nextafter(1e15, 2e15);
    struct cas_exposant {
        const char* motif;
        double v;
        const char* attendu;
    };
    // Above the limit the pattern no longer matters: "#.##", "0.00" and the nine-decimal pattern
    // all give the same form, with trailing zeros dropped. The exponent carries a plus sign here,
    // unlike in reel_general.
    const std::vector<cas_exposant> cas = {
        {"0.000000000", 1e15, "1000000000000000.000000000"},  // the limit itself: as before
        {"0.000000000", -1e15, "-1000000000000000.000000000"},
        {"0.000000000", 999999999999999.0, "999999999999999.000000000"},
        {"0.000000000", juste_au_dessus, "1E+15"},
        {"0.000000000", -juste_au_dessus, "-1E+15"},
        {"0.000000000", 1.5e15, "1.5E+15"},
        {"0.000000000", 1e16, "1E+16"},
        {"0.000000000", 2.376e155, "2.376E+155"},
        {"0.000000000", 2.3764e155, "2.376E+155"},
        {"0.000000000", 2.3765e155, "2.377E+155"},  // half away from zero, on the 15 digits
        {"0.000000000", -2.3765e155, "-2.377E+155"},
        {"0.000000000", 9.9995e20, "1E+21"},        // the carry moves the exponent
        {"0.000000000", 9.9994e20, "9.999E+20"},
        {"0.000000000", 1.7976931348623157e308, "1.798E+308"},
        {"0.000000000", 0.125, "0.125000000"},
        {"#.##", 1e16, "1E+16"},
        {"#.##", -6.02e23, "-6.02E+23"},
        {"#.##", 1e15, "1000000000000000"},
        {"#.##", 0.5, ".5"},
        {"0.00", 3.5e40, "3.5E+40"},
        {"0.00", 0.5, "0.50"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.motif) + " " + std::to_string(c.v));
        EXPECT_EQ(formater_ou_exposant(c.motif, c.v), c.attendu);
        if (std::fabs(c.v) <= limite_exposant) {
            EXPECT_EQ(formater_ou_exposant(c.motif, c.v), formater(c.motif, c.v));
        }
    }
    // Infinity exceeds the limit and NaN fails every ordering comparison, so a test on magnitude
    // alone would not settle them; both must come out as formater writes them.
    EXPECT_EQ(formater_ou_exposant("0.000000000", HUGE_VAL), formater("0.000000000", HUGE_VAL));
    EXPECT_EQ(formater_ou_exposant("0.000000000", NAN), formater("0.000000000", NAN));
    sous_separateur s(',');
    EXPECT_EQ(formater_ou_exposant("0.000000000", 2.376e155), "2,376E+155");
    EXPECT_EQ(formater_ou_exposant("0.000000000", 1e16), "1E+16");
    EXPECT_EQ(formater_ou_exposant("0.000000000", 0.5), "0,500000000");
}

// The patterns through strings, as a plain reading of the rules gives them:
// the 15 significant digits of the value, rounded half away from zero at the
// pattern's last decimal, then trimmed and padded to the pattern.
std::string formater_lu(const std::string& motif, double valeur, char sep) {
    if (std::isnan(valeur)) return "NAN";
    if (std::isinf(valeur)) return valeur < 0 ? "-INF" : "INF";
    const auto point_motif = motif.find('.');
    // For "00.0#" these become 2, 1 and 2: at least two integer digits, at least one decimal, at
    // most two.
    int min_entiers = 0, min_decimales = 0, max_decimales = 0;
    for (char c : motif.substr(0, point_motif))
        if (c == '0') ++min_entiers;
    if (point_motif != std::string::npos)
        for (char c : motif.substr(point_motif + 1)) {
            if (c == '0') ++min_decimales, ++max_decimales;
            else if (c == '#') ++max_decimales;
        }
    std::string s;
    int point = 0;
    // Zero skips the digit extraction: s stays empty with point at 0, and the padding further down
    // supplies its digits.
    if (valeur != 0) {
        char buf[64];
        // One digit before the point and fourteen after make the 15 significant digits. Taking the
        // magnitude keeps a sign out of the buffer, on which the fixed offsets below depend.
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valeur));
        const std::string e(buf);
        s = e.substr(0, 1) + e.substr(2, 14);
        // The text is one digit, the point, fourteen digits and 'e', so the signed exponent starts
        // at index 17. Adding 1 makes point the count of digits before the decimal point: 123.4
        // has exponent 2 and point 3.
        point = std::atoi(buf + 17) + 1;
    }
    // Number of leading digits of s that survive. 0.125 with two decimals has point 0 and keeps 2,
    // leaving "12" with a 5 to round on. Below zero, even the rounding digit lies ahead of the
    // first significant one, so the value vanishes: 0.0001 with two decimals gives -1.
    const int garder = point + max_decimales;
    if (garder < 0) {
        s.clear();
    } else {
        // Pads with zeros so that the digit at garder exists even past the fifteenth: 1e17 with
        // two decimals has point 18 and needs index 20.
        s.resize(std::max<std::size_t>(s.size(), static_cast<std::size_t>(garder) + 1), '0');
        const char arrondi = s[static_cast<std::size_t>(garder)];
        s.resize(static_cast<std::size_t>(garder));
        if (arrondi >= '5') {
            int i = garder - 1;
            // Carries through trailing nines. 9.995 with two decimals keeps "999", which becomes
            // "000"; i ends at -1, a '1' goes in front and point moves from 1 to 2, giving 10.00.
            // With nothing kept, as for 0.005, the same branch leaves "1" with point -1.
            for (; i >= 0 && s[static_cast<std::size_t>(i)] == '9'; --i) s[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++s[static_cast<std::size_t>(i)];
            } else {
                s.insert(s.begin(), '1');
                ++point;
            }
        }
    }
    // A negative point means zeros between the decimal point and the first digit: "1" with point
    // -1 becomes "01", hence .01.
    if (point < 0) {
        s.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    const std::size_t p = std::min(static_cast<std::size_t>(point), s.size());
    std::string ent = s.substr(0, p), dec = s.substr(p);
    while (!ent.empty() && ent[0] == '0') ent.erase(0, 1);
    while (static_cast<int>(dec.size()) > min_decimales && dec.back() == '0') dec.pop_back();
    // Taken before the padding below, while an empty integer part still means zero, so that -0.001
    // under "0.##" gives "0" and not "-0".
    const bool nul = ent.empty() && dec.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(ent.size()) < min_entiers) ent.insert(0, 1, '0');
    while (static_cast<int>(dec.size()) < min_decimales) dec += '0';
    return std::string(valeur < 0 && !nul ? "-" : "") + ent + (dec.empty() ? "" : sep + dec);
}

TEST(Formater, CommeLaLectureDesReglesSurDesMilliersDeValeurs) {
    // The patterns include some without a point and two with more decimals than fifteen
    // significant digits can fill for values near 1.
    const char* const motifs[] = {"0.00", "#.##", "0.##", "0.000000000", "#.###", "0.#", "0", "#", "00.0#",
                                  "0.####", "000", ".##", "0.0000000000000000000000000000000", "#.#####################"};
    std::vector<double> valeurs = {0, 0.5, 0.05, 0.005, 9.995, 0.995, 99.5, 999.9999999, 1e-31, 1e-33, 4.9e-32,
                                   1e15, 1e16, 1e31, 1e32, 1e300, 1e-300, 5e-324, 1.7976931348623157e308};
    // Multiples of one eighth have at most three decimals, so the added 0.0005 puts a 5 in the
    // fourth: exact decimal ties for the three-decimal pattern.
    for (int k = -2000; k <= 2000; ++k) valeurs.push_back(k / 8.0 + 0.0005);
    hasard_initialiser(3);
    for (int k = 0; k < 4000; ++k) {
        const double mantisse = hasard_borne(1, 10);
        // Either sign, with powers of ten from -40 to 39, as hasard_entier(80) yields 0 to 79.
        valeurs.push_back(mantisse * std::pow(10.0, hasard_entier(80) - 40));
    }
    // The size is fixed before the loop because the loop itself appends; testing against the live
    // size would never end.
    const std::size_t n = valeurs.size();
    for (std::size_t i = 0; i < n; ++i) valeurs.push_back(-valeurs[i]);
    for (char sep : {'.', ','}) {
        sous_separateur s(sep);
        // Each mismatch is counted but only the first five per separator are printed, which keeps
        // a broad failure readable.
        int differences = 0;
        for (const char* m : motifs)
            for (double v : valeurs)
                if (formater(m, v) != formater_lu(m, v, sep) && ++differences <= 5)
                    ADD_FAILURE() << m << " " << v << ": " << formater(m, v) << " / " << formater_lu(m, v, sep);
        EXPECT_EQ(differences, 0);
    }
}

TEST(Hasard, SeededDrawsRepeat) {
    hasard_initialiser(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(hasard_brut());
    hasard_initialiser(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(hasard_brut(), a[i]);
    for (int v : a) EXPECT_GE(v, 0);
}

TEST(Hasard, EntierRangeBySign) {
    hasard_initialiser(1);
    EXPECT_EQ(hasard_entier(0), 0);
    std::set<int> vus;
    // A negative bound gives the same range as its magnitude, 0 to 4 for -5. Two thousand draws
    // leave ample room for all five values to turn up.
    for (int i = 0; i < 2000; ++i) {
        int p = hasard_entier(5), n = hasard_entier(-5);
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 4);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 4);
        vus.insert(p);
    }
    EXPECT_EQ(vus.size(), 5u);
    EXPECT_EQ(hasard_entier(1), 0);
}

TEST(Hasard, SymAndBorneRanges) {
    hasard_initialiser(3);
    bool negatif = false, positif = false;
    for (int i = 0; i < 5000; ++i) {
        const double s = hasard_sym(0.1);
        ASSERT_LE(std::fabs(s), 0.1 + 1e-15);
        // The magnitude lies between the two arguments, upper end excluded, and the sign falls
        // either way. The small tolerances absorb floating-point rounding at the ends.
        const double b = hasard_borne(0.1, 1);
        ASSERT_GE(std::fabs(b), 0.1 - 1e-12);
        ASSERT_LT(std::fabs(b), 1.0);
        (b < 0 ? negatif : positif) = true;
        ASSERT_LE(std::fabs(hasard_borne(0, 0.1)), 0.1);
    }
    EXPECT_TRUE(negatif && positif);
}

TEST(Hasard, BorneOfZeroIsAnArithmeticError) {
    EXPECT_THROW(hasard_borne(0.1, 0), erreur_arithmetique);
    EXPECT_THROW(hasard_borne(0, 0), erreur_arithmetique);
    // Neither argument is zero here, but their quotient, 1e600, is beyond a double.
    EXPECT_THROW(hasard_borne(1e300, 1e-300), erreur_arithmetique);
}

TEST(Arith, DivisionAndNonFinite) {
    EXPECT_DOUBLE_EQ(arith::diviser(1, 4), 0.25);
    EXPECT_THROW(arith::diviser(1, 0), erreur_arithmetique);
    EXPECT_THROW(arith::diviser(0, 0), erreur_arithmetique);
    // The divisor is not zero, yet the quotient of 1e616 overflows; it must throw instead of
    // returning infinity.
    EXPECT_THROW(arith::diviser(1e308, 1e-308), erreur_arithmetique);
    EXPECT_THROW(arith::fini(std::nan("")), erreur_arithmetique);
    EXPECT_DOUBLE_EQ(arith::fini(-3), -3);
}

TEST(Seams, ReplacedSinksReceiveAndRestore) {
    std::vector<std::string> recus;
    // Installing a function returns the previous one. It has to be put back before recus goes out
    // of scope, since the lambda holds a reference to it.
    auto ancien = definir_afficheur([&](const std::string& t) { recus.push_back(t); });
    afficher_message("Pas le bon type de fichier");
    definir_afficheur(ancien);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0], "Pas le bon type de fichier");

    auto ancien_choix = definir_choix_ouvrir([](const std::string& f) { return std::optional<std::string>(f + "!"); });
    EXPECT_EQ(choisir_fichier_ouvrir("Réseaux MLP|*.mlp").value(), "Réseaux MLP|*.mlp!");
    definir_choix_ouvrir(ancien_choix);
    // This test installs no function for saving, and the result is empty, as after a cancel.
    EXPECT_FALSE(choisir_fichier_enregistrer("x").has_value());

    definir_dossier_programme("/opt/wb//");
    EXPECT_EQ(dossier_programme(), "/opt/wb");
}

TEST(Seams, genreDeFichierSelonSesMotifs) {
    struct cas {
        const char* filtre;
        const char* genre;
    };
    // The kind is the set of patterns, lowercased, trimmed, sorted and without duplicates, so
    // neither labels nor order count. "*.*" is dropped beside other patterns; alone, or with no
    // pattern at all, the kind is "*".
    const cas table[] = {
        {"Réseaux MLP|*.mlp", "*.mlp"},
        // The values files of "ajouter ..." and of the export: one kind.
        {"Fichiers texte (*.txt)|*.txt|Fichiers prévision (*.prv)|*.prv|Tous les fichiers (*.*)|*.*", "*.prv;*.txt"},
        {"Fichiers prévision (*.prv)|*.prv|Fichiers texte (*.txt)|*.txt", "*.prv;*.txt"},
        {"Données CSV (*.csv)|*.csv", "*.csv"},
        {"Images|*.PNG; *.svg ;*.pdf", "*.pdf;*.png;*.svg"},
        {"Réseaux|*.mlp|Encore|*.mlp", "*.mlp"},
        {"Tout|*.*", "*"},
        {"Sans motif", "*"},
        {"", "*"},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.filtre);
        EXPECT_EQ(genre_de_fichier(c.filtre), c.genre);
    }
    // Pictures are one kind, whichever format a dialog offers.
    EXPECT_EQ(genre_images, genre_de_fichier("Images|*.png;*.svg;*.pdf"));
}

// A file dialog opens in the folder of the last file chosen of its kind,
// opened or saved, while that folder is there; otherwise, and first, in the
// documents folder. A cancel changes nothing; a kind has its own folder.
TEST(Seams, unDialogueSOuvreDansLeDossierDuDernierFichierDeSonGenre) {
    // The process id keeps concurrent runs apart, and the removal that follows clears leftovers
    // from an earlier run with the same id.
    const std::filesystem::path racine =
        std::filesystem::temp_directory_path() / ("dossiers_retenus_" + std::to_string(::getpid()));
    std::filesystem::remove_all(racine);
    for (const char* d : {"documents", "a", "b", "c"}) std::filesystem::create_directories(racine / d);
    auto dans = [&](const char* d) { return (racine / d).string(); };
    const std::string precedents_documents = dossier_documents();
    definir_dossier_documents(dans("documents"));
    std::vector<std::string> vus;
    std::deque<std::optional<std::string>> reponses;
    // Stands for both dialogs: it records the folder it is offered and hands out the next prepared
    // answer. There must be one answer per call, eight here, because front() on an empty deque is
    // undefined.
    auto choix = [&](const std::string&, int, const std::string& dossier) {
        vus.push_back(dossier);
        std::optional<std::string> r = reponses.front();
        reponses.pop_front();
        return r;
    };
    const choix_fichier ouvrir = definir_choix_ouvrir(choix), enregistrer = definir_choix_enregistrer(choix);
    // The extensions belong to this test alone, so folders remembered for real kinds do not
    // interfere. The two values filters differ in labels, order and the "*.*" entry but make one
    // kind.
    const std::string reseaux = "Réseaux d'essai|*.essai-mlp", valeurs = "Valeurs d'essai|*.essai-prv;*.essai-txt",
                      valeurs_export = "Export|*.essai-txt|Tout|*.*|Prévision|*.essai-prv";

    // The networks start in documents and move to a; the cancelled save sees a and leaves it. The
    // values start in documents and move to b, which their export then sees. The networks are
    // still at a until the sixth answer takes them to c.
    reponses = {dans("a") + "/r.essai-mlp", std::nullopt, dans("b") + "/v.essai-prv", std::nullopt, std::nullopt,
                dans("c") + "/r.essai-mlp", std::nullopt, std::nullopt};
    choisir_fichier_ouvrir(reseaux);
    choisir_fichier_enregistrer(reseaux);  // cancelled
    choisir_fichier_ouvrir(valeurs, 1);
    choisir_fichier_enregistrer(valeurs_export);
    choisir_fichier_ouvrir(reseaux);
    choisir_nom_enregistrement(reseaux, nullptr);
    choisir_fichier_ouvrir(reseaux);
    // With its remembered folder gone, the last call must fall back to documents, not to the
    // earlier folder a.
    std::filesystem::remove_all(racine / "c");
    choisir_fichier_ouvrir(reseaux);
    EXPECT_EQ(vus, (std::vector<std::string>{dans("documents"), dans("a"), dans("documents"), dans("b"), dans("a"),
                                             dans("a"), dans("c"), dans("documents")}));

    definir_choix_ouvrir(ouvrir);
    definir_choix_enregistrer(enregistrer);
    definir_dossier_documents(precedents_documents);
    std::filesystem::remove_all(racine);
}

TEST(Seams, ShellThatCannotOpenIsReportedWithWhatItCouldNotOpen) {
    std::vector<std::string> messages, ouverts;
    auto ancien_message = definir_afficheur([&](const std::string& t) { messages.push_back(t); });
    // Captured by reference, so changing it later changes what the installed opener answers.
    bool reussit = true;
    auto ancien_shell = definir_ouvreur([&](const std::string& c) {
        ouverts.push_back(c);
        return reussit;
    });
    EXPECT_TRUE(ouvrir_shell_ou_signaler("/opt/wb/aide.html"));
    EXPECT_TRUE(messages.empty());
    reussit = false;
    // The plain call reports failure by its result alone; the single message counted below comes
    // from the next call.
    EXPECT_FALSE(ouvrir_shell("mailto:x"));
    EXPECT_FALSE(ouvrir_shell_ou_signaler("/opt/wb/aide.html"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Impossible d'ouvrir « /opt/wb/aide.html ».");
    EXPECT_EQ(ouverts.size(), 3u);
    // No shell at all opens nothing.
    definir_ouvreur(nullptr);
    // The attempt adds a message but cannot add to ouverts, as the recording opener is no longer
    // installed.
    EXPECT_FALSE(ouvrir_shell_ou_signaler("http://exemple.org"));
    EXPECT_EQ(messages.size(), 2u);
    definir_ouvreur(ancien_shell);
    definir_afficheur(ancien_message);
}

TEST(Seams, OpenChoiceReceivesThePreselectedFilterFirstByDefault) {
    std::vector<int> demandes;
    auto ancien = definir_choix_ouvrir([&](const std::string& f, int choisi) {
        demandes.push_back(choisi);
        return std::optional<std::string>(f);
    });
    EXPECT_EQ(choisir_fichier_ouvrir("Texte|*.txt|Prévision|*.prv", 1), "Texte|*.txt|Prévision|*.prv");
    EXPECT_EQ(choisir_fichier_ouvrir("Réseaux MLP|*.mlp"), "Réseaux MLP|*.mlp");
    // The index passes through unchanged, and a call that omits it hands over 0.
    EXPECT_EQ(demandes, (std::vector<int>{1, 0}));

    // A choice that takes the filter only still installs, and ignores the index.
    definir_choix_ouvrir([](const std::string& f) { return std::optional<std::string>(f + "?"); });
    EXPECT_EQ(choisir_fichier_ouvrir("Texte|*.txt", 2), "Texte|*.txt?");
    // The previous choice comes back, callable with or without the index; no
    // choice at all cancels.
    const choix_fichier precedent = definir_choix_ouvrir(nullptr);
    EXPECT_EQ(precedent("Texte|*.txt"), "Texte|*.txt?");
    EXPECT_EQ(precedent("Texte|*.txt", 1), "Texte|*.txt?");
    EXPECT_EQ(choisir_fichier_ouvrir("Texte|*.txt", 1), std::nullopt);
    definir_choix_ouvrir(ancien);
}

// A question of several buttons: the recorder's answer, the last button
// (the one that changes nothing) for an answer beyond them and before any
// window layer, or with no questioner at all.
TEST(Seams, AChoiceIsTheButtonAnsweredAndOtherwiseTheLast) {
    const std::vector<std::string> boutons = {"Enregistrer…", "Quitter", "Annuler"};
    std::vector<std::string> poses;
    // Changed between questions through the reference capture; the lambda also checks that the
    // button list arrives intact.
    std::size_t reponse = 1;
    auto ancien = definir_questionneur_choix([&](const std::string& t, const std::vector<std::string>& b) {
        poses.push_back(t);
        EXPECT_EQ(b, boutons);
        return reponse;
    });
    // Index 3 is the first past the three buttons and 99 is far past them; both must come back as
    // 2, the last one.
    for (const auto& [donnee, attendue] : {std::pair<std::size_t, std::size_t>{0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}}) {
        reponse = donnee;
        EXPECT_EQ(poser_choix("Quitter ?", boutons), attendue) << donnee;
    }
    // Out-of-range answers are replaced after the question is asked, so all five reached the
    // questioner.
    EXPECT_EQ(poses.size(), 5u);
    definir_questionneur_choix(nullptr);
    EXPECT_EQ(poser_choix("Quitter ?", boutons), 2u);
    EXPECT_EQ(ancien("Quitter ?", boutons), 2u);  // the default, before the window layer
    definir_questionneur_choix(ancien);
}

}  // namespace
