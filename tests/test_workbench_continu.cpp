// The continuous training window and the error history window through the
// real windows: N passes of a run against N clicks, Stop between slices, the
// controls greyed out and given back, an error that ends a run, the target,
// the seed, the history of clicks and runs, and the batch algorithms.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <map>
#include <qcustomplot.h>

#include "network/apprentissage_lot.h"
#include "network/echelle.h"
#include "network/levenberg.h"
#include "network/multilayer_network.h"
#include "platform/qt/graphique.h"
#include "test_accessibilite_outils.h"
#include "test_workbench_outils.h"
#include "gui/fenetre_continu.h"
#include "gui/fenetre_historique.h"
#include "gui/user.h"

namespace {

// A daily cycle of 24 values with a slow drift, as an hourly series.
std::vector<echantillon> cycle(int n) {
    return grille_de(n, 0, n - 1, [](double x) { return 8 + 5 * std::sin(x * 2 * M_PI / 24) + 0.01 * x; });
}

// Everything a pass or an evaluation leaves in the network, to compare bit for bit.
std::vector<double> etat(const TANN& r) {
    std::vector<double> v;
    for (int L = 0; L <= r.nb_couches; ++L) {
        const couche& c = r.couches[L];
        for (const neurone& z : c.neurones) {
            for (const auto* t : {&z.poids, &z.var_poids, &z.prec_poids, &z.poids_connection, &z.var_connection,
                                  &z.prec_connection})
                v.insert(v.end(), t->begin(), t->end());
            for (double d : {z.potentiel, z.sortie, z.seuil, z.var_seuil, z.prec_seuil, z.delta}) v.push_back(d);
        }
        v.push_back(c.eta);
        v.push_back(c.alpha);
    }
    return v;
}

}  // namespace

class Continu : public FenetresTest {
protected:
    TfmContinu* c() const { return f.fmContinu.get(); }
    template <class T = QWidget>
    T* cc(const char* nom) const {
        T* w = c()->findChild<T*>(nom);
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }

    void cocher(const char* nom, bool oui) const {
        auto* b = ctl<QCheckBox>(nom);
        ASSERT_TRUE(b->isEnabled()) << nom;
        if (b->isChecked() != oui) b->click();
    }
    // The window's own controls.
    void taper_c(const char* nom, const QString& t) const {
        QLineEdit* e = cc<QLineEdit>(nom);
        e->selectAll();
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, t);
    }
    void cliquer_c(const char* nom) const { cc<QPushButton>(nom)->click(); }
    void choisir_algorithme(algorithme a) const { cc<QComboBox>("cmbAlgorithme")->setCurrentIndex(static_cast<int>(a)); }
    // The shares of the division, typed, for the algorithm chosen.
    void diviser(const char* apprentissage, const char* validation, const char* test) const {
        taper_c("edApprentissage", apprentissage);
        taper_c("edValidation", validation);
        taper_c("edTest", test);
    }
    // A batch algorithm learning every example, as it did before the division.
    void choisir_sans_division(algorithme a) const {
        choisir_algorithme(a);
        diviser("100", "0", "0");
    }

    // Starts a run of n passes and lets the event loop run it to its end.
    void courir(long long n) {
        taper_c("edPasses", QString::number(n));
        cliquer_c("btnDemarrer");
        attendre_la_fin();
    }
    void attendre_la_fin() const {
        for (long long garde = 0; c()->en_cours() && garde < 10000000; ++garde) QCoreApplication::processEvents();
        ASSERT_FALSE(c()->en_cours());
    }
    // The enabled state of every control of the main, manual and continuous windows.
    std::map<QWidget*, bool> actifs() const {
        std::map<QWidget*, bool> m;
        for (QWidget* racine : {static_cast<QWidget*>(fenetre), static_cast<QWidget*>(f.fmUser.get()),
                                static_cast<QWidget*>(c())})
            for (QWidget* w : racine->findChildren<QWidget*>()) m[w] = w->isEnabled();
        return m;
    }
    // The coefficient edits' texts, to put them back.
    std::vector<QString> coefficients() const {
        std::vector<QString> t;
        for (const char* nom : noms_coefficients) t.push_back(ed(nom)->text());
        return t;
    }
    void remettre_coefficients(const std::vector<QString>& t) const {
        for (std::size_t i = 0; i < t.size(); ++i) ed(noms_coefficients[i])->setText(t[i]);
    }
    static constexpr const char* noms_coefficients[8] = {"edEta1", "edEta2", "edEta3", "edEtaS",
                                                         "edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"};
};

