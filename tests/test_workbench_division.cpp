// Judging a fit through the real windows, offscreen: the continuous window's
// division (each algorithm's shares, kept; the counts; the refusals that
// change nothing), early stopping and Stop ending on the best validation
// epoch as one step of undo, the regularized algorithm's γ, the history's
// three curves with the best epoch marked, the regression plot with each
// subset's R against a direct computation, the error histogram, their
// pictures, and the chart's marking of the division.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <deque>
#include <filesystem>
#include <qcustomplot.h>

#include "core/ajustement.h"
#include "core/mesure_division.h"
#include "network/levenberg.h"
#include "platform/qt/modal.h"
#include "test_accessibilite_outils.h"
#include "test_workbench_outils.h"
#include "gui/fenetre_continu.h"
#include "gui/fenetre_historique.h"
#include "gui/histogramme_erreurs.h"
#include "gui/image.h"
#include "gui/main/extras.h"
#include "gui/regression_sorties.h"

namespace fs = std::filesystem;

namespace {
// A parabola with noise drawn from a generator of the test's own: a network
// that fits it ever closer fits the held-out samples ever worse.
std::vector<echantillon> parabole_bruitee(int n) {
    std::mt19937 g(21);
    std::uniform_real_distribution<double> u(-1.5, 1.5);
    return grille_de(n, -0.75, 0.75, [&](double x) { return 16.72 * x * x - 0.075 + u(g); });
}

std::vector<echantillon> cycle(int n) {
    return grille_de(n, 0, n - 1, [](double x) { return 8 + 5 * std::sin(x * 2 * M_PI / 24) + 0.01 * x; });
}
}  // namespace

class Division : public FenetresTest {
protected:
    TfmContinu* c() const { return f.fmContinu.get(); }
    template <class T = QWidget>
    T* cc(const char* nom) const {
        T* w = c()->findChild<T*>(nom);
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
    void taper_c(const char* nom, const QString& t) const { cc<QLineEdit>(nom)->setText(t); }
    void choisir_algorithme(algorithme a) const { cc<QComboBox>("cmbAlgorithme")->setCurrentIndex(static_cast<int>(a)); }
    void diviser(const char* a, const char* v, const char* t) const {
        taper_c("edApprentissage", a);
        taper_c("edValidation", v);
        taper_c("edTest", t);
    }
    std::array<std::string, 3> parts() const {
        return {texte_c("edApprentissage"), texte_c("edValidation"), texte_c("edTest")};
    }
    std::string texte_c(const char* nom) const { return cc<QLineEdit>(nom)->text().toStdString(); }
    std::string etat() const { return cc<QLabel>("lbEtat")->text().toStdString(); }
    bool arret_coche() const { return cc<QCheckBox>("cbArretPrecoce")->isChecked(); }

    void courir(long long n) {
        taper_c("edPasses", QString::number(n));
        cc<QPushButton>("btnDemarrer")->click();
        attendre_la_fin();
    }
    void attendre_la_fin() const {
        for (long long garde = 0; c()->en_cours() && garde < 10000000; ++garde) QCoreApplication::processEvents();
        ASSERT_FALSE(c()->en_cours());
    }
    QAction* entree(const char* texte) const {
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(texte)) return a;
        throw std::runtime_error(std::string("pas d'entrée ") + texte);
    }

    // The noisy parabola, 1-8-1 "sym_sigmoid" and a linear output.
    void regression_bruitee(int n = 60) {
        charger(parabole_bruitee(n));
        ctl<QComboBox>("cmbFT1")->setCurrentIndex(6);
        taper("edNN1", "8");
        creer();
    }
    // The validation error of the network as the history measures it.
    double validation_du_reseau() const {
        const division d = *c()->division_choisie();
        const mesure_division m = mesurer_division(reseau(), fenetre->serie, d, fenetre->reglages_de_mesure());
        return *erreurs_par_sous_ensemble(m, fenetre->reglages_de_mesure().amplitude)[1];
    }
};

