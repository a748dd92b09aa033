// The progress of the long works and their stop, window-free: how often a
// pass, an evaluation and an export report, that reporting changes nothing
// of what they compute, and that a stop between two examples gives back the
// network, its coefficients and the generator exactly as they were; the
// undo step prepared apart from the history; a run whose pass stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/annulation.h"
#include "core/continu.h"
#include "core/creation.h"
#include "core/entrainement.h"
#include "core/evaluation.h"
#include "core/export.h"
#include "core/reprise.h"
#include "core/suivi.h"
#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "platform/nombres.h"

namespace {

// What the works report, and a stop asked at a given report.
class suivi_note : public suivi_travail {
public:
    explicit suivi_note(int arret_au_rapport = 0) : arret_au_rapport_(arret_au_rapport) {}
    struct etape {
        long long total;
        bool arretable;
        std::vector<long long> rapports;  // the units of each report
    };
    std::vector<etape> etapes;
    bool arrete = false;

    void commencer(long long total, bool arretable) override {
        std::lock_guard<std::mutex> l(m_);
        etapes.push_back({total, arretable, {}});
    }
    void avancer(long long n) override {
        std::lock_guard<std::mutex> l(m_);
        etapes.back().rapports.push_back(n);
        ++rapports_;
        if (arret_au_rapport_ > 0 && rapports_ >= arret_au_rapport_ && etapes.back().arretable) {
            arrete = true;
            throw travail_arrete();
        }
    }
    long long somme(std::size_t etape = 0) const {
        long long s = 0;
        for (long long n : etapes.at(etape).rapports) s += n;
        return s;
    }

private:
    std::mutex m_;
    int arret_au_rapport_;
    int rapports_ = 0;
};

TANN reseau(std::vector<int> tailles, int cachee = ft::sym_sigmoid, bool seuils = true) {
    hasard_initialiser(31);
    plan_reseau plan;
    plan.tailles = tailles;
    for (std::size_t k = 1; k < tailles.size(); ++k)
        plan.reglages.push_back({k + 1 == tailles.size() ? ft::lineaire : cachee, 1.0, seuils});
    return *construire_reseau(plan);
}

serie parabole(int n) {
    serie s;
    for (int i = 0; i < n; ++i) {
        const double x = -0.75 + 1.5 * i / (n - 1);
        s.ajouter(x, 16.72 * x * x - 0.075);
    }
    return s;
}

// Everything a pass or an evaluation may leave in the network, the
// accumulated changes apart (see etat_sans_variations).
std::vector<double> etat(const TANN& r, bool avec_variations = true) {
    std::vector<double> v;
    for (const couche& c : r.couches) {
        for (const neurone& z : c.neurones) {
            for (const auto* t : {&z.poids, &z.prec_poids, &z.poids_connection, &z.prec_connection})
                v.insert(v.end(), t->begin(), t->end());
            if (avec_variations)
                for (const auto* t : {&z.var_poids, &z.var_connection}) v.insert(v.end(), t->begin(), t->end());
            for (double d : {z.potentiel, z.sortie, z.seuil, z.var_seuil, z.prec_seuil, z.delta}) v.push_back(d);
        }
        v.push_back(c.eta);
        v.push_back(c.alpha);
    }
    v.insert(v.end(), r.sorties_theoriques.begin(), r.sorties_theoriques.end());
    return v;
}

bool memes_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
               return std::memcmp(&x, &y, sizeof x) == 0;
           });
}

coefficients_panneau coefficients_de(double eta, double alpha) {
    coefficients_panneau c;
    c.fill({eta, alpha});
    return c;
}

reglages_apprentissage reglages(bool stochastic) {
    reglages_apprentissage r;
    r.stochastic = stochastic;
    r.aleatoire = true;  // the order draws from the generator
    r.inertie = true;
    r.adaptation = true;
    return r;
}

}  // namespace

// ---- how often ------------------------------------------------------------------

TEST(PasDeSuivi, unRapportToutesLesSoixanteCinqMilleOperationsAuMoinsUnParUnite) {
    EXPECT_EQ(pas_de_suivi(1), 65536);
    EXPECT_EQ(pas_de_suivi(1000), 65);
    EXPECT_EQ(pas_de_suivi(65536), 1);
    EXPECT_EQ(pas_de_suivi(1e9), 1);
    EXPECT_EQ(pas_de_suivi(0), 65536);
    EXPECT_EQ(pas_de_suivi(std::nan("")), 65536);
}

