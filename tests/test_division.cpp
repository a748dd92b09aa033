// The division of the examples and what a run does with it, window-free: the
// counts, the refusals, the seeded draw in regression (the program's own
// draws untouched), the blocks of forecasting and the block of a target, the
// samples the described pass learns; early stopping against hand-made
// sequences of validation errors and the best values given back; a run's
// history with the three errors and its best epoch, against a direct
// computation, the end by early stopping and by Stop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/arret_precoce.h"
#include "core/continu.h"
#include "core/course_divisee.h"
#include "core/division.h"
#include "core/entrainement.h"
#include "core/mesure_division.h"
#include "network/apprentissage_lot.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"

namespace {
serie suite(int n) {
    serie s;
    for (int k = 0; k < n; ++k) s.ajouter(k, 3 + std::sin(k * 0.7) + 0.01 * k);
    return s;
}

// A noisy parabola: learned closer and closer, the held-out samples tell.
serie parabole_bruitee(int n, unsigned graine) {
    hasard_initialiser(graine);
    serie s;
    for (int i = 0; i < n; ++i) {
        const double x = i * (1.5 / (n - 1)) - 0.75;
        s.ajouter(x, 16.72 * x * x - 0.075 + hasard_sym(1.5));
    }
    return s;
}

TANN reseau(unsigned graine, int entrees, int cachees = 3) {
    hasard_initialiser(graine);
    TANN r(2, {entrees, cachees, 1}, false);
    r.definir_transfert(0, ft::sym_sigmoid, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    return r;
}

int compte(const division& d, sous_ensemble e) {
    int n = 0;
    for (sous_ensemble x : d.echantillons) n += x == e;
    return n;
}
}  // namespace

// ---- the division ---------------------------------------------------------------------

TEST(Division, lesComptesArrondissentValidationEtTestEtLaissentLeResteALApprentissage) {
    const struct {
        int n;
        parts_division p;
        std::array<int, 3> attendu;
    } cas[] = {
        {8759, {70, 15, 15}, {6131, 1314, 1314}},
        {30, {70, 15, 15}, {20, 5, 5}},    // 4.5 rounds up
        {10, {100, 0, 0}, {10, 0, 0}},
        {10, {85, 0, 15}, {8, 0, 2}},      // 1.5 rounds up
        {3, {0, 50, 50}, {0, 2, 1}},       // validation first, test within what is left
        {1, {50, 50, 0}, {0, 1, 0}},
        {0, {70, 15, 15}, {0, 0, 0}},
        {7, {0, 100, 0}, {0, 7, 0}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(compter(k.n, k.p).n, k.attendu);
    }
    EXPECT_EQ(texte_comptes(compter(8759, {70, 15, 15})), "6131 / 1314 / 1314 exemples");
}

TEST(Division, lesPartsSontDesPourcentagesDeSomme100) {
    EXPECT_EQ(refus_parts({70, 15, 15}), "");
    EXPECT_EQ(refus_parts({100, 0, 0}), "");
    EXPECT_EQ(refus_parts({0, 0, 100}), "");
    EXPECT_NE(refus_parts({70, 15, 20}).find("105 %"), std::string::npos) << refus_parts({70, 15, 20});
    EXPECT_NE(refus_parts({70, 15, 14}).find("99 %"), std::string::npos);
    EXPECT_NE(refus_parts({-10, 60, 50}).find("de 0 à 100"), std::string::npos);
    EXPECT_NE(refus_parts({101, 0, -1}).find("de 0 à 100"), std::string::npos);
}

// Regression: the counts asked, every sample in one subset, the same seed the
// same division, another seed another; and the program's own generator
// draws on as if nothing had been drawn.
TEST(Division, enRegressionLaGraineDonneLaDivisionSansToucherAuxTiragesDuProgramme) {
    const serie s = suite(200);
    hasard_initialiser(31);
    const int premier = hasard_brut();
    hasard_initialiser(31);
    const division a = diviser(s, {70, 15, 15}, {}, 31);
    EXPECT_EQ(hasard_brut(), premier);
    EXPECT_EQ(compte(a, sous_ensemble::apprentissage), 140);
    EXPECT_EQ(compte(a, sous_ensemble::validation), 30);
    EXPECT_EQ(compte(a, sous_ensemble::test), 30);
    EXPECT_EQ(compte(a, sous_ensemble::aucun), 0);
    EXPECT_EQ(a.comptes.n, (std::array<int, 3>{140, 30, 30}));
    EXPECT_EQ(diviser(s, {70, 15, 15}, {}, 31).echantillons, a.echantillons);
    EXPECT_NE(diviser(s, {70, 15, 15}, {}, 32).echantillons, a.echantillons);
    // Not the first or the last ones: drawn across the set.
    int avant = 0;
    for (int k = 0; k < 100; ++k) avant += a.de(k) != sous_ensemble::apprentissage;
    EXPECT_GT(avant, 15);
    EXPECT_LT(avant, 45);
    // Nothing held out, nothing drawn.
    const division entiere = diviser(s, {100, 0, 0}, {}, 31);
    EXPECT_TRUE(entiere.entiere());
    EXPECT_EQ(compte(entiere, sous_ensemble::apprentissage), 200);
}

// Over many seeds every sample is held out about as often as the share says:
// a draw that favoured some positions would show here.
TEST(Division, enRegressionChaqueEchantillonEstTireAussiSouvent) {
    const serie s = suite(20);
    std::vector<int> validation(20, 0), test(20, 0);
    constexpr int graines = 4000;
    for (unsigned g = 0; g < graines; ++g) {
        const division d = diviser(s, {50, 25, 25}, {}, g);
        for (int k = 0; k < 20; ++k) {
            validation[static_cast<std::size_t>(k)] += d.de(k) == sous_ensemble::validation;
            test[static_cast<std::size_t>(k)] += d.de(k) == sous_ensemble::test;
        }
    }
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(validation[static_cast<std::size_t>(k)] / double(graines), 0.25, 0.03);
        EXPECT_NEAR(test[static_cast<std::size_t>(k)] / double(graines), 0.25, 0.03);
    }
}

// Forecasting: of targets 4 … 48 (45 examples), training 31, then
// validation 7, then test 7, in time order; the first inputs and the last
// sample belong to none. An example belongs to the block of its target: its
// inputs may lie in the block before.
TEST(Division, enPrevisionDesBlocsALaFinDansLOrdreDuTemps) {
    const serie s = suite(50);
    const forme_exemples f{true, 4};
    for (unsigned graine : {1u, 2u}) {
        const division d = diviser(s, {70, 15, 15}, f, graine);
        EXPECT_EQ(d.comptes.n, (std::array<int, 3>{31, 7, 7}));
        for (int k = 0; k < 50; ++k) {
            SCOPED_TRACE(k);
            const sous_ensemble attendu = k < 4 || k == 49 ? sous_ensemble::aucun
                                          : k < 35         ? sous_ensemble::apprentissage
                                          : k < 42         ? sous_ensemble::validation
                                                           : sous_ensemble::test;
            EXPECT_EQ(d.de(k), attendu);
        }
    }
    // The examples of a block are those whose target is in it, as the pass presents them.
    TANN r = reseau(2, 4);
    const exemples tous = exemples_de_serie(r, s, true, false, 24);
    const division d = diviser(s, {70, 15, 15}, f, 0);
    const exemples v = exemples_du_sous_ensemble(tous, d, sous_ensemble::validation);
    ASSERT_EQ(v.size(), 7u);
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(v[static_cast<std::size_t>(j)].cible, s.y(35 + j));
        EXPECT_EQ(v[static_cast<std::size_t>(j)].entrees[0], s.y(34 + j));  // the value before, in training
    }
}