// ---- the division in the continuous window ------------------------------------------

// Each algorithm starts from its own shares, early stopping ticked when it
// has a validation share; what the user types stays with its algorithm, from
// one choice to the next and one run to the next.
TEST_F(Division, chaqueAlgorithmeGardeSesParts) {
    using p = std::array<std::string, 3>;
    EXPECT_EQ(parts(), (p{"100", "0", "0"}));
    EXPECT_FALSE(arret_coche());
    EXPECT_EQ(texte_c("edPatience"), "6");
    const struct {
        algorithme a;
        p attendu;
        bool arret;
    } cas[] = {{algorithme::rprop, {"70", "15", "15"}, true},
               {algorithme::levenberg_marquardt, {"70", "15", "15"}, true},
               {algorithme::bayesien, {"85", "0", "15"}, false},
               {algorithme::passe_decrite, {"100", "0", "0"}, false}};
    for (const auto& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.a));
        choisir_algorithme(k.a);
        EXPECT_EQ(parts(), k.attendu);
        EXPECT_EQ(arret_coche(), k.arret);
        EXPECT_EQ(cc("edPatience")->isEnabled(), k.arret);
    }
    choisir_algorithme(algorithme::rprop);
    diviser("60", "20", "20");
    cc<QCheckBox>("cbArretPrecoce")->setChecked(false);
    choisir_algorithme(algorithme::levenberg_marquardt);
    EXPECT_EQ(parts(), (p{"70", "15", "15"}));
    choisir_algorithme(algorithme::rprop);
    EXPECT_EQ(parts(), (p{"60", "20", "20"}));
    EXPECT_FALSE(arret_coche());
    charger(parabole_bruitee(40));
    creer();
    courir(3);
    EXPECT_EQ(parts(), (p{"60", "20", "20"}));
    // Early stopping follows the validation share when it becomes 0, and back.
    taper_c("edValidation", "0");
    taper_c("edApprentissage", "80");
    EXPECT_FALSE(arret_coche());
    taper_c("edValidation", "10");
    EXPECT_TRUE(arret_coche());
}

// The counts of the division beside its shares: every sample in regression,
// the targets of the pass in forecasting; what keeps the shares from making
// one instead.
TEST_F(Division, lesComptesSontMontres) {
    charger(parabole_bruitee(30));
    choisir_algorithme(algorithme::rprop);
    c()->montrer();
    EXPECT_EQ(cc<QLabel>("lbDivision")->text().toStdString(), "20 / 5 / 5 exemples");
    diviser("50", "30", "10");
    EXPECT_EQ(cc<QLabel>("lbDivision")->text().toStdString(), "la somme doit faire 100 %");
    diviser("50", "30", "20");
    EXPECT_EQ(cc<QLabel>("lbDivision")->text().toStdString(), "15 / 9 / 6 exemples");
    fenetre->choisir_mode(1);
    charger(cycle(120));
    taper("edNNE", "6");
    creer();
    diviser("70", "15", "15");
    // Targets 6 … 118: 113 examples.
    EXPECT_EQ(cc<QLabel>("lbDivision")->text().toStdString(), "79 / 17 / 17 exemples");
    // Other samples: the counts follow the evaluation that shows them.
    charger(cycle(100));
    cliquer("btnEvaluer");
    EXPECT_EQ(cc<QLabel>("lbDivision")->text().toStdString(), "65 / 14 / 14 exemples");
}

