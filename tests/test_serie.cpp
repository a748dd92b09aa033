// The sample set keeps ascending x, equal x in the order added, however the
// samples come: checked against the described insertion, which walks back
// from the end past every greater x.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/erreurs.h"
#include "core/serie.h"

namespace {
std::vector<echantillon> insertion_decrite(const std::vector<echantillon>& entrees) {
    std::vector<echantillon> liste;
    for (const echantillon& e : entrees) {
        std::size_t i = liste.size();
        while (i > 0 && liste[i - 1].x > e.x) --i;
        liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(i), e);
    }
    return liste;
}

void identiques(const std::vector<echantillon>& a, const std::vector<echantillon>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
    }
}
}  // namespace

TEST(Serie, memeOrdreQueLInsertionDecriteSurDesCasAuHasard) {
    std::mt19937 g(2024);
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(essai);
        const int n = std::uniform_int_distribution<int>(0, 200)(g);
        const int valeurs = std::uniform_int_distribution<int>(1, 20)(g);  // few values: many equal x
        std::vector<echantillon> entrees;
        for (int i = 0; i < n; ++i)
            entrees.push_back({static_cast<double>(std::uniform_int_distribution<int>(0, valeurs)(g)),
                               static_cast<double>(i)});  // y tells the order of addition
        if (essai % 3 == 0) std::sort(entrees.begin(), entrees.end(), [](auto a, auto b) { return a.x > b.x; });
        serie s;
        // Read part-way too: later samples merge into the ones already sorted.
        for (int i = 0; i < n; ++i) {
            s.ajouter(entrees[i].x, entrees[i].y);
            if (i == n / 2) s.echantillons();
        }
        identiques(s.echantillons(), insertion_decrite(entrees));
    }
}

// One set cleared and filled again, as every generation does: whatever the
// previous filling left sorted, the next one comes out as the described
// insertion gives it, also when it is shorter or longer, in order or not.
TEST(Serie, videePuisRempliePlusieursFoisResteEnOrdre) {
    std::mt19937 g(77);
    serie s;
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(essai);
        const int n = std::uniform_int_distribution<int>(0, 60)(g);
        std::vector<echantillon> entrees;
        for (int i = 0; i < n; ++i)
            entrees.push_back({static_cast<double>(std::uniform_int_distribution<int>(0, 30)(g)), static_cast<double>(i)});
        switch (essai % 3) {
            case 0: std::sort(entrees.begin(), entrees.end(), [](auto a, auto b) { return a.x < b.x; }); break;
            case 1: std::sort(entrees.begin(), entrees.end(), [](auto a, auto b) { return a.x > b.x; }); break;
            default: break;
        }
        s.vider();
        EXPECT_TRUE(s.vide());
        for (const echantillon& e : entrees) s.ajouter(e.x, e.y);
        identiques(s.echantillons(), insertion_decrite(entrees));
    }
}

TEST(Serie, indicesLusEnOrdreEtHorsDeLaSerieRefuses) {
    serie s;
    for (double x : {3.0, 1.0, 2.0}) s.ajouter(x, 10 * x);
    EXPECT_EQ(s.nombre(), 3);
    EXPECT_EQ(s.x(0), 1);
    EXPECT_EQ(s.y(2), 30);
    EXPECT_THROW(s[3], erreur_indice);
    EXPECT_THROW(s[-1], erreur_indice);
    s.vider();
    EXPECT_TRUE(s.vide());
    EXPECT_THROW(s[0], erreur_indice);
}

// ---- evenly spaced x ------------------------------------------------------------

namespace {
serie de_x(const std::vector<double>& xs) {
    serie s;
    for (double x : xs) s.ajouter(x, 0);
    return s;
}

// n values x0 + i·pas, each rounded to single precision as a values file
// holds it; sauter is the index of a sample left out (-1: none).
std::vector<double> grille_simple(double x0, double pas, int n, int sauter = -1) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i)
        if (i != sauter) xs.push_back(static_cast<float>(x0 + i * pas));
    return xs;
}
}  // namespace

TEST(Serie, xReguliersSelonLesCas) {
    // A monthly series in decimal years from 1958, in single precision; the
    // same with months 5 and 9 left out, as the shipped CO2 series once was.
    std::vector<double> mois = grille_simple(1958, 1.0 / 12, 746), troue;
    for (std::size_t i = 0; i < mois.size(); ++i)
        if (i != 5 && i != 9) troue.push_back(mois[i]);
    // The same months added up in single precision, one step after the other.
    std::vector<double> cumules;
    for (float x = 1958, pas = 1.0f / 12; cumules.size() < 746; x += pas) cumules.push_back(x);
    // The grid of "generer", in double precision: x = i·step + xmin.
    std::vector<double> generes;
    for (int i = 0; i < 100; ++i) generes.push_back(i * (1.5 / 99) + -0.75);
    struct cas {
        const char* nom;
        std::vector<double> xs;
        bool reguliers;
    };
    const std::vector<cas> table = {
        {"vide", {}, true},
        {"un seul", {4}, true},
        {"deux", {4, 9}, true},
        {"deux du même x", {4, 4}, false},
        {"tous du même x", {2, 2, 2, 2}, false},
        {"entiers", grille_simple(1, 1, 8759), true},
        {"un entier manque", {1, 2, 3, 4, 6, 7, 8}, false},
        {"un x en double", {0, 1, 1, 2, 3}, false},
        {"un pas décalé d'un pour cent", {0, 1, 2.01, 3}, false},
        {"mois en simple précision", mois, true},
        {"deux mois manquent", troue, false},
        {"mois cumulés en simple précision", cumules, true},
        {"grille de generer", generes, true},
        {"x négatifs", grille_simple(-100, 1, 100), true},
        {"autour de zéro", grille_simple(-5, 0.1, 101), true},
        // Beyond 2^24 single precision holds only whole numbers: a step of 0.1
        // there is no step at all, whatever the tolerance.
        {"pas plus fin que la précision", grille_simple(1e7, 0.1, 50), false},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(x_reguliers(de_x(c.xs)), c.reguliers);
    }
}

// On random grids held in single precision (offsets and steps of every
// scale, the step at least a thousandth of the largest |x|): the grid is
// evenly spaced, and the same grid with one sample left out inside it is
// not. One set is cleared and filled again each time.
TEST(Serie, xReguliersSurDesGrillesAuHasardEtSansUnEchantillon) {
    std::mt19937 g(19);
    std::uniform_real_distribution<double> exposant(-3, 4), unite(-1, 1);
    std::uniform_int_distribution<int> nombre(3, 900);
    serie s;
    for (int essai = 0; essai < 400; ++essai) {
        const int n = nombre(g);
        const double pas = std::pow(10.0, exposant(g));
        const double x0 = unite(g) * (1000 - n) * pas;  // every |x| within 1000 steps
        const int sauter = std::uniform_int_distribution<int>(1, n - 2)(g);
        SCOPED_TRACE(testing::Message() << "x0 " << x0 << " pas " << pas << " n " << n << " sans " << sauter);
        for (bool complete : {true, false}) {
            s.vider();
            for (double x : grille_simple(x0, pas, n, complete ? -1 : sauter)) s.ajouter(x, 1);
            EXPECT_EQ(x_reguliers(s), complete);
        }
    }
}
