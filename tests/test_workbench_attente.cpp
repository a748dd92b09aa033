// Long actions through the real windows, offscreen: a small work made to run
// on its thread and show its progress window at once (the thresholds of
// reglages_des_attentes), held at one of its reports while the test looks at
// the window and acts. "arrêter" leaves everything as before for a pass, an
// evaluation and an export (the file untouched); the continuous run's Stop
// during a long pass; the bar follows the work; nothing shows before its
// time, and a short action shows nothing at all; errors travel as before.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <tuple>

#include "core/entrainement.h"
#include "core/division.h"
#include "core/evaluation.h"
#include "core/mesure_division.h"
#include "core/suivi.h"
#include "network/mlp_file.h"
#include "platform/nombres.h"
#include "test_workbench_outils.h"
#include "gui/fenetre_continu.h"
#include "gui/main/extras.h"
#include "gui/spy.h"
#include "gui/widgets/attente.h"
#include "gui/widgets/fenetre_attente.h"

namespace fs = std::filesystem;

namespace {

// Holds the working thread at the first report that `tenir` picks, until
// `pendant`, run on this thread by a timer of the wait's own event loop,
// says it has done what the test wanted there; then lets the work go on.
class retenue {
public:
    retenue(std::function<bool(long long faits, long long total)> tenir, std::function<bool()> pendant)
        : tenir_(std::move(tenir)), pendant_(std::move(pendant)) {
        reglages_des_attentes().au_rapport = [this](long long faits, long long total) {
            if (relache_.load() || !tenir_(faits, total)) return;
            std::unique_lock<std::mutex> l(m_);
            tenu_ = true;
            cv_.wait(l, [this] { return relache_.load(); });
        };
        minuterie_.setInterval(1);
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            if (agi_ || !tenu()) return;
            if (!pendant_()) return;
            agi_ = true;
            relacher();
        });
        minuterie_.start();
    }
    ~retenue() {
        relacher();
        reglages_des_attentes().au_rapport = nullptr;
    }
    bool a_agi() const { return agi_; }

private:
    bool tenu() {
        std::lock_guard<std::mutex> l(m_);
        return tenu_;
    }
    void relacher() {
        {
            std::lock_guard<std::mutex> l(m_);
            relache_ = true;
        }
        cv_.notify_all();
    }
    std::function<bool(long long, long long)> tenir_;
    std::function<bool()> pendant_;
    std::mutex m_;
    std::condition_variable cv_;
    bool tenu_ = false;
    std::atomic<bool> relache_{false};
    bool agi_ = false;
    QTimer minuterie_;
};

bool au_premier_rapport(long long, long long) { return true; }

// The progress window shown, if any.
fenetre_attente* fenetre_montree() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<fenetre_attente*>(w); f && f->isVisible()) return f;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<fenetre_attente*>(w); f && f->isVisible()) return f;
    return nullptr;
}

bool curseur_occupe() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::BusyCursor;
}

// Everything of a network, its accumulated changes included, to compare bit for bit.
std::vector<double> etat_reseau(const TANN& r) {
    std::vector<double> v;
    for (const couche& c : r.couches) {
        for (const neurone& z : c.neurones) {
            for (const auto* t : {&z.poids, &z.var_poids, &z.prec_poids, &z.poids_connection, &z.var_connection,
                                  &z.prec_connection})
                v.insert(v.end(), t->begin(), t->end());
            for (double d : {z.potentiel, z.sortie, z.seuil, z.var_seuil, z.prec_seuil, z.delta}) v.push_back(d);
        }
        v.push_back(c.eta);
        v.push_back(c.alpha);
    }
    v.insert(v.end(), r.sorties_theoriques.begin(), r.sorties_theoriques.end());
    return v;
}

bool memes_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

using points = std::vector<std::tuple<double, double, QRgb>>;
points points_de(const courbe& c) {
    points p;
    for (int i = 0; i < c.nombre(); ++i) p.emplace_back(c.x(i), c.y(i), c.couleur(i).rgba());
    return p;
}