// A division that leaves fewer than 2 training examples, early stopping
// without a validation example, shares that do not sum to 100 or do not
// read: refused before anything changes, with nothing to undo.
TEST_F(Division, lesDivisionsImpossiblesSontRefuseesSansRienChanger) {
    charger(parabole(3));
    creer();
    const std::vector<double> avant = poids_et_seuils(reseau());
    choisir_algorithme(algorithme::rprop);
    const struct {
        const char *a, *v, *t;
        bool arret;
        const char* message;
    } cas[] = {{"50", "50", "0", false, "ne laisse qu'un exemple d'apprentissage"},
               {"0", "50", "50", false, "ne laisse aucun exemple d'apprentissage"},
               {"85", "0", "15", true, "aucun exemple de validation"},
               {"50", "30", "10", false, "leur somme doit faire 100 %"},
               {"120", "-10", "-10", false, "de 0 à 100"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.message);
        messages.clear();
        diviser(k.a, k.v, k.t);
        cc<QCheckBox>("cbArretPrecoce")->setChecked(k.arret);
        cc<QPushButton>("btnDemarrer")->click();
        EXPECT_FALSE(c()->en_cours());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages.front().find(k.message), std::string::npos) << messages.front();
        EXPECT_EQ(poids_et_seuils(reseau()), avant);
        EXPECT_EQ(label("lbNApprent"), "0");
        EXPECT_EQ(fenetre->historique_des_erreurs.passes(), 0);
    }
    EXPECT_TRUE(erreurs.empty());
    diviser("70", "15", "x");
    cc<QPushButton>("btnDemarrer")->click();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs.front().find("division, test (%)"), std::string::npos) << erreurs.front();
    // What was refused left nothing to undo: Ctrl+Z gives back no network.
    fenetre->actAnnuler->trigger();
    EXPECT_EQ(fenetre->reseau, nullptr);
}

// ---- early stopping ---------------------------------------------------------------------

// Levenberg–Marquardt on the noisy parabola overfits within a few epochs:
// early stopping stops it `patience` epochs after its best validation
// epoch, says so, and the network measures exactly that epoch's validation
// error. The whole run is one step of undo.
TEST_F(Division, lArretPrecoceRendLaMeilleureEpoqueEtLeDit) {
    regression_bruitee();
    cliquer("btnApprendre");
    const std::vector<double> avant = poids_et_seuils(reseau());
    choisir_algorithme(algorithme::levenberg_marquardt);
    taper_c("edPatience", "3");
    courir(500);
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    ASSERT_EQ(h.meilleures_validations().size(), 1u);
    const long long meilleure = h.meilleures_validations()[0] - 1;  // the click came first
    const long long faites = c()->passes_faites();
    EXPECT_EQ(faites, meilleure + 3);
    EXPECT_LT(faites, 500);
    EXPECT_EQ(etat(), "arrêt précoce à l'époque " + std::to_string(faites) + " ; meilleure validation à l'époque " +
                          std::to_string(meilleure));
    const point_historique& p = h.points()[static_cast<std::size_t>(meilleure)];
    ASSERT_EQ(p.passe, meilleure + 1);
    EXPECT_EQ(validation_du_reseau(), *p.sous_ensemble(1));
    EXPECT_LT(*p.sous_ensemble(1), *h.points().back().sous_ensemble(1));
    // The counter counts every epoch made; the statistics show the best one.
    EXPECT_EQ(label("lbNApprent"), std::to_string(faites + 1));
    fenetre->actAnnuler->trigger();
    EXPECT_EQ(poids_et_seuils(reseau()), avant);
    EXPECT_EQ(label("lbNApprent"), "1");
}

