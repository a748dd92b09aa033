#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace {
neurone& neur(TANN& r, int c, int n) { return r.couches[c].neurones[n]; }

TEST(Retropropager, OneToOneExampleThenCorriger) {
    TANN r = un_un(ft::lineaire, 1, 0.5, 0, true);
    r.entree(0) = 2;
    r.sortie_theorique(0) = 2;
    r.retropropager();
    const neurone& z = neur(r, 1, 0);
    EXPECT_EQ(z.sortie, 1);
    EXPECT_EQ(z.delta, 1);
    EXPECT_EQ(z.var_poids[0], 2);
    EXPECT_DOUBLE_EQ(z.var_seuil, 0.1);
    r.corriger(1, false, false);
    EXPECT_DOUBLE_EQ(z.poids[0], 1.1);
    EXPECT_DOUBLE_EQ(z.seuil, 0.03);
    EXPECT_DOUBLE_EQ(z.prec_poids[0], 0.6);
    EXPECT_DOUBLE_EQ(z.prec_seuil, 0.03);
    EXPECT_DOUBLE_EQ(z.var_poids[0], 0.6);  // the change just applied
}

TEST(Retropropager, BatchOfTwoSameExamplesEqualsOneExample) {
    TANN un = un_un(ft::lineaire, 1, 0.5, 0, true), deux = un;
    for (TANN* r : {&un, &deux}) {
        r->entree(0) = 2;
        r->sortie_theorique(0) = 2;
        r->effacer_variations();
    }
    un.retropropager();
    un.corriger(1, false, false);
    deux.retropropager();
    deux.retropropager();
    deux.corriger(2, false, false);
    EXPECT_DOUBLE_EQ(deux.poids(1, 0, 0), un.poids(1, 0, 0));
    EXPECT_DOUBLE_EQ(deux.seuil(1, 0), un.seuil(1, 0));
}

TEST(Retropropager, ThresholdsWithoutSeuilActifNeverMove) {
    TANN r = un_un(ft::lineaire, 1, 0.5, 0.2, false);
    r.entree(0) = 1;
    r.sortie_theorique(0) = 3;
    for (int i = 0; i < 3; ++i) {
        r.retropropager();
        r.corriger(1, true, false);
    }
    EXPECT_EQ(r.seuil(1, 0), 0.2);
    EXPECT_NE(neur(r, 1, 0).var_seuil, 0.0);  // it accumulated all the same
    EXPECT_EQ(neur(r, 1, 0).prec_seuil, 0.0);
}

// A layer whose derivative is 0 blocks the error: no delta in it or below,
// yet with momentum its weights still move by alpha times their last change.
TEST(Retropropager, FlatKindsPassNoErrorBack) {
    for (int kind : {ft::binaire, ft::sym_binaire, ft::stochastic}) {
        SCOPED_TRACE(kind);
        hasard_initialiser(2);
        TANN r(3, {1, 2, 2, 1}, false);
        r.definir_transfert(0, ft::identite, 1);
        r.definir_transfert(1, kind, 1);
        r.definir_transfert(2, ft::identite, 1);
        r.entree(0) = 0.5;
        r.sortie_theorique(0) = 5;
        neur(r, 2, 0).prec_poids = {0.25, -0.5};
        r.alpha(2) = 0.5;
        r.effacer_variations();
        r.retropropager();
        EXPECT_NE(neur(r, 3, 0).delta, 0.0);
        for (int c : {1, 2})
            for (int n = 0; n < 2; ++n) {
                EXPECT_EQ(neur(r, c, n).delta, 0.0);
                EXPECT_EQ(neur(r, c, n).var_poids, std::vector<double>(neur(r, c, n).poids.size(), 0.0));
            }
        const double avant0 = r.poids(2, 0, 0), avant1 = r.poids(2, 0, 1);
        r.corriger(1, true, false);
        EXPECT_EQ(r.poids(2, 0, 0), avant0 + 0.125);
        EXPECT_EQ(r.poids(2, 0, 1), avant1 - 0.25);
    }
}

// Half the squared error, whose negative gradient the accumulations hold.
double demi_erreur(TANN& r) {
    r.propager();
    double e = 0;
    for (int i = 0; i < r.nb_sorties; ++i) {
        const double d = r.sorties_theoriques[i] - r.sortie_reseau(i);
        e += 0.5 * d * d;
    }
    return e;
}