// ---- the menu ------------------------------------------------------------------

TEST_F(Continu, lesEntreesDuMenuOuvrentLesDeuxFenetres) {
    QMenu* menu = fenetre->menuGraphique;
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("Apprentissage continu…"));
    EXPECT_EQ(menu->actions()[1]->text(), "Historique des erreurs");
    EXPECT_FALSE(c()->isVisible());
    menu->actions()[0]->trigger();
    EXPECT_TRUE(c()->isVisible());
    EXPECT_FALSE(f.fmHistorique->isVisible());
    menu->actions()[1]->trigger();
    EXPECT_TRUE(f.fmHistorique->isVisible());
}

// What a screen reader reads of the two windows: a name for every control,
// none twice; the results by their meaning; Tab along the layout.
TEST_F(Continu, lesDeuxFenetresSeLisentAuLecteurDEcran) {
    for (QWidget* w : {static_cast<QWidget*>(c()), static_cast<QWidget*>(f.fmHistorique.get())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(controles_sans_nom(w).isEmpty()) << controles_sans_nom(w).join(", ").toStdString();
        EXPECT_TRUE(noms_en_double(w).isEmpty()) << noms_en_double(w).join(", ").toStdString();
    }
    EXPECT_EQ(nom_lu(cc("edPasses")), "passes");
    EXPECT_EQ(nom_lu(cc("cmbAlgorithme")), "algorithme");
    EXPECT_EQ(nom_lu(cc("lbProgression")), "passes faites");
    EXPECT_EQ(valeur_lue(cc("lbProgression")), "0 / 1000 passes");
    EXPECT_EQ(nom_lu(f.fmHistorique->Chart1), "Historique des erreurs");
    EXPECT_EQ(nom_lu(cc("edValidation")), "division validation (%)");
    EXPECT_EQ(nom_lu(cc("lbDivision")), "exemples de la division");
    EXPECT_EQ(chaine_tabulation(c()),
              QStringList({"cmbAlgorithme", "cbEchelle", "edPasses", "edCible", "edApprentissage", "edValidation",
                           "edTest", "cbArretPrecoce", "edPatience", "btnDemarrer", "btnArreter", "edGraine",
                           "btnSemer"}));
}

TEST_F(Continu, laPageDAideListeLesEntreesDuMenu) {
    QFile page(QStringLiteral(TEST_SOURCE_DIR "/../resources/aide.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (QAction* a : fenetre->menuGraphique->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_TRUE(html.contains(a->text())) << a->text().toStdString();
    }
    for (const char* mot : {"algorithme", "mettre à l'échelle", "graine du hasard", "logarithmique"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(mot))) << mot;
}

TEST_F(Continu, fermerLaFenetrePrincipaleFinitLeProgrammeAvecLesAutresFenetresOuvertes) {
    fenetre->show();
    c()->montrer();
    f.fmHistorique->montrer();
    QTimer::singleShot(0, fenetre, [this] { fenetre->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// ---- a run is N clicks ------------------------------------------------------------

struct cas_clics {
    const char* nom;
    std::vector<const char*> cases;  // boxes checked, in this order
    bool prevision = false;
};

class ContinuClics : public Continu, public ::testing::WithParamInterface<cas_clics> {};

// The same network, seed and options: N passes of a run leave in the network,
// the counter, the coefficient edits, the statistics and the history what N
// clicks of "apprendre série" leave.
TEST_P(ContinuClics, nPassesDonnentCeQueDonnentNClics) {
    const cas_clics& k = GetParam();
    if (k.prevision) {
        fenetre->choisir_mode(1);
        charger(cycle(120));
        taper("edNNE", "6");
    } else {
        charger(parabole(31));
    }
    creer();
    for (const char* nom : k.cases) cocher(nom, true);
    if (k.prevision) taper("edPer", "24");
    const TANN depart = reseau();
    const std::vector<QString> coeffs = coefficients();
    constexpr int N = 23;

    hasard_initialiser(77);
    for (int i = 0; i < N; ++i) cliquer("btnApprendre");
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    const std::vector<double> apres_clics = etat(reseau());
    const std::vector<QString> coeffs_clics = coefficients();
    const std::string moy = label("lbErreurMoy"), max = label("lbErreurMax");
    const std::vector<point_historique> historique_clics = fenetre->historique_des_erreurs.points();
    const int points_courbe = fenetre->Series2->nombre() + fenetre->Series3->nombre();
    const int suite_clics = hasard_brut();

    fenetre->reseau = std::make_unique<TANN>(depart);
    ctl<QLabel>("lbNApprent")->setText("0");
    remettre_coefficients(coeffs);
    fenetre->historique_des_erreurs.vider();
    fenetre->Series2->vider();
    fenetre->Series3->vider();
    hasard_initialiser(77);
    c()->limiter_tranche(4);
    courir(N);

    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(c()->passes_faites(), N);
    EXPECT_EQ(etat(reseau()), apres_clics);
    EXPECT_EQ(label("lbNApprent"), std::to_string(N));
    EXPECT_EQ(coefficients(), coeffs_clics);
    EXPECT_EQ(label("lbErreurMoy"), moy);
    EXPECT_EQ(label("lbErreurMax"), max);
    EXPECT_EQ(fenetre->Series2->nombre() + fenetre->Series3->nombre(), points_courbe);
    const std::vector<point_historique>& h = fenetre->historique_des_erreurs.points();
    ASSERT_EQ(h.size(), historique_clics.size());
    ASSERT_EQ(h.size(), static_cast<std::size_t>(N));
    for (std::size_t i = 0; i < h.size(); ++i) {
        EXPECT_EQ(h[i].passe, historique_clics[i].passe);
        EXPECT_EQ(h[i].moyenne, historique_clics[i].moyenne);
        EXPECT_EQ(h[i].maximum, historique_clics[i].maximum);
    }
    EXPECT_EQ(hasard_brut(), suite_clics) << "the same draws, no more";
}

INSTANTIATE_TEST_SUITE_P(
    Options, ContinuClics,
    ::testing::Values(cas_clics{"lot", {}}, cas_clics{"lot_partiel", {"cbApprPartiel"}},
                      cas_clics{"stochastic_aleatoire", {"cbStochastic", "cbAleatoire"}},
                      cas_clics{"inertie_auto", {"cbInertie", "cbInertieAuto"}},
                      cas_clics{"prevision_horloge_aleatoire", {"cbHorl", "cbStochastic", "cbAleatoire"}, true}),
    [](const auto& info) { return std::string(info.param.nom); });

// A "stochastic" layer draws as it propagates: the run makes the
// evaluation's computations after every pass, as a click does, and so the
// same draws; what it shows, it shows without drawing. (What the last
// evaluation left in the outputs is one draw more, not compared.)
TEST_F(Continu, uneCoucheStochasticTireCommeLesClics) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        fenetre->choisir_mode(mode);
        charger(mode == 0 ? parabole(30) : cycle(60));
        ctl<QComboBox>("cmbFT1")->setCurrentIndex(8);  // stochastic
        creer();
        ASSERT_TRUE(reseau().a_couche_stochastique());
        const TANN depart = reseau();
        hasard_initialiser(5);
        for (int i = 0; i < 6; ++i) cliquer("btnApprendre");
        const std::vector<double> apres_clics = poids_et_seuils(reseau());
        const int suite = hasard_brut();
        fenetre->reseau = std::make_unique<TANN>(depart);
        hasard_initialiser(5);
        c()->limiter_tranche(2);
        courir(6);
        EXPECT_EQ(poids_et_seuils(reseau()), apres_clics);
        EXPECT_EQ(hasard_brut(), suite);
    }
}

// ---- Stop and the controls ----------------------------------------------------------

TEST_F(Continu, arreterEntreDeuxTranchesNeLaissePlusPartirAucunePasse) {
    charger(parabole(30));
    creer();
    c()->limiter_tranche(1);
    taper_c("edPasses", "100000");
    cliquer_c("btnDemarrer");
    ASSERT_TRUE(c()->en_cours());
    EXPECT_TRUE(cc("btnArreter")->isEnabled());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const long long faites = c()->passes_faites();
    EXPECT_GE(faites, 1);
    EXPECT_LE(faites, 5 * 2);  // a slice of one pass at a time
    cliquer_c("btnArreter");
    EXPECT_FALSE(c()->en_cours());
    EXPECT_EQ(label("lbNApprent"), std::to_string(faites));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(c()->passes_faites(), faites);
    EXPECT_EQ(label("lbNApprent"), std::to_string(faites));
    EXPECT_EQ(fenetre->historique_des_erreurs.passes(), faites);
    EXPECT_EQ(cc<QLabel>("lbEtat")->text(), QString::fromUtf8("arrêté"));
    EXPECT_EQ(cc<QProgressBar>("pbProgression")->value(),
              static_cast<int>(static_cast<double>(faites) / 100000 * TfmContinu::echelons_progression));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Continu, fermerLaFenetreArreteLaCourse) {
    charger(parabole(30));
    creer();
    c()->montrer();
    c()->limiter_tranche(1);
    taper_c("edPasses", "100000");
    cliquer_c("btnDemarrer");
    QCoreApplication::processEvents();
    c()->close();
    EXPECT_FALSE(c()->en_cours());
    EXPECT_TRUE(ctl("btnCreer")->isEnabled());
}

// While a run goes on, what would change the network, the samples or the
// options is greyed out; at the end every control is as it was, a control
// that was disabled before included, however the run ended.
TEST_F(Continu, lesControlesGrisesPendantLaCourseRedeviennentCeQuIlsEtaient) {
    charger(parabole(30));
    creer();
    cocher("cbStochastic", true);  // "aléatoire" enabled, "auto" still disabled
    taper("edPer", "24");
    const std::map<QWidget*, bool> avant = actifs();
    ASSERT_FALSE(ctl("edNN2")->isEnabled());
    ASSERT_FALSE(ctl("cbInertieAuto")->isEnabled());
    for (const char* fin : {"arret", "fin", "erreur"}) {
        SCOPED_TRACE(fin);
        erreurs.clear();
        c()->limiter_tranche(1);
        taper_c("edPasses", std::string(fin) == "fin" ? "3" : "100000");
        cliquer_c("btnDemarrer");
        QCoreApplication::processEvents();
        ASSERT_TRUE(c()->en_cours());
        for (const char* nom : {"btnCreer", "btnCharger", "btnEnregistrer", "edNcachees", "edNN1", "cmbFT1", "edEta1",
                                "cbLies", "edInit", "cmbFonction", "btnGenererF", "btnApprendre", "btnApprIndex",
                                "cbStochastic", "btnApprManuel", "btnBruit", "edBruitP", "cbHorl", "edPer", "edXminF"})
            EXPECT_FALSE(ctl(nom)->isEnabled()) << nom;
        for (QRadioButton* b : ctl("rgMode")->findChildren<QRadioButton*>()) EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(f.fmUser->btnModifier->isEnabled());
        EXPECT_FALSE(f.fmUser->btnApprendre->isEnabled());
        for (const char* nom : {"btnDemarrer", "edPasses", "edCible", "cmbAlgorithme", "edGraine", "btnSemer"})
            EXPECT_FALSE(cc(nom)->isEnabled()) << nom;
        // What only looks stays at hand.
        for (const char* nom : {"Button1", "Button2", "Button3", "btnEvaluer", "btnSpy"})
            EXPECT_TRUE(ctl(nom)->isEnabled()) << nom;
        EXPECT_TRUE(cc("btnArreter")->isEnabled());
        if (std::string(fin) == "arret")
            cliquer_c("btnArreter");
        else if (std::string(fin) == "erreur")
            ctl<QLineEdit>("edNechantE")->setText("x");  // read by the next redraw
        attendre_la_fin();
        EXPECT_EQ(erreurs.size(), std::string(fin) == "erreur" ? 1u : 0u);
        EXPECT_TRUE(actifs() == avant);
        EXPECT_FALSE(cc("btnArreter")->isEnabled());
        ctl<QLineEdit>("edNechantE")->setText("100");
    }
}

// A whole run is one step of undo: Ctrl+Z gives back the network and the
// counter of before the run, Ctrl+Shift+Z the run's; undo is out of reach
// while the run goes on; a start refused leaves no step.
TEST_F(Continu, uneCourseEstUneSeuleEtapeDAnnulation) {
    charger(parabole(30));
    creer();
    cliquer("btnApprendre");
    const std::vector<double> avant = etat(reseau());
    const std::string compteur = label("lbNApprent");
    c()->limiter_tranche(2);
    taper_c("edPasses", "12");
    cliquer_c("btnDemarrer");
    QCoreApplication::processEvents();
    ASSERT_TRUE(c()->en_cours());
    EXPECT_FALSE(fenetre->actAnnuler->isEnabled());
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());
    attendre_la_fin();
    EXPECT_TRUE(fenetre->actAnnuler->isEnabled());
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());
    const std::vector<double> apres = poids_et_seuils(reseau());
    ASSERT_EQ(label("lbNApprent"), "13");
    fenetre->actAnnuler->trigger();
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(label("lbNApprent"), compteur);
    EXPECT_EQ(etat(reseau()), avant);
    fenetre->actRetablir->trigger();
    EXPECT_EQ(poids_et_seuils(reseau()), apres);
    EXPECT_EQ(label("lbNApprent"), "13");

    // A start refused before anything changed leaves no step.
    taper("edNN1", "1000");
    creer();
    choisir_algorithme(algorithme::levenberg_marquardt);
    cliquer_c("btnDemarrer");
    ASSERT_EQ(messages.size(), 1u);
    fenetre->actAnnuler->trigger();  // the creation, not a refused run
    EXPECT_EQ(poids_et_seuils(reseau()), apres);
}

// ---- errors -------------------------------------------------------------------------

// A learning rate that makes every pass overshoot: the weights grow until an
// overflow. The run stops there with the error a click shows, and keeps
// every pass before it, as many clicks would.
TEST_F(Continu, uneDivergenceArreteLaCourseCommeElleArreteLesClics) {
    charger(parabole(30));
    taper("edNcachees", "1");  // 1-1, "lineaire"
    taper("edEtaS", "100");
    creer();
    const TANN depart = reseau();
    int clics = 0;
    while (erreurs.empty() && clics < 2000) {
        cliquer("btnApprendre");
        ++clics;
    }
    ASSERT_EQ(erreurs.size(), 1u);
    ASSERT_GT(clics, 10);
    const std::string erreur_clic = erreurs.front();
    const std::vector<double> apres_clics = etat(reseau());
    const std::string compteur = label("lbNApprent");
    erreurs.clear();
    fenetre->reseau = std::make_unique<TANN>(depart);
    ctl<QLabel>("lbNApprent")->setText("0");
    courir(5000);
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs.front(), erreur_clic);
    EXPECT_EQ(c()->passes_faites(), clics);
    EXPECT_EQ(label("lbNApprent"), compteur);
    for (double v : poids_et_seuils(reseau())) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(etat(reseau()), apres_clics);
    EXPECT_EQ(cc<QLabel>("lbEtat")->text(), QString::fromUtf8("arrêté par une erreur"));
}