// The described pass learns the training samples: in regression those
// samples alone, in order; in forecasting the series cut after the sample
// that follows the last training target, whose pass has exactly the
// training examples for targets.
TEST(Division, laPasseDecriteApprendLesEchantillonsDApprentissage) {
    const serie s = suite(60);
    const division r = diviser(s, {60, 20, 20}, {}, 5);
    const serie a = serie_d_apprentissage(s, r);
    ASSERT_EQ(a.nombre(), 36);
    int j = 0;
    for (int k = 0; k < 60; ++k)
        if (r.de(k) == sous_ensemble::apprentissage) {
            EXPECT_EQ(a.x(j), s.x(k));
            EXPECT_EQ(a.y(j), s.y(k));
            ++j;
        }

    const forme_exemples f{true, 5};
    const division p = diviser(s, {60, 20, 20}, f, 5);
    const serie coupee = serie_d_apprentissage(s, p);
    TANN net = reseau(3, 5);
    const exemples apprises = exemples_de_serie(net, coupee, true, true, 12);
    const exemples attendues =
        exemples_du_sous_ensemble(exemples_de_serie(net, s, true, true, 12), p, sous_ensemble::apprentissage);
    ASSERT_EQ(apprises.size(), attendues.size());
    ASSERT_EQ(apprises.size(), static_cast<std::size_t>(p.comptes[sous_ensemble::apprentissage]));
    for (std::size_t i = 0; i < apprises.size(); ++i) {
        EXPECT_EQ(apprises[i].cible, attendues[i].cible);
        EXPECT_EQ(apprises[i].entrees, attendues[i].entrees);
    }
}