std::string contenu(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class Attente : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        precedents_ = reglages_des_attentes();
        // Every work on its thread, its window at once.
        reglages_attente& r = reglages_des_attentes();
        r.operations_min = 0;
        r.delai_curseur = std::chrono::milliseconds(0);
        r.delai_fenetre = std::chrono::milliseconds(0);
        r.intervalle = std::chrono::milliseconds(5);
    }
    void TearDown() override {
        reglages_des_attentes() = precedents_;
        QCoreApplication::processEvents();  // the signs of the last action taken away
        FenetresTest::TearDown();
    }

    // What a stopped action must leave as it was, in the main window.
    struct etat_fenetre {
        std::vector<std::uint8_t> fichier;
        std::vector<double> reseau;
        std::string compteur, moy, max;
        long long passes = 0;
        std::size_t points_historique = 0;
        points serie2, serie3;
        bool previsions = false;
        std::size_t annulations = 0, retablissements = 0;
        bool annuler = false, retablir = false;
        std::string texte_annuler, texte_retablir;
        long long version = 0;  // which state of the network, for the question before leaving
        bool modifie = false;
        etat_hasard hasard;
        std::vector<std::string> grille;
        bool operator==(const etat_fenetre& o) const {
            return fichier == o.fichier && memes_bits(reseau, o.reseau) && compteur == o.compteur && moy == o.moy &&
                   max == o.max && passes == o.passes && points_historique == o.points_historique &&
                   serie2 == o.serie2 && serie3 == o.serie3 && previsions == o.previsions &&
                   annulations == o.annulations && retablissements == o.retablissements && annuler == o.annuler &&
                   retablir == o.retablir && texte_annuler == o.texte_annuler && texte_retablir == o.texte_retablir &&
                   version == o.version && modifie == o.modifie && hasard == o.hasard && grille == o.grille;
        }
    };
    etat_fenetre etat() const {
        etat_fenetre e;
        e.fichier = encoder_reseau(reseau());
        e.reseau = etat_reseau(reseau());
        e.compteur = label("lbNApprent");
        e.moy = label("lbErreurMoy");
        e.max = label("lbErreurMax");
        e.passes = fenetre->historique_des_erreurs.passes();
        e.points_historique = fenetre->historique_des_erreurs.points().size();
        e.serie2 = points_de(*fenetre->Series2);
        e.serie3 = points_de(*fenetre->Series3);
        e.previsions = fenetre->previsions_montrees != nullptr;
        e.annulations = fenetre->historique.nb_annulations();
        e.retablissements = fenetre->historique.nb_retablissements();
        e.annuler = fenetre->actAnnuler->isEnabled();
        e.retablir = fenetre->actRetablir->isEnabled();
        e.texte_annuler = fenetre->actAnnuler->text().toStdString();
        e.texte_retablir = fenetre->actRetablir->text().toStdString();
        e.version = fenetre->version_reseau;
        e.modifie = fenetre->reseau_modifie();
        e.hasard = hasard_etat();
        const grille& g = f.fmSpy->grille_courante();
        for (int l = 0; l < g.nb_lignes(); ++l)
            for (int c = 0; c < g.nb_colonnes(); ++c) e.grille.push_back(g.cellule(c, l));
        return e;
    }

    // A network of 1-200-1 on 100 samples, whose pass reports every few
    // examples; evaluated, trained once, and that pass undone: a step to undo
    // and one to redo, both to be kept by a stopped action.
    void preparer(bool stochastic = false) {
        charger(parabole(100));
        taper("edNN1", "200");
        taper("edEta1", "0.01");  // every row's, "memes coeffs" being checked; stochastic steps that stay finite
        creer();
        // Shuffled, so that the pass draws from the generator.
        ctl<QAbstractButton>("cbAleatoire")->setChecked(true);
        ctl<QAbstractButton>("cbStochastic")->setChecked(stochastic);
        reglages_attente tout_de_suite = reglages_des_attentes();
        reglages_des_attentes().operations_min = 1e300;  // these as they always ran
        cliquer("btnEvaluer");
        cliquer("btnApprendre");
        cliquer("btnApprendre");
        fenetre->annuler();
        reglages_des_attentes() = tout_de_suite;
        ASSERT_EQ(fenetre->historique.nb_retablissements(), 1u);
    }

    // The coefficients preparer types: eta 0.01, alpha as at start-up.
    static coefficients_panneau coefficients_du_preparer() {
        coefficients_panneau c = coefficients_de_demarrage();
        for (coefficients& k : c) k.eta = 0.01;
        return c;
    }

    // Clicks "arrêter" in the progress window once it shows `texte`.
    static std::function<bool()> arreter_quand(const std::string& texte, bool* vu_modal = nullptr) {
        return [texte, vu_modal] {
            fenetre_attente* w = fenetre_montree();
            if (!w || w->lbAttente->text() != QString::fromStdString(texte)) return false;
            if (vu_modal) *vu_modal = QApplication::activeModalWidget() == w && curseur_occupe();
            if (!w->btnArreter->isEnabled()) return false;
            w->btnArreter->click();
            return true;
        };
    }

    reglages_attente precedents_;
};

