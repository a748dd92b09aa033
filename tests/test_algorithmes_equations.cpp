#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "network/equations_normales.h"
#include "test_algorithmes_reference.h"

namespace {
struct cas_equations {
    forme_test forme;
    int exemples;  // across several blocks of examples, or part of one
};
void PrintTo(const cas_equations& c, std::ostream* os) {
    // The overload for forme_test is found through its argument's namespace, although this PrintTo
    // hides the outer name.
    PrintTo(c.forme, os);
    *os << ", " << c.exemples << " examples";
}

class EquationsNormales : public ::testing::TestWithParam<cas_equations> {};

std::vector<double> vecteur_hasard(std::size_t n, unsigned graine) {
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> v(n);
    for (double& x : v) x = u(g);
    return v;
}

// The tolerance is absolute near 0 and relative for large values: with 1e-7, an expected 0 allows
// 1e-7 and an expected 99 allows 1e-5. A size mismatch ends only this helper, not the calling
// test.
void comparer(const std::vector<double>& obtenu, const std::vector<double>& attendu, double tolerance) {
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (std::size_t a = 0; a < attendu.size(); ++a)
        EXPECT_NEAR(obtenu[a], attendu[a], tolerance * (1 + std::fabs(attendu[a]))) << a;
}

// Jᵀr, the damped solves and the trace of the inverse against the
// references built from the Jacobian by differences; then the same object
// built again on other examples forgets the first ones.
TEST_P(EquationsNormales, MatchTheDenseReference) {
    TANN r = reseau_test(GetParam().forme, 23);
    const int n_ex = GetParam().exemples;
    equations_normales eq;  // one object for both lots
    for (const exemples& ex : {exemples_hasard(n_ex, r.nb_entrees, -2, 2, -1, 1, 8),
                               exemples_hasard(n_ex / 2 + 1, r.nb_entrees, -1, 1, -2, 2, 9)}) {
        SCOPED_TRACE(ex.size());
        reseau_plat p(r);
        const bilan_epoque b = eq.construire(p, lot_exemples(r, ex));
        const bilan_epoque attendu = passe_erreur(p, lot_exemples(r, ex));
        EXPECT_DOUBLE_EQ(b.erreur_quadratique, attendu.erreur_quadratique);
        EXPECT_DOUBLE_EQ(b.erreur_moyenne, attendu.erreur_moyenne);
        const systeme_ref s = systeme_de(r, ex);
        ASSERT_EQ(eq.taille(), s.jtr.size());
        comparer(eq.jtr(), s.jtr, 1e-7);
        const std::vector<double> second = vecteur_hasard(eq.taille(), 3);
        // JᵀJ has no negative eigenvalue, so k ≥ 0 with d > 0 keeps the matrix positive definite
        // even with a single example. The pair (0, 2) leaves 2·I: x is second / 2 and the trace is
        // taille / 2.
        for (auto [k, d] : {std::pair{1.0, 0.1}, std::pair{3.5, 1.0}, std::pair{0.0, 2.0}}) {
            SCOPED_TRACE(testing::Message() << "k " << k << " d " << d);
            const matrice_ref a = amortie(s.jtj, k, d);
            std::vector<double> x;
            ASSERT_TRUE(eq.resoudre(k, d, second, x));
            comparer(x, resoudre_ref(a, second), 1e-6);
            const double t = trace_de_l_inverse(a);
            EXPECT_NEAR(eq.trace_inverse(k, d), t, 1e-6 * t);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formes, EquationsNormales,
                         ::testing::Values(cas_equations{{{2, 3, 1}}, 150},
                                           cas_equations{{{2, 3, 1}, ft::sym_sigmoid, 1, ft::lineaire, 1, false}, 150},
                                           cas_equations{{{3, 4, 2, 1}, ft::arctan, 1, ft::lineaire, 0.5}, 64},
                                           cas_equations{{{2, 30, 1}}, 150},  // 121 values: blocks of the inverse
                                           cas_equations{{{1, 2, 1}}, 1}));

// A matrix that is not positive definite is refused, not factored.
TEST(EquationsNormales, RefuseAMatrixThatIsNotPositiveDefinite) {
    TANN r = reseau_test({{2, 3, 1}}, 5);
    const exemples ex = exemples_hasard(20, 2, -1, 1, -1, 1, 6);
    equations_normales eq;
    reseau_plat p(r);
    eq.construire(p, lot_exemples(r, ex));
    const systeme_ref s = systeme_de(r, ex);
    double diagonale = 0;
    for (std::size_t i = 0; i < s.jtj.size(); ++i) diagonale = std::max(diagonale, s.jtj[i][i]);
    std::vector<double> x;
    const std::vector<double> b(eq.taille(), 1.0);
    EXPECT_TRUE(eq.resoudre(1, 1e-3, b, x));
    // With d = -diagonale - 1, even the largest diagonal entry becomes -1, which no positive
    // definite matrix can have.
    EXPECT_FALSE(eq.resoudre(1, -diagonale - 1, b, x));  // a negative diagonal
    // k = 0 removes JᵀJ altogether and leaves -I.
    EXPECT_FALSE(eq.resoudre(0, -1, b, x));
    EXPECT_TRUE(std::isnan(eq.trace_inverse(1, -diagonale - 1)));
    EXPECT_TRUE(eq.resoudre(1, 1e-3, b, x));  // and the next factorization starts afresh
}
}  // namespace