// Stop ends the run on its best validation epoch too.
TEST_F(Division, arreterGardeLesMeilleursPoids) {
    regression_bruitee();
    choisir_algorithme(algorithme::rprop);
    taper_c("edPatience", "100000");
    c()->limiter_tranche(1);
    taper_c("edPasses", "100000");
    cc<QPushButton>("btnDemarrer")->click();
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    for (int garde = 0; h.passes() < 150 && garde < 100000; ++garde) QCoreApplication::processEvents();
    cc<QPushButton>("btnArreter")->click();
    ASSERT_FALSE(c()->en_cours());
    double plus_basse = HUGE_VAL;
    long long meilleure = 0;
    for (const point_historique& p : h.points())
        if (*p.sous_ensemble(1) < plus_basse) {
            plus_basse = *p.sous_ensemble(1);
            meilleure = p.passe;
        }
    ASSERT_LT(meilleure, h.passes()) << "the validation error still fell: no test";
    EXPECT_EQ(h.meilleures_validations().back(), meilleure);
    EXPECT_EQ(etat(), "arrêté ; meilleure validation à l'époque " + std::to_string(meilleure));
    EXPECT_EQ(validation_du_reseau(), plus_basse);
}

// ---- the regularized algorithm ----------------------------------------------------------

TEST_F(Division, laRegularisationMontreGammaEtSesValeursApprises) {
    regression_bruitee(40);
    choisir_algorithme(algorithme::bayesien);
    EXPECT_TRUE(cc("cbEchelle")->isEnabled());
    cc<QCheckBox>("cbEchelle")->setChecked(true);
    courir(40);
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    const QString g = cc<QLabel>("lbRegularisation")->text();
    const std::string attendu = " sur " + std::to_string(static_cast<int>(nombre_de_valeurs_apprises(reseau()))) +
                                " valeurs apprises";
    EXPECT_TRUE(g.startsWith(QString::fromUtf8("γ = "))) << g.toStdString();
    EXPECT_TRUE(g.endsWith(QString::fromStdString(attendu))) << g.toStdString();
    // 85/0/15: no validation, no early stopping, no mark; the run goes on
    // until F no longer falls or every epoch is made.
    EXPECT_TRUE(fenetre->historique_des_erreurs.meilleures_validations().empty());
    EXPECT_TRUE(etat() == "terminé" ||
                etat() == "la régularisation bayésienne ne trouve plus de pas qui baisse F = β·E_D + α·E_W")
        << etat();
    // Too large for Levenberg–Marquardt, too large for it.
    taper("edNN1", "1000");
    creer();
    cc<QPushButton>("btnDemarrer")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), refus_levenberg(reseau()));
}

// ---- the history ------------------------------------------------------------------------

// A run on a division: three curves, one point per epoch each, the best
// validation epoch marked, a legend of what is drawn; a click afterwards
// goes back to "erreur moy" and "erreur max".
TEST_F(Division, lHistoriqueTraceLesTroisErreursEtMarqueLaMeilleureEpoque) {
    regression_bruitee();
    choisir_algorithme(algorithme::levenberg_marquardt);
    taper_c("edPatience", "3");
    courir(200);
    TfmHistorique& w = *f.fmHistorique;
    w.montrer();
    const historique_erreurs& h = fenetre->historique_des_erreurs;
    const int n = static_cast<int>(c()->passes_faites());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(w.SeriesDivision[static_cast<std::size_t>(i)]->dataCount(), n);
        EXPECT_EQ(w.SeriesDivision[static_cast<std::size_t>(i)]->data()->at(n - 1)->value,
                  *h.points().back().sous_ensemble(i));
    }
    EXPECT_EQ(w.SerieMoy->dataCount(), 0);
    ASSERT_EQ(w.SerieMeilleure->dataCount(), 1);
    const long long meilleure = h.meilleures_validations()[0];
    EXPECT_EQ(w.SerieMeilleure->data()->at(0)->key, meilleure);
    EXPECT_EQ(w.SerieMeilleure->data()->at(0)->value, *h.points()[static_cast<std::size_t>(meilleure - 1)].sous_ensemble(1));
    QStringList legende;
    for (int i = 0; i < w.Chart1->legend->itemCount(); ++i)
        if (auto* p = qobject_cast<QCPPlottableLegendItem*>(w.Chart1->legend->item(i))) legende << p->plottable()->name();
    EXPECT_EQ(legende, QStringList({"apprentissage", "validation", "test", "meilleure validation"}));
    EXPECT_EQ(w.Chart1->yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_NE(w.lbNote->text().indexOf("meilleure"), -1);

    cliquer("btnApprendre");
    w.rafraichir();
    EXPECT_EQ(w.SerieMoy->dataCount(), 1);
    EXPECT_EQ(w.SeriesDivision[0]->dataCount(), n + 1);  // a gap after the run
    EXPECT_TRUE(std::isnan(w.SeriesDivision[0]->data()->at(n)->value));
    EXPECT_EQ(w.Chart1->legend->itemCount(), 6);
    creer();
    w.rafraichir();
    EXPECT_EQ(w.SerieMeilleure->dataCount(), 0);
    EXPECT_EQ(w.Chart1->legend->itemCount(), 2);
}