TEST(Division, lesRefusAvantLaCourse) {
    const reglages_division sans{{}, false, 6};
    reglages_division avec{{}, true, 6};
    // 50/50/0 of 3 samples: 1 to learn.
    const division trois = diviser(suite(3), {50, 50, 0}, {}, 1);
    EXPECT_NE(refus_division(trois, sans).find("qu'un exemple d'apprentissage"), std::string::npos)
        << refus_division(trois, sans);
    const division aucun = diviser(suite(4), {0, 50, 50}, {}, 1);
    EXPECT_NE(refus_division(aucun, sans).find("aucun exemple d'apprentissage"), std::string::npos);
    // Nothing held out trains as without a division, one sample or not.
    EXPECT_EQ(refus_division(diviser(suite(1), {100, 0, 0}, {}, 1), sans), "");
    // Early stopping needs a validation example.
    const division sans_validation = diviser(suite(40), {85, 0, 15}, {}, 1);
    EXPECT_EQ(refus_division(sans_validation, sans), "");
    EXPECT_NE(refus_division(sans_validation, avec).find("aucun exemple de validation"), std::string::npos);
    const division petite = diviser(suite(10), {96, 4, 0}, {}, 1);  // 0.4 rounds to no validation
    EXPECT_NE(refus_division(petite, avec).find("aucun exemple de validation"), std::string::npos);
    avec.patience = 0;
    EXPECT_NE(refus_division(diviser(suite(40), {70, 15, 15}, {}, 1), avec).find("patience"), std::string::npos);
}

// ---- early stopping ---------------------------------------------------------------------

// Hand-made sequences of validation errors: the best epoch is the first of
// the smallest error (an equal one is no better), the stop comes `patience`
// epochs after it.
TEST(ArretPrecoce, suitLaMeilleureErreurDeValidation) {
    const struct {
        int patience;
        std::vector<double> erreurs;
        long long arret;     // the epoch it stops at, 0: never within the sequence
        long long meilleure; // at the stop, or at the end
    } cas[] = {
        {3, {5, 4, 4.5, 3, 3, 3.1, 2.9, 3, 3, 3.05, 1}, 10, 7},
        {1, {5, 4, 4, 3}, 3, 2},
        {2, {1, 2, 3, 0.5}, 3, 1},
        {6, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 0, 9},
        {6, {2, 2, 2, 2, 2, 2, 2}, 7, 1},
        {3, {3, 2.5, 2.6, 2.7, 2.4, 2.45, 2.5, 2.55}, 8, 5},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(testing::PrintToString(k.erreurs));
        arret_precoce a(k.patience);
        TANN r = reseau(1, 1);
        long long arret = 0;
        for (std::size_t i = 0; i < k.erreurs.size() && !arret; ++i) {
            a.noter(static_cast<long long>(i + 1), k.erreurs[i], r);
            if (a.atteint()) arret = static_cast<long long>(i + 1);
        }
        EXPECT_EQ(arret, k.arret);
        EXPECT_EQ(a.meilleure_epoque(), k.meilleure);
        EXPECT_EQ(a.meilleure_erreur(), k.erreurs[static_cast<std::size_t>(k.meilleure - 1)]);
    }
}