double derivee_numerique(TANN& r, double& valeur) {
    const double h = 1e-6, v = valeur;
    valeur = v + h;
    const double plus = demi_erreur(r);
    valeur = v - h;
    const double moins = demi_erreur(r);
    valeur = v;
    return (plus - moins) / (2 * h);
}

struct genre {
    int type;
    double p;
};
void PrintTo(const genre& g, std::ostream* os) { *os << "kind " << g.type << " p " << g.p; }

class Gradient : public ::testing::TestWithParam<genre> {};

TEST_P(Gradient, AccumulationsAreTheNegativeGradientOfHalfTheSquaredError) {
    const genre g = GetParam();
    hasard_initialiser(17);
    TANN r(3, {2, 3, 2, 2}, false);
    for (int k = 0; k < 3; ++k) {
        r.definir_transfert(k, g.type, g.p);
        r.initialiser_couche(k, true, 0.8, 0.1);
    }
    r.entree(0) = 0.4;
    r.entree(1) = -0.9;
    r.sortie_theorique(0) = 0.3;
    r.sortie_theorique(1) = -0.2;
    r.effacer_variations();
    r.retropropager();
    for (int c = 1; c <= 3; ++c)
        for (int n = 0; n < r.nb_neurones(c); ++n) {
            neurone& z = neur(r, c, n);
            for (int k = 0; k < r.nb_neurones(c - 1); ++k) {
                SCOPED_TRACE(testing::Message() << "layer " << c << " neuron " << n << " weight " << k);
                const double attendu = -derivee_numerique(r, z.poids[k]);
                EXPECT_NEAR(z.var_poids[k], attendu, 1e-7 + 1e-5 * std::fabs(attendu));
            }
            const double attendu = -0.1 * derivee_numerique(r, z.seuil);
            EXPECT_NEAR(z.var_seuil, attendu, 1e-8 + 1e-5 * std::fabs(attendu));
        }
}

INSTANTIATE_TEST_SUITE_P(Genres, Gradient,
                         ::testing::Values(genre{ft::lineaire, 0.7}, genre{ft::sym_sat_lineaire, 0.3},
                                           genre{ft::sigmoid, 1.3}, genre{ft::sym_sigmoid, 0.8},
                                           genre{ft::gaussienne, 2}, genre{ft::arctan, 1},
                                           genre{ft::identite, 1}));

TEST(Retropropager, ConnectionWeightsGetNoGradient) {
    hasard_initialiser(6);
    TANN r(2, {2, 2, 1}, true);
    r.definir_transfert(1, ft::identite, 1);
    r.entree(0) = 1;
    r.sortie_theorique(0) = 4;
    r.retropropager();
    EXPECT_EQ(neur(r, 2, 0).var_connection, (std::vector<double>{0, 0}));
}

// An overflow while learning is an error where it happens, and again at
// every later use of the value: the network never goes on with it silently.
// The correction that would apply an infinite accumulation raises it in the
// momentum sum, before the layer changes, and again at every later try.
TEST(Retropropager, OverflowingAccumulationIsAnErrorNeverSilent) {
    TANN r = un_un(ft::identite, 1, 1, 0, true);
    r.entree(0) = 1e300;
    r.sortie_theorique(0) = -1e300;  // delta -2e300, contribution -2e600
    EXPECT_THROW(r.retropropager(), erreur_arithmetique);
    EXPECT_THROW(r.corriger(1, false, false), erreur_arithmetique);
    EXPECT_EQ(r.poids(1, 0, 0), 1.0);
    EXPECT_THROW(r.corriger(1, false, false), erreur_arithmetique);
    EXPECT_EQ(r.poids(1, 0, 0), 1.0);
}

// Back-propagation starts with a whole propagation: the error sum that
// propagation checks overflows here (two outputs of 1e308 against 0), and
// the same error stops back-propagation before anything is accumulated.
TEST(Retropropager, RaisesWhatPropagationRaisesForItsErrorSum) {
    TANN r(1, {1, 2}, false);
    r.definir_transfert(0, ft::lineaire, 1);
    r.entree(0) = 1;
    for (int n = 0; n < 2; ++n) {
        r.poids(1, n, 0) = 1e308;
        r.sortie_theorique(n) = 0;
    }
    std::string attendu;
    try {
        r.propager();
    } catch (const erreur_arithmetique& e) {
        attendu = e.what();
    }
    ASSERT_FALSE(attendu.empty()) << "propager raises no error";
    r.effacer_variations();
    try {
        r.retropropager();
        ADD_FAILURE() << "retropropager raises no error";
    } catch (const erreur_arithmetique& e) {
        EXPECT_EQ(std::string(e.what()), attendu);
    }
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(neur(r, 1, n).var_poids[0], 0.0) << n;
        EXPECT_EQ(neur(r, 1, n).var_seuil, 0.0) << n;
    }
}