// ---- "arrêter" ------------------------------------------------------------------

TEST_F(Attente, arreterUnePasseLaisseToutCommeAvantLaPasse) {
    for (const bool stochastic : {false, true}) {
        SCOPED_TRACE(stochastic ? "stochastic" : "lot");
        preparer(stochastic);
        fenetre->marquer_reseau_enregistre();  // as if saved: a stopped pass changes nothing to save
        const etat_fenetre avant = etat();
        bool modal = false;
        {
            // Held a few dozen examples into the pass.
            const retenue r([](long long faits, long long total) { return total == 100 && faits >= 30; },
                            arreter_quand("apprentissage…", &modal));
            cliquer("btnApprendre");
            EXPECT_TRUE(r.a_agi());
        }
        EXPECT_TRUE(modal);
        EXPECT_TRUE(etat() == avant);
        EXPECT_EQ(fenetre->historique.nb_retablissements(), 1u);  // the step to redo is still there
        EXPECT_TRUE(erreurs.empty());
        QCoreApplication::processEvents();
        EXPECT_EQ(fenetre_montree(), nullptr);
        EXPECT_FALSE(QApplication::overrideCursor());
        // And the next pass is the one the click would have made.
        TANN attendu = reseau();
        const etat_hasard hasard = hasard_etat();
        cliquer("btnApprendre");
        hasard_retablir(hasard);
        copier_coefficients(attendu, coefficients_du_preparer());
        reglages_apprentissage reglages;
        reglages.stochastic = stochastic;
        reglages.aleatoire = true;
        passe(attendu, fenetre->serie, reglages);
        EXPECT_EQ(encoder_reseau(reseau()), encoder_reseau(attendu));
        EXPECT_EQ(label("lbNApprent"), std::to_string(std::stoi(avant.compteur) + 1));
    }
}

// A long pass made whole is a step of undo as a short one is: named in the
// menu, the network changed since it was saved, its point in the error
// history the statistics shown; Ctrl+Z gives all of it back.
TEST_F(Attente, unePasseLongueFaiteSAnnuleCommeUnePasseCourte) {
    preparer();
    fenetre->marquer_reseau_enregistre();
    const etat_fenetre avant = etat();
    cliquer("btnApprendre");
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(fenetre->actAnnuler->text(), QString::fromUtf8("Annuler : apprendre série"));
    EXPECT_TRUE(fenetre->reseau_modifie());
    EXPECT_EQ(fenetre->historique.nb_annulations(), avant.annulations + 1);
    EXPECT_EQ(fenetre->historique.nb_retablissements(), 0u);
    EXPECT_EQ(label("lbNApprent"), std::to_string(std::stoi(avant.compteur) + 1));
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    EXPECT_EQ(h.passes(), avant.passes + 1);
    ASSERT_EQ(h.points().size(), avant.points_historique + 1);
    EXPECT_EQ(h.points().back().passe, avant.passes + 1);
    EXPECT_EQ(formater_ou_exposant("0.000000000", h.points().back().moyenne), label("lbErreurMoy"));
    EXPECT_EQ(formater_ou_exposant("0.000000000", h.points().back().maximum), label("lbErreurMax"));

    fenetre->actAnnuler->trigger();
    const etat_fenetre apres = etat();
    EXPECT_EQ(apres.fichier, avant.fichier);
    EXPECT_EQ(apres.compteur, avant.compteur);
    EXPECT_EQ(apres.passes, avant.passes);
    EXPECT_EQ(apres.points_historique, avant.points_historique);
    EXPECT_EQ(apres.version, avant.version);
    EXPECT_FALSE(apres.modifie);
    EXPECT_EQ(apres.annulations, avant.annulations);
    EXPECT_EQ(apres.serie2, avant.serie2);
    EXPECT_EQ(fenetre->actRetablir->text(), QString::fromUtf8("Rétablir : apprendre série"));
    EXPECT_TRUE(erreurs.empty());
}

