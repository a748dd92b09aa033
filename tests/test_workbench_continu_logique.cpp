// The window-free side of continuous training: the run's slices, Stop, the
// target, its pace and redraws on a clock of the test's own; the error
// history and its measure against references from the description; the
// examples a batch algorithm learns; the seed of the generator.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "core/continu.h"
#include "core/entrainement.h"
#include "core/evaluation.h"
#include "core/historique.h"

namespace {
using namespace std::chrono_literals;
using horloge = course_continue::horloge;

// A clock that moves only when the test moves it, by `pas` at every pass.
struct horloge_d_essai {
    horloge::time_point t{};
    horloge::duration pas = 1ms;
    course_continue::temps lire() {
        return [this] { return t; };
    }
};

// A run whose passes count themselves and advance the test's clock.
struct essai {
    horloge_d_essai h;
    int appels = 0;
    std::function<bilan_passe(int)> bilan = [](int) { return bilan_passe{}; };
    course_continue course(const reglages_course& r) {
        return course_continue(r, [this] {
            h.t += h.pas;
            return bilan(++appels);
        }, h.lire());
    }
};

reglages_course passes(long long n, std::optional<double> cible = std::nullopt) {
    reglages_course r;
    r.passes = n;
    r.cible = cible;
    return r;
}

serie suite(int n) {
    serie s;
    for (int k = 0; k < n; ++k) s.ajouter(k, 3 + std::sin(k * 0.7) + 0.01 * k);
    return s;
}

serie parabole(int n) {
    serie s;
    for (int i = 0; i < n; ++i) {
        const double x = i * (1.5 / (n - 1)) - 0.75;
        s.ajouter(x, 16.72 * x * x - 0.075);
    }
    return s;
}

TANN reseau(unsigned graine, int entrees, int type_cache = ft::arctan) {
    hasard_initialiser(graine);
    TANN r(2, {entrees, 3, 1}, false);
    r.definir_transfert(0, type_cache, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    return r;
}
}  // namespace

// ---- the run ---------------------------------------------------------------------

TEST(CourseContinue, uneTrancheDureSonBudgetOuSonNombreDePassesEtAuMoinsUnePasse) {
    essai e;
    course_continue c = e.course(passes(1000));
    c.tranche(5ms);
    EXPECT_EQ(c.faites(), 5);
    c.tranche(5ms, 3);
    EXPECT_EQ(c.faites(), 8);
    e.h.pas = 40ms;  // a pass longer than the budget
    c.tranche(5ms);
    EXPECT_EQ(c.faites(), 9);
    EXPECT_TRUE(c.en_cours());
    EXPECT_EQ(e.appels, 9);
}

TEST(CourseContinue, laCourseFinitAuNombreDemandeEtArreterNeLaissePartirAucunePasse) {
    essai e;
    course_continue c = e.course(passes(7));
    c.tranche(1h);
    EXPECT_EQ(c.faites(), 7);
    EXPECT_EQ(c.fin(), fin_course::terminee);
    c.tranche(1h);
    EXPECT_EQ(e.appels, 7);

    essai f;
    course_continue d = f.course(passes(1000));
    d.tranche(1h, 4);
    d.arreter();
    EXPECT_EQ(d.fin(), fin_course::arretee);
    d.tranche(1h);
    EXPECT_EQ(f.appels, 4);
    EXPECT_EQ(d.faites(), 4);
    d.arreter();  // once ended, stays as it ended
    EXPECT_EQ(d.fin(), fin_course::arretee);

    essai g;
    course_continue vide = g.course(passes(0));
    EXPECT_FALSE(vide.en_cours());
    vide.tranche(1h);
    EXPECT_EQ(g.appels, 0);
}

TEST(CourseContinue, laCibleEtLeBlocageFinissentLaCourseALaPasseQuiLesAtteint) {
    essai e;
    e.bilan = [](int i) { return bilan_passe{1.0 / i, false}; };
    course_continue c = e.course(passes(1000, 0.1));
    c.tranche(1h);
    EXPECT_EQ(c.fin(), fin_course::cible_atteinte);
    EXPECT_EQ(c.faites(), 10);
    EXPECT_EQ(c.derniere_erreur(), 0.1);

    // A pass without a measure never reaches the target.
    essai f;
    f.bilan = [](int) { return bilan_passe{}; };
    course_continue d = f.course(passes(20, 1e9));
    d.tranche(1h);
    EXPECT_EQ(d.fin(), fin_course::terminee);

    essai g;
    g.bilan = [](int i) { return bilan_passe{std::nullopt, i == 3}; };
    course_continue b = g.course(passes(20));
    b.tranche(1h);
    EXPECT_EQ(b.fin(), fin_course::bloquee);
    EXPECT_EQ(b.faites(), 3);
}

TEST(CourseContinue, lErreurDUnePasseFinitLaCourseEtRemonteEnGardantLesPasses) {
    essai e;
    e.bilan = [](int i) -> bilan_passe {
        if (i == 4) throw erreur_arithmetique(arith::depassement);
        return {};
    };
    course_continue c = e.course(passes(100));
    EXPECT_THROW(c.tranche(1h), erreur_arithmetique);
    EXPECT_EQ(c.fin(), fin_course::erreur);
    EXPECT_EQ(c.faites(), 4);  // the failed pass had begun
    c.tranche(1h);
    EXPECT_EQ(e.appels, 4);

    essai f;
    course_continue d = f.course(passes(100));
    d.tranche(1h, 2);
    d.echouer();
    EXPECT_EQ(d.fin(), fin_course::erreur);
}

// At most one redraw every 100 ms while the run goes on, and one at its end.
TEST(CourseContinue, auPlusDixRedessinsParSecondeEtUnALaFin) {
    essai e;
    course_continue c = e.course(passes(100000));
    int redessins = 0;
    for (int slice = 0; slice < 1000; ++slice) {  // one second in slices of 1 ms
        c.tranche(1ms);
        if (c.redessin_du()) ++redessins;
    }
    EXPECT_EQ(c.faites(), 1000);
    EXPECT_EQ(redessins, 10);
    EXPECT_FALSE(c.redessin_du());
    c.arreter();
    EXPECT_TRUE(c.redessin_du());
    EXPECT_FALSE(c.redessin_du());
}

TEST(CourseContinue, leRythmeEtLeTempsRestant) {
    definir_separateur(',');
    essai e;
    course_continue c = e.course(passes(1000));
    EXPECT_EQ(c.passes_par_seconde(), 0);
    EXPECT_FALSE(c.secondes_restantes());
    EXPECT_EQ(texte_progression(c), "0 / 1000 passes");
    e.h.pas = 2ms;
    c.tranche(1h, 250);  // 250 passes in half a second
    EXPECT_DOUBLE_EQ(c.passes_par_seconde(), 500);
    EXPECT_DOUBLE_EQ(*c.secondes_restantes(), 1.5);
    EXPECT_EQ(texte_progression(c), "250 / 1000 passes, 500 passes/s, reste 1,5 s");
    c.arreter();
    EXPECT_EQ(texte_progression(c), "250 / 1000 passes, 500 passes/s");
    EXPECT_EQ(texte_fin(c.fin()), "arrêté");
    definir_separateur('.');
}

// ---- the history ---------------------------------------------------------------------

TEST(Historique, chaquePasseCompteEtUnNouveauReseauRecommence) {
    historique_erreurs h;
    const long long v0 = h.version();
    h.noter(erreurs_passe{0.5, 0.9});
    h.noter(std::nullopt);
    h.noter(erreurs_passe{0.25, 0.4});
    EXPECT_EQ(h.passes(), 3);
    ASSERT_EQ(h.points().size(), 2u);
    EXPECT_EQ(h.points()[1].passe, 3);
    EXPECT_EQ(h.points()[1].moyenne, 0.25);
    EXPECT_EQ(h.points()[1].maximum, 0.4);
    EXPECT_EQ(h.version(), v0);  // points added after the others
    h.vider();
    EXPECT_EQ(h.passes(), 0);
    EXPECT_TRUE(h.points().empty());
    EXPECT_NE(h.version(), v0);
}

// Past points_max, one pass in two is kept, over the whole length of the run.
TEST(Historique, auDelaDuMaximumUnePasseSurDeuxEstGardee) {
    historique_erreurs h;
    const long long n = static_cast<long long>(historique_erreurs::points_max);
    for (long long i = 0; i < n; ++i) h.noter(erreurs_passe{1, 2});
    const long long v = h.version();
    EXPECT_EQ(h.pas(), 1);
    h.noter(erreurs_passe{1, 2});  // pass n + 1: odd, and the history is full
    EXPECT_EQ(h.pas(), 2);
    EXPECT_NE(h.version(), v);
    EXPECT_EQ(h.points().size(), static_cast<std::size_t>(n / 2));
    h.noter(erreurs_passe{3, 4});  // pass n + 2
    EXPECT_EQ(h.points().back().passe, n + 2);
    EXPECT_EQ(h.points().front().passe, 2);
    for (const point_historique& p : h.points()) ASSERT_EQ(p.passe % 2, 0);
    EXPECT_LE(h.points().size(), historique_erreurs::points_max);
}

// Forecasting with the clock, from the description: the example of target k
// has the clock (k mod P)·3/(P − 1) in input 0 and the values before k, most
// recent first; targets nb_entrees … n − 2.
TEST(Historique, lErreurAUnPasSurLesExemplesAppris) {
    const serie s = suite(80);
    for (const bool avec_horloge : {false, true}) {
        SCOPED_TRACE(avec_horloge);
        TANN r = reseau(3, 5);
        TANN jumeau = r;
        const int P = 12;
        double somme = 0, plus = 0;
        int exemples = 0;
        for (int k = 5; k <= 78; ++k) {
            for (int j = 0; j < 5; ++j)
                jumeau.entree(j) = avec_horloge ? (j == 0 ? (k % P) * 3.0 / (P - 1) : s.y(k - j)) : s.y(k - 1 - j);
            jumeau.propager();
            const double e = std::fabs(jumeau.sortie_reseau(0) - s.y(k));
            somme += e;
            plus = std::max(plus, e);
            ++exemples;
        }
        reglages_mesure m;
        m.prevision = true;
        m.horloge = avec_horloge;
        m.periode = P;
        m.amplitude = 2.5;
        const erreurs_passe e = mesurer(r, s, m);
        EXPECT_EQ(exemples, 74);
        EXPECT_NEAR(e.moyenne, somme / exemples / 2.5, 1e-15);
        EXPECT_NEAR(e.maximum, plus / 2.5, 1e-15);
    }
}

TEST(Historique, enRegressionLaMesureEstLaStatistiqueDecrite) {
    const serie s = parabole(30);
    TANN r = reseau(4, 1), jumeau = r;
    const erreurs_regression attendu = statistiques_regression(jumeau, s, 9.4);
    const erreurs_passe e = mesurer(r, s, {false, false, 24, 9.4});
    EXPECT_EQ(e.moyenne, attendu.moyenne);
    EXPECT_EQ(e.maximum, attendu.maximum);
}

TEST(Historique, uneMesureImpossibleLeve) {
    TANN r = reseau(5, 4);
    reglages_mesure m{true, false, 24, 0};
    EXPECT_THROW(mesurer(r, suite(40), m), erreur_arithmetique);  // amplitude 0
    m.amplitude = 1;
    EXPECT_THROW(mesurer(r, suite(5), m), erreur_arithmetique);   // no example
    m.horloge = true;
    m.periode = 1;
    EXPECT_THROW(mesurer(r, suite(40), m), erreur_arithmetique);  // 0 ÷ 0
}

// Through a "stochastic" layer the measure draws; without drawing it leaves
// the program's sequence as it was.
TEST(Historique, mesurerSansTirageLaisseLaSuiteDuHasard) {
    const serie s = parabole(30);
    TANN r = reseau(6, 1, ft::stochastic);
    ASSERT_TRUE(r.a_couche_stochastique());
    hasard_initialiser(99);
    const int sans_mesure = hasard_brut();
    hasard_initialiser(99);
    mesure_a_cote()(r, s, {false, false, 24, 9.4});
    EXPECT_EQ(hasard_brut(), sans_mesure);
    hasard_initialiser(99);
    mesurer(r, s, {false, false, 24, 9.4});
    EXPECT_NE(hasard_brut(), sans_mesure);  // the plain measure did draw
}

// Beside the network: the figures of the measure made on the network itself,
// to the bit, for every shape the history meets (a block of examples and
// more, several outputs whose other targets weigh in the error, a
// multi-input network in regression, forecasting with and without the
// clock, a "stochastic" layer); and the network's neurons, inputs and
// targets, the generator's sequence too, as they were. The scratch is kept
// from one measure to the next, so one measure serves every case.
TEST(Historique, laMesureACoteDonneLesMemesChiffresSansToucherAuReseau) {
    struct cas {
        const char* nom;
        std::vector<int> tailles;
        int type_cache;
        bool prevision, horloge;
        int echantillons;
    };
    const cas table[] = {
        {"regression", {1, 3, 1}, ft::arctan, false, false, 30},
        {"regression beyond one block", {1, 4, 1}, ft::sym_sigmoid, false, false, 700},
        {"regression, several outputs", {1, 3, 2}, ft::sigmoid, false, false, 40},
        {"regression, several inputs", {3, 2, 1}, ft::lineaire, false, false, 25},
        {"forecasting", {5, 3, 1}, ft::arctan, true, false, 300},
        {"forecasting with the clock", {4, 2, 2}, ft::sym_sigmoid, true, true, 90},
        {"stochastic layer", {1, 3, 1}, ft::stochastic, false, false, 30},
    };
    mesure_a_cote a_cote;
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        hasard_initialiser(17);
        TANN r(2, c.tailles, false);
        r.definir_transfert(0, c.type_cache, 0.8);
        r.initialiser_couche(0, true, 1, 0.1);
        r.definir_transfert(1, ft::lineaire, 1);
        r.initialiser_couche(1, true, 1, 0.1);
        for (int j = 0; j < r.nb_entrees; ++j) r.entree(j) = 0.3 * j - 0.2;
        for (int o = 0; o < r.nb_sorties; ++o) r.sortie_theorique(o) = 0.5 + o;
        r.propager();
        const serie s = c.prevision ? suite(c.echantillons) : parabole(c.echantillons);
        const reglages_mesure m{c.prevision, c.horloge, 12, 2.5};
        TANN jumeau = r;
        const TANN avant = r;
        hasard_initialiser(5);
        const erreurs_passe e = a_cote(r, s, m);
        const int tirage_apres = hasard_brut();
        hasard_initialiser(5);
        const erreurs_passe attendu = mesurer(jumeau, s, m);
        EXPECT_EQ(e.moyenne, attendu.moyenne);
        EXPECT_EQ(e.maximum, attendu.maximum);
        hasard_initialiser(5);
        EXPECT_EQ(tirage_apres, hasard_brut());
        for (int L = 0; L <= r.nb_couches; ++L)
            for (int n = 0; n < r.nb_neurones(L); ++n) {
                const neurone& z = r.couches[static_cast<std::size_t>(L)].neurones[static_cast<std::size_t>(n)];
                const neurone& z0 = avant.couches[static_cast<std::size_t>(L)].neurones[static_cast<std::size_t>(n)];
                EXPECT_EQ(z.sortie, z0.sortie) << "layer " << L << " neuron " << n;
                EXPECT_EQ(z.potentiel, z0.potentiel) << "layer " << L << " neuron " << n;
                EXPECT_EQ(z.delta, z0.delta) << "layer " << L << " neuron " << n;
            }
        EXPECT_EQ(r.sorties_theoriques, avant.sorties_theoriques);
    }
}