// A period of 1 divides the clock's 0 by 0: whichever algorithm builds the
// examples, the error names the period's field, and nothing is learned.
TEST_F(Continu, unePeriodeDeUnNommeSonChampPourChaqueAlgorithme) {
    fenetre->choisir_mode(1);
    charger(cycle(100));
    creer();
    cocher("cbHorl", true);
    taper("edPer", "1");
    const std::vector<double> poids = poids_et_seuils(reseau());
    for (const algorithme a : {algorithme::passe_decrite, algorithme::rprop, algorithme::levenberg_marquardt}) {
        SCOPED_TRACE(static_cast<int>(a));
        erreurs.clear();
        choisir_algorithme(a);
        courir(3);
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_EQ(erreurs.front(), "Opération en virgule flottante invalide (horloge - période)");
        EXPECT_EQ(poids_et_seuils(reseau()), poids);
    }
}

// A period that no longer reads stops the run at its next pass, as a click
// would stop: the counter has moved on, the passes before stay.
TEST_F(Continu, unePeriodeIlisibleArreteLaCourseEtGardeLesPassesFaites) {
    fenetre->choisir_mode(1);
    charger(cycle(100));
    creer();
    cocher("cbHorl", true);
    c()->limiter_tranche(1);
    taper_c("edPasses", "100000");
    cliquer_c("btnDemarrer");
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    const long long avant = c()->passes_faites();
    ASSERT_GE(avant, 1);
    const std::vector<double> poids = poids_et_seuils(reseau());
    ctl<QLineEdit>("edPer")->setText("abc");
    attendre_la_fin();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs.front().find("période"), std::string::npos) << erreurs.front();
    EXPECT_EQ(c()->passes_faites(), avant + 1);
    EXPECT_EQ(label("lbNApprent"), std::to_string(avant + 1));
    EXPECT_EQ(poids_et_seuils(reseau()), poids);  // the failed batch was not applied
    EXPECT_TRUE(ctl("cbHorl")->isEnabled());
}

