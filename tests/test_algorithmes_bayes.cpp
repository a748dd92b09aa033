#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "network/apprentissage_lot.h"
#include "platform/erreurs.h"
#include "test_algorithmes_reference.h"

namespace {
struct cas_bayes {
    bool seuils;
    int exemples;
    bool garde;  // some re-estimate of β is not positive (n ≤ γ) and is not taken
};
void PrintTo(const cas_bayes& c, std::ostream* os) {
    *os << c.exemples << " examples" << (c.seuils ? " thresholds" : " no thresholds");
}

double somme_des_carres(const std::vector<double*>& v) {
    double s = 0;
    for (const double* x : v) s += *x * *x;
    return s;
}

// One epoch as the text says, from r as it stands and the run's α, β and μ:
// the step (β·JᵀJ + (α + μ)·I)·δ = β·Jᵀr − α·w for the first μ, 10μ ...
// that lowers F = β·E_D + α·E_W, then γ = N − α·tr((β·JᵀJ + α·I)⁻¹) and the
// new α = γ / 2E_W, β = (n − γ) / 2E_D where the step ended, each kept only
// when finite and positive.
struct attendu_epoque {
    std::vector<double> valeurs;
    etat_bayes etat;
    double mu = 0;
    bool garde = false;
};
attendu_epoque epoque_ref(TANN& r, const exemples& ex, const etat_bayes& e, double mu) {
    const std::vector<double*> v = valeurs_apprises(r);
    const std::size_t n = v.size();
    const systeme_ref s = systeme_de(r, ex);
    std::vector<double> w, b(n);
    for (double* x : v) w.push_back(*x);
    for (std::size_t a = 0; a < n; ++a) b[a] = e.beta * s.jtr[a] - e.alpha * w[a];
    const double f0 = e.beta * 2 * demi_somme_des_carres(r, ex) + e.alpha * somme_des_carres(v);
    attendu_epoque t;
    for (;; mu *= 10) {
        EXPECT_LE(mu, 1e10) << "stuck";
        const std::vector<double> pas = resoudre_ref(amortie(s.jtj, e.beta, e.alpha + mu), b);
        for (std::size_t a = 0; a < n; ++a) *v[a] = w[a] + pas[a];
        if (e.beta * 2 * demi_somme_des_carres(r, ex) + e.alpha * somme_des_carres(v) < f0) break;
    }
    const double e_d = 2 * demi_somme_des_carres(r, ex), e_w = somme_des_carres(v);
    for (std::size_t a = 0; a < n; ++a) {
        t.valeurs.push_back(*v[a]);
        *v[a] = w[a];
    }
    t.mu = mu / 10;
    t.etat = e;
    t.etat.gamma = e.alpha > 0 ? n - e.alpha * trace_de_l_inverse(amortie(s.jtj, e.beta, e.alpha)) : n;
    const double alpha = t.etat.gamma / (2 * e_w), beta = (static_cast<double>(ex.size()) - t.etat.gamma) / (2 * e_d);
    if (alpha > 0) t.etat.alpha = alpha;
    if (beta > 0) t.etat.beta = beta;
    t.garde = !(beta > 0);
    return t;
}

class Bayes : public ::testing::TestWithParam<cas_bayes> {};

// Six epochs, each checked against the reference from where the run stands:
// the values, α, β, γ and the next μ.
TEST_P(Bayes, EveryEpochIsTheRegularizedStepAndTheEvidenceUpdate) {
    const cas_bayes c = GetParam();
    TANN r = reseau_test({{2, 3, 1}, ft::sym_sigmoid, 1, ft::lineaire, 1, c.seuils}, 19);
    const exemples ex = exemples_hasard(c.exemples, 2, -1, 1, -1, 1, 4);
    apprentissage_lot run(r, ex, algorithme_lot::bayesien, false);
    const int n = c.seuils ? 13 : 9;
    ASSERT_TRUE(run.regularisation());
    EXPECT_EQ(run.regularisation()->alpha, 0);
    EXPECT_EQ(run.regularisation()->beta, 1);
    EXPECT_EQ(run.regularisation()->gamma, n);
    EXPECT_EQ(run.regularisation()->valeurs, n);
    EXPECT_EQ(run.valeurs_apprises(), n);
    bool garde = false;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const attendu_epoque t = epoque_ref(r, ex, *run.regularisation(), run.amortissement());
        garde = garde || t.garde;
        run.epoque(r);
        ASSERT_FALSE(run.bloque());
        const std::vector<double*> v = valeurs_apprises(r);
        for (std::size_t a = 0; a < v.size(); ++a) EXPECT_NEAR(*v[a], t.valeurs[a], 1e-6 * (1 + std::fabs(t.valeurs[a])));
        const etat_bayes e = *run.regularisation();
        EXPECT_NEAR(e.gamma, t.etat.gamma, 1e-6 * n);
        // γ = N − α·tr(…) cancels as the weights collapse (γ near 1e-10 by
        // the sixth epoch): its rounding, some 1e-14·N, carries into α = γ / 2E_W.
        EXPECT_NEAR(e.alpha, t.etat.alpha, (1e-6 + 1e-14 * n / t.etat.gamma) * t.etat.alpha);
        EXPECT_NEAR(e.beta, t.etat.beta, 1e-6 * t.etat.beta);
        EXPECT_GT(e.gamma, 0);
        EXPECT_LT(e.gamma, k == 0 ? n + 1e-9 : std::min(n, c.exemples));
        EXPECT_NEAR(run.amortissement(), t.mu, 1e-9 * t.mu);
        EXPECT_EQ(e.valeurs, n);
    }
    EXPECT_EQ(garde, c.garde);
}