// Stopping the evaluation that follows a pass stops only the evaluation: the
// pass is made and noted, its errors measured beside the network (the next
// evaluation shows them), the chart left as it was; Ctrl+Z undoes the pass.
TEST_F(Attente, arreterLEvaluationQuiSuitUnePasseLaisseLaPasseFaite) {
    preparer();
    const etat_fenetre avant = etat();
    const long long unites_evaluation = std::stoll(texte("edNechantE")) + fenetre->serie.nombre();
    {
        const retenue r([&](long long, long long total) { return total == unites_evaluation; },
                        arreter_quand("évaluation…"));
        cliquer("btnApprendre");
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(label("lbNApprent"), std::to_string(std::stoi(avant.compteur) + 1));
    EXPECT_NE(encoder_reseau(reseau()), avant.fichier);
    EXPECT_EQ(points_de(*fenetre->Series2), avant.serie2);
    EXPECT_EQ(label("lbErreurMoy"), avant.moy);
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    EXPECT_EQ(h.passes(), avant.passes + 1);
    ASSERT_EQ(h.points().size(), avant.points_historique + 1);
    const point_historique p = h.points().back();
    reglages_des_attentes().operations_min = 1e300;
    cliquer("btnEvaluer");
    EXPECT_EQ(label("lbErreurMoy"), formater_ou_exposant("0.000000000", p.moyenne));
    EXPECT_EQ(label("lbErreurMax"), formater_ou_exposant("0.000000000", p.maximum));
    fenetre->actAnnuler->trigger();
    EXPECT_EQ(encoder_reseau(reseau()), avant.fichier);
    EXPECT_EQ(label("lbNApprent"), avant.compteur);
    EXPECT_EQ(h.passes(), avant.passes);
    EXPECT_EQ(h.points().size(), avant.points_historique);
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Attente, arreterUneEvaluationLaisseLaCourbeLesErreursEtLInspecteur) {
    preparer();
    taper("edXminE", "-0.5");  // a curve the evaluation would change
    const etat_fenetre avant = etat();
    {
        // Escape asks the stop as "arrêter" does.
        const retenue r(au_premier_rapport, [] {
            fenetre_attente* w = fenetre_montree();
            if (!w || w->lbAttente->text() != QString::fromUtf8("évaluation…") || !w->btnArreter->isEnabled())
                return false;
            QTest::keyClick(w, Qt::Key_Escape);
            return true;
        });
        cliquer("btnEvaluer");
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_TRUE(etat() == avant);
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Attente, arreterUnePrevisionLaisseLesPrevisionsMontrees) {
    charger(grille_de(400, 0, 399, [](double x) { return std::sin(x * 0.3); }));
    fenetre->choisir_mode(1);
    taper("edNNE", "6");
    creer();
    reglages_des_attentes().operations_min = 1e300;
    cliquer("btnEvaluer");
    reglages_des_attentes().operations_min = 0;
    ASSERT_GT(fenetre->Series3->nombre(), 0);
    taper("edEtenduePrev", "7");
    const etat_fenetre avant = etat();
    {
        const retenue r(au_premier_rapport, arreter_quand("évaluation…"));
        cliquer("btnEvaluer");
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_TRUE(etat() == avant);
    EXPECT_TRUE(erreurs.empty());
}

// The file is written only once its bytes are whole: stopped before, the
// file that was there stays as it was.
TEST_F(Attente, arreterUnExportLaisseLeFichierIntact) {
    preparer();
    const fs::path dossier = dossier_du_programme.path().toStdString();
    for (const char* entree : {texte_exporter_donnees, texte_exporter_valeurs}) {
        SCOPED_TRACE(entree);
        const fs::path chemin = dossier / (std::string(entree).find("valeurs") != std::string::npos ? "s.prv" : "d.csv");
        std::ofstream(chemin, std::ios::binary) << "ancien contenu";
        const choix_fichier avant = definir_choix_enregistrer([&](const std::string&) { return chemin.string(); });
        QAction* action = nullptr;
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(entree)) action = a;
        ASSERT_NE(action, nullptr);
        reponses_aux_questions.push_back(true);  // replace the file
        {
            const retenue r(au_premier_rapport, arreter_quand("écriture de « " + chemin.filename().string() + " »…"));
            action->trigger();
            EXPECT_TRUE(r.a_agi());
        }
        EXPECT_EQ(contenu(chemin), "ancien contenu");
        // Not stopped, the same bytes as without the progress window.
        reponses_aux_questions.push_back(true);
        action->trigger();
        const std::string par_le_fil = contenu(chemin);
        reglages_des_attentes().operations_min = 1e300;
        reponses_aux_questions.push_back(true);
        action->trigger();
        reglages_des_attentes().operations_min = 0;
        EXPECT_EQ(par_le_fil, contenu(chemin));
        EXPECT_NE(par_le_fil, "ancien contenu");
        definir_choix_enregistrer(avant);
    }
    EXPECT_TRUE(erreurs.empty());
}

// ---- the continuous run ----------------------------------------------------------

// Stop during the third pass stops that pass at once: the run ends with the
// two before it, as two clicks leave them.
TEST_F(Attente, leStopDeLaCourseArreteUnePasseLongueEnCours) {
    charger(parabole(30));
    creer();
    TfmContinu& c = *f.fmContinu;
    c.montrer();
    c.edPasses->setText("10");
    TANN attendu = reseau();
    const etat_hasard hasard = hasard_etat();
    int passes = 0;
    bool pendant_la_passe = false;
    {
        // A pass of 30 samples reports once, at its end, before its changes are applied.
        const retenue r([&](long long, long long total) { return total == 30 && ++passes == 3; },
                        [&] {
                            pendant_la_passe = c.btnArreter->isEnabled() && fenetre_montree() == nullptr;
                            c.btnArreter->click();
                            return true;
                        });
        c.btnDemarrerClick();
        for (long long garde = 0; c.en_cours() && garde < 100000000; ++garde) QCoreApplication::processEvents();
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_TRUE(pendant_la_passe);
    EXPECT_FALSE(c.en_cours());
    EXPECT_EQ(c.lbEtat->text(), QString::fromUtf8("arrêté"));
    EXPECT_EQ(c.passes_faites(), 2);
    EXPECT_EQ(label("lbNApprent"), "2");
    EXPECT_EQ(fenetre->historique_des_erreurs.passes(), 2);
    hasard_retablir(hasard);
    for (int i = 0; i < 2; ++i) {
        copier_coefficients(attendu, coefficients_de_demarrage());
        passe(attendu, fenetre->serie, reglages_apprentissage{});
    }
    EXPECT_EQ(encoder_reseau(reseau()), encoder_reseau(attendu));
    EXPECT_TRUE(erreurs.empty());
}

// A run with a division stops its long pass of the training examples at
// once too; the run ends with the passes before it.
TEST_F(Attente, leStopDUneCourseDiviseeArreteSaPasseLongue) {
    charger(parabole(40));
    creer();
    TfmContinu& c = *f.fmContinu;
    c.montrer();
    c.edApprentissage->setText("50");
    c.edValidation->setText("50");
    c.edTest->setText("0");
    c.edPasses->setText("10");
    const std::optional<division> d = c.division_choisie();
    ASSERT_TRUE(d);
    const long long apprises = serie_d_apprentissage(fenetre->serie, *d).nombre();
    ASSERT_EQ(apprises, 20);  // a stage of its own size: not a pass of the 40 samples
    int passes = 0;
    {
        const retenue r([&](long long, long long total) { return total == apprises && ++passes == 3; }, [&] {
            c.btnArreter->click();
            return true;
        });
        c.btnDemarrerClick();
        for (long long garde = 0; c.en_cours() && garde < 100000000; ++garde) QCoreApplication::processEvents();
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_FALSE(c.en_cours());
    EXPECT_EQ(c.passes_faites(), 2);
    EXPECT_EQ(label("lbNApprent"), "2");
    EXPECT_EQ(fenetre->historique_des_erreurs.passes(), 2);
    EXPECT_EQ(c.lbEtat->text().left(6), QString::fromUtf8("arrêté"));
    EXPECT_TRUE(erreurs.empty());
}

// With early stopping, a run that ends because the user stopped the
// evaluation of a redraw ends on its best validation epoch, as Stop ends it.
TEST_F(Attente, arreterLEvaluationDUneCourseGardeLesMeilleursPoids) {
    std::mt19937 g(21);
    std::uniform_real_distribution<double> u(-1.5, 1.5);
    charger(grille_de(60, -0.75, 0.75, [&](double x) { return 16.72 * x * x - 0.075 + u(g); }));
    ctl<QComboBox>("cmbFT1")->setCurrentIndex(6);  // "sym_sigmoid", a fit that goes on overfitting
    taper("edNN1", "8");
    creer();
    TfmContinu& c = *f.fmContinu;
    c.montrer();
    c.cmbAlgorithme->setCurrentIndex(static_cast<int>(algorithme::rprop));
    ASSERT_TRUE(c.cbArretPrecoce->isChecked());
    c.edPatience->setText("100000");
    c.limiter_tranche(1);
    c.edPasses->setText("100000");
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    const long long unites_evaluation = std::stoll(texte("edNechantE")) + fenetre->serie.nombre();
    {
        // The main window waits on the work meanwhile: the history stays as it is.
        const retenue r([&](long long, long long total) { return total == unites_evaluation && h.passes() >= 150; },
                        arreter_quand("évaluation…"));
        c.btnDemarrerClick();
        for (long long garde = 0; c.en_cours() && garde < 100000000; ++garde) QCoreApplication::processEvents();
        EXPECT_TRUE(r.a_agi());
    }
    ASSERT_FALSE(c.en_cours());
    EXPECT_TRUE(erreurs.empty());
    double plus_basse = HUGE_VAL;
    long long meilleure = 0;
    for (const point_historique& p : h.points())
        if (*p.sous_ensemble(1) < plus_basse) {
            plus_basse = *p.sous_ensemble(1);
            meilleure = p.passe;
        }
    ASSERT_LT(meilleure, h.passes()) << "the validation error still fell: no test";
    EXPECT_EQ(c.lbEtat->text().toStdString(), "arrêté ; meilleure validation à l'époque " + std::to_string(meilleure));
    const reglages_mesure rm = fenetre->reglages_de_mesure();
    const mesure_division m = mesurer_division(reseau(), fenetre->serie, *c.division_choisie(), rm);
    EXPECT_EQ(*erreurs_par_sous_ensemble(m, rm.amplitude)[1], plus_basse);
}

// While an evaluation asked during a run waits for its work, the run's
// timer makes no pass: nothing but that work touches the network.
TEST_F(Attente, pendantUneEvaluationLongueLaCourseNeFaitRien) {
    charger(parabole(30));
    creer();
    TfmContinu& c = *f.fmContinu;
    c.montrer();
    c.edPasses->setText("100000");
    c.btnDemarrerClick();
    while (c.passes_faites() < 3) QCoreApplication::processEvents();
    long long passes = -1;
    int regards = 0;
    bool immobile = true;
    {
        const retenue r([](long long, long long total) { return total == 130; }, [&] {
            if (!fenetre_montree()) return false;
            if (passes < 0) passes = c.passes_faites();
            immobile = immobile && c.passes_faites() == passes;
            return ++regards == 50;  // some 50 ms of the wait's loop
        });
        cliquer("btnEvaluer");
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_TRUE(immobile);
    EXPECT_TRUE(c.en_cours());
    c.btnArreterClick();
    EXPECT_FALSE(c.en_cours());
    EXPECT_TRUE(erreurs.empty());
}

// ---- what shows, and when ---------------------------------------------------------

// The bar follows the work: held at 45 of 100 examples, the window shows 45 %.
TEST_F(Attente, laBarreSuitLaPasse) {
    preparer();
    TANN attendu = reseau();
    const etat_hasard hasard = hasard_etat();
    bool vu = false;
    {
        const retenue r([](long long faits, long long total) { return total == 100 && faits >= 45; }, [&] {
            fenetre_attente* w = fenetre_montree();
            if (!w || w->pbAttente->value() != 450 || w->lbTemps->text().isEmpty()) return false;
            vu = w->pbAttente->maximum() == fenetre_attente::echelons && w->btnArreter->isEnabled();
            return true;
        });
        cliquer("btnApprendre");
    }
    EXPECT_TRUE(vu);
    hasard_retablir(hasard);
    copier_coefficients(attendu, coefficients_du_preparer());
    reglages_apprentissage reglages;
    reglages.aleatoire = true;
    passe(attendu, fenetre->serie, reglages);
    EXPECT_EQ(encoder_reseau(reseau()), encoder_reseau(attendu));
}

// Before the window's time: the busy cursor, no window; taken away once the
// event loop is free.
TEST_F(Attente, avantSonDelaiRienQueLeCurseur) {
    charger(parabole(30));
    creer();
    QCoreApplication::processEvents();  // the creation's window taken away, as between two clicks
    reglages_des_attentes().delai_fenetre = std::chrono::hours(1);
    bool vu = false;
    {
        const retenue r(au_premier_rapport, [&] {
            vu = curseur_occupe() && fenetre_montree() == nullptr;
            return true;
        });
        cliquer("btnApprendre");
        EXPECT_TRUE(r.a_agi());
    }
    EXPECT_TRUE(vu);
    EXPECT_EQ(label("lbNApprent"), "1");
    QCoreApplication::processEvents();
    EXPECT_FALSE(QApplication::overrideCursor());
}

// As the program runs it: a click on a small network leaves no sign, not
// even before the event loop turns.
TEST_F(Attente, uneActionCourteNeMontreRien) {
    reglages_des_attentes() = precedents_;
    charger(parabole(30));
    creer();
    for (const char* bouton : {"btnApprendre", "btnEvaluer", "btnApprIndex", "btnEvalIndex", "btnBruit", "btnCreer"}) {
        SCOPED_TRACE(bouton);
        cliquer(bouton);
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_EQ(fenetre_montree(), nullptr);
    }
    EXPECT_TRUE(erreurs.empty());
}

// An error of a work on its thread is shown as the same error of the same
// work made in the handler, and leaves the same things behind.
TEST_F(Attente, lesErreursVoyagentCommeAvant) {
    struct resultat {
        std::vector<std::string> erreurs;
        std::size_t points;
        std::string moy;
    };
    auto evaluer = [&](double operations_min) {
        charger(parabole(30), 0);  // an amplitude of 0: the curve drawn, then the mean divides by 0
        creer();
        erreurs.clear();
        reglages_des_attentes().operations_min = operations_min;
        cliquer("btnEvaluer");
        return resultat{erreurs, static_cast<std::size_t>(fenetre->Series2->nombre()), label("lbErreurMoy")};
    };
    const resultat dans_le_gestionnaire = evaluer(1e300), par_le_fil = evaluer(0);
    ASSERT_EQ(dans_le_gestionnaire.erreurs.size(), 1u);
    EXPECT_EQ(par_le_fil.erreurs, dans_le_gestionnaire.erreurs);
    EXPECT_EQ(par_le_fil.points, dans_le_gestionnaire.points);
    EXPECT_EQ(par_le_fil.points, 100u);
    EXPECT_EQ(par_le_fil.moy, dans_le_gestionnaire.moy);
}
