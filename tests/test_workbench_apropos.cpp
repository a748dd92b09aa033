// The about box: shown modally by "a propos", closed by OK, Escape and Enter
// whatever the modifiers, its links opened through the shell without closing
// it, and the mail link only when the build gives an address.
#include <QLabel>
#include <QToolButton>

#include "platform/qt/modal.h"
#include "test_workbench_outils.h"

// The tests reach the about dialog either through Button2 of the main window or by showing it
// directly, then read what it left in erreurs, messages and ouvertures. A modal opening runs its
// own event loop and would hold the test there, so tests that click Button2 first call repondre,
// which replaces the modal executor with one that shows the dialog, acts on it and returns at
// once. That executor outlives a single test, so TearDown puts back the one found before the first
// replacement.
class APropos : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        // Borrowed from the smart pointer that owns the box, so it must not be deleted here.
        boite = f.Form2.get();
    }
    void TearDown() override {
        // The replacement captures this fixture, so leaving it installed would let a later modal
        // dialog call into a destroyed object. The optional stays empty when repondre was not
        // used.
        if (executeur_) definir_executeur_modal(*executeur_);
        FenetresTest::TearDown();
    }
    // Dialogs shown modally are shown and handed to `action` instead.
    void repondre(std::function<void(QDialog&)> action) {
        // The result is read right after the action: an action that does not close the box leaves
        // it visible, which the tests check separately.
        auto ancien = definir_executeur_modal([this, action](QDialog& d) {
            montres.push_back(&d);
            d.show();
            action(d);
            return d.result();
        });
        // Only the first call saves what it replaced. A second call gets back the test's own
        // lambda, and saving that would make TearDown reinstall it.
        if (!executeur_) executeur_ = std::move(ancien);
    }
    template <class T = QWidget>
    T* dans_boite(const char* nom) const {
        T* w = boite->findChild<T*>(nom);
        // Throwing makes a wrong name or type fail the test with the control's name instead of
        // dereferencing null.
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
    void montrer() {
        boite->show();
        ASSERT_TRUE(boite->isVisible());
    }

    TForm2* boite = nullptr;
    std::vector<QDialog*> montres;

private:
    std::optional<executeur_modal> executeur_;
};

TEST_F(APropos, aProposMontreLaBoiteEnModalEtRevientQuandElleSeFerme) {
    repondre([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    cliquer("Button2");
    ASSERT_EQ(montres.size(), 1u);
    EXPECT_EQ(montres[0], boite);
    EXPECT_FALSE(boite->isVisible());
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(APropos, lesTextesDeLaBoite) {
    EXPECT_EQ(boite->windowTitle(), "A propos");
    EXPECT_EQ(dans_boite<QLabel>("Label2")->text(), "QELM 2003-2004");
    EXPECT_EQ(dans_boite<QLabel>("Label3")->text(), "Régression et prévision\npar réseau de neurones");
    EXPECT_EQ(dans_boite<QLabel>("Label1")->text(),
              "Programme de régression et de prévision utilisant un réseau de neurones artificiels.");
    EXPECT_EQ(dans_boite<QLabel>("Label8")->text(), "Morvande");
    auto* ok = dans_boite<QToolButton>("sbOK");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(ok->autoRaise());
    // Fixed size, at least the described client area.
    EXPECT_EQ(boite->minimumSize(), boite->maximumSize());
    EXPECT_GE(boite->width(), 238);
    EXPECT_GE(boite->height(), 214);
}

TEST_F(APropos, echapEtEntreeFermentQuellesQueSoientLesTouchesDeModification) {
    struct cas {
        Qt::Key touche;
        Qt::KeyboardModifiers modifs;
    };
    // Qt gives the main key as Key_Return and the keypad's as Key_Enter with KeypadModifier, hence
    // a row for each.
    const cas table[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
                         {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Escape, Qt::ShiftModifier},
                         {Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier}};
    for (const cas& c : table) {
        SCOPED_TRACE(c.touche);
        montrer();
        // -1 is neither Accepted (1) nor Rejected (0), so a result left by the previous row cannot
        // satisfy the check. Escape must give Accepted too, where a plain QDialog would reject.
        boite->setResult(-1);
        QTest::keyClick(boite, c.touche, c.modifs);
        EXPECT_FALSE(boite->isVisible());
        EXPECT_EQ(boite->result(), QDialog::Accepted);
    }
}

TEST_F(APropos, lesAutresTouchesNeFermentPas) {
    montrer();
    for (Qt::Key k : {Qt::Key_A, Qt::Key_F1, Qt::Key_Tab, Qt::Key_Up}) {
        SCOPED_TRACE(k);
        QTest::keyClick(boite, k);
        EXPECT_TRUE(boite->isVisible());
    }
}

TEST_F(APropos, okFermeLaBoite) {
    montrer();
    dans_boite<QToolButton>("sbOK")->click();
    EXPECT_FALSE(boite->isVisible());
}

TEST_F(APropos, lienDAideOuvreLaPageAColeDuProgrammeSansFermer) {
    definir_dossier_programme("/opt/atelier");
    montrer();
    QTest::mouseClick(dans_boite("lbURL"), Qt::LeftButton);
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0], "/opt/atelier/aide.html");
    EXPECT_TRUE(boite->isVisible());
    // The count staying at 1 shows that the right button opens nothing.
    QTest::mouseClick(dans_boite("lbURL"), Qt::RightButton);
    EXPECT_EQ(ouvertures.size(), 1u);
}

TEST_F(APropos, installeLeLienDAideOuvreLaPageDuDossierDesDonnees) {
    definir_dossier_donnees("/usr/share/workbench");
    montrer();
    QTest::mouseClick(dans_boite("lbURL"), Qt::LeftButton);
    // Reset before the ASSERT, which returns on failure and would leave the folder set for later
    // tests.
    definir_dossier_donnees("");
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0], "/usr/share/workbench/aide.html");
}