// The same errors as the measure on the network: no sample, no example, an
// amplitude of 0, a period of 1 or 0, a network whose outputs overflow.
TEST(Historique, laMesureACoteLeveCommeLaMesure) {
    mesure_a_cote a_cote;
    TANN r = reseau(5, 4);
    EXPECT_THROW(a_cote(r, suite(40), {true, false, 24, 0}), erreur_arithmetique);
    EXPECT_THROW(a_cote(r, suite(5), {true, false, 24, 1}), erreur_arithmetique);
    EXPECT_THROW(a_cote(r, suite(40), {true, true, 1, 1}), erreur_arithmetique);
    EXPECT_THROW(a_cote(r, suite(40), {true, true, 0, 1}), erreur_arithmetique);
    TANN un = reseau(5, 1);
    EXPECT_THROW(a_cote(un, serie{}, {false, false, 24, 1}), erreur_arithmetique);
    EXPECT_THROW(a_cote(un, parabole(9), {false, false, 24, 0}), erreur_arithmetique);
    un.couches[2].neurones[0].seuil = 1.7e308;
    un.couches[2].neurones[0].poids[0] = 1.7e308;
    EXPECT_THROW(a_cote(un, parabole(9), {false, false, 24, 1}), erreur_arithmetique);
    EXPECT_THROW(mesurer(un, parabole(9), {false, false, 24, 1}), erreur_arithmetique);
}