TEST_F(Continu, sansReseauOuAvecUnNombreDePassesFauxRienNeDemarre) {
    charger(parabole(30));
    cliquer_c("btnDemarrer");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), message_sans_reseau);
    creer();
    for (const char* passes : {"0", "-3", "beaucoup"}) {
        SCOPED_TRACE(passes);
        erreurs.clear();
        taper_c("edPasses", passes);
        cliquer_c("btnDemarrer");
        EXPECT_FALSE(c()->en_cours());
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_NE(erreurs.front().find("passes"), std::string::npos) << erreurs.front();
    }
    EXPECT_EQ(label("lbNApprent"), "0");
}

// ---- the target and the progress ------------------------------------------------------

// The run stops at the first pass whose "erreur moy" is at most the target:
// the same run again, aimed at the first new best error of the first one.
TEST_F(Continu, laCibleArreteLaCourseALaPremierePasseQuiLAtteint) {
    charger(parabole(30));
    taper("edNN1", "3");
    creer();
    const TANN depart = reseau();
    courir(20);
    const std::vector<point_historique> h = fenetre->historique_des_erreurs.points();
    ASSERT_EQ(h.size(), 20u);
    std::size_t j = 1;
    while (j < h.size() && h[j].moyenne >= h[0].moyenne) ++j;
    ASSERT_LT(j, h.size()) << "the error never fell";

    fenetre->reseau = std::make_unique<TANN>(depart);
    fenetre->historique_des_erreurs.vider();
    taper_c("edCible", QString::number(h[j].moyenne, 'g', 17));
    courir(20);
    EXPECT_EQ(c()->passes_faites(), static_cast<long long>(j + 1));
    EXPECT_EQ(cc<QLabel>("lbEtat")->text(), QString::fromUtf8("erreur moy visée atteinte"));
    EXPECT_EQ(fenetre->historique_des_erreurs.points().back().moyenne, h[j].moyenne);
}

