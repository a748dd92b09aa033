#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "network/apprentissage_lot.h"
#include "platform/erreurs.h"
#include "test_algorithmes_reference.h"

namespace {
// The first epoch is the step (JᵀJ + μ·I)·δ = Jᵀr, here with J by finite
// differences of the described forward pass and r = t − y, for the first μ
// of 10⁻³, 10⁻², ... that lowers the error; the next epoch starts from μ/10.
TEST(Levenberg, FirstStepSolvesTheDampedNormalEquations) {
    for (bool seuils : {true, false}) {
        SCOPED_TRACE(seuils);
        TANN r = reseau_test({{2, 3, 1}, ft::sym_sigmoid, 1, ft::lineaire, 1, seuils}, 19);
        const exemples ex = exemples_hasard(15, 2, -1, 1, -1, 1, 4);
        const std::vector<double*> v = valeurs_apprises(r);
        const std::size_t n = v.size();
        std::vector<std::vector<double>> jtj(n, std::vector<double>(n, 0.0));
        std::vector<double> jtr(n, 0.0), depart;
        for (double* p : v) depart.push_back(*p);
        for (const exemple& e : ex) {
            const double residu = e.cible - sortie_de(r, e);
            std::vector<double> j(n);
            for (std::size_t a = 0; a < n; ++a) {
                const double h = 1e-6, x = *v[a];
                *v[a] = x + h;
                const double plus = sortie_de(r, e);
                *v[a] = x - h;
                j[a] = (plus - sortie_de(r, e)) / (2 * h);
                *v[a] = x;
            }
            for (std::size_t a = 0; a < n; ++a) {
                jtr[a] += j[a] * residu;
                for (std::size_t b = 0; b < n; ++b) jtj[a][b] += j[a] * j[b];
            }
        }
        apprentissage_lot run(r, ex, algorithme_lot::levenberg_marquardt, false);
        const double avant = demi_somme_des_carres(r, ex);
        double mu = 1e-3;
        for (; mu < 1e10; mu *= 10) {
            const std::vector<double> pas = resoudre(jtj, jtr, mu);
            for (std::size_t a = 0; a < n; ++a) *v[a] = depart[a] + pas[a];
            const bool mieux = demi_somme_des_carres(r, ex) < avant;
            for (std::size_t a = 0; a < n; ++a) *v[a] = depart[a];
            if (mieux) break;
        }
        const std::vector<double> pas = resoudre(jtj, jtr, mu);
        run.epoque(r);
        ASSERT_FALSE(run.bloque());
        EXPECT_NEAR(run.amortissement(), mu / 10, 1e-9 * mu);
        for (std::size_t a = 0; a < n; ++a) EXPECT_NEAR(*v[a], depart[a] + pas[a], 1e-6 * (1 + std::fabs(pas[a]))) << a;
    }
}

exemples cubique() {
    exemples ex;
    for (int i = 0; i <= 30; ++i) {
        const double x = -1.5 + 0.1 * i;
        ex.push_back({{x}, x * x * x - x});
    }
    return ex;
}

TEST(Levenberg, FitsACubicWithOneToFourToOne) {
    TANN r = reseau_test({{1, 4, 1}, ft::sym_sigmoid, 1, ft::identite, 1}, 5);
    const exemples ex = cubique();
    EXPECT_GT(erreur_absolue_moyenne(r, ex), 0.2);
    apprentissage_lot run(r, ex, algorithme_lot::levenberg_marquardt, false);
    for (int e = 0; e < 100; ++e) run.epoque(r);
    EXPECT_LT(erreur_absolue_moyenne(r, ex), 1e-3);
}

// Two inputs of ±1 and their product (XOR on symmetric values).
TEST(Levenberg, FitsXorOnSymmetricValues) {
    TANN r = reseau_test({{2, 3, 1}, ft::sym_sigmoid, 2, ft::lineaire, 1}, 9);
    exemples ex;
    for (double a : {-1.0, 1.0})
        for (double b : {-1.0, 1.0}) ex.push_back({{a, b}, a * b});
    apprentissage_lot run(r, ex, algorithme_lot::levenberg_marquardt, false);
    for (int e = 0; e < 100; ++e) run.epoque(r);
    EXPECT_LT(erreur_absolue_moyenne(r, ex), 1e-4);
}

// Every epoch keeps a step only if it lowers the error: the error never rises.
TEST(Levenberg, TheErrorNeverRises) {
    TANN r = reseau_test({{3, 5, 2, 1}, ft::arctan, 1, ft::lineaire, 0.5}, 14);
    const exemples ex = exemples_hasard(40, 3, -2, 2, -1, 1, 3);
    apprentissage_lot run(r, ex, algorithme_lot::levenberg_marquardt, false);
    double avant = run.erreurs(r).erreur_quadratique;
    for (int e = 0; e < 60; ++e) {
        const bilan_epoque b = run.epoque(r);
        EXPECT_EQ(b.erreur_quadratique, avant) << e;  // the epoch reports the error it started from
        avant = run.erreurs(r).erreur_quadratique;
        EXPECT_LE(avant, b.erreur_quadratique) << e;
    }
}

// 2000 learned values are accepted, 2002 refused with a message that says so.
TEST(Levenberg, RefusesNetworksAboveTheLimit) {
    TANN limite(2, {1, 1000, 1}, false), trop(2, {1, 1001, 1}, false);
    EXPECT_EQ(nombre_de_valeurs_apprises(limite), 2000);
    EXPECT_EQ(refus_levenberg(limite), "");
    const exemples ex = {{{0.5}, 1.0}};
    EXPECT_NO_THROW(apprentissage_lot(limite, ex, algorithme_lot::levenberg_marquardt, false));
    const std::string attendu =
        "Réseau trop grand pour Levenberg-Marquardt : 2002 poids et seuils à apprendre, 2000 au plus.";
    EXPECT_EQ(refus_levenberg(trop), attendu);
    try {
        apprentissage_lot(trop, ex, algorithme_lot::levenberg_marquardt, false);
        ADD_FAILURE() << "no refusal";
    } catch (const erreur_indice& e) {
        EXPECT_EQ(e.what(), attendu);
    }
    EXPECT_NO_THROW(apprentissage_lot(trop, ex, algorithme_lot::rprop, false));
    trop.couches[1].seuil_actif = true;  // thresholds count too
    EXPECT_EQ(nombre_de_valeurs_apprises(trop), 3003);
}

// At a minimum no step lowers the error: the network stays and the run says it is stuck.
TEST(Levenberg, StuckAtAMinimumLeavesTheNetwork) {
    TANN r = un_un(ft::identite, 1, 2, 0, false);
    const exemples ex = {{{1}, 2.0}, {{2}, 4.0}};  // weight 2 fits exactly
    apprentissage_lot run(r, ex, algorithme_lot::levenberg_marquardt, false);
    run.epoque(r);
    EXPECT_TRUE(run.bloque());
    EXPECT_EQ(r.poids(1, 0, 0), 2);
}
}  // namespace
