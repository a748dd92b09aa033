// The markers of a vector drawing gathered into groups of one colour: while
// the groups are few, drawing them one after the other paints every pixel as
// drawing the markers one by one does; past that, each colour in a bounded
// number of groups; every marker exactly once, each group of one colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "platform/qt/groupes_marqueurs.h"

namespace {
// Blocks of 2 × 2 pixels at whole pixels: touching within 3 pixels across
// and down (the block and a pixel of smoothing).
constexpr int cote = 2;
const QSizeF voisinage(cote + 1, cote + 1);

// The picture of opaque blocks painted in that order on a grid of w × h
// pixels (0 where none lies): the reference the groups must give again.
std::vector<QRgb> peindre(const marqueurs_a_grouper& m, const std::vector<std::size_t>& ordre, int w, int h) {
    std::vector<QRgb> image(static_cast<std::size_t>(w * h), 0);
    for (const std::size_t k : ordre) {
        const int x0 = static_cast<int>(m.centres[k].x()) - cote / 2, y0 = static_cast<int>(m.centres[k].y()) - cote / 2;
        for (int x = x0; x < x0 + cote; ++x)
            for (int y = y0; y < y0 + cote; ++y)
                if (x >= 0 && y >= 0 && x < w && y < h) image[static_cast<std::size_t>(y * w + x)] = m.couleurs[k];
    }
    return image;
}

std::vector<std::size_t> dans_l_ordre(std::size_t n) {
    std::vector<std::size_t> o(n);
    for (std::size_t i = 0; i < n; ++i) o[i] = i;
    return o;
}

// The markers in the order of the groups; fails unless each group holds one
// colour, in ascending order, and every marker comes once.
std::vector<std::size_t> ordre_des_groupes(const marqueurs_a_grouper& m, const std::vector<groupe_marqueurs>& g) {
    std::vector<std::size_t> ordre;
    for (const groupe_marqueurs& u : g) {
        EXPECT_TRUE(std::is_sorted(u.marqueurs.begin(), u.marqueurs.end()));
        for (const std::size_t k : u.marqueurs) {
            EXPECT_EQ(m.couleurs[k], u.couleur);
            ordre.push_back(k);
        }
    }
    std::vector<std::size_t> tries = ordre;
    std::sort(tries.begin(), tries.end());
    EXPECT_EQ(tries, dans_l_ordre(m.centres.size()));
    return ordre;
}

void ajouter(marqueurs_a_grouper& m, double x, double y, QRgb c, std::size_t rang = 0) {
    m.centres.emplace_back(x, y);
    m.couleurs.push_back(c);
    m.rangs.push_back(rang);
}

// Random blocks crowded on a small grid, in a few colours: the groups paint
// the same picture as the blocks one by one, in far fewer groups than blocks
// where they lie apart.
TEST(GroupesMarqueurs, lesGroupesPeignentLaMemeImageQueLesMarqueursUnAUn) {
    std::mt19937 hasard(424242);
    for (int tour = 0; tour < 60; ++tour) {
        SCOPED_TRACE(tour);
        const int w = 20 + tour * 3, h = 20 + tour, couleurs = 1 + tour % 5;
        std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1), c(0, couleurs - 1), r(0, 3);
        marqueurs_a_grouper m;
        for (int i = 0; i < 40 + tour * 10; ++i)
            ajouter(m, x(hasard), y(hasard), qRgb(40 * c(hasard), 0, 0), static_cast<std::size_t>(r(hasard)));
        const std::vector<groupe_marqueurs> g = grouper_marqueurs(m, voisinage);
        ASSERT_LE(g.size(), groupes_exacts_max);
        EXPECT_EQ(peindre(m, ordre_des_groupes(m, g), w, h), peindre(m, dans_l_ordre(m.centres.size()), w, h));
        if (couleurs == 1) {
            EXPECT_EQ(g.size(), 1u);
        }
    }
}

// Colours that never touch make a group each, taking their turns in the
// order of their ranks among the points of each x: at a shared x the colour
// that comes later goes on top where they meet (a forecast's first step
// over its later ones).
TEST(GroupesMarqueurs, desCouleursSepareesFontUnGroupeChacuneDansLOrdreDeLeursRangs) {
    marqueurs_a_grouper m;
    const QRgb vert = qRgb(0, 200, 0), noir = qRgb(0, 0, 0), rouge = qRgb(255, 0, 0);
    for (int i = 0; i < 300; ++i) {
        ajouter(m, i * 0.1, 10, vert, 1);  // a later step, drawn before the first one at each x
        ajouter(m, i * 0.1, 30, noir, 2);
        ajouter(m, i * 0.1, 50, rouge, 0);
    }
    ajouter(m, 40, 70, vert, 1);  // where they meet, black drawn last
    ajouter(m, 40, 70.5, noir, 2);
    const std::vector<groupe_marqueurs> g = grouper_marqueurs(m, voisinage);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].couleur, rouge);
    EXPECT_EQ(g[1].couleur, vert);
    EXPECT_EQ(g[2].couleur, noir);
    ordre_des_groupes(m, g);
}

// Two colours taking turns on one spot need a group a marker to keep the
// order: past the bound each colour gets its turns, every marker once.
TEST(GroupesMarqueurs, auDelaDeLaBorneChaqueCouleurAUnNombreBorneDeGroupes) {
    marqueurs_a_grouper m;
    const std::size_t n = 3 * groupes_exacts_max;
    for (std::size_t i = 0; i < n; ++i) ajouter(m, 5 + (i % 7) * 0.01, 5, i % 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
    const std::vector<groupe_marqueurs> g = grouper_marqueurs(m, voisinage);
    EXPECT_LE(g.size(), 2 * tours_melanges);
    EXPECT_GE(g.size(), 2u);
    ordre_des_groupes(m, g);
    std::map<QRgb, std::size_t> par_couleur;
    for (const groupe_marqueurs& u : g) par_couleur[u.couleur] += u.marqueurs.size();
    EXPECT_EQ(par_couleur.size(), 2u);
    EXPECT_EQ(par_couleur[qRgb(0, 0, 255)], n / 2);
    // The same markers, the same groups: a drawing is the same at every save.
    const std::vector<groupe_marqueurs> encore = grouper_marqueurs(m, voisinage);
    ASSERT_EQ(encore.size(), g.size());
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_EQ(encore[i].marqueurs, g[i].marqueurs);
}

TEST(GroupesMarqueurs, aucunMarqueurAucunGroupe) {
    EXPECT_TRUE(grouper_marqueurs(marqueurs_a_grouper{}, voisinage).empty());
}

}  // namespace
