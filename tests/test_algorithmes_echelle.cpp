#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "network/apprentissage_lot.h"
#include "network/echelle.h"
#include "platform/erreurs.h"
#include "test_algorithmes_outils.h"

namespace {
bool proches(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance * (1 + std::max(std::fabs(a), std::fabs(b)));
}

// Examples of inputs in [300, 420] (but input 0, a clock in [0, 3]) and
// targets in [-40, 90]: far outside what a sigmoid sees unsaturated.
exemples exemples_bruts(int nb_entrees, unsigned graine) {
    exemples ex = exemples_hasard(25, nb_entrees, 300, 420, -40, 90, graine);
    for (exemple& e : ex) e.entrees[0] = std::fmod(e.entrees[0], 3.0);
    return ex;
}

exemples a_echelle(const echelle& e, const exemples& ex) {
    exemples s = ex;
    for (exemple& x : s) {
        for (std::size_t j = 0; j < x.entrees.size(); ++j) x.entrees[j] = e.a[j] * x.entrees[j] + e.b[j];
        x.cible = e.c * x.cible + e.d;
    }
    return s;
}

class Echelle : public ::testing::TestWithParam<forme_test> {};

// A network on scaled values and its folded form agree on raw values: the
// folded output is the scaled output mapped back (only when the target map folds).
TEST_P(Echelle, FoldedNetworkComputesTheScaledNetworkOnRawValues) {
    TANN sur_echelle = reseau_test(GetParam(), 61);
    const exemples ex = exemples_bruts(sur_echelle.nb_entrees, 4);
    const echelle e = echelle_des_exemples(sur_echelle, lot_exemples(sur_echelle, ex));
    EXPECT_EQ(e.sorties, sortie_lineaire(sur_echelle.couches[sur_echelle.nb_couches]));
    TANN brut = sur_echelle;
    plier(brut, e);
    const exemples s = a_echelle(e, ex);
    for (std::size_t i = 0; i < ex.size(); ++i) {
        const double y = sortie_de(sur_echelle, s[i]);
        const double attendu = e.sorties ? (y - e.d) / e.c : y;
        EXPECT_PRED3(proches, sortie_de(brut, ex[i]), attendu, 1e-10) << i;
    }
    deplier(brut, e);  // and back
    const std::vector<double> w = tous_les_poids(brut), w0 = tous_les_poids(sur_echelle);
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_PRED3(proches, w[i], w0[i], 1e-12) << i;
}

// A scaled run on raw values is the unscaled run on scaled values, folded.
TEST_P(Echelle, ScaledRunIsTheRunOnScaledValuesFolded) {
    for (algorithme_lot a : {algorithme_lot::rprop, algorithme_lot::levenberg_marquardt}) {
        SCOPED_TRACE(static_cast<int>(a));
        TANN sur_echelle = reseau_test(GetParam(), 73);
        const exemples ex = exemples_bruts(sur_echelle.nb_entrees, 6);
        const echelle e = echelle_des_exemples(sur_echelle, lot_exemples(sur_echelle, ex));
        TANN brut = sur_echelle;
        plier(brut, e);
        apprentissage_lot plie(brut, ex, a, true), direct(sur_echelle, a_echelle(e, ex), a, false);
        ASSERT_TRUE(plie.mise_a_echelle().has_value());
        EXPECT_EQ(plie.entrees_seules(), !e.sorties);
        for (int k = 0; k < 5; ++k) {
            const bilan_epoque b1 = plie.epoque(brut), b2 = direct.epoque(sur_echelle);
            EXPECT_PRED3(proches, b1.erreur_moyenne * e.c, b2.erreur_moyenne, 1e-9);
        }
        plier(sur_echelle, e);
        for (std::size_t i = 0; i < ex.size(); ++i)
            EXPECT_PRED3(proches, sortie_de(brut, ex[i]), sortie_de(sur_echelle, ex[i]), 1e-8) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formes, Echelle,
    ::testing::Values(forme_test{{3, 4, 1}}, forme_test{{3, 1}, ft::identite, 1, ft::lineaire, 2},
                      forme_test{{2, 3, 1}, ft::sym_sigmoid, 1, ft::identite, 1, false},
                      forme_test{{4, 3, 2, 1}, ft::arctan, 1, ft::lineaire, 0.5},
                      forme_test{{3, 4, 1}, ft::sym_sigmoid, 1, ft::sym_sigmoid, 1},
                      forme_test{{2, 3, 1}, ft::sigmoid, 1, ft::gaussienne, 1, false},
                      forme_test{{2, 1}, ft::identite, 1, ft::sym_sigmoid, 2}));

TEST(Echelle, MapsTheExamplesRangeOntoMinusOneOne) {
    const TANN r = reseau_test({{2, 3, 1}}, 2);
    const exemples ex = {{{300, 0}, 10}, {{420, 3}, 30}, {{330, 1.5}, 25}};
    lot_exemples lot(r, ex);
    const echelle e = echelle_des_exemples(r, lot);
    mettre_a_echelle(e, lot);
    EXPECT_EQ(std::vector<double>(lot.entree(0), lot.entree(0) + 2), (std::vector<double>{-1, -1}));
    EXPECT_EQ(std::vector<double>(lot.entree(1), lot.entree(1) + 2), (std::vector<double>{1, 1}));
    EXPECT_DOUBLE_EQ(lot.entree(2)[0], -0.5);
    EXPECT_DOUBLE_EQ(lot.entree(2)[1], 0);
    EXPECT_DOUBLE_EQ(lot.cibles[0], -1);
    EXPECT_DOUBLE_EQ(lot.cibles[1], 1);
    EXPECT_DOUBLE_EQ(lot.cibles[2], 0.5);
}

// Not linear: the targets stay as they are, only the inputs are scaled, and the run says so.
TEST(Echelle, NonLinearOutputScalesTheInputsOnly) {
    TANN r = reseau_test({{2, 3, 1}, ft::sym_sigmoid, 1, ft::sym_sigmoid, 1}, 8);
    const exemples ex = {{{300, 0}, 0.5}, {{420, 3}, -0.25}};
    lot_exemples lot(r, ex);
    const echelle e = echelle_des_exemples(r, lot);
    EXPECT_FALSE(e.sorties);
    EXPECT_EQ(e.c, 1);
    EXPECT_EQ(e.d, 0);
    mettre_a_echelle(e, lot);
    EXPECT_EQ(lot.cibles, (std::vector<double>{0.5, -0.25}));
    EXPECT_EQ(lot.entree(1)[0], 1);
    apprentissage_lot run(r, ex, algorithme_lot::rprop, true);
    EXPECT_TRUE(run.entrees_seules());
    EXPECT_FALSE(apprentissage_lot(r, ex, algorithme_lot::rprop, false).entrees_seules());
    r.definir_transfert(1, ft::lineaire, 0);  // a flat "lineaire" cannot take the map either
    EXPECT_TRUE(apprentissage_lot(r, ex, algorithme_lot::rprop, true).entrees_seules());
}

// Layers without thresholds keep them at 0: their maps have no offset.
TEST(Echelle, LayersWithoutThresholdsKeepThemAtZero) {
    TANN r = reseau_test({{2, 3, 1}, ft::sym_sigmoid, 1, ft::lineaire, 1, false}, 8);
    const exemples ex = exemples_bruts(2, 9);
    lot_exemples lot(r, ex);
    const echelle e = echelle_des_exemples(r, lot);
    EXPECT_EQ(e.b, (std::vector<double>{0, 0}));
    EXPECT_EQ(e.d, 0);
    mettre_a_echelle(e, lot);
    double plus_grande = 0;
    for (double t : lot.cibles) plus_grande = std::max(plus_grande, std::fabs(t));
    EXPECT_DOUBLE_EQ(plus_grande, 1);
    apprentissage_lot run(r, ex, algorithme_lot::rprop, true);
    for (int k = 0; k < 10; ++k) run.epoque(r);
    EXPECT_EQ(tous_les_seuils(r), std::vector<double>(4, 0.0));
}

// Raw CO2-like values saturate a network just drawn; its weights taken as
// those of the scaled network, it learns. Without that, a scaled run goes on
// from the network as it is, saturated on scaled values too.
TEST(Echelle, ScalingLetsSaturatedRawValuesLearn) {
    exemples ex;
    for (int i = 0; i < 60; ++i) {
        const double x = 315 + i;
        ex.push_back({{x}, 0.5 * x + 3 * std::sin(x / 4)});
    }
    const TANN depart = reseau_test({{1, 5, 1}}, 3);
    TANN brut = depart, plie = depart, suite = depart;
    apprentissage_lot sans(brut, ex, algorithme_lot::rprop, false), avec(plie, ex, algorithme_lot::rprop, true),
        continue_(suite, ex, algorithme_lot::rprop, true);
    sans.initialiser_a_echelle(brut);  // nothing to fold without scaling
    EXPECT_EQ(tous_les_poids(brut), tous_les_poids(depart));
    avec.initialiser_a_echelle(plie);
    for (int k = 0; k < 1000; ++k) {
        sans.epoque(brut);
        avec.epoque(plie);
        continue_.epoque(suite);
    }
    EXPECT_LT(erreur_absolue_moyenne(plie, ex), 1.0);
    EXPECT_GT(erreur_absolue_moyenne(brut, ex), 5.0);
    EXPECT_GT(erreur_absolue_moyenne(suite, ex), 5.0);
}
}  // namespace