TEST(EffacerVariations, ClearsAccumulationsKeepsPreviousChanges) {
    hasard_initialiser(6);
    TANN r(2, {2, 2, 1}, true);
    for (int c : {1, 2})
        for (neurone& z : r.couches[c].neurones) {
            std::fill(z.var_poids.begin(), z.var_poids.end(), 1.0);
            std::fill(z.prec_poids.begin(), z.prec_poids.end(), 2.0);
            std::fill(z.var_connection.begin(), z.var_connection.end(), 3.0);
            z.var_seuil = 4;
            z.prec_seuil = 5;
        }
    r.effacer_variations();
    for (int c : {1, 2})
        for (const neurone& z : r.couches[c].neurones) {
            EXPECT_EQ(z.var_poids, std::vector<double>(z.var_poids.size(), 0.0));
            EXPECT_EQ(z.var_connection, std::vector<double>(z.var_connection.size(), 0.0));
            EXPECT_EQ(z.var_seuil, 0);
            EXPECT_EQ(z.prec_poids, std::vector<double>(z.prec_poids.size(), 2.0));
            EXPECT_EQ(z.prec_seuil, 5);
        }
}

// Momentum and adaptation on a layer with one learned value (1-1 linear,
// no thresholds), input 1, so each delta is target minus output.
TEST(Corriger, AdaptationSpeedsUpOrRestartsWithTheSignOfTheChanges) {
    TANN r = un_un(ft::lineaire, 1, 0.5, 0);
    r.entree(0) = 1;
    auto pas = [&](double cible) {
        r.sortie_theorique(0) = cible;
        r.effacer_variations();
        r.retropropager();
        r.corriger(1, true, true);
    };
    pas(1.5);  // delta 1, every previous change 0: S = 0, change 0.3, then 0.31 / 0.01
    EXPECT_DOUBLE_EQ(r.poids(1, 0, 0), 0.8);
    EXPECT_DOUBLE_EQ(r.eta(1), 0.31);
    EXPECT_DOUBLE_EQ(r.alpha(1), 0.01);
    TANN meme_sens = r;

    pas(0.3);  // delta -0.5: m = 0.01·0.3 - 0.31·0.5 < 0, restart for this very step
    EXPECT_DOUBLE_EQ(r.poids(1, 0, 0), 0.75);  // change 0.1·(-0.5) + 0·0.3
    EXPECT_DOUBLE_EQ(neur(r, 1, 0).prec_poids[0], -0.05);
    EXPECT_EQ(r.eta(1), 0.1);
    EXPECT_EQ(r.alpha(1), 0.0);

    r = meme_sens;
    pas(1.3);  // delta 0.5: m = 0.003 + 0.155 > 0, same coefficients, raised after
    EXPECT_DOUBLE_EQ(r.poids(1, 0, 0), 0.958);
    EXPECT_DOUBLE_EQ(r.eta(1), 0.32);
    EXPECT_DOUBLE_EQ(r.alpha(1), 0.02);
}

