// The continuous training window's settings through the real window,
// offscreen: the names of its algorithms, the note that takes its room
// whether it shows or not, and the last run's status cleared by every
// change of a setting (and by nothing else).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <map>

#include "network/echelle.h"
#include "test_workbench_outils.h"
#include "gui/fenetre_continu.h"

namespace {

class ReglagesContinu : public FenetresTest {
protected:
    TfmContinu* c() const { return f.fmContinu.get(); }
    template <class T = QWidget>
    T* cc(const char* nom) const {
        T* w = c()->findChild<T*>(nom);
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
    std::string etat() const { return cc<QLabel>("lbEtat")->text().toStdString(); }
    void courir(long long n) {
        cc<QLineEdit>("edPasses")->setText(QString::number(n));
        cc<QPushButton>("btnDemarrer")->click();
        for (long long garde = 0; c()->en_cours() && garde < 10000000; ++garde) QCoreApplication::processEvents();
        ASSERT_FALSE(c()->en_cours());
    }
    // Where every control of the window but the note stands.
    std::map<std::string, std::string> places() const {
        std::map<std::string, std::string> p;
        for (QWidget* w : c()->findChildren<QWidget*>())
            if (w->objectName().startsWith("lb") || w->objectName().startsWith("ed") ||
                w->objectName().startsWith("cb") || w->objectName().startsWith("btn") ||
                w->objectName().startsWith("pb") || w->objectName().startsWith("cmb")) {
                const QPoint o = w->mapTo(c(), QPoint(0, 0));
                p[w->objectName().toStdString()] = std::to_string(o.x()) + "," + std::to_string(o.y()) + " " +
                                                   std::to_string(w->width()) + "x" + std::to_string(w->height());
            }
        p.erase("lbNote");
        return p;
    }
};

TEST_F(ReglagesContinu, lesAlgorithmesSeNommentCommeLeBoutonEtLesMoteurs) {
    const QComboBox* a = cc<QComboBox>("cmbAlgorithme");
    ASSERT_EQ(a->count(), 4);
    EXPECT_EQ(a->itemText(0), QString::fromUtf8("apprendre série"));
    EXPECT_EQ(a->itemText(0), ctl<QPushButton>("btnApprendre")->text());  // the button whose pass it is
    EXPECT_EQ(a->itemText(1), "RPROP");
    EXPECT_EQ(a->itemText(2), QString::fromUtf8("Levenberg–Marquardt"));
    EXPECT_EQ(a->itemText(3), QString::fromUtf8("Levenberg–Marquardt, régularisation bayésienne"));
}

// The note of forecasting, that of an output scaled by its inputs only,
// both, none: every other control stays where it was, the window keeps its
// size, and the note shows in full.
TEST_F(ReglagesContinu, laNoteNeDeplaceRien) {
    charger(parabole(30));
    ctl<QComboBox>("cmbFTS")->setCurrentIndex(6);  // sym_sigmoid: scaling takes the inputs only
    creer();
    c()->montrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c()));
    QCoreApplication::processEvents();
    QLabel* note = cc<QLabel>("lbNote");
    ASSERT_TRUE(note->text().isEmpty());
    const std::map<std::string, std::string> sans = places();
    const QSize taille = c()->size();
    ASSERT_GT(cc("btnSemer")->mapTo(c(), QPoint(0, 0)).y(), note->mapTo(c(), QPoint(0, 0)).y());  // below it