// A pass reports every pas_de_suivi(cost of one example) positions, the
// last report carrying the rest; and it learns exactly what it learns
// without reporting.
TEST(Cadence, laPasseRapporteToutesLesKPositionsEtApprendLaMemeChose) {
    for (const bool stochastic : {false, true})
        for (const std::vector<int>& tailles : {std::vector<int>{1, 2, 1}, std::vector<int>{1, 200, 1}}) {
            SCOPED_TRACE(std::to_string(tailles[1]) + (stochastic ? " stochastic" : " lot"));
            const serie s = parabole(100);
            TANN sans = reseau(tailles), avec = sans;
            const long long k = pas_de_suivi(operations_retropropagation(avec));
            hasard_initialiser(5);
            passe(sans, s, reglages(stochastic));
            suivi_note note;
            hasard_initialiser(5);
            passe(avec, s, reglages(stochastic), &note);
            EXPECT_TRUE(memes_bits(etat(avec), etat(sans)));
            ASSERT_EQ(note.etapes.size(), 1u);
            EXPECT_EQ(note.etapes[0].total, 100);
            EXPECT_FALSE(note.etapes[0].arretable);  // no reprise: it cannot stop
            const std::vector<long long>& r = note.etapes[0].rapports;
            ASSERT_FALSE(r.empty());
            for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_EQ(r[i], k);
            EXPECT_EQ(r.back(), 100 % k == 0 ? k : 100 % k);
            EXPECT_EQ(note.somme(), 100);
        }
}

TEST(Cadence, lEvaluationCompteLesPointsPuisLesEchantillons) {
    for (const std::vector<int>& tailles : {std::vector<int>{1, 3, 1}, std::vector<int>{2, 3, 1}}) {
        const serie s = parabole(300);
        TANN r = reseau(tailles);
        suivi_note note;
        std::vector<double> points;
        const regression_calculee c = calculer_regression(
            r, s, {-1, 1, 1000}, [] { return 2.0; }, [&](double x, double y) { points.insert(points.end(), {x, y}); },
            &note);
        ASSERT_EQ(note.etapes.size(), 1u);
        EXPECT_EQ(note.etapes[0].total, 1300);
        EXPECT_TRUE(note.etapes[0].arretable);
        EXPECT_EQ(note.somme(), 1300);
        EXPECT_GT(note.etapes[0].rapports.size(), 1u);
        // The same as the computations that show as they go.
        TANN t = reseau(tailles);
        std::vector<double> attendus;
        points_regression(t, -1, 1, 1000, [&](double x, double y) { attendus.insert(attendus.end(), {x, y}); });
        const erreurs_regression e = statistiques_regression(t, s, 2.0);
        EXPECT_TRUE(memes_bits(points, attendus));
        ASSERT_TRUE(c.erreurs);
        EXPECT_EQ(c.erreurs->moyenne, e.moyenne);
        EXPECT_EQ(c.erreurs->maximum, e.maximum);
        EXPECT_TRUE(memes_bits(etat(r), etat(t)));
    }
}

TEST(Cadence, laPrevisionCompteChaquePrediction) {
    serie s;
    for (int i = 0; i < 3000; ++i) s.ajouter(i, std::sin(i * 0.1));
    TANN r = reseau({5, 4, 1});
    reglages_prevision p;
    p.horizon = 3;
    suivi_note note;
    std::optional<nuage_prevision> montre;
    EXPECT_FALSE(calculer_prevision(r, s, p, [&](const nuage_prevision& n) { montre = n; }, &note));
    ASSERT_TRUE(montre);
    ASSERT_EQ(note.etapes.size(), 1u);
    EXPECT_EQ(note.etapes[0].total, (3000 - 4) * 3);
    EXPECT_EQ(note.somme(), (3000 - 4) * 3);
    EXPECT_EQ(montre->nombre(), static_cast<std::size_t>((3000 - 4) * 3));
}