// ---- the regression plot and the histogram --------------------------------------------------

class DivisionDiagnostics : public Division {
protected:
    void SetUp() override {
        Division::SetUp();
        dossier = fs::temp_directory_path() / ("division_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        enregistrer_ = definir_choix_enregistrer([this](const std::string&) -> std::optional<std::string> {
            if (noms.empty()) return std::nullopt;
            auto r = noms.front();
            noms.pop_front();
            return r;
        });
        modal_ = definir_executeur_modal([](QDialog& d) {
            auto* f = dynamic_cast<TfmImage*>(&d);
            if (!f) return int(QDialog::Rejected);
            f->edLargeur->setText("320");
            f->edHauteur->setText("240");
            f->btnOk->click();
            return d.result();
        });
    }
    void TearDown() override {
        definir_choix_enregistrer(enregistrer_);
        definir_executeur_modal(modal_);
        Division::TearDown();
        fs::remove_all(dossier);
    }
    TfmRegression* regression() const { return fenetre->findChild<TfmRegression*>("fmRegression"); }
    TfmHistogramme* histogramme() const { return fenetre->findChild<TfmHistogramme*>("fmHistogramme"); }
    static std::vector<QString> titres(graphique& g) {
        std::vector<QString> t;
        for (int i = 0; i < g.plottableCount(); ++i) t.push_back(g.plottable(i)->name());
        return t;
    }
    fs::path dossier;
    std::deque<std::string> noms;

private:
    choix_fichier enregistrer_;
    executeur_modal modal_;
};

// Without a network, or without samples, both windows say so plainly.
TEST_F(DivisionDiagnostics, sansReseauOuSansEchantillonLesFenetresLeDisent) {
    entree(texte_regression_sorties)->trigger();
    entree(texte_histogramme_erreurs)->trigger();
    ASSERT_NE(regression(), nullptr);
    ASSERT_NE(histogramme(), nullptr);
    EXPECT_EQ(regression()->lbRegression->text().toStdString(), message_ajustement_sans_reseau);
    EXPECT_EQ(histogramme()->lbHistogramme->text().toStdString(), message_ajustement_sans_reseau);
    EXPECT_EQ(regression()->chRegression->plottableCount(), 0);
    creer();
    cliquer("btnEvaluer");  // the curve, then the statistics of no sample raise
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(regression()->lbRegression->text().toStdString(), message_ajustement_sans_echantillon);
    EXPECT_EQ(histogramme()->lbHistogramme->text().toStdString(), message_ajustement_sans_echantillon);
    fenetre->choisir_mode(1);
    charger(cycle(5));
    taper("edNNE", "6");
    creer();
    cliquer("btnEvaluer");
    EXPECT_EQ(regression()->lbRegression->text().toStdString(), message_ajustement_sans_exemple);
    for (QWidget* w : {static_cast<QWidget*>(regression()), static_cast<QWidget*>(histogramme())}) {
        EXPECT_TRUE(controles_sans_nom(w).isEmpty()) << controles_sans_nom(w).join(", ").toStdString();
        EXPECT_TRUE(noms_en_double(w).isEmpty());
    }
}

