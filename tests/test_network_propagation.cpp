/*
 * Checks propager on networks small enough to work out by hand: a neuron's potential is its
 * weighted inputs plus its threshold, and its transfer function turns that into the output the
 * next layer reads. The tests set weights and inputs, propagate, then read outputs, potentials or
 * the returned error. Transfer functions are numbered from 0 for the first computing layer, which
 * is couches[1], since couches[0] holds the inputs.
 */
#include <gtest/gtest.h>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace {
// Potential 0.5 * 3 + 0.1 = 1.6, times the parameter 2 gives 3.2, which is 0.2 away from the
// expected 3.
TEST(Propager, OneToOneLinear) {
    TANN r = un_un(ft::lineaire, 2, 0.5, 0.1);
    r.entree(0) = 3;
    r.sortie_theorique(0) = 3;
    const double erreur = r.propager();
    EXPECT_DOUBLE_EQ(r.couches[1].neurones[0].potentiel, 1.6);
    EXPECT_DOUBLE_EQ(r.sortie_reseau(0), 3.2);
    EXPECT_NEAR(erreur, 0.2, 1e-12);
}

TEST(Propager, ReturnsTheMeanAbsoluteErrorOverTheOutputs) {
    TANN r(1, {1, 2}, false);
    r.definir_transfert(0, ft::identite, 1);
    r.poids(1, 0, 0) = 1;
    r.poids(1, 1, 0) = 2;
    r.entree(0) = 1;
    r.sortie_theorique(0) = 1.2;  // error 0.2
    r.sortie_theorique(1) = 1.6;  // error 0.4
    EXPECT_NEAR(r.propager(), 0.3, 1e-12);
}

// Hidden "binaire" neurons pass 1 exactly when their potential is 0 or more,
// so an "identite" output adds its threshold and the weights of those neurons.
TEST(Propager, BinaryHiddenLayerSelectsTheOutputWeights) {
    TANN r(2, {1, 3, 1}, false);
    r.definir_transfert(0, ft::binaire, 1);
    r.definir_transfert(1, ft::identite, 1);
    // Output weights of 10, 100 and 1000 give each set of active neurons its own sum, so the
    // result tells exactly which ones fired.
    const double poids_caches[] = {1, -1, 0.5}, seuils_caches[] = {-2, 2, -1};
    for (int n = 0; n < 3; ++n) {
        r.poids(1, n, 0) = poids_caches[n];
        r.seuil(1, n) = seuils_caches[n];
    }
    r.poids(2, 0, 0) = 10;
    r.poids(2, 0, 1) = 100;
    r.poids(2, 0, 2) = 1000;
    r.seuil(2, 0) = 0.5;
    const struct { double x, sortie; } cas[] = {
        {2, 0.5 + 10 + 100 + 1000},  // potentials 0, 0, 0: all on
        {0, 0.5 + 100},              // -2, 2, -1
        {3, 0.5 + 10 + 1000},        // 1, -1, 0.5
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x);
        r.entree(0) = c.x;
        r.propager();
        EXPECT_EQ(r.sortie_reseau(0), c.sortie);
    }
}

TEST(Propager, RecomputesEverythingFromTheInputs) {
    hasard_initialiser(4);
    TANN r(3, {2, 3, 2, 1}, false);
    for (int k = 0; k < 3; ++k) {
        r.definir_transfert(k, ft::sym_sigmoid, 1.5);
        r.initialiser_couche(k, true, 1, 0.1);
    }
    r.entree(0) = 0.3;
    r.entree(1) = -0.7;
    r.propager();
    const double premiere = r.sortie_reseau(0);
    r.propager();
    EXPECT_EQ(r.sortie_reseau(0), premiere);
    r.entree(1) = 0.9;
    r.propager();
    const double autre = r.sortie_reseau(0);
    EXPECT_NE(autre, premiere);
    // A fresh network with the same weights and input agrees: nothing stale is kept.
    TANN copie = r;
    // Layer 2 is hidden here: the planted 123 must be overwritten before layer 3 reads it, or the
    // output would differ.
    copie.couches[2].neurones[0].sortie = 123;
    copie.propager();
    EXPECT_EQ(copie.sortie_reseau(0), autre);
    EXPECT_EQ(copie.couches[2].neurones[0].sortie, r.couches[2].neurones[0].sortie);
}

// With a weight of 0 the potential is the threshold alone, and it is added even though seuil_actif
// is false.
TEST(Propager, ThresholdCountsWhateverSeuilActifSays) {
    TANN r = un_un(ft::identite, 1, 0, 0.25, false);
    r.propager();
    EXPECT_EQ(r.sortie_reseau(0), 0.25);
}

TEST(Propager, ArithmeticErrorsStopAtTheFailingNeuron) {
    TANN r(1, {1, 2}, false);
    r.definir_transfert(0, ft::identite, 1);
    r.poids(1, 0, 0) = 1;
    // 10 * 1e308 exceeds the range of a double, while the first neuron's 10 * 1 does not.
    r.poids(1, 1, 0) = 1e308;
    r.entree(0) = 10;
    EXPECT_THROW(r.propager(), erreur_arithmetique);
    EXPECT_EQ(r.couches[1].neurones[0].sortie, 10);    // before the failing neuron: updated
    EXPECT_EQ(r.couches[1].neurones[1].potentiel, 0);  // the failing one holds no infinity
    EXPECT_EQ(r.couches[1].neurones[1].sortie, 0);

    // Here the potentials are finite and the transfer function fails: a sigmoid with parameter 0,
    // then 1e300 * 1e10 in the linear one.
    TANN s = un_un(ft::sigmoid, 0, 1, 0);
    EXPECT_THROW(s.propager(), erreur_arithmetique);
    TANN l = un_un(ft::lineaire, 1e300, 1e10, 0);
    l.entree(0) = 1;
    EXPECT_THROW(l.propager(), erreur_arithmetique);
}
}  // namespace