INSTANTIATE_TEST_SUITE_P(Cas, Bayes,
                         ::testing::Values(cas_bayes{true, 15, false}, cas_bayes{false, 15, false},
                                           cas_bayes{true, 8, true}));

// 40 samples of sin x with a known noise σ, x one in each of 40 equal cells of
// [−π, π]; the held-out samples are drawn anew over the same span with
// noise of the same σ, so that a perfect fit scores σ.
constexpr double sigma = 0.1;
exemples sinus(int n, bool cellules, unsigned graine) {
    std::mt19937 g(graine);
    std::normal_distribution<double> bruit(0, sigma);
    std::uniform_real_distribution<double> u(0, 1);
    const double pi = std::numbers::pi;
    exemples ex;
    for (int i = 0; i < n; ++i) {
        const double x = -pi + 2 * pi * (cellules ? (i + u(g)) / n : u(g));
        ex.push_back({{x}, std::sin(x) + bruit(g)});
    }
    return ex;
}

double erreur_rms(TANN& r, const exemples& ex) {
    return std::sqrt(2 * demi_somme_des_carres(r, ex) / static_cast<double>(ex.size()));
}

// 1-20-1 (61 learned values) on scaled values, as the workbench draws it.
TANN un_vingt_un(unsigned graine) {
    hasard_initialiser(graine);
    TANN r(2, {1, 20, 1}, false);
    r.definir_transfert(0, ft::sym_sigmoid, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    return r;
}

struct fin_de_run {
    double appris, test;
    std::optional<etat_bayes> etat;
};
fin_de_run apprendre(unsigned graine, algorithme_lot a, const exemples& appris, const exemples& test) {
    TANN r = un_vingt_un(graine);
    apprentissage_lot run(r, appris, a, true);
    run.initialiser_a_echelle(r);
    for (int e = 0; e < 1000 && !run.bloque(); ++e) run.epoque(r);  // stuck: the run is over, as in the window
    return {erreur_rms(r, appris), erreur_rms(r, test), run.regularisation()};
}

// Plain Levenberg–Marquardt fits the noise (the learned error below σ) and
// misses the held-out samples; the regularized one stays near σ on them,
// with a few effective parameters of its 61.
TEST(Bayes, DoesNotOverfitANoisySineWhereLevenbergMarquardtDoes) {
    constexpr unsigned graines[] = {1, 2, 3, 4, 5};
    double lm_moyenne = 0;
    for (unsigned g : graines) {
        SCOPED_TRACE(g);
        const exemples appris = sinus(40, true, g), test = sinus(400, false, 1000 + g);
        const fin_de_run lm = apprendre(g, algorithme_lot::levenberg_marquardt, appris, test);
        const fin_de_run br = apprendre(g, algorithme_lot::bayesien, appris, test);
        EXPECT_LT(lm.appris, sigma);
        EXPECT_GT(lm.test, 1.1 * sigma);
        lm_moyenne += lm.test / std::size(graines);
        EXPECT_LE(br.test, 1.25 * sigma);
        ASSERT_TRUE(br.etat);
        EXPECT_EQ(br.etat->valeurs, 61);
        EXPECT_LT(br.etat->gamma, 61 / 4.0);
        EXPECT_GT(br.etat->gamma, 2);  // more than a straight line
        EXPECT_GT(br.appris, lm.appris);
    }
    EXPECT_GT(lm_moyenne, 1.5 * sigma);
}

// Inputs and targets moved and stretched give the same scaled problem: the
// same α, β, γ, and the same function up to the targets' map.
TEST(Bayes, LearnsOnScaledValues) {
    const exemples appris = sinus(40, true, 7);
    exemples etire = appris;
    for (exemple& e : etire) {
        e.entrees[0] = 40 * e.entrees[0] + 3;
        e.cible = 1000 * e.cible + 5000;
    }
    TANN a = un_vingt_un(7), b = un_vingt_un(7);
    apprentissage_lot run_a(a, appris, algorithme_lot::bayesien, true), run_b(b, etire, algorithme_lot::bayesien, true);
    run_a.initialiser_a_echelle(a);
    run_b.initialiser_a_echelle(b);
    for (int e = 0; e < 20; ++e) {
        run_a.epoque(a);
        run_b.epoque(b);
    }
    const etat_bayes ea = *run_a.regularisation(), eb = *run_b.regularisation();
    EXPECT_NEAR(eb.alpha, ea.alpha, 1e-6 * ea.alpha);
    EXPECT_NEAR(eb.beta, ea.beta, 1e-6 * ea.beta);
    EXPECT_NEAR(eb.gamma, ea.gamma, 1e-6 * ea.gamma);
    for (std::size_t i = 0; i < appris.size(); ++i)
        EXPECT_NEAR(sortie_de(b, etire[i]), 1000 * sortie_de(a, appris[i]) + 5000, 1e-3) << i;
}

// At a minimum with α = 0 no step lowers F: the network, α, β and γ stay.
TEST(Bayes, StuckAtAMinimumLeavesTheNetworkAndTheCoefficients) {
    TANN r = un_un(ft::identite, 1, 2, 0, false);
    const exemples ex = {{{1}, 2.0}, {{2}, 4.0}};  // weight 2 fits exactly
    apprentissage_lot run(r, ex, algorithme_lot::bayesien, false);
    run.epoque(r);
    EXPECT_TRUE(run.bloque());
    EXPECT_EQ(r.poids(1, 0, 0), 2);
    const etat_bayes e = *run.regularisation();
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.beta, 1);
    EXPECT_EQ(e.gamma, 1);
}