// ---- the seed -------------------------------------------------------------------------

TEST_F(Continu, laGraineEstMontreeEtSeRegle) {
    hasard_initialiser(1234);
    c()->montrer();
    EXPECT_EQ(cc<QLineEdit>("edGraine")->text(), "1234");
    taper_c("edGraine", "42");
    cliquer_c("btnSemer");
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(hasard_graine(), 42u);
    const int tire = hasard_brut();
    hasard_initialiser(42);
    EXPECT_EQ(tire, hasard_brut());
    for (const char* faux : {"-1", "x", "4294967296"}) {
        SCOPED_TRACE(faux);
        erreurs.clear();
        taper_c("edGraine", faux);
        cliquer_c("btnSemer");
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_NE(erreurs.front().find("graine"), std::string::npos) << erreurs.front();
    }
    EXPECT_EQ(hasard_graine(), 42u);
}

// The same seed, structure and steps give the same weights: two windows
// built one after the other, both driven through the seed of the window.
TEST_F(Continu, laMemeGraineEtLesMemesEtapesDonnentLesMemesPoids) {
    auto essai = [this](const char* graine) {
        taper_c("edGraine", graine);
        cliquer_c("btnSemer");
        charger(parabole(30));
        creer();
        cocher("cbStochastic", true);
        cocher("cbAleatoire", true);
        courir(15);
        return poids_et_seuils(reseau());
    };
    const std::vector<double> a = essai("987");
    { const fenetres fermees = std::move(f); }
    f = creer_fenetres();
    fenetre = f.fmMain.get();
    EXPECT_EQ(essai("987"), a);
    EXPECT_NE(essai("988"), a);
}