// The values of the best epoch come back, every weight, threshold and
// output-to-input connection; before any epoch nothing changes.
TEST(ArretPrecoce, rendLesValeursDeLaMeilleureEpoque) {
    hasard_initialiser(4);
    TANN r(2, {3, 4, 1}, true);
    r.initialiser_couche(0, true, 1, 0.1);
    r.initialiser_couche(1, true, 1, 0.1);
    arret_precoce a(2);
    const std::vector<double> depart = valeurs_du_reseau(r);
    a.retablir(r);
    EXPECT_EQ(valeurs_du_reseau(r), depart);
    std::vector<std::vector<double>> par_epoque;
    const double erreurs[] = {3, 1, 2, 2.5};
    for (int e = 1; e <= 4; ++e) {
        for (int L = 1; L <= r.nb_couches; ++L)
            for (neurone& z : r.couches[L].neurones) {
                for (double& w : z.poids) w += 0.125 * e;
                z.seuil -= 0.25 * e;
                for (double& w : z.poids_connection) w *= 1.5;
            }
        par_epoque.push_back(valeurs_du_reseau(r));
        a.noter(e, erreurs[e - 1], r);
    }
    ASSERT_TRUE(a.atteint());
    ASSERT_EQ(a.meilleure_epoque(), 2);
    r.eta(1) = 0.77;
    a.retablir(r);
    EXPECT_EQ(valeurs_du_reseau(r), par_epoque[1]);
    EXPECT_EQ(r.eta(1), 0.77);  // the rest of the network stays
    TANN autre(2, {3, 5, 1}, true);
    EXPECT_THROW(a.retablir(autre), erreur_indice);
}

// ---- a run on a division --------------------------------------------------------------

namespace {
// A run of RPROP on the division of a noisy parabola, as the window and the
// tool run it: the values after every epoch kept by the test.
struct course_essai {
    serie s = parabole_bruitee(60, 8);
    TANN r = reseau(3, 1, 8);
    reglages_division reglages{{60, 20, 20}, true, 4};
    division d = diviser(s, reglages.parts, {}, 77);
    std::unique_ptr<apprentissage_lot> lot = preparer_lot(r, s, algorithme::rprop, true, {}, &d);
    suivi_division suivi{d, s, reglages};
    historique_erreurs h;
    etapes_passe etapes;
    std::vector<std::vector<double>> valeurs;  // after epoch 1, 2, ...
    double amplitude = 2;

    course_essai() {
        lot->initialiser_a_echelle(r);
        etapes.mesure = [this] { return reglages_mesure{false, false, 24, amplitude}; };
        etapes.calculs_evaluation = [] {};
        etapes.mesure_echouee = [] {};
    }
    course_continue course(long long passes) {
        reglages_course rc;
        rc.passes = passes;
        return course_continue(rc, [this] {
            const bilan_passe b = passe_de_course(r, s, lot.get(), h, etapes, &suivi);
            valeurs.push_back(valeurs_du_reseau(r));
            return b;
        });
    }
};

// The mean absolute error of the network over one subset, computed here
// from the samples.
double erreur_directe(TANN r, const serie& s, const division& d, sous_ensemble e, double amplitude) {
    double somme = 0;
    int n = 0;
    for (int k = 0; k < s.nombre(); ++k) {
        if (d.de(k) != e) continue;
        r.entree(0) = s.x(k);
        r.propager();
        somme += std::fabs(r.sortie_reseau(0) - s.y(k));
        ++n;
    }
    return somme / n / amplitude;
}
}  // namespace

