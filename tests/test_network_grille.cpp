/*
 * Checks how a TANN network is laid out as text in a grille: cell contents, dimensions, column
 * widths and row heights. Column 0 holds the labels, then each layer takes a weights column and a
 * values column, with a narrow column between layers; row 0 holds the headings and each neuron
 * takes one block of rows. Expected texts go into a sparse map, so a cell missing from it is
 * expected to be empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "network/grille.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"

namespace {
using carte = std::map<std::pair<int, int>, std::string>;  // (column, row) -> text

// Every cell of the grid must hold exactly the expected text (empty elsewhere).
void verifier_cellules(const grille& g, const carte& attendu) {
    for (int c = 0; c < g.nb_colonnes(); ++c)
        for (int l = 0; l < g.nb_lignes(); ++l) {
            const auto it = attendu.find({c, l});
            SCOPED_TRACE(testing::Message() << "column " << c << " row " << l);
            EXPECT_EQ(g.cellule(c, l), it == attendu.end() ? "" : it->second);
        }
    // The loop above stops at the grid's edges, so an expected text beyond them would go
    // unnoticed; these bounds catch it.
    for (const auto& [place, texte] : attendu) {
        EXPECT_LT(place.first, g.nb_colonnes());
        EXPECT_LT(place.second, g.nb_lignes());
    }
}

// bloc is the distance between two block starts, separator row included: with bloc = 5, block 1
// fills rows 6 to 9.
void libeller_blocs(carte& m, int bloc, int blocs) {
    for (int j = 0; j < blocs; ++j) {
        m[{0, bloc * j + 1}] = "sortie";
        m[{0, bloc * j + 2}] = "potentiel";
        m[{0, bloc * j + 3}] = "seuil";
        m[{0, bloc * j + 4}] = "delta";
    }
}

TEST(Grille, EmptyFiveByFiveBeforeAnyFill) {
    const grille g;
    EXPECT_EQ(g.nb_colonnes(), 5);
    EXPECT_EQ(g.nb_lignes(), 5);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.largeur(c), 64);
    verifier_cellules(g, {});
}

// A 1-2-1 network whose displayed values are all set by hand, so the expected texts depend on no
// propagation. -0.125 is exact in binary, hence a true tie, which must round away from zero to
// -0.13.
TANN defaut_connu() {
    TANN r(2, {1, 2, 1}, false);
    neurone& h0 = r.couches[1].neurones[0];
    neurone& h1 = r.couches[1].neurones[1];
    neurone& o = r.couches[2].neurones[0];
    h0.sortie = 1;
    h0.potentiel = 2;
    h0.seuil = 0.004;  // rounds to 0: an empty cell
    h0.delta = -1.5;
    h0.poids = {0.5};
    h1.sortie = 0.5;
    h1.potentiel = 1.25;
    h1.seuil = 0;
    h1.delta = -0.125;
    h1.poids = {0};
    o.sortie = 12.3456;
    o.potentiel = -3;
    o.seuil = 0.1;
    o.delta = 0;
    o.poids = {-0.125, 2};
    return r;
}

TEST(Grille, DefaultNetworkLayout) {
    const TANN r = defaut_connu();
    grille g;
    // This place is inside the starting 5 by 5 grid and empty in the filled layout, as the output
    // neuron has two weights; a fill that kept old text would fail here.
    g.ecrire(4, 4, "ancien");
    r.remplir_grille(g);
    ASSERT_EQ(g.nb_colonnes(), 6);
    // A is the neuron count of the largest computing layer, B the height of a block: the four
    // labels or the longest weight list, whichever is greater. Heading, blocks and separators make
    // A * (B + 1) = 2 * 5 rows.
    ASSERT_EQ(g.nb_lignes(), 10);  // A = 2, B = 4
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g.largeur(c), c == 3 ? 5 : 50) << c;
    for (int l = 0; l < 10; ++l) EXPECT_EQ(g.hauteur(l), l == 5 ? 5 : 16) << l;
    carte m = {{{1, 0}, "poids"}, {{2, 0}, "couche 1"}, {{4, 0}, "poids"}, {{5, 0}, "couche 2"},
               // hidden neuron 0: values "#.##", weight "0.00"
               {{2, 1}, "1"}, {{2, 2}, "2"}, {{2, 3}, ""}, {{2, 4}, "-1.5"}, {{1, 1}, "0.50"},
               // hidden neuron 1, block 2: rows 6 to 9, its weight of 0 in row 6
               {{2, 6}, ".5"}, {{2, 7}, "1.25"}, {{2, 8}, ""}, {{2, 9}, "-.13"}, {{1, 6}, "0.00"},
               // output neuron: its two weights in column 4
               {{5, 1}, "12.35"}, {{5, 2}, "-3"}, {{5, 3}, ".1"}, {{5, 4}, ""},
               {{4, 1}, "-0.13"}, {{4, 2}, "2.00"}};
    libeller_blocs(m, 5, 2);
    verifier_cellules(g, m);
}

// A diverging network's values: above 10^15 in magnitude in the exponent
// form, at the limit and below as the patterns give them.
TEST(Grille, HugeValuesInTheExponentForm) {
    TANN r = defaut_connu();
    neurone& h0 = r.couches[1].neurones[0];
    neurone& o = r.couches[2].neurones[0];
    h0.sortie = 1e15;          // the limit itself
    h0.potentiel = -2.376e155;
    h0.delta = 1.5e20;
    h0.poids = {3.14159e40};
    o.sortie = -1e16;
    o.potentiel = 999999999999999.0;
    o.poids = {-1e300, 1e15};
    grille g;
    r.remplir_grille(g);
    // 1e15 is not above the limit, so it keeps its digits. The exponent form rounds to three
    // decimals and drops trailing zeros: 3.14159e40 gives 3.142E+40, 1.5e20 gives 1.5E+20.
    EXPECT_EQ(g.cellule(2, 1), "1000000000000000");
    EXPECT_EQ(g.cellule(2, 2), "-2.376E+155");
    EXPECT_EQ(g.cellule(2, 4), "1.5E+20");
    EXPECT_EQ(g.cellule(1, 1), "3.142E+40");
    EXPECT_EQ(g.cellule(5, 1), "-1E+16");
    EXPECT_EQ(g.cellule(5, 2), "999999999999999");
    EXPECT_EQ(g.cellule(4, 1), "-1E+300");
    EXPECT_EQ(g.cellule(4, 2), "1000000000000000.00");
    EXPECT_EQ(g.cellule(5, 3), ".1");  // the other cells as before
}

TEST(Grille, TenInputsGiveTallBlocks) {
    hasard_initialiser(1);
    TANN r(2, {10, 3, 1}, false);
    // Each weight encodes its own place: n = 2, k = 7 gives 2.07, expected in row 11 * 2 + 7 + 1 =
    // 30, so swapped indices show up.
    for (int n = 0; n < 3; ++n)
        for (int k = 0; k < 10; ++k) r.poids(1, n, k) = n + k / 100.0;
    for (int k = 0; k < 3; ++k) r.poids(2, 0, k) = -k;
    grille g;
    r.remplir_grille(g);
    ASSERT_EQ(g.nb_colonnes(), 6);
    ASSERT_EQ(g.nb_lignes(), 33);  // B = 10, A = 3
    for (int l = 0; l < 33; ++l) EXPECT_EQ(g.hauteur(l), l == 11 || l == 22 ? 5 : 16) << l;
    carte m = {{{1, 0}, "poids"}, {{2, 0}, "couche 1"}, {{4, 0}, "poids"}, {{5, 0}, "couche 2"}};
    libeller_blocs(m, 11, 3);
    for (int n = 0; n < 3; ++n)
        for (int k = 0; k < 10; ++k)
            m[{1, 11 * n + k + 1}] = std::to_string(n) + ".0" + std::to_string(k);
    m[{4, 1}] = "0.00";
    m[{4, 2}] = "-1.00";
    m[{4, 3}] = "-2.00";
    verifier_cellules(g, m);  // the output layer's blocks 2 and 3 stay empty
}

// The grid shrinks from 4 * 5 = 20 rows to 10, and must then match one that only ever held the
// small network.
TEST(Grille, RefillLeavesNothingOfALargerNetwork) {
    hasard_initialiser(2);
    TANN grand(2, {3, 4, 1}, false);
    for (int k = 0; k < 2; ++k) grand.initialiser_couche(k, true, 1, 0.1);
    grand.propager();
    grille g, neuve;
    grand.remplir_grille(g);
    const TANN petit = defaut_connu();
    petit.remplir_grille(g);
    petit.remplir_grille(neuve);
    // Asserted, because the loops below index neuve with g's bounds.
    ASSERT_EQ(g.nb_colonnes(), neuve.nb_colonnes());
    ASSERT_EQ(g.nb_lignes(), neuve.nb_lignes());
    for (int c = 0; c < g.nb_colonnes(); ++c) {
        EXPECT_EQ(g.largeur(c), neuve.largeur(c));
        for (int l = 0; l < g.nb_lignes(); ++l) EXPECT_EQ(g.cellule(c, l), neuve.cellule(c, l));
    }
    for (int l = 0; l < g.nb_lignes(); ++l) EXPECT_EQ(g.hauteur(l), neuve.hauteur(l));
}

// The neuron's own values are left as built and show as empty cells; only the labels, headings and
// two weights have text.
TEST(Grille, SingleLayerHasNoSeparatorColumn) {
    TANN r(1, {2, 1}, false);
    r.poids(1, 0, 0) = 1;
    r.poids(1, 0, 1) = 0.006;
    grille g;
    r.remplir_grille(g);
    ASSERT_EQ(g.nb_colonnes(), 3);
    ASSERT_EQ(g.nb_lignes(), 5);  // A = 1, B = 4: no separator row inside the grid
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.largeur(c), 50);
    for (int l = 0; l < 5; ++l) EXPECT_EQ(g.hauteur(l), 16);
    carte m = {{{1, 0}, "poids"}, {{2, 0}, "couche 1"}, {{1, 1}, "1.00"}, {{1, 2}, "0.01"}};
    libeller_blocs(m, 5, 1);
    verifier_cellules(g, m);
}
}  // namespace