// ---- the batch algorithms' examples and the drawn network --------------------------

TEST(ExemplesDeSerie, commeLaPasseLesPresente) {
    const serie s = suite(50);
    const exemples reg = exemples_de_serie(reseau(1, 1), s, false, false, 24);
    ASSERT_EQ(reg.size(), 50u);
    EXPECT_EQ(reg[7].entrees, std::vector<double>{s.x(7)});
    EXPECT_EQ(reg[7].cible, s.y(7));
    for (const bool avec_horloge : {false, true}) {
        SCOPED_TRACE(avec_horloge);
        TANN r = reseau(1, 6);
        const exemples prev = exemples_de_serie(r, s, true, avec_horloge, 10);
        ASSERT_EQ(prev.size(), static_cast<std::size_t>(50 - 6 - 1));
        reglages_apprentissage p;
        p.prevision = true;
        p.horloge = avec_horloge;
        p.periode = [] { return 10; };
        for (std::size_t i = 0; i < prev.size(); ++i) {
            const int k = static_cast<int>(i) + 6;
            entrees_de_prevision(r, s.echantillons(), k, k, p);
            for (int j = 0; j < 6; ++j) ASSERT_EQ(prev[i].entrees[static_cast<std::size_t>(j)], r.entree(j)) << k;
            ASSERT_EQ(prev[i].cible, s.y(k));
        }
    }
}