// Only the training examples are learned (the batch of the run holds them
// alone); every epoch's point holds the three errors, each what a direct
// computation over its samples gives; the run stops `patience` epochs after
// its best validation epoch, whose values the network gets back.
TEST(CourseDivisee, lArretPrecoceFinitLaCourseEtRendLaMeilleureEpoque) {
    course_essai k;
    // The batch holds the training examples alone.
    EXPECT_NEAR(k.lot->erreurs(k.r).erreur_moyenne,
                erreur_directe(k.r, k.s, k.d, sous_ensemble::apprentissage, 1), 1e-12);
    EXPECT_GT(std::fabs(k.lot->erreurs(k.r).erreur_moyenne - erreur_directe(k.r, k.s, k.d, sous_ensemble::test, 1)),
              1e-6);
    course_continue c = k.course(2000);
    while (c.en_cours()) c.tranche(std::chrono::seconds(10));
    ASSERT_EQ(c.fin(), fin_course::arret_precoce);
    const long long meilleure = k.suivi.meilleure_validation();
    ASSERT_GT(meilleure, 0);
    EXPECT_EQ(c.faites(), meilleure + 4);
    EXPECT_EQ(k.suivi.epoques(), c.faites());
    ASSERT_EQ(k.h.points().size(), static_cast<std::size_t>(c.faites()));
    for (std::size_t i = 0; i < k.h.points().size(); ++i) {
        const point_historique& p = k.h.points()[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(p.divise());
        TANN jumeau = k.r;
        poser_valeurs_du_reseau(jumeau, k.valeurs[i]);
        for (int e = 0; e < 3; ++e)
            EXPECT_NEAR(*p.sous_ensemble(e), erreur_directe(jumeau, k.s, k.d, static_cast<sous_ensemble>(e), 2), 1e-12);
        if (static_cast<long long>(i) + 1 > meilleure) {
            EXPECT_GE(*p.sous_ensemble(1), k.h.points()[static_cast<std::size_t>(meilleure - 1)].sous_ensemble(1).value());
        }
    }
    EXPECT_EQ(k.h.meilleures_validations(), std::vector<long long>{meilleure});
    EXPECT_NE(valeurs_du_reseau(k.r), k.valeurs[static_cast<std::size_t>(meilleure - 1)]);
    EXPECT_TRUE(k.suivi.conclure(k.r, c.fin()));
    EXPECT_EQ(valeurs_du_reseau(k.r), k.valeurs[static_cast<std::size_t>(meilleure - 1)]);
    EXPECT_EQ(texte_fin_division(texte_fin(c.fin()), c.fin(), k.suivi),
              "arrêt précoce à l'époque " + std::to_string(c.faites()) + " ; meilleure validation à l'époque " +
                  std::to_string(meilleure));
}

// Stop, or every pass made, leaves the best values too; an error leaves the
// network as the error left it.
TEST(CourseDivisee, arreterGardeAussiLesMeilleursPoidsMaisPasUneErreur) {
    for (const fin_course fin : {fin_course::arretee, fin_course::terminee, fin_course::erreur}) {
        SCOPED_TRACE(static_cast<int>(fin));
        course_essai k;
        k.reglages.patience = 1000;
        k.suivi = suivi_division(k.d, k.s, k.reglages);
        course_continue c = k.course(300);
        c.tranche(std::chrono::hours(1), 300);
        ASSERT_EQ(c.fin(), fin_course::terminee);
        const long long meilleure = k.suivi.meilleure_validation();
        ASSERT_LT(meilleure, 300) << "the validation error still fell at the end: no test";
        const std::vector<double> derniere = valeurs_du_reseau(k.r);
        EXPECT_EQ(k.suivi.conclure(k.r, fin), fin != fin_course::erreur);
        EXPECT_EQ(valeurs_du_reseau(k.r),
                  fin == fin_course::erreur ? derniere : k.valeurs[static_cast<std::size_t>(meilleure - 1)]);
        if (fin == fin_course::arretee) {
            EXPECT_EQ(texte_fin_division(texte_fin(fin), fin, k.suivi),
                      "arrêté ; meilleure validation à l'époque " + std::to_string(meilleure));
        }
    }
}

// Without early stopping the run goes on and keeps its last values; the
// history still marks its best validation epoch, a second run a mark of its own.
TEST(CourseDivisee, sansArretPrecoceLaCourseVaJusquAuBoutEtMarqueSaMeilleureEpoque) {
    course_essai k;
    k.reglages.arret_precoce = false;
    k.suivi = suivi_division(k.d, k.s, k.reglages);
    course_continue c = k.course(60);
    while (c.en_cours()) c.tranche(std::chrono::seconds(10));
    EXPECT_EQ(c.fin(), fin_course::terminee);
    EXPECT_FALSE(k.suivi.conclure(k.r, c.fin()));
    EXPECT_EQ(valeurs_du_reseau(k.r), k.valeurs.back());
    ASSERT_EQ(k.h.meilleures_validations().size(), 1u);
    suivi_division deuxieme(k.d, k.s, k.reglages);
    deuxieme.noter(k.r, k.s, k.h, k.etapes.mesure);
    ASSERT_EQ(k.h.meilleures_validations().size(), 2u);
    EXPECT_EQ(k.h.meilleures_validations()[1], 61);
}

// A measure that cannot be made (an amplitude of 0) leaves the pass without
// a point; early stopping, which needs no amplitude, still follows it.
TEST(CourseDivisee, uneMesureImpossibleLaissePasseSansPointMaisSuitLaValidation) {
    course_essai k;
    k.amplitude = 0;
    course_continue c = k.course(3);
    while (c.en_cours()) c.tranche(std::chrono::seconds(10));
    EXPECT_EQ(k.h.passes(), 3);
    EXPECT_TRUE(k.h.points().empty());
    EXPECT_GT(k.suivi.meilleure_validation(), 0);
}

// ---- the history's side ------------------------------------------------------------------

TEST(HistoriqueDivise, lesTroisErreursEtLesMarquesSontGardeesJusquAUnNouveauReseau) {
    historique_erreurs h;
    h.noter(erreurs_passe{0.5, 0.9});
    h.noter(erreurs_passe{0.4, 0.8}, {0.3, 0.45, std::nullopt});
    h.marquer_meilleure_validation(2, true);
    h.marquer_meilleure_validation(2, false);
    h.noter(erreurs_passe{0.35, 0.7}, {0.25, 0.4, std::nullopt});
    h.marquer_meilleure_validation(3, false);
    h.marquer_meilleure_validation(3, true);
    ASSERT_EQ(h.points().size(), 3u);
    EXPECT_FALSE(h.points()[0].divise());
    EXPECT_FALSE(h.points()[0].sous_ensemble(0));
    EXPECT_TRUE(h.points()[1].divise());
    EXPECT_EQ(h.points()[1].sous_ensemble(0), 0.3);
    EXPECT_EQ(h.points()[1].sous_ensemble(1), 0.45);
    EXPECT_FALSE(h.points()[1].sous_ensemble(2));
    EXPECT_EQ(h.points()[2].moyenne, 0.35);
    EXPECT_EQ(h.meilleures_validations(), (std::vector<long long>{3, 3}));
    h.vider();
    EXPECT_TRUE(h.meilleures_validations().empty());
}

TEST(HistoriqueDivise, lesErreursDeLEnsembleSontCellesDesSousEnsemblesReunis) {
    mesure_division m;
    m.sous[0] = {4, 2.0, 0.9};
    m.sous[1] = {2, 1.5, 1.2};
    m.sous[2] = {0, 0, 0};
    const erreurs_passe e = erreurs_de_l_ensemble(m, 2);
    EXPECT_DOUBLE_EQ(e.moyenne, 3.5 / 6 / 2);
    EXPECT_DOUBLE_EQ(e.maximum, 0.6);
    const erreurs_sous_ensembles s = erreurs_par_sous_ensemble(m, 2);
    EXPECT_DOUBLE_EQ(*s[0], 0.25);
    EXPECT_DOUBLE_EQ(*s[1], 0.375);
    EXPECT_FALSE(s[2]);
    EXPECT_THROW(erreurs_de_l_ensemble(m, 0), erreur_arithmetique);
}