TEST(Cadence, lExportCompteSesLignesEtEcritLesMemesOctets) {
    const serie s = parabole(5000);
    const std::vector<point_xy> courbe(700, point_xy{0.5, 0.25});
    suivi_note note;
    EXPECT_EQ(csv_donnees(s, courbe, nullptr, &note), csv_donnees(s, courbe, nullptr));
    ASSERT_EQ(note.etapes.size(), 1u);
    EXPECT_EQ(note.etapes[0].total, 5700);
    EXPECT_EQ(note.somme(), 5700);
    const std::vector<long long>& r = note.etapes[0].rapports;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_EQ(r[i], pas_de_suivi(operations_ligne_csv));
    suivi_note valeurs;
    EXPECT_EQ(fichier_valeurs(s, &valeurs), fichier_valeurs(s));
    EXPECT_EQ(valeurs.somme(), 5000);
}

// ---- the stop -------------------------------------------------------------------

struct cas_arret {
    const char* nom;
    bool stochastic;
    bool copie_empruntee;  // the caller's copy (the undo step)
    double budget_copie;   // 0: no copy of its own
    bool attendu_arretable;
};

class ArretDePasse : public ::testing::TestWithParam<cas_arret> {};

// Stopped after some examples, the pass leaves the network as before it,
// the coefficients copied in after the reprise was made included, and the
// generator too; stochastic without a copy it cannot stop and goes to its end.
TEST_P(ArretDePasse, rendLeReseauLesCoefficientsEtLeHasardCommeAvant) {
    const cas_arret& c = GetParam();
    const serie s = parabole(400);
    TANN r = reseau({1, 60, 1});
    hasard_initialiser(9);
    passe(r, s, reglages(c.stochastic));  // momentum memory and accumulations of a pass before
    const TANN avant = r;
    const etat_hasard hasard_avant = hasard_etat();
    std::optional<reprise_reseau> reprise =
        reprise_reseau::pour_passe(r, c.stochastic, c.copie_empruntee ? &avant : nullptr, c.budget_copie);
    ASSERT_EQ(reprise.has_value(), c.attendu_arretable);
    copier_coefficients(r, coefficients_de(0.7, 0.05));
    suivi_note note(3);
    if (!c.attendu_arretable) {
        passe(r, s, reglages(c.stochastic), &note, nullptr);
        EXPECT_FALSE(note.arrete);
        EXPECT_FALSE(note.etapes[0].arretable);
        EXPECT_FALSE(memes_bits(etat(r), etat(avant)));
        return;
    }
    EXPECT_THROW(passe(r, s, reglages(c.stochastic), &note, &*reprise), travail_arrete);
    EXPECT_TRUE(note.arrete);
    EXPECT_LT(note.somme(), 400);  // half-way
    // The copies give everything back; the neurons' values leave only the
    // accumulations of the stopped batch pass, which every step clears first.
    const bool exact = c.copie_empruntee || c.budget_copie > 0;
    EXPECT_TRUE(memes_bits(etat(r, exact), etat(avant, exact)));
    EXPECT_EQ(encoder_reseau(r), encoder_reseau(avant));
    EXPECT_TRUE(hasard_etat() == hasard_avant);
    // And the next pass learns what it would have learned.
    TANN attendu = avant;
    copier_coefficients(r, coefficients_de(0.3, 0.1));
    copier_coefficients(attendu, coefficients_de(0.3, 0.1));
    hasard_initialiser(12);
    passe(r, s, reglages(c.stochastic));
    hasard_initialiser(12);
    passe(attendu, s, reglages(c.stochastic));
    EXPECT_TRUE(memes_bits(etat(r), etat(attendu)));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ArretDePasse,
    ::testing::Values(cas_arret{"lot_copie_propre", false, false, 1e12, true},
                      cas_arret{"stochastic_copie_propre", true, false, 1e12, true},
                      cas_arret{"lot_copie_empruntee", false, true, 0, true},
                      cas_arret{"stochastic_copie_empruntee", true, true, 0, true},
                      cas_arret{"lot_sans_copie", false, false, 0, true},
                      cas_arret{"stochastic_sans_copie", true, false, 0, false}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(ArretDEvaluation, rendLesValeursDesNeuronesEtLeHasard) {
    for (const int cachee : {ft::sym_sigmoid, ft::stochastic}) {
        SCOPED_TRACE(cachee);
        const serie s = parabole(3000);
        TANN r = reseau({1, 5, 1}, cachee);
        hasard_initialiser(4);
        r.entree(0) = 0.125;
        r.sortie_theorique(0) = 3;
        r.propager();
        const TANN avant = r;
        const etat_hasard hasard_avant = hasard_etat();
        suivi_note note(2);
        EXPECT_THROW(calculer_regression(r, s, {-1, 1, 5000}, [] { return 1.0; }, [](double, double) {}, &note),
                     travail_arrete);
        EXPECT_TRUE(memes_bits(etat(r), etat(avant)));
        EXPECT_TRUE(hasard_etat() == hasard_avant);
    }
}

TEST(ArretDEvaluation, unePrevisionArreteeNeMontreRien) {
    for (const int cachee : {ft::sym_sigmoid, ft::stochastic}) {
        SCOPED_TRACE(cachee);
        serie s;
        for (int i = 0; i < 5000; ++i) s.ajouter(i, std::cos(i * 0.05));
        TANN r = reseau({4, 6, 1}, cachee);
        const TANN avant = r;
        const etat_hasard hasard_avant = hasard_etat();
        reglages_prevision p;
        p.horizon = 6;
        suivi_note note(2);
        bool montre = false;
        EXPECT_THROW(calculer_prevision(r, s, p, [&](const nuage_prevision&) { montre = true; }, &note),
                     travail_arrete);
        EXPECT_FALSE(montre);
        EXPECT_TRUE(memes_bits(etat(r), etat(avant)));
        EXPECT_TRUE(hasard_etat() == hasard_avant);
    }
}

// An error is kept where the evaluation stops, not raised: the curve before
// it, or the curve whole and no statistics.
TEST(CalculsDifferes, lErreurEstGardeeLaOuLEvaluationSArrete) {
    const serie s = parabole(30);
    TANN r = reseau({1, 3, 1});
    std::vector<double> points;
    const regression_calculee sans_amplitude =
        calculer_regression(r, s, {-1, 1, 50}, [] { return 0.0; }, [&](double x, double) { points.push_back(x); });
    EXPECT_TRUE(sans_amplitude.courbe_entiere);
    EXPECT_EQ(points.size(), 50u);
    EXPECT_FALSE(sans_amplitude.erreurs);
    EXPECT_THROW(std::rethrow_exception(sans_amplitude.erreur), erreur_arithmetique);
    points.clear();
    int n = 0;
    const regression_calculee refuse = calculer_regression(r, s, {-1, 1, 50}, [] { return 1.0; }, [&](double x, double) {
        if (++n == 20) throw erreur_arithmetique("point refusé");
        points.push_back(x);
    });
    EXPECT_FALSE(refuse.courbe_entiere);
    EXPECT_EQ(points.size(), 19u);
    EXPECT_FALSE(refuse.erreurs);
    EXPECT_THROW(std::rethrow_exception(refuse.erreur), erreur_arithmetique);
}

TEST(ArretDExport, lesOctetsNeSontPasFaits) {
    const serie s = parabole(200000);
    suivi_note note(2);
    EXPECT_THROW(csv_donnees(s, {}, nullptr, &note), travail_arrete);
    suivi_note valeurs(2);
    EXPECT_THROW(fichier_valeurs(s, &valeurs), travail_arrete);
}

TEST(SuiviPartage, lArretNAgitQueDansUneEtapeQuiPeutSArreter) {
    suivi_partage s;
    s.commencer(10, false);
    s.demander_arret();
    EXPECT_NO_THROW(s.avancer(4));
    EXPECT_EQ(s.faits(), 4);
    s.commencer(20, true);
    EXPECT_EQ(s.faits(), 0);
    EXPECT_EQ(s.total(), 20);
    EXPECT_THROW(s.avancer(1), travail_arrete);
}

// ---- the undo step prepared apart ------------------------------------------------

TEST(EtapePreparee, nouchePasLHistoriqueAvantDEtreAjoutee) {
    const TANN r = reseau({1, 2, 1});
    historique_annulation h;
    h.enregistrer(&r, "0", {});
    h.enregistrer(&r, "1", {});
    instantane actuel{std::make_unique<TANN>(r), "2", {}};
    actuel = h.annuler(std::move(actuel));  // one step to redo
    const double octets = h.octets();
    {
        historique_annulation::etape_preparee e = h.preparer(&r, "1", {});
        ASSERT_TRUE(e.etat.reseau);
        EXPECT_FALSE(e.trop_grand);
        EXPECT_EQ(h.nb_annulations(), 1u);
        EXPECT_EQ(h.nb_retablissements(), 1u);
        EXPECT_EQ(h.octets(), octets);
    }  // dropped: the history as it was
    EXPECT_EQ(h.nb_retablissements(), 1u);
    EXPECT_EQ(h.ajouter(h.preparer(&r, "1", {})), historique_annulation::sort::garde);
    EXPECT_EQ(h.nb_annulations(), 2u);
    EXPECT_EQ(h.nb_retablissements(), 0u);  // as enregistrer forgets them

    // Room for a state without network, not for one with a network of 50 neurons.
    historique_annulation petit(2 * octets_de(instantane{nullptr, "0", {}}));
    petit.enregistrer(nullptr, "0", {});
    const TANN large = reseau({1, 50, 1});
    historique_annulation::etape_preparee grand = petit.preparer(&large, "1", {});
    EXPECT_TRUE(grand.trop_grand);
    EXPECT_FALSE(grand.etat.reseau);
    EXPECT_EQ(petit.nb_annulations(), 1u);
    EXPECT_EQ(petit.ajouter(std::move(grand)), historique_annulation::sort::trop_grand);
    EXPECT_EQ(petit.nb_annulations(), 0u);
}

// Past pas_max, enregistrer takes the oldest step's network over for its copy;
// a step prepared apart never does, so that one dropped leaves every step
// there, and one handed over pushes the oldest out as enregistrer does.
TEST(EtapePreparee, auMaximumNOublieLePlusAncienQuUneFoisAjoutee) {
    const TANN r = reseau({1, 2, 1});
    historique_annulation h(1e12, 3);
    for (const char* compteur : {"0", "1", "2"}) h.enregistrer(&r, compteur, {});
    const double octets = h.octets();
    {
        const historique_annulation::etape_preparee e = h.preparer(&r, "3", {});
        ASSERT_TRUE(e.etat.reseau);
        EXPECT_EQ(h.nb_annulations(), 3u);
        EXPECT_EQ(h.octets(), octets);
    }
    EXPECT_EQ(h.nb_annulations(), 3u);
    EXPECT_EQ(h.ajouter(h.preparer(&r, "3", {})), historique_annulation::sort::garde);
    EXPECT_EQ(h.nb_annulations(), 3u);
    std::vector<std::string> compteurs;
    instantane actuel{std::make_unique<TANN>(r), "4", {}};
    while (h.peut_annuler()) {
        actuel = h.annuler(std::move(actuel));
        ASSERT_TRUE(actuel.reseau);
        EXPECT_EQ(encoder_reseau(*actuel.reseau), encoder_reseau(r));
        compteurs.push_back(actuel.compteur);
    }
    EXPECT_EQ(compteurs, (std::vector<std::string>{"3", "2", "1"}));
}

// ---- a run whose pass stops -------------------------------------------------------

TEST(CourseArretee, laPasseArreteeNeComptePasEtLaCourseFinitArretee) {
    int passes = 0;
    course_continue c({10, std::nullopt}, [&] {
        if (++passes == 3) throw travail_arrete();
        return bilan_passe{0.5, false};
    });
    EXPECT_NO_THROW(c.tranche(std::chrono::hours(1)));
    EXPECT_EQ(c.fin(), fin_course::arretee);
    EXPECT_EQ(c.faites(), 2);
    EXPECT_EQ(passes, 3);
}

// Stop asked while a pass that cannot stop goes on: the pass counts, and the
// run ends there, even on its last pass.
TEST(CourseArretee, unArretPendantUnePasseLaLaisseFinirPuisArreteLaCourse) {
    course_continue* courante = nullptr;
    int passes = 0;
    course_continue c({3, std::nullopt}, [&] {
        if (++passes == 3) courante->arreter();
        return bilan_passe{0.5, false};
    });
    courante = &c;
    c.tranche(std::chrono::hours(1));
    EXPECT_EQ(c.fin(), fin_course::arretee);
    EXPECT_EQ(c.faites(), 3);
    EXPECT_EQ(c.derniere_erreur(), 0.5);
}