TEST(TelQueTire, seulementAvantQueLeReseauNApprenne) {
    TANN r = reseau(8, 1);
    const std::vector<double> tirees = valeurs_du_reseau(r);
    EXPECT_EQ(tirees.size(), 3u * 2 + 3 + 1);  // 1-3-1: weights and thresholds
    EXPECT_TRUE(tel_que_tire(r, tirees));
    EXPECT_FALSE(tel_que_tire(r, {}));
    reglages_apprentissage reg;
    passe(r, parabole(30), reg);
    EXPECT_FALSE(tel_que_tire(r, tirees));
}

// ---- the seed ------------------------------------------------------------------------

TEST(Graine, laGraineDonneeOuTireeDeLHorlogeSeRelit) {
    hasard_initialiser(31337);
    EXPECT_EQ(hasard_graine(), 31337u);
    for (int i = 0; i < 20; ++i) {
        hasard_initialiser_horloge();
        const unsigned g = hasard_graine();
        ASSERT_LE(g, graine_max);
        EXPECT_EQ(lire_entier(entier_texte(g)), static_cast<int>(g));
        const int tire = hasard_brut();
        hasard_initialiser(g);
        ASSERT_EQ(hasard_brut(), tire);
    }
}

TEST(Graine, lEtatPrisEtRemisRedonneLaMemeSuite) {
    hasard_initialiser(12);
    hasard_brut();
    const etat_hasard e = hasard_etat();
    std::vector<int> a;
    for (int i = 0; i < 5; ++i) a.push_back(hasard_brut());
    hasard_retablir(e);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hasard_brut(), a[static_cast<std::size_t>(i)]);
}