// One weight (0, its previous change 0.1, accumulated 1) and a threshold,
// alpha 0.5, eta 0.3: S = 0.1·(0.5·0.1 + 0.3) + prec_s·(0.5·prec_s + 0.3·var_s)
// when the threshold is learned.
TEST(Corriger, SumCoversWeightsThenThresholdOfTheLayer) {
    const struct {
        bool seuil_actif;
        double prec_s, var_s;
        bool relance;               // S < 0: eta 0.1 and alpha 0 for this step
        double poids, seuil;        // after the step
    } cas[] = {
        {true, 1, -2, true, 0.1, -0.2},    // S = 0.035 - 0.1
        {true, 1, -1, false, 0.35, 0.2},   // S = 0.035 + 0.2: momentum turns m positive
        {false, 1, -2, false, 0.35, 0.0},  // S = 0.035, the threshold does not count
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.seuil_actif << " " << c.var_s);
        TANN r = un_un(ft::lineaire, 1, 0, 0, c.seuil_actif);
        neurone& z = neur(r, 1, 0);
        z.prec_poids[0] = 0.1;
        z.var_poids[0] = 1;
        z.prec_seuil = c.prec_s;
        z.var_seuil = c.var_s;
        r.alpha(1) = 0.5;
        r.corriger(1, true, true);
        EXPECT_DOUBLE_EQ(r.poids(1, 0, 0), c.poids);
        EXPECT_DOUBLE_EQ(r.seuil(1, 0), c.seuil);
        EXPECT_DOUBLE_EQ(r.eta(1), c.relance ? 0.1 : 0.31);
        EXPECT_DOUBLE_EQ(r.alpha(1), c.relance ? 0.0 : 0.51);
    }
}

// S is single precision: a negative product too small for a float rounds to
// -0, which counts as "not below 0", where a double sum would restart.
TEST(Corriger, SumInSinglePrecisionIgnoresTinyReversals) {
    TANN r = un_un(ft::lineaire, 1, 0, 0);
    neurone& z = neur(r, 1, 0);
    z.prec_poids[0] = 1e-30;
    z.var_poids[0] = -1e-20;  // m ≈ -3e-21, prec·m ≈ -3e-51
    r.corriger(1, true, true);
    EXPECT_DOUBLE_EQ(r.eta(1), 0.31);
    EXPECT_DOUBLE_EQ(r.alpha(1), 0.01);
}

TEST(Corriger, EachLayerAdaptsOnItsOwn) {
    TANN r(2, {1, 1, 1}, false);
    neur(r, 1, 0).prec_poids[0] = 1;
    neur(r, 1, 0).var_poids[0] = -1;  // reverses
    neur(r, 2, 0).prec_poids[0] = 1;
    neur(r, 2, 0).var_poids[0] = 1;  // keeps its direction
    r.corriger(1, true, true);
    EXPECT_EQ(r.eta(1), 0.1);
    EXPECT_EQ(r.alpha(1), 0.0);
    EXPECT_DOUBLE_EQ(r.eta(2), 0.31);
    EXPECT_DOUBLE_EQ(r.alpha(2), 0.01);
}

TEST(Corriger, AdaptationWithoutMomentumChangesNoCoefficient) {
    TANN r = un_un(ft::lineaire, 1, 0, 0);
    neur(r, 1, 0).prec_poids[0] = 1;
    neur(r, 1, 0).var_poids[0] = -1;
    r.corriger(1, false, true);
    EXPECT_EQ(r.eta(1), 0.3);
    EXPECT_EQ(r.alpha(1), 0.0);
    EXPECT_DOUBLE_EQ(r.poids(1, 0, 0), -0.3);
}

TEST(Corriger, DividesTheAccumulationsByTheExampleCount) {
    TANN r = un_un(ft::lineaire, 1, 1, 0, true);
    neur(r, 1, 0).var_poids[0] = 1;
    neur(r, 1, 0).var_seuil = 0.5;
    r.corriger(4, false, false);
    EXPECT_DOUBLE_EQ(r.poids(1, 0, 0), 1.075);
    EXPECT_DOUBLE_EQ(r.seuil(1, 0), 0.0375);
}

TEST(Corriger, ZeroExamplesIsAnErrorBeforeAnythingChanges) {
    hasard_initialiser(3);
    TANN r(2, {1, 2, 1}, false);
    for (int k = 0; k < 2; ++k) r.initialiser_couche(k, true, 1, 0.1);
    r.entree(0) = 0.5;
    r.sortie_theorique(0) = 1;
    r.retropropager();
    const TANN avant = r;
    EXPECT_THROW(r.corriger(0, true, true), erreur_arithmetique);
    EXPECT_EQ(tous_les_poids(r), tous_les_poids(avant));
    for (int c : {1, 2}) {
        EXPECT_EQ(r.eta(c), avant.eta(c));
        for (int n = 0; n < r.nb_neurones(c); ++n) {
            EXPECT_EQ(r.seuil(c, n), avant.seuil(c, n));
            EXPECT_EQ(neur(r, c, n).var_poids, avant.couches[c].neurones[n].var_poids);
        }
    }
}