    struct cas {
        const char* nom;
        int mode;
        bool echelle;
        int lignes;  // notes shown
    };
    for (const cas& k : {cas{"prévision", 1, false, 1}, cas{"les deux", 1, true, 2}, cas{"entrées seules", 0, true, 1},
                         cas{"aucune", 0, false, 0}, cas{"prévision encore", 1, false, 1}}) {
        SCOPED_TRACE(k.nom);
        if (fenetre->mode() != k.mode) {
            fenetre->choisir_mode(k.mode);
            if (!fenetre->reseau) creer();
        }
        cc<QComboBox>("cmbAlgorithme")->setCurrentIndex(k.echelle ? 1 : 0);
        cc<QCheckBox>("cbEchelle")->setChecked(k.echelle);
        c()->montrer();
        QCoreApplication::processEvents();
        EXPECT_EQ(note->text().isEmpty() ? 0 : note->text().count('\n') + 1, k.lignes) << note->text().toStdString();
        EXPECT_EQ(places(), sans);
        EXPECT_EQ(c()->size(), taille);
        // The whole note fits in the room it has.
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        if (k.lignes == 2) {
            QLabel pareille(note->text());
            pareille.setWordWrap(true);
            pareille.setFont(note->font());
            EXPECT_GE(note->height(), pareille.heightForWidth(note->width()));
        }
    }
}

// Each setting changed after a run clears what that run ended on; an
// evaluation, a new sample set or the window shown again do not.
TEST_F(ReglagesContinu, unReglageChangeEffaceLEtatDeLaDerniereCourse) {
    using changement = std::function<void(TfmContinu&)>;
    struct cas {
        const char* nom;
        changement changer;
    };
    const cas cas_[] = {
        {"algorithme", [](TfmContinu& w) { w.cmbAlgorithme->setCurrentIndex(1); }},
        {"passes", [](TfmContinu& w) { w.edPasses->setText("7"); }},
        {"erreur visée", [](TfmContinu& w) { w.edCible->setText("0.5"); }},
        {"mise à l'échelle", [](TfmContinu& w) { w.cbEchelle->setChecked(!w.cbEchelle->isChecked()); }},
        {"apprentissage", [](TfmContinu& w) { w.edApprentissage->setText("60"); }},
        {"validation", [](TfmContinu& w) { w.edValidation->setText("25"); }},
        {"test", [](TfmContinu& w) { w.edTest->setText("20"); }},
        {"arrêt précoce", [](TfmContinu& w) { w.cbArretPrecoce->setChecked(!w.cbArretPrecoce->isChecked()); }},
        {"patience", [](TfmContinu& w) { w.edPatience->setText("2"); }},
        {"graine semée", [](TfmContinu& w) { w.btnSemer->click(); }},
    };
    charger(parabole(60));
    taper("edNN1", "4");
    creer();
    c()->montrer();
    for (const cas& k : cas_) {
        SCOPED_TRACE(k.nom);
        // Levenberg–Marquardt with early stopping of patience 1: the run ends
        // on early stopping or on its passes, either way saying so.
        c()->cmbAlgorithme->setCurrentIndex(2);
        c()->cbEchelle->setChecked(true);
        c()->edApprentissage->setText("70");
        c()->edValidation->setText("15");
        c()->edTest->setText("15");
        c()->cbArretPrecoce->setChecked(true);
        c()->edPatience->setText("1");
        c()->edCible->setText("");
        courir(40);
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        ASSERT_FALSE(etat().empty());
        // What changes no setting leaves it.
        cliquer("btnEvaluer");
        c()->montrer();
        c()->montrer_division();
        EXPECT_FALSE(etat().empty());
        k.changer(*c());
        EXPECT_TRUE(erreurs.empty()) << erreurs.front();
        EXPECT_EQ(etat(), "");
    }
}

// The early stopping message too, which is the status of a run on a division.
TEST_F(ReglagesContinu, leMessageDeLArretPrecoceSEfface) {
    charger(grille_de(80, -0.75, 0.75, [](double x) { return 16.72 * x * x + std::sin(40 * x); }));
    taper("edNN1", "10");
    creer();
    c()->cmbAlgorithme->setCurrentIndex(2);
    c()->edPatience->setText("1");
    courir(500);
    ASSERT_EQ(etat().rfind("arrêt précoce à l'époque", 0), 0u) << etat();
    c()->edPatience->setText("3");
    EXPECT_EQ(etat(), "");
}
}  // namespace
