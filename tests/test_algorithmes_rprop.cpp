/*
 * Trains small networks with apprentissage_lot and checks what each epoch does to them. A second
 * implementation of the update rule, working on one flat vector of values, is started from the
 * same network and run for the same epochs, then compared value by value. The other tests fit a
 * sine, check what training must leave alone, and provoke an overflow and a shape mismatch. In
 * each of them the run is built from a network first and then stepped by epoque, which changes the
 * network it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "network/apprentissage_lot.h"
#include "platform/erreurs.h"
#include "test_algorithmes_outils.h"

namespace {
// An independent iRprop− for one "sym_sigmoid" hidden layer of parameter p
// and a "lineaire" output of parameter q, written from the algorithm's
// definition: y = q·(b2 + Σ w2[j]·tanh(p·(b1[j] + Σ w1[j][k]·x[k])/2)),
// E = ½ Σ (y − t)²; a step per value, ×1.2 while the gradient keeps its sign
// (at most 50), ×0.5 when it changes (at least 1e-6) and then no move and a
// gradient taken as 0; otherwise a move of −sign(g)·step.
struct reference_irprop {
    int m, h;
    double p, q;
    bool seuils1, seuils2;
    std::vector<double> v;  // w1 (h × m), b1 (h), w2 (h), b2
    // Both run parallel to v, index by index: the step of each value and its gradient from the
    // previous epoch. reference_de must size them like v before epoque is called.
    std::vector<double> pas, prec;

    // The four index functions fix the layout of v, which reference_de has to fill in the same
    // order. With m = 2 and h = 3, w1 takes 0 to 5, b1 6 to 8, w2 9 to 11 and b2 12, so 13 values.
    std::size_t w1(int j, int k) const { return static_cast<std::size_t>(j * m + k); }
    std::size_t b1(int j) const { return static_cast<std::size_t>(h * m + j); }
    std::size_t w2(int j) const { return static_cast<std::size_t>(h * m + h + j); }
    std::size_t b2() const { return static_cast<std::size_t>(h * m + 2 * h); }

    // Sums the derivatives over the whole set before anything moves, which makes the update a
    // batch one.
    std::vector<double> gradient(const exemples& ex) const {
        std::vector<double> g(v.size(), 0.0);
        for (const exemple& e : ex) {
            std::vector<double> s(static_cast<std::size_t>(h));
            double a2 = v[b2()];
            for (int j = 0; j < h; ++j) {
                double a = v[b1(j)];
                for (int k = 0; k < m; ++k) a += v[w1(j, k)] * e.entrees[static_cast<std::size_t>(k)];
                s[j] = std::tanh(p * a / 2);
                a2 += v[w2(j)] * s[j];
            }
            // The output is q·a2, so the error's derivative by a2 carries one more factor q.
            const double d2 = (q * a2 - e.cible) * q;
            // A threshold that is not learned keeps a zero gradient, and epoque then never moves
            // it.
            g[b2()] += seuils2 ? d2 : 0;
            for (int j = 0; j < h; ++j) {
                g[w2(j)] += d2 * s[j];
                // The factor p/2·(1 − s²) is the derivative of tanh(p·a/2) by a, written with the
                // s already computed.
                const double d1 = d2 * v[w2(j)] * p / 2 * (1 - s[j] * s[j]);
                if (seuils1) g[b1(j)] += d1;
                for (int k = 0; k < m; ++k) g[w1(j, k)] += d1 * e.entrees[static_cast<std::size_t>(k)];
            }
        }
        return g;
    }

    void epoque(const exemples& ex) {
        std::vector<double> g = gradient(ex);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A step of 0.1 becomes 0.12, then 0.144, while the sign holds. In the first epoch
            // prec is 0, so neither test applies and the move uses the starting step.
            if (g[i] * prec[i] > 0) pas[i] = std::min(pas[i] * 1.2, 50.0);
            if (g[i] * prec[i] < 0) {
                pas[i] = std::max(pas[i] * 0.5, 1e-6);
                // Besides cancelling this move, the 0 stored in prec makes the next product 0: the
                // following epoch moves by the halved step without resizing it.
                g[i] = 0;
            }
            v[i] -= (g[i] > 0 ? 1 : g[i] < 0 ? -1 : 0) * pas[i];
            prec[i] = g[i];
        }
    }
};

// Flattens a network into the reference's layout. It reads layers 1 and 2 and only neuron 0 of the
// output, so it suits one hidden layer and a single output.
reference_irprop reference_de(const TANN& r) {
    reference_irprop ref{r.nb_entrees, r.nb_neurones(1), r.couches[1].param_transfert,
                         r.couches[2].param_transfert, r.couches[1].seuil_actif, r.couches[2].seuil_actif,
                         {}, {}, {}};
    for (int j = 0; j < ref.h; ++j)
        for (int k = 0; k < ref.m; ++k) ref.v.push_back(r.poids(1, j, k));
    for (int j = 0; j < ref.h; ++j) ref.v.push_back(r.seuil(1, j));
    for (int j = 0; j < ref.h; ++j) ref.v.push_back(r.poids(2, 0, j));
    ref.v.push_back(r.seuil(2, 0));
    // Every step starts at 0.1 with no previous gradient; the agreement test depends on the
    // trained class starting the same way.
    ref.pas.assign(ref.v.size(), 0.1);
    ref.prec.assign(ref.v.size(), 0.0);
    return ref;
}

TEST(Rprop, AgreesWithAnIndependentReferenceOnRandomCases) {
    std::mt19937 g(2024);
    for (int cas = 0; cas < 12; ++cas) {
        SCOPED_TRACE(cas);
        // Draws 1 to 4 inputs and 1 to 6 hidden neurons; the fixed seeds make each case
        // repeatable.
        const int m = 1 + static_cast<int>(g() % 4), h = 1 + static_cast<int>(g() % 6);
        hasard_initialiser(100 + cas);
        TANN r(2, {m, h, 1}, false);
        r.definir_transfert(0, ft::sym_sigmoid, 0.5 + (g() % 4) * 0.5);
        r.definir_transfert(1, ft::lineaire, 0.5 + (g() % 3) * 0.5);
        r.initialiser_couche(0, g() % 2 == 0, 1, 0.1);
        r.initialiser_couche(1, g() % 2 == 0, 1, 0.1);
        const exemples ex = exemples_hasard(5 + static_cast<int>(g() % 20), m, -2, 2, -1, 1, 7 + cas);
        // Taken before training, so both sides start from identical values.
        reference_irprop ref = reference_de(r);
        apprentissage_lot run(r, ex, algorithme_lot::rprop, false);
        for (int e = 0; e < 8; ++e) {
            run.epoque(r);
            ref.epoque(ex);
        }
        // Reads the trained network back through the same flattening; only v is compared, since
        // the fresh steps and gradients mean nothing here.
        const reference_irprop obtenu = reference_de(r);
        ASSERT_EQ(obtenu.v.size(), ref.v.size());
        for (std::size_t i = 0; i < ref.v.size(); ++i) EXPECT_NEAR(obtenu.v[i], ref.v[i], 1e-9) << i;
    }
}

TEST(Rprop, FitsASineWithOneToFiveToOne) {
    TANN r = reseau_test({{1, 5, 1}}, 12);
    exemples ex;
    for (int i = 0; i <= 60; ++i) {
        const double x = -3 + 0.1 * i;
        ex.push_back({{x}, std::sin(x)});
    }
    // Measured first because the epochs change r in place. The check above 0.2 shows that the
    // later fit comes from training.
    const double avant = erreur_absolue_moyenne(r, ex);
    apprentissage_lot run(r, ex, algorithme_lot::rprop, false);
    for (int e = 0; e < 2000; ++e) run.epoque(r);
    EXPECT_GT(avant, 0.2);
    EXPECT_LT(erreur_absolue_moyenne(r, ex), 0.02);
    EXPECT_EQ(run.epoques(), 2000);
}

// Thresholds of the layers that do not learn them stay 0; the connection
// weights, the described learning's memory and coefficients stay as they are.
TEST(Rprop, LeavesWhatItDoesNotLearn) {
    for (algorithme_lot a : {algorithme_lot::rprop, algorithme_lot::levenberg_marquardt}) {
        SCOPED_TRACE(static_cast<int>(a));
        TANN r = reseau_test({{2, 4, 1}, ft::sym_sigmoid, 1, ft::lineaire, 1, false}, 21, true);
        r.couches[2].seuil_actif = true;
        // Values other than the usual ones, so that an accidental reset or update would show in
        // the comparisons below.
        r.couches[2].neurones[0].prec_poids[1] = 0.25;
        r.eta(1) = 0.7;
        r.alpha(2) = 0.4;
        const TANN avant = r;
        apprentissage_lot run(r, exemples_hasard(30, 2, -1, 1, -1, 1, 2), a, false);
        for (int e = 0; e < 20; ++e) run.epoque(r);
        // Proves that training did something; otherwise the equalities that follow would hold
        // trivially.
        EXPECT_NE(tous_les_poids(r), tous_les_poids(avant));
        for (const neurone& z : r.couches[1].neurones) EXPECT_EQ(z.seuil, 0);
        EXPECT_NE(r.seuil(2, 0), avant.seuil(2, 0));
        EXPECT_EQ(en_vecteur(r.couches[2].neurones[0].poids_connection),
                  en_vecteur(avant.couches[2].neurones[0].poids_connection));
        for (int L = 1; L <= 2; ++L)
            for (int n = 0; n < r.nb_neurones(L); ++n) {
                const neurone &z = r.couches[L].neurones[n], &y = avant.couches[L].neurones[n];
                EXPECT_EQ(en_vecteur(z.var_poids), en_vecteur(y.var_poids));
                EXPECT_EQ(en_vecteur(z.prec_poids), en_vecteur(y.prec_poids));
                EXPECT_EQ(z.var_seuil, y.var_seuil);
                EXPECT_EQ(z.prec_seuil, y.prec_seuil);
            }
        EXPECT_EQ(r.eta(1), 0.7);
        EXPECT_EQ(r.alpha(2), 0.4);
    }
}

TEST(Rprop, AnOverflowIsAnErrorAndLeavesTheNetwork) {
    TANN r = un_un(ft::identite, 1, 1e200, 0, true);
    const TANN avant = r;
    // The network's 1e200 meets an input of 1e200: the product, 1e400, is past the largest double,
    // about 1.8e308.
    apprentissage_lot run(r, {{{1e200}, 0.0}}, algorithme_lot::rprop, false);
    EXPECT_THROW(run.epoque(r), erreur_arithmetique);
    // Exact equality: a failed epoch must not leave some of the values moved, nor be counted.
    EXPECT_EQ(tous_les_poids(r), tous_les_poids(avant));
    EXPECT_EQ(run.epoques(), 0);
}

TEST(Rprop, ANetworkOfAnotherShapeIsRefused) {
    // Four hidden neurons instead of three: the run was sized for r and must refuse a network its
    // arrays do not match.
    TANN r = reseau_test({{1, 3, 1}}, 1), autre = reseau_test({{1, 4, 1}}, 1);
    apprentissage_lot run(r, exemples_hasard(5, 1, -1, 1, -1, 1, 1), algorithme_lot::rprop, false);
    EXPECT_THROW(run.epoque(autre), erreur_indice);
}
}  // namespace