TEST(Corriger, ConnectionWeightsMoveOnlyByMomentum) {
    TANN r(1, {2, 1}, true);
    neurone& z = neur(r, 1, 0);
    const std::vector<double> avant = z.poids_connection;
    z.prec_connection = {0.2, -0.4};
    r.alpha(1) = 0.5;
    r.corriger(1, true, false);
    EXPECT_DOUBLE_EQ(z.poids_connection[0], avant[0] + 0.1);
    EXPECT_DOUBLE_EQ(z.poids_connection[1], avant[1] - 0.2);
    EXPECT_DOUBLE_EQ(z.prec_connection[0], 0.1);
    EXPECT_DOUBLE_EQ(z.var_connection[0], 0.1);  // the change just applied
    r.effacer_variations();
    r.corriger(1, false, false);
    EXPECT_DOUBLE_EQ(z.poids_connection[0], avant[0] + 0.1);
    EXPECT_EQ(z.prec_connection[0], 0.0);
}

// A change that overflows overflows the momentum sum first: the error comes
// before the layer changes. A value that overflows while its change does
// not (nothing before it to weigh in the sum) is written, the error raised
// once the layer is done, and again at every later use of the value.
TEST(Corriger, OverflowingStepIsAnErrorNeverSilent) {
    TANN r = un_un(ft::lineaire, 1, 1e308, 0);
    neur(r, 1, 0).var_poids[0] = 1e308;
    neur(r, 1, 0).prec_poids[0] = 1;
    r.eta(1) = 10;
    EXPECT_THROW(r.corriger(1, false, false), erreur_arithmetique);
    EXPECT_EQ(r.poids(1, 0, 0), 1e308);
    EXPECT_EQ(neur(r, 1, 0).var_poids[0], 1e308);
    EXPECT_EQ(neur(r, 1, 0).prec_poids[0], 1.0);

    neur(r, 1, 0).prec_poids[0] = 0;
    r.eta(1) = 1;
    EXPECT_THROW(r.corriger(1, false, false), erreur_arithmetique);
    r.entree(0) = 1;
    EXPECT_THROW(r.propager(), erreur_arithmetique);
}

TEST(Bruiter, EachWeightByItsOwnFactorInOrder) {
    hasard_initialiser(12);
    TANN r(2, {2, 3, 1}, true);
    for (int k = 0; k < 2; ++k) r.initialiser_couche(k, true, 1, 0.1);
    const TANN avant = r;
    hasard_initialiser(30);
    r.bruiter(0.2);
    hasard_initialiser(30);
    const auto a = tous_les_poids(avant), b = tous_les_poids(r);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i], a[i] * (1 + hasard_sym(0.2)));
        EXPECT_LE(std::fabs(b[i] - a[i]), 0.2 * std::fabs(a[i]) + 1e-15);
        EXPECT_EQ(std::signbit(b[i]), std::signbit(a[i]));
    }
    for (int c : {1, 2})
        for (int n = 0; n < r.nb_neurones(c); ++n) EXPECT_EQ(r.seuil(c, n), avant.seuil(c, n));
    EXPECT_EQ(neur(r, 2, 0).poids_connection, avant.couches[2].neurones[0].poids_connection);

    const auto c = tous_les_poids(r);
    r.bruiter(0);
    EXPECT_EQ(tous_les_poids(r), c);
}

TEST(Melanger, ShufflesFromTheEndOneDrawPerElement) {
    for (unsigned graine = 1; graine <= 20; ++graine) {
        hasard_initialiser(graine);
        int t[] = {0, 1, 2, 3};
        TANN::melanger(t, 4);
        hasard_initialiser(graine);
        int attendu[] = {0, 1, 2, 3};
        for (int i = 0; i < 4; ++i) std::swap(attendu[3 - i], attendu[hasard_brut() % (4 - i)]);
        EXPECT_TRUE(std::equal(t, t + 4, attendu));
        std::sort(t, t + 4);
        EXPECT_EQ(t[0] + 1, t[1]);
        EXPECT_EQ((std::vector<int>(t, t + 4)), (std::vector<int>{0, 1, 2, 3}));
    }
    int un[] = {7};
    TANN::melanger(un, 1);
    EXPECT_EQ(un[0], 7);
    TANN::melanger(nullptr, 0);
}
}  // namespace