// Each subset in its own colour with its R, against R computed here from the
// network's outputs; the line y = x; and a new evaluation redraws it.
TEST_F(DivisionDiagnostics, laRegressionMontreChaquePartieAvecSonR) {
    regression_bruitee();
    choisir_algorithme(algorithme::rprop);
    entree(texte_regression_sorties)->trigger();
    graphique& g = *regression()->chRegression;
    ASSERT_EQ(titres(g).size(), 4u);
    const division d = *c()->division_choisie();
    TANN jumeau = reseau();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<double> cibles, sorties;
        for (int k = 0; k < fenetre->serie.nombre(); ++k) {
            if (d.de(k) != static_cast<sous_ensemble>(i)) continue;
            jumeau.entree(0) = fenetre->serie.x(k);
            jumeau.propager();
            cibles.push_back(fenetre->serie.y(k));
            sorties.push_back(jumeau.sortie_reseau(0));
        }
        // R by its definition: the covariance over the product of the deviations.
        double mc = 0, ms = 0;
        for (std::size_t k = 0; k < cibles.size(); ++k) {
            mc += cibles[k] / cibles.size();
            ms += sorties[k] / sorties.size();
        }
        double cov = 0, vc = 0, vs = 0;
        for (std::size_t k = 0; k < cibles.size(); ++k) {
            cov += (cibles[k] - mc) * (sorties[k] - ms);
            vc += (cibles[k] - mc) * (cibles[k] - mc);
            vs += (sorties[k] - ms) * (sorties[k] - ms);
        }
        const double r = cov / std::sqrt(vc * vs);
        auto* c = dynamic_cast<courbe*>(g.plottable(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name().toStdString(), std::string(noms_sous_ensembles[i]) + " (R = " + formater("0.0000", r) + ")");
        ASSERT_EQ(c->nombre(), static_cast<int>(cibles.size()));
    }
    EXPECT_EQ(g.plottable(3)->name(), "y = x");
    const QString avant = g.plottable(0)->name();
    cliquer("btnApprendre");
    EXPECT_NE(g.plottable(0)->name(), avant) << "the plot follows the evaluation";

    // A subset without an example has no points and no R: 85/0/15.
    diviser("85", "0", "15");
    EXPECT_EQ(titres(g).size(), 3u);
    for (const QString& t : titres(g)) EXPECT_FALSE(t.startsWith("validation")) << t.toStdString();
}

// 20 bins, stacked by subset, holding every example once; the zero line.
TEST_F(DivisionDiagnostics, lHistogrammeEmpileLesPartiesEnVingtClasses) {
    regression_bruitee();
    choisir_algorithme(algorithme::levenberg_marquardt);
    entree(texte_histogramme_erreurs)->trigger();
    graphique& g = *histogramme()->chHistogramme;
    ASSERT_EQ(titres(g), (std::vector<QString>{"apprentissage", "validation", "test", "erreur nulle"}));
    const division d = *c()->division_choisie();
    for (int i = 0; i < 3; ++i) {
        auto* b = qobject_cast<QCPBars*>(g.plottable(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->data()->size(), classes_histogramme);
        double n = 0;
        for (auto it = b->data()->constBegin(); it != b->data()->constEnd(); ++it) n += it->value;
        EXPECT_EQ(n, d.comptes.n[static_cast<std::size_t>(i)]);
        if (i > 0) {
            EXPECT_EQ(b->barBelow(), g.plottable(i - 1));
        }
    }
    auto* zero = dynamic_cast<courbe*>(g.plottable(3));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->x(0), 0);
    EXPECT_EQ(zero->x(1), 0);
}