// ---- the history ------------------------------------------------------------------------

TEST_F(Continu, lHistoriqueNoteLesClicsEtLesCoursesJusquAUnNouveauReseau) {
    charger(parabole(30));
    creer();
    for (int i = 0; i < 3; ++i) cliquer("btnApprendre");
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    ASSERT_EQ(h.passes(), 3);
    ASSERT_EQ(h.points().size(), 3u);
    EXPECT_EQ(formater("0.000000000", h.points().back().moyenne), label("lbErreurMoy"));
    EXPECT_EQ(formater("0.000000000", h.points().back().maximum), label("lbErreurMax"));
    courir(7);
    EXPECT_EQ(cc<QProgressBar>("pbProgression")->value(), cc<QProgressBar>("pbProgression")->maximum());
    EXPECT_EQ(cc<QLabel>("lbProgression")->text().left(11), "7 / 7 passe");
    EXPECT_EQ(h.passes(), 10);
    EXPECT_EQ(h.points().back().passe, 10);
    EXPECT_EQ(formater("0.000000000", h.points().back().moyenne), label("lbErreurMoy"));
    // "appr. index" and "bruiter (%)" are not passes; the history goes on.
    cliquer("btnApprIndex");
    cliquer("btnBruit");
    EXPECT_EQ(h.passes(), 10);
    cliquer("btnApprendre");
    EXPECT_EQ(h.points().back().passe, 11);

    f.fmHistorique->montrer();
    EXPECT_EQ(f.fmHistorique->Chart1->yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(f.fmHistorique->SerieMoy->dataCount(), 11);
    EXPECT_EQ(f.fmHistorique->SerieMax->dataCount(), 11);
    EXPECT_EQ(f.fmHistorique->SerieMoy->data()->at(10)->value, h.points().back().moyenne);
    cliquer("btnApprendre");
    f.fmHistorique->rafraichir();
    EXPECT_EQ(f.fmHistorique->SerieMoy->dataCount(), 12);

    creer();
    EXPECT_EQ(h.passes(), 0);
    EXPECT_TRUE(h.points().empty());
    f.fmHistorique->rafraichir();
    EXPECT_EQ(f.fmHistorique->SerieMoy->dataCount(), 0);
}

TEST_F(Continu, chargerUnReseauRecommenceLHistorique) {
    charger(parabole(30));
    creer();
    cliquer("btnApprendre");
    const std::string fichier = dossier_du_programme.path().toStdString() + "/r.mlp";
    const choix_fichier ouvrir = definir_choix_ouvrir([&](const std::string&) { return fichier; });
    const choix_fichier enregistrer = definir_choix_enregistrer([&](const std::string&) { return fichier; });
    cliquer("btnEnregistrer");
    ASSERT_EQ(fenetre->historique_des_erreurs.passes(), 1);
    cliquer("btnCharger");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(fenetre->historique_des_erreurs.passes(), 0);
    EXPECT_TRUE(fenetre->valeurs_tirees.empty());  // a loaded network was not drawn here
    definir_choix_ouvrir(ouvrir);
    definir_choix_enregistrer(enregistrer);
}

// In forecasting, where the statistics show "-1", the history notes the
// one-step error over the examples learned, and the window says so.
TEST_F(Continu, enPrevisionLHistoriqueNoteLErreurAUnPas) {
    fenetre->choisir_mode(1);
    charger(cycle(60), 2);
    taper("edNNE", "4");
    creer();
    cliquer("btnApprendre");
    EXPECT_EQ(label("lbErreurMoy"), "-1");
    ASSERT_EQ(fenetre->historique_des_erreurs.points().size(), 1u);
    // From the description: targets 4 … 58, the 4 values before each, most recent first.
    const TANN& r = reseau();
    TANN jumeau = r;
    double somme = 0, plus = 0;
    for (int k = 4; k <= 58; ++k) {
        for (int j = 0; j < 4; ++j) jumeau.entree(j) = fenetre->serie.y(k - 1 - j);
        jumeau.propager();
        const double e = std::fabs(jumeau.sortie_reseau(0) - fenetre->serie.y(k));
        somme += e;
        plus = std::max(plus, e);
    }
    EXPECT_DOUBLE_EQ(fenetre->historique_des_erreurs.points()[0].moyenne, somme / 55 / 2);
    EXPECT_DOUBLE_EQ(fenetre->historique_des_erreurs.points()[0].maximum, plus / 2);
    f.fmHistorique->montrer();
    EXPECT_NE(f.fmHistorique->lbNote->text().indexOf(QString::fromUtf8("un pas")), -1);
    c()->montrer();
    EXPECT_NE(cc<QLabel>("lbNote")->text().indexOf(QString::fromUtf8("un pas")), -1);
}

// ---- the batch algorithms ----------------------------------------------------------------

TEST_F(Continu, rpropEtLevenbergMarquardtChangentLeReseauEtBaissentLErreur) {
    for (const algorithme a : {algorithme::rprop, algorithme::levenberg_marquardt}) {
        SCOPED_TRACE(static_cast<int>(a));
        fenetre->historique_des_erreurs.vider();
        charger(parabole(30));
        taper("edNN1", "4");
        creer();
        const std::vector<double> avant = poids_et_seuils(reseau());
        cliquer("btnEvaluer");
        const double erreur_depart = std::stod(label("lbErreurMoy"));

        choisir_sans_division(a);
        EXPECT_TRUE(cc("cbEchelle")->isEnabled());
        cc<QCheckBox>("cbEchelle")->setChecked(true);
        courir(100);
        EXPECT_TRUE(erreurs.empty()) << erreurs.front();
        EXPECT_NE(poids_et_seuils(reseau()), avant);
        const double erreur = std::stod(label("lbErreurMoy"));
        EXPECT_LT(erreur, erreur_depart / 5);
        EXPECT_EQ(fenetre->historique_des_erreurs.passes(), c()->passes_faites());
        EXPECT_EQ(label("lbNApprent"), std::to_string(c()->passes_faites()));
        // The history notes the statistics of the network after each epoch.
        EXPECT_EQ(formater("0.000000000", fenetre->historique_des_erreurs.points().back().moyenne), label("lbErreurMoy"));
    }
}

// Raw values far from [−1, 1] (inputs 300 … 400, targets about 1000): drawn
// for values about [−1, 1], every sigmoid saturates on them unless scaled.
TEST_F(Continu, laMiseALEchelleApprendSurDesValeursBrutes) {
    charger(grille_de(40, 300, 400, [](double x) { return 1000 + 2 * (x - 350) + 0.02 * (x - 350) * (x - 350); }));
    ctl<QComboBox>("cmbFT1")->setCurrentIndex(6);  // sym_sigmoid
    taper("edNN1", "4");
    choisir_sans_division(algorithme::rprop);
    double erreur[2] = {0, 0};
    for (const bool echelle : {false, true}) {
        SCOPED_TRACE(echelle);
        hasard_initialiser(3);
        creer();
        cc<QCheckBox>("cbEchelle")->setChecked(echelle);
        courir(200);
        EXPECT_TRUE(erreurs.empty()) << erreurs.front();
        erreur[echelle] = std::stod(label("lbErreurMoy"));
        EXPECT_TRUE(cc<QLabel>("lbNote")->text().isEmpty());  // a linear output: targets scaled too
    }
    EXPECT_LT(erreur[1], 0.02);
    EXPECT_LT(erreur[1], erreur[0] / 5);
}

// Scaling reads the weights of a network just drawn as those of the scaled
// problem; a network that has learned is continued as it stands.
TEST_F(Continu, seulUnReseauTelQueTireEstPrisPourCeluiDuProblemeMisALEchelle) {
    charger(grille_de(40, 300, 400, [](double x) { return 1000 + 2 * (x - 350); }));
    taper("edNN1", "3");
    creer();
    TANN attendu = reseau();
    exemples ex;
    for (const echantillon& e : fenetre->serie.echantillons()) ex.push_back({{e.x}, e.y});
    {
        apprentissage_lot lot(attendu, ex, algorithme_lot::rprop, true);
        lot.initialiser_a_echelle(attendu);
        for (int i = 0; i < 3; ++i) lot.epoque(attendu);
    }
    choisir_sans_division(algorithme::rprop);
    cc<QCheckBox>("cbEchelle")->setChecked(true);
    courir(3);
    EXPECT_EQ(poids_et_seuils(reseau()), poids_et_seuils(attendu));
    {
        apprentissage_lot lot(attendu, ex, algorithme_lot::rprop, true);
        for (int i = 0; i < 2; ++i) lot.epoque(attendu);
    }
    courir(2);
    EXPECT_EQ(poids_et_seuils(reseau()), poids_et_seuils(attendu));
}

TEST_F(Continu, uneSortieNonLineaireNEstMiseALEchelleQueParSesEntrees) {
    charger(parabole(30));
    ctl<QComboBox>("cmbFTS")->setCurrentIndex(6);  // sym_sigmoid
    creer();
    choisir_algorithme(algorithme::rprop);
    cc<QCheckBox>("cbEchelle")->setChecked(true);
    EXPECT_EQ(cc<QLabel>("lbNote")->text(), QString::fromUtf8(message_entrees_seules));
    courir(5);
    EXPECT_EQ(cc<QLabel>("lbNote")->text(), QString::fromUtf8(message_entrees_seules));
    cc<QCheckBox>("cbEchelle")->setChecked(false);
    EXPECT_TRUE(cc<QLabel>("lbNote")->text().isEmpty());
}

TEST_F(Continu, levenbergMarquardtRefuseUnReseauTropGrandAvecLeMessageDuMoteur) {
    charger(parabole(30));
    taper("edNN1", "1000");  // 3 001 values
    creer();
    const std::string refus = refus_levenberg(reseau());
    ASSERT_FALSE(refus.empty());
    const std::vector<double> avant = poids_et_seuils(reseau());
    choisir_algorithme(algorithme::levenberg_marquardt);
    cliquer_c("btnDemarrer");
    EXPECT_FALSE(c()->en_cours());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), refus);
    EXPECT_EQ(poids_et_seuils(reseau()), avant);
    EXPECT_TRUE(ctl("btnCreer")->isEnabled());
}

TEST_F(Continu, arreterUneCourseDeLevenbergMarquardt) {
    charger(parabole(30));
    taper("edNN1", "5");
    creer();
    choisir_algorithme(algorithme::levenberg_marquardt);
    c()->limiter_tranche(1);
    taper_c("edPasses", "100000");
    cliquer_c("btnDemarrer");
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const long long faites = c()->passes_faites();
    cliquer_c("btnArreter");
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(c()->passes_faites(), faites);
    EXPECT_EQ(fenetre->historique_des_erreurs.passes(), faites);
    EXPECT_TRUE(ctl("btnCreer")->isEnabled());
}