// The limit and the message of Levenberg–Marquardt.
TEST(Bayes, RefusesNetworksAboveTheLimit) {
    TANN limite(2, {1, 1000, 1}, false), trop(2, {1, 1001, 1}, false);
    const exemples ex = {{{0.5}, 1.0}};
    EXPECT_NO_THROW(apprentissage_lot(limite, ex, algorithme_lot::bayesien, false));
    try {
        apprentissage_lot(trop, ex, algorithme_lot::bayesien, false);
        ADD_FAILURE() << "no refusal";
    } catch (const erreur_indice& e) {
        EXPECT_EQ(e.what(), refus_levenberg(trop));
        EXPECT_EQ(e.what(), std::string("Réseau trop grand pour Levenberg-Marquardt : 2002 poids et seuils à "
                                        "apprendre, 2000 au plus."));
    }
}

// Only the regularized run has α, β, γ; every run counts its learned values.
TEST(Bayes, OnlyTheRegularizedRunReportsItsCoefficients) {
    const exemples ex = exemples_hasard(10, 2, -1, 1, -1, 1, 2);
    for (algorithme_lot a : {algorithme_lot::rprop, algorithme_lot::levenberg_marquardt}) {
        TANN r = reseau_test({{2, 3, 1}, ft::sym_sigmoid, 1, ft::lineaire, 1, false}, 3);
        apprentissage_lot run(r, ex, a, false);
        run.epoque(r);
        EXPECT_FALSE(run.regularisation());
        EXPECT_EQ(run.valeurs_apprises(), 9);
    }
}
}  // namespace