// Both charts save as pictures from their own context menu, as the main chart.
TEST_F(DivisionDiagnostics, lesDeuxGraphiquesSEnregistrentEnImage) {
    regression_bruitee();
    entree(texte_regression_sorties)->trigger();
    entree(texte_histogramme_erreurs)->trigger();
    for (QWidget* w : {static_cast<QWidget*>(regression()), static_cast<QWidget*>(histogramme())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto* menu = w->findChild<QMenu*>("menuImage");
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8(texte_enregistrer_image));
        const fs::path p = dossier / (w->objectName().toStdString() + ".png");
        noms.push_back(p.string());
        menu->actions()[0]->trigger();
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        const QImage image(QString::fromStdString(p.string()));
        EXPECT_EQ(image.size(), QSize(320, 240));
    }
}

// In forecasting the outputs are one-step predictions of the examples, in
// their time blocks.
TEST_F(DivisionDiagnostics, enPrevisionLaRegressionPorteSurLesPrevisionsAUnPas) {
    fenetre->choisir_mode(1);
    charger(cycle(100));
    taper("edNNE", "6");
    creer();
    choisir_algorithme(algorithme::rprop);
    entree(texte_regression_sorties)->trigger();
    graphique& g = *regression()->chRegression;
    ASSERT_EQ(titres(g).size(), 4u);
    auto* test = dynamic_cast<courbe*>(g.plottable(2));
    ASSERT_EQ(test->nombre(), 14);  // targets 6 … 98: 93 examples, 14 to test
    TANN jumeau = reseau();
    std::vector<std::pair<double, double>> attendus;
    for (int k = 85; k <= 98; ++k) {
        for (int j = 0; j < 6; ++j) jumeau.entree(j) = fenetre->serie.y(k - 1 - j);
        jumeau.propager();
        attendus.emplace_back(fenetre->serie.y(k), jumeau.sortie_reseau(0));
    }
    std::sort(attendus.begin(), attendus.end());
    for (int i = 0; i < test->nombre(); ++i) {
        EXPECT_EQ(test->x(i), attendus[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(test->y(i), attendus[static_cast<std::size_t>(i)].second);
    }
    EXPECT_NE(regression()->lbRegression->text().indexOf(QString::fromUtf8("prévision à un pas")), -1);
}

// ---- the chart's marking -----------------------------------------------------------------

// Off at first: the chart holds its three series as described. On: the
// validation and test samples in their colours, following the division;
// off again: the three series alone.
TEST_F(Division, leMarquageDeLaDivisionSeCocheDansLeMenu) {
    charger(parabole_bruitee(40));
    creer();
    QAction* a = entree(texte_marquer_division);
    EXPECT_TRUE(a->isCheckable());
    EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(fenetre->Chart1->plottableCount(), 3);
    choisir_algorithme(algorithme::rprop);
    EXPECT_EQ(fenetre->Chart1->plottableCount(), 3);
    a->trigger();
    ASSERT_EQ(fenetre->Chart1->plottableCount(), 4);
    auto* m = dynamic_cast<courbe*>(fenetre->Chart1->plottable(3));
    ASSERT_NE(m, nullptr);
    const division d = *c()->division_choisie();
    ASSERT_EQ(m->nombre(), 12);  // 6 + 6 of 40
    int validation = 0;
    for (int i = 0; i < m->nombre(); ++i) {
        int k = 0;
        while (fenetre->serie.x(k) != m->x(i)) ++k;
        const sous_ensemble e = d.de(k);
        EXPECT_NE(e, sous_ensemble::apprentissage);
        EXPECT_EQ(m->couleur(i), e == sous_ensemble::validation ? QColor(20, 100, 220) : QColor(150, 40, 190));
        validation += e == sous_ensemble::validation;
    }
    EXPECT_EQ(validation, 6);
    diviser("50", "25", "25");
    EXPECT_EQ(m->nombre(), 20);
    choisir_algorithme(algorithme::passe_decrite);  // 100/0/0: nothing held out
    EXPECT_EQ(m->nombre(), 0);
    a->trigger();
    EXPECT_EQ(fenetre->Chart1->plottableCount(), 3);
}
