// "Proposer un réseau…" through the real windows, offscreen: the entry of
// the chart's menu, the windows tried following the clock, the table filled
// from the search as its candidates end and sorted by validation error, the
// best row marked, "appliquer" giving the row's network to the main window
// (structure, mode and clock) as one step of undo, Stop, the refused
// candidates, and the messages for fields that do not read.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <thread>

#include "core/continu.h"
#include "core/proposition.h"
#include "test_workbench_outils.h"
#include "gui/fenetre_continu.h"
#include "gui/fenetre_proposition.h"
#include "gui/main/extras.h"

namespace {
std::vector<echantillon> cycle(int n) {
    std::mt19937 g(8);
    std::uniform_real_distribution<double> u(-0.2, 0.2);
    return grille_de(n, 0, n - 1, [&](double x) { return 8 + 3 * std::sin(x * 2 * M_PI / 12) + 0.01 * x + u(g); });
}

std::vector<echantillon> parabole_bruitee(int n) {
    std::mt19937 g(21);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    return grille_de(n, -0.75, 0.75, [&](double x) { return 16.72 * x * x - 0.075 + u(g); });
}
}  // namespace

class Proposition : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        p()->fils = 3;
    }
    TfmProposer* p() const { return f.fmProposer.get(); }
    template <class T = QWidget>
    T* cp(const char* nom) const {
        T* w = p()->findChild<T*>(nom);
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
    void ecrire_p(const char* nom, const QString& t) const { cp<QLineEdit>(nom)->setText(t); }
    std::string texte_p(const char* nom) const { return cp<QLineEdit>(nom)->text().toStdString(); }
    QTableWidget* table() const { return cp<QTableWidget>("tbCandidats"); }
    std::string cellule(int ligne, int colonne) const {
        const QTableWidgetItem* c = table()->item(ligne, colonne);
        return c ? c->text().toStdString() : std::string("<vide>");
    }

    // The hourly-like cycle in forecasting with the clock of period 12.
    void prevision_avec_horloge() {
        charger(cycle(300));
        fenetre->choisir_mode(1);
        ctl<QCheckBox>("cbHorl")->setChecked(true);
        taper("edPer", "12");
    }
    void regler(const char* fenetres, const char* cachees, const char* departs = "2", const char* epoques = "30") {
        if (fenetres) ecrire_p("edFenetres", fenetres);
        ecrire_p("edCachees", cachees);
        ecrire_p("edDeparts", departs);
        ecrire_p("edEpoques", epoques);
        ecrire_p("edGraine", "5");
    }
    // Polls as the timer does until the search has ended; at every poll
    // the table shows exactly the candidates announced so far.
    void attendre_la_fin() {
        for (long long garde = 0; p()->en_cours() && garde < 2000000; ++garde) {
            p()->sonder();
            ASSERT_EQ(table()->rowCount(), static_cast<int>(p()->candidats_des_lignes().size()));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(p()->en_cours());
    }
    void lancer_et_attendre() {
        cp<QPushButton>("btnLancer")->click();
        ASSERT_TRUE(p()->en_cours());
        attendre_la_fin();
    }
    std::vector<resultat_candidat> resultats() const {
        std::vector<resultat_candidat> r;
        for (int i = 0; i < static_cast<int>(p()->recherche()->candidats().size()); ++i)
            r.push_back(p()->recherche()->resultat(i));
        return r;
    }
};

TEST_F(Proposition, sOuvreDuMenuDuGraphiqueEtSeFermeParEchap) {
    QAction* entree = nullptr;
    for (QAction* a : fenetre->menuGraphique->actions())
        if (a->text() == QString::fromUtf8(texte_proposer_reseau)) entree = a;
    ASSERT_NE(entree, nullptr);
    entree->trigger();
    EXPECT_TRUE(p()->isVisible());
    EXPECT_EQ(texte_p("edGraine"), entier_texte(hasard_graine()));
    QApplication::setActiveWindow(p());
    ASSERT_TRUE(QTest::qWaitForWindowActive(p()));
    cp<QLineEdit>("edCachees")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(p()->isVisible());
}

// The windows tried follow the main window's clock until the user writes others.
TEST_F(Proposition, lesFenetresParDefautSuiventLHorloge) {
    fenetre->choisir_mode(1);
    p()->montrer();
    EXPECT_EQ(texte_p("edFenetres"), "1-12, 24");
    EXPECT_TRUE(cp<QLineEdit>("edFenetres")->isEnabled());
    ctl<QCheckBox>("cbHorl")->setChecked(true);
    taper("edPer", "24");
    p()->montrer();
    EXPECT_EQ(texte_p("edFenetres"), "1-3, 12, 24-26, 48");
    ecrire_p("edFenetres", "5, 7");
    taper("edPer", "12");
    p()->montrer();
    EXPECT_EQ(texte_p("edFenetres"), "5, 7");
    fenetre->choisir_mode(0);
    p()->montrer();
    EXPECT_FALSE(cp<QLineEdit>("edFenetres")->isEnabled());
    EXPECT_EQ(texte_p("edCachees"), "2, 4, 8, 16");
    EXPECT_EQ(texte_p("edDeparts"), "3");
    EXPECT_EQ(texte_p("edEpoques"), "500");
    EXPECT_EQ(texte_p("edApprentissage") + "/" + texte_p("edValidation") + "/" + texte_p("edTest"), "70/15/15");
}

// Every candidate a row, sorted by validation error, the best in bold;
// the figures those of the search.
TEST_F(Proposition, laTableSeRemplitTrieeParValidation) {
    prevision_avec_horloge();
    p()->montrer();
    regler("1, 2, 6, 12", "2, 3, 5");
    lancer_et_attendre();
    EXPECT_EQ(cp<QLabel>("lbEtat")->text().toStdString(), "terminé");
    const std::vector<resultat_candidat> r = resultats();
    ASSERT_EQ(r.size(), 12u);
    ASSERT_EQ(table()->rowCount(), 12);
    EXPECT_EQ(p()->candidats_des_lignes(), ordre_par_validation(r));
    EXPECT_EQ(cp<QProgressBar>("pbProgression")->value(), TfmProposer::echelons_progression);
    EXPECT_NE(cp<QLabel>("lbProgression")->text().toStdString().find("12 / 12 candidats (24 / 24 départs)"),
              std::string::npos);
    double avant = 0;
    for (int l = 0; l < 12; ++l) {
        SCOPED_TRACE(l);
        const resultat_candidat& c = r[static_cast<std::size_t>(p()->candidats_des_lignes()[static_cast<std::size_t>(l)])];
        ASSERT_TRUE(c.validation);
        EXPECT_GE(*c.validation, avant);
        avant = *c.validation;
        EXPECT_EQ(cellule(l, TfmProposer::col_entrees), entier_texte(c.entrees) + " (" + entier_texte(c.c.fenetre) + " + horloge)");
        EXPECT_EQ(cellule(l, TfmProposer::col_cachees), entier_texte(c.c.cachees));
        EXPECT_EQ(cellule(l, TfmProposer::col_valeurs), entier_texte(c.valeurs_apprises));
        EXPECT_EQ(cellule(l, TfmProposer::col_epoques), entier_texte(c.epoques));
        EXPECT_NEAR(std::stod(cellule(l, TfmProposer::col_validation)), *c.validation, 1e-3 * *c.validation);
        EXPECT_NEAR(std::stod(cellule(l, TfmProposer::col_test)), *c.test, 1e-3 * *c.test);
        EXPECT_EQ(table()->item(l, TfmProposer::col_cachees)->font().bold(), l == 0);
        EXPECT_EQ(cellule(l, TfmProposer::col_remarque), l == 0 ? "meilleur" : "");
    }
    // The best row is chosen at the end; the search asked nothing of the main window.
    ASSERT_EQ(table()->selectedItems().size(), TfmProposer::nb_colonnes);
    EXPECT_EQ(table()->selectedItems().front()->row(), 0);
    EXPECT_TRUE(cp<QPushButton>("btnAppliquer")->isEnabled());
    EXPECT_EQ(fenetre->reseau, nullptr);
    // A row chosen while the table fills stays chosen; the current cell alone chooses none.
    table()->setCurrentCell(3, 0, QItemSelectionModel::NoUpdate);
    table()->clearSelection();
    EXPECT_FALSE(cp<QPushButton>("btnAppliquer")->isEnabled());
    table()->selectRow(0);
    cp<QPushButton>("btnAppliquer")->click();
    EXPECT_EQ(valeurs_du_reseau(reseau()), r[static_cast<std::size_t>(p()->candidats_des_lignes()[0])].valeurs);
    // Launched again, the table is made anew: the same rows.
    const std::vector<int> lignes = p()->candidats_des_lignes();
    lancer_et_attendre();
    EXPECT_EQ(table()->rowCount(), 12);
    EXPECT_EQ(p()->candidats_des_lignes(), lignes);
}

// At the end of a search the best row is the one "appliquer" takes, even
// when the table's current cell was another before the rows were sorted.
TEST_F(Proposition, laMeilleureLigneEstChoisieALaFin) {
    prevision_avec_horloge();
    p()->montrer();
    regler("1, 2, 6", "2, 3");
    cp<QPushButton>("btnLancer")->click();
    while (p()->en_cours() && table()->rowCount() == 0) {
        p()->sonder();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    table()->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    attendre_la_fin();
    ASSERT_TRUE(cp<QPushButton>("btnAppliquer")->isEnabled());
    cp<QPushButton>("btnAppliquer")->click();
    ASSERT_NE(fenetre->reseau, nullptr);
    EXPECT_EQ(valeurs_du_reseau(reseau()), p()->recherche()->resultat(p()->candidats_des_lignes()[0]).valeurs);
}

// "appliquer": the row's network, the panel, the mode and the clock; Ctrl+Z the former network.
TEST_F(Proposition, appliquerDonneLeReseauDeLaLigneEtAnnulerRendLAncien) {
    prevision_avec_horloge();
    creer();
    const std::vector<double> ancien = poids_et_seuils(reseau());
    const int ancien_nne = reseau().nb_entrees;
    p()->montrer();
    regler("1, 6", "2, 4");
    lancer_et_attendre();
    ASSERT_EQ(table()->rowCount(), 4);
    table()->selectRow(2);
    const int i = p()->candidats_des_lignes()[2];
    const resultat_candidat c = p()->recherche()->resultat(i);
    // Another mode and clock meanwhile: applying sets them back as they were learned.
    ctl<QCheckBox>("cbHorl")->setChecked(false);
    cp<QPushButton>("btnAppliquer")->click();
    EXPECT_EQ(erreurs, std::vector<std::string>{});
    EXPECT_EQ(valeurs_du_reseau(reseau()), c.valeurs);
    EXPECT_EQ(poids_et_seuils(reseau()), poids_et_seuils(*p()->recherche()->reseau(i)));
    EXPECT_EQ(texte("edNNE"), entier_texte(c.entrees));
    EXPECT_EQ(texte("edNcachees"), "2");
    EXPECT_EQ(texte("edNN1"), entier_texte(c.c.cachees));
    EXPECT_EQ(ctl<QComboBox>("cmbFT1")->currentIndex(), ft::sym_sigmoid);
    EXPECT_EQ(ctl<QComboBox>("cmbFTS")->currentIndex(), ft::lineaire);
    EXPECT_TRUE(ctl<QCheckBox>("cbS1")->isChecked());
    EXPECT_EQ(fenetre->mode(), 1);
    EXPECT_TRUE(ctl<QCheckBox>("cbHorl")->isChecked());
    EXPECT_EQ(texte("edPer"), "12");
    // Evaluated and drawn: the forecasts are shown.
    EXPECT_NE(fenetre->previsions_montrees, nullptr);
    EXPECT_EQ(fenetre->actAnnuler->text().toStdString(), "Annuler : appliquer un réseau proposé");
    fenetre->actAnnuler->trigger();
    EXPECT_EQ(poids_et_seuils(reseau()), ancien);
    EXPECT_EQ(reseau().nb_entrees, ancien_nne);
    EXPECT_EQ(texte("edNNE"), entier_texte(ancien_nne));
    fenetre->actRetablir->trigger();
    EXPECT_EQ(valeurs_du_reseau(reseau()), c.valeurs);
}

// A forecasting network of one input stays in forecasting, and without the clock.
TEST_F(Proposition, appliquerUneFenetreDUneValeurSansHorloge) {
    charger(cycle(200));
    fenetre->choisir_mode(1);
    p()->montrer();
    regler("1", "2", "1", "10");
    lancer_et_attendre();
    ASSERT_EQ(table()->rowCount(), 1);
    table()->selectRow(0);
    cp<QPushButton>("btnAppliquer")->click();
    EXPECT_EQ(erreurs, std::vector<std::string>{});
    ASSERT_NE(fenetre->reseau, nullptr);
    EXPECT_EQ(reseau().nb_entrees, 1);
    EXPECT_EQ(fenetre->mode(), 1);
    EXPECT_EQ(texte("edNNE"), "1");
    EXPECT_FALSE(ctl<QCheckBox>("cbHorl")->isChecked());
    EXPECT_EQ(valeurs_du_reseau(reseau()), p()->recherche()->resultat(0).valeurs);
}

// While the continuous window runs on the main window's network, that network stays.
TEST_F(Proposition, appliquerAttendLaFinDUnApprentissageContinu) {
    prevision_avec_horloge();
    creer();
    p()->montrer();
    regler("1", "2", "1", "5");
    lancer_et_attendre();
    table()->selectRow(0);
    TfmContinu* c = f.fmContinu.get();
    c->limiter_tranche(1);
    c->edPasses->setText("1000000");
    c->btnDemarrer->click();
    ASSERT_TRUE(c->en_cours());
    const std::vector<double> avant = poids_et_seuils(reseau());
    cp<QPushButton>("btnAppliquer")->click();
    EXPECT_EQ(messages, std::vector<std::string>{message_course_en_cours});
    EXPECT_EQ(poids_et_seuils(reseau()), avant);
    c->btnArreter->click();
    ASSERT_FALSE(c->en_cours());
    EXPECT_EQ(reseau().nb_entrees, 10);
    EXPECT_NE(valeurs_du_reseau(reseau()), p()->recherche()->resultat(0).valeurs);
    cp<QPushButton>("btnAppliquer")->click();
    EXPECT_EQ(valeurs_du_reseau(reseau()), p()->recherche()->resultat(0).valeurs);
    EXPECT_EQ(erreurs, std::vector<std::string>{});
}

TEST_F(Proposition, arreterFinitLaRechercheEtRendLesCommandes) {
    prevision_avec_horloge();
    p()->montrer();
    regler("1-24", "2, 4, 8, 16", "3", "1000000");
    cp<QPushButton>("btnLancer")->click();
    ASSERT_TRUE(p()->en_cours());
    EXPECT_FALSE(cp<QPushButton>("btnLancer")->isEnabled());
    EXPECT_FALSE(cp<QLineEdit>("edCachees")->isEnabled());
    EXPECT_TRUE(cp<QPushButton>("btnArreter")->isEnabled());
    // Stopped once a start has made an epoch (a start stopped before its
    // first is not made, and has no row), with starts still to begin: more
    // of them than threads.
    ASSERT_GT(p()->recherche()->total(), p()->recherche()->fils());
    while (p()->recherche()->epoques_faites() == 0 && !p()->recherche()->termine())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    cp<QPushButton>("btnArreter")->click();
    attendre_la_fin();
    EXPECT_EQ(cp<QLabel>("lbEtat")->text().toStdString(), "arrêté");
    EXPECT_LT(p()->recherche()->faits(), p()->recherche()->total());
    EXPECT_TRUE(cp<QPushButton>("btnLancer")->isEnabled());
    EXPECT_FALSE(cp<QPushButton>("btnArreter")->isEnabled());
    EXPECT_TRUE(cp<QLineEdit>("edCachees")->isEnabled());
    // The rows of the candidates begun say they were stopped, and how many of their starts were made.
    EXPECT_GE(table()->rowCount(), 1);
    for (int l = 0; l < table()->rowCount(); ++l) {
        const resultat_candidat c = p()->recherche()->resultat(p()->candidats_des_lignes()[static_cast<std::size_t>(l)]);
        EXPECT_NE(cellule(l, TfmProposer::col_remarque).find("arrêté, " + entier_texte(c.departs_faits) + " départ(s) sur 3"),
                  std::string::npos)
            << cellule(l, TfmProposer::col_remarque);
        EXPECT_LT(c.epoques, 1000000);
    }
}

// Closing the window stops its search.
TEST_F(Proposition, fermerArreteLaRecherche) {
    prevision_avec_horloge();
    p()->montrer();
    regler("6, 12", "8", "3", "1000000");
    cp<QPushButton>("btnLancer")->click();
    ASSERT_TRUE(p()->en_cours());
    p()->close();
    EXPECT_TRUE(p()->recherche()->arret_demande());
    attendre_la_fin();
}

TEST_F(Proposition, lesCandidatsRefusesSontListesAvecLaRaison) {
    charger(parabole_bruitee(60));
    p()->montrer();
    regler(nullptr, "2, 700", "1", "10");
    lancer_et_attendre();
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(cellule(0, TfmProposer::col_cachees), "2");
    EXPECT_EQ(cellule(1, TfmProposer::col_cachees), "700");
    EXPECT_EQ(cellule(1, TfmProposer::col_entrees), "1");
    EXPECT_EQ(cellule(1, TfmProposer::col_valeurs), "2101");
    EXPECT_EQ(cellule(1, TfmProposer::col_validation), "");
    EXPECT_EQ(cellule(1, TfmProposer::col_remarque), "refusé : " + p()->recherche()->resultat(1).refus);
    EXPECT_NE(cellule(1, TfmProposer::col_remarque).find("2101"), std::string::npos);
    table()->selectRow(1);
    EXPECT_FALSE(cp<QPushButton>("btnAppliquer")->isEnabled());
    cp<QPushButton>("btnAppliquer")->click();
    EXPECT_EQ(fenetre->reseau, nullptr);
}

// A field that does not read names itself and starts nothing; settings
// the search refuses say why.
TEST_F(Proposition, lesChampsIllisiblesSontNommes) {
    prevision_avec_horloge();
    p()->montrer();
    struct cas {
        const char* champ;
        const char* texte;
        const char* attendu;
    };
    const cas table_cas[] = {
        {"edFenetres", "1-x", "« 1-x » n'est pas une liste de nombres entiers comme « 1-3, 12, 24 » (fenêtres d'entrée)"},
        {"edCachees", "", "«  » n'est pas une liste de nombres entiers comme « 1-3, 12, 24 » (neurones cachés)"},
        {"edDeparts", "3x", "(départs par candidat)"},
        {"edEpoques", "beaucoup", "(époques au plus)"},
        {"edValidation", "15,5", "(division, validation (%))"},
        {"edGraine", "-4", "« -4 » : la graine est un nombre entier de 0 à 2147483647 (graine)"},
    };
    for (const cas& c : table_cas) {
        SCOPED_TRACE(c.champ);
        regler("1, 2", "2");
        const QString avant = cp<QLineEdit>(c.champ)->text();
        ecrire_p(c.champ, QString::fromUtf8(c.texte));
        erreurs.clear();
        cp<QPushButton>("btnLancer")->click();
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_NE(erreurs[0].find(c.attendu), std::string::npos) << erreurs[0];
        EXPECT_FALSE(p()->en_cours());
        EXPECT_EQ(p()->recherche(), nullptr);
        ecrire_p(c.champ, avant);
    }
    regler("1, 2", "2");
    ecrire_p("edValidation", "0");
    ecrire_p("edApprentissage", "85");
    cp<QPushButton>("btnLancer")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("validation"), std::string::npos) << messages[0];
    EXPECT_EQ(p()->recherche(), nullptr);
    taper("edPer", "1x");
    ecrire_p("edValidation", "15");
    ecrire_p("edApprentissage", "70");
    erreurs.clear();
    cp<QPushButton>("btnLancer")->click();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("1x"), std::string::npos) << erreurs[0];
}
