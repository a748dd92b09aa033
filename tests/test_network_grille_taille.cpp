// The size of the weight grid, known before it is made, and a grid too long
// for its row numbers refused instead of wrapping.
#include <gtest/gtest.h>

#include <limits>

#include "network/grille.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"

TEST(TailleGrille, celleQueRemplirDonne) {
    for (const std::vector<int>& t : {std::vector<int>{1, 2, 1}, {10, 3, 1}, {3, 4, 1}, {2, 7, 5, 3}, {1, 1}}) {
        const TANN r(static_cast<int>(t.size()) - 1, t, false);
        grille g;
        r.remplir_grille(g);
        EXPECT_EQ(r.colonnes_grille(), g.nb_colonnes());
        EXPECT_EQ(r.lignes_grille(), g.nb_lignes());
    }
}

TEST(TailleGrille, plusDeLignesQuUnEntierNeSEnFaitPasSansRienChanger) {
    const TANN r(2, {1, 46341, 1}, false);  // 46 342 × 46 341 rows
    EXPECT_EQ(r.lignes_grille(), 46342LL * 46341);
    EXPECT_GT(r.lignes_grille(), std::numeric_limits<int>::max());
    grille g;
    EXPECT_THROW(r.remplir_grille(g), erreur_indice);
    EXPECT_EQ(g.nb_lignes(), 5);
}