TEST_F(APropos, lienDeCourrierEcritALAdresseDonneeALaConstruction) {
    TForm2 avec(nullptr, "contact@exemple.org");
    avec.show();
    auto* mail = avec.findChild<QLabel*>("lbMail");
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->isVisible());
    EXPECT_EQ(mail->text(), "contact@exemple.org");
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0], "mailto:contact@exemple.org");
    EXPECT_TRUE(avec.isVisible());
}

TEST_F(APropos, unLienQueLeShellNePeutOuvrirLeDitSansFermerLaBoite) {
    shell_ouvre = false;
    definir_dossier_programme("/opt/atelier");
    montrer();
    QTest::mouseClick(dans_boite("lbURL"), Qt::LeftButton);
    TForm2 avec(nullptr, "contact@exemple.org");
    avec.show();
    QTest::mouseClick(avec.findChild<QLabel*>("lbMail"), Qt::LeftButton);
    // The order is that of the two clicks, and the mail link is quoted with its mailto: prefix.
    const std::vector<std::string> attendus = {"Impossible d'ouvrir « /opt/atelier/aide.html ».",
                                               "Impossible d'ouvrir « mailto:contact@exemple.org »."};
    EXPECT_EQ(messages, attendus);
    EXPECT_TRUE(boite->isVisible());
    EXPECT_TRUE(avec.isVisible());
}

TEST_F(APropos, sansAdresseLeLienDeCourrierEstCache) {
    TForm2 sans(nullptr, "");
    // A child of a hidden window is never visible, so without this show the next check would pass
    // whatever the label's own state.
    sans.show();
    EXPECT_FALSE(sans.findChild<QLabel*>("lbMail")->isVisible());
    // The box of the program follows the address set when it was built.
    montrer();
    EXPECT_EQ(dans_boite("lbMail")->isVisible(), !TForm2::adresse_contact().isEmpty());
}

TEST_F(APropos, rouverteLaBoiteEstInchangee) {
    repondre([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); });
    cliquer("Button2");
    // Measured after the first closing, so the comparison covers only what the second showing
    // changes.
    const QSize taille = boite->size();
    const QString texte = dans_boite<QLabel>("Label1")->text();
    cliquer("Button2");
    EXPECT_EQ(montres.size(), 2u);
    EXPECT_EQ(boite->size(), taille);
    EXPECT_EQ(dans_boite<QLabel>("Label1")->text(), texte);
}
