// The sample set keeps ascending x, equal x in the order added, however the
// samples come: checked against the described insertion, which walks back
// from the end past every greater x.
#include <gtest/gtest.h>

#include <algorithm>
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
