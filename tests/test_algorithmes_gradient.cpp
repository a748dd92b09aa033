/*
 * Checks the flat network's derivatives against central differences of the TANN's own forward
 * pass. places links each flat index to its weight or threshold in the TANN, and derivee_numerique
 * nudges that value to measure its effect. The same shapes then serve three checks: the gradient
 * summed over a lot, the Jacobian row of one example, and exact equality of the forward outputs. A
 * separate test covers hidden layers whose derivative is 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "network/reseau_plat.h"
#include "test_algorithmes_outils.h"

namespace {
// The TANN value behind flat value i of layer L, neuron n, input k (k = -1: threshold).
struct place {
    int L, n, k;
};
// Inverts the flat layout: a layer's weights lie neuron by neuron, c.m per neuron, from c.poids,
// and its thresholds from c.seuils. With c.m = 2, input 1 of neuron 2 sits at c.poids + 5.
// Thresholds get a place even when the layer does not learn them.
std::vector<place> places(const reseau_plat& p) {
    std::vector<place> v(p.nb_valeurs());
    for (int L = 1; L <= p.nb_couches(); ++L) {
        const couche_plate& c = p.couche_de(L);
        for (int n = 0; n < c.n; ++n) {
            for (int k = 0; k < c.m; ++k) v[c.poids + static_cast<std::size_t>(n) * c.m + k] = {L, n, k};
            v[c.seuils + n] = {L, n, -1};
        }
    }
    return v;
}
// Returns a reference so that derivee_numerique can change the network in place.
double& valeur(TANN& r, const place& q) { return q.k < 0 ? r.seuil(q.L, q.n) : r.poids(q.L, q.n, q.k); }

// Central difference of f(r) in one value of r.
template <class F>
double derivee_numerique(TANN& r, const place& q, F f) {
    const double h = 1e-6;
    double& v = valeur(r, q);
    const double v0 = v;
    v = v0 + h;
    const double plus = f(r);
    v = v0 - h;
    const double moins = f(r);
    // Puts back the saved value rather than adding h again, so rounding does not build up in the
    // network over the many calls.
    v = v0;
    return (plus - moins) / (2 * h);
}

class GradientLot : public ::testing::TestWithParam<forme_test> {};

TEST_P(GradientLot, IsTheGradientOfHalfTheSumOfSquaredErrors) {
    TANN r = reseau_test(GetParam(), 31);
    const exemples ex = exemples_hasard(12, r.nb_entrees, -1.5, 1.5, -1, 1, 5);
    reseau_plat p(r);
    std::vector<double> g;
    const bilan_epoque b = passe_gradient(p, lot_exemples(r, ex), g);
    const double E = demi_somme_des_carres(r, ex);
    // E is half the sum of squares over 12 examples, so 2E / 12 is their mean square.
    EXPECT_NEAR(b.erreur_quadratique, 2 * E / 12, 1e-12);
    EXPECT_NEAR(b.erreur_moyenne, erreur_absolue_moyenne(r, ex), 1e-12);
    const std::vector<place> q = places(p);
    for (std::size_t i = 0; i < g.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << q[i].L << " neuron " << q[i].n << " input " << q[i].k);
        // A value that is not learned, such as a threshold switched off, keeps its slot in g but
        // must hold exactly 0.
        if (!p.appris(i)) {
            EXPECT_EQ(g[i], 0);
            continue;
        }
        const double attendu = derivee_numerique(r, q[i], [&](TANN& t) { return demi_somme_des_carres(t, ex); });
        // The absolute part covers derivatives near 0, where rounding in the difference dominates;
        // an expected 2 allows about 2e-5.
        EXPECT_NEAR(g[i], attendu, 1e-7 + 1e-5 * std::fabs(attendu));
    }
}

// Row of the Jacobian: the derivative of output 0 itself, example by example.
TEST_P(GradientLot, JacobianRowsAreTheDerivativesOfTheOutput) {
    TANN r = reseau_test(GetParam(), 43);
    const exemples ex = exemples_hasard(4, r.nb_entrees, -1.5, 1.5, -1, 1, 8);
    reseau_plat p(r);
    const lot_exemples lot(r, ex);
    const std::vector<place> q = places(p);
    std::vector<double> ligne(p.nb_valeurs());
    for (int e = 0; e < lot.taille(); ++e) {
        p.propager(lot.entree(e));
        // Starting the backward sweep from 1 instead of an error gives the derivative of the
        // output itself. It follows propager for the same example, and deriver comes last to write
        // out the row.
        p.retropropager(1.0);
        p.deriver(ligne.data());
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "example " << e << " value " << i);
            if (!p.appris(i)) {
                EXPECT_EQ(ligne[i], 0);
                continue;
            }
            const double attendu = derivee_numerique(r, q[i], [&](TANN& t) { return sortie_de(t, ex[e]); });
            EXPECT_NEAR(ligne[i], attendu, 1e-7 + 1e-5 * std::fabs(attendu));
        }
    }
}

// The flat sweep sums in the order of the described one: the same outputs to the bit.
TEST_P(GradientLot, ForwardSweepGivesTheOutputOfPropager) {
    TANN r = reseau_test(GetParam(), 47);
    // The targets are all 0 because only outputs are compared.
    const exemples ex = exemples_hasard(20, r.nb_entrees, -3, 3, 0, 0, 9);
    reseau_plat p(r);
    const lot_exemples lot(r, ex);
    for (int e = 0; e < lot.taille(); ++e) EXPECT_EQ(p.propager(lot.entree(e)), sortie_de(r, ex[e]));
}

// The shapes range from no hidden layer to three, with and without thresholds. Where there are
// several outputs, the error reads only output 0, so weights into the others must get a gradient
// of 0.
INSTANTIATE_TEST_SUITE_P(
    Formes, GradientLot,
    ::testing::Values(forme_test{{1, 5, 1}}, forme_test{{1, 1}, ft::sym_sigmoid, 1, ft::identite, 1},
                      forme_test{{3, 4, 1}, ft::sigmoid, 1.3, ft::lineaire, 0.7, false},
                      forme_test{{2, 3, 4, 1}, ft::arctan, 1, ft::sym_sigmoid, 0.8},
                      forme_test{{2, 3, 2, 3, 2}, ft::gaussienne, 2, ft::identite, 1},
                      forme_test{{2, 4, 1}, ft::sym_sat_lineaire, 0.3, ft::lineaire, 1.5},
                      forme_test{{2, 4, 1}, ft::sat_lineaire, 0.5, ft::lineaire, 1.2},
                      forme_test{{3, 3, 1}, ft::lineaire, 0.8, ft::sat_lineaire, 0.4},
                      forme_test{{4, 3, 3}, ft::lineaire, 0.6, ft::sigmoid, 1},
                      forme_test{{3, 2, 2, 1}, ft::identite, 1, ft::arctan, 1, false}));

// Below a layer of derivative 0 nothing gets a gradient; above it, the
// output weights still do.
TEST(GradientLot, LayersOfDerivativeZeroGetNoGradient) {
    for (int type : {ft::binaire, ft::sym_binaire, ft::stochastic}) {
        SCOPED_TRACE(type);
        TANN r = reseau_test({{2, 3, 1}, type, 1, ft::lineaire, 1}, 3);
        const exemples ex = exemples_hasard(10, 2, -1, 1, -1, 1, 4);
        reseau_plat p(r);
        std::vector<double> g;
        passe_gradient(p, lot_exemples(r, ex), g);
        const couche_plate& c1 = p.couche_de(1);
        // Relies on layer 1 coming first in the flat order, with its thresholds after its weights.
        for (std::size_t i = 0; i < c1.seuils + c1.n; ++i) EXPECT_EQ(g[i], 0) << i;
        double sortie = 0;
        // Adds magnitudes so that gradients of opposite sign cannot cancel to 0.
        for (std::size_t i = p.couche_de(2).poids; i < g.size(); ++i) sortie += std::fabs(g[i]);
        EXPECT_GT(sortie, 0);
    }
}
}  // namespace
