// The guard of every handler: nested handlers let errors travel up, the
// outermost shows each error once, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "application_de_test.h"
#include "platform/dialogues.h"
#include "platform/erreurs.h"
#include "platform/qt/garde.h"

namespace {

class Garde : public ::testing::Test {
protected:
    void SetUp() override {
        application_de_test();
        precedent_ = definir_afficheur_erreur([this](const std::string& t) { erreurs.push_back(t); });
    }
    void TearDown() override {
        definir_afficheur_erreur(precedent_);
        EXPECT_EQ(profondeur_garde(), 0);
    }
    std::vector<std::string> erreurs;

private:
    afficheur_erreur precedent_;
};

// A button whose handler sets an edit, whose own handler fails: the error goes
// up through the button's handler, which stops there, and is shown once.
TEST_F(Garde, NestedErrorTravelsUpThroughTheHandlerThatSetTheControl) {
    QWidget fenetre;
    auto* bouton = new QPushButton(&fenetre);
    auto* edit = new QLineEdit(&fenetre);
    std::vector<std::string> etapes;
    connecter(edit, &QLineEdit::textChanged, &fenetre, [&](const QString& t) {
        etapes.push_back("edit " + t.toStdString() + " profondeur " + std::to_string(profondeur_garde()));
        if (t == "mauvais") throw erreur_conversion("'mauvais' n'est pas un entier");
    });
    connecter(bouton, &QPushButton::clicked, &fenetre, [&] {
        etapes.push_back("bouton");
        changer([&] { edit->setText("mauvais"); });
        etapes.push_back("après l'edit");  // never reached
    });

    bouton->click();
    EXPECT_EQ(etapes, (std::vector<std::string>{"bouton", "edit mauvais profondeur 2"}));
    EXPECT_EQ(erreurs, std::vector<std::string>{"'mauvais' n'est pas un entier"});
    EXPECT_EQ(edit->text(), "mauvais");  // what the handler changed stays changed

    // The program goes on: the next event runs and reports on its own.
    etapes.clear();
    edit->setText("bon");
    EXPECT_EQ(etapes, std::vector<std::string>{"edit bon profondeur 1"});
    bouton->click();
    bouton->click();  // no change of text, so the edit's handler does not run
    EXPECT_EQ(erreurs.size(), 2u);
}

// A change made without changer() lets the outer handler go on; the nested
// error is still shown, once, when the outer handler ends.
TEST_F(Garde, NestedErrorOfAPlainChangeIsShownAtTheEnd) {
    QLineEdit edit;
    bool fini = false;
    connecter(&edit, &QLineEdit::textChanged, &edit, [] { throw erreur_conversion("mauvais"); });
    garder([&] {
        edit.setText("x");
        fini = true;
    });
    EXPECT_TRUE(fini);
    EXPECT_EQ(erreurs, std::vector<std::string>{"mauvais"});
    garder([] {});
    EXPECT_EQ(erreurs.size(), 1u);  // nothing is left over for the next event
}

// The outer handler receives the nested handler's exception itself, so it may
// handle it; then nothing is shown.
TEST_F(Garde, OuterHandlerCanCatchWhatTheNestedOneRaised) {
    std::string attrape;
    garder([&] {
        try {
            changer([] { garder([] { throw erreur_indice("hors de la série"); }); });
        } catch (const erreur_indice& e) {
            attrape = e.what();
        }
        EXPECT_EQ(profondeur_garde(), 1);
    });
    EXPECT_EQ(attrape, "hors de la série");
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Garde, EveryKindOfExceptionIsShownWithItsText) {
    struct cas {
        const char* nom;
        std::function<void()> echec;
        std::string texte;
    };
    const std::vector<cas> liste = {
        {"runtime_error", [] { throw std::runtime_error("échec"); }, "échec"},
        {"arithmétique", [] { throw erreur_arithmetique(arith::division_par_zero); }, "Division par zéro"},
        {"fichier", [] { throw erreur_fichier("Le fichier n'existe pas"); }, "Le fichier n'existe pas"},
        {"mémoire", [] { throw std::bad_alloc(); }, "Mémoire insuffisante"},
        {"non standard", [] { throw 42; }, "Erreur inattendue"},
    };
    for (const cas& c : liste) {
        SCOPED_TRACE(c.nom);
        erreurs.clear();
        EXPECT_NO_THROW(garder([&] { garder(c.echec); }));
        EXPECT_EQ(erreurs, std::vector<std::string>{c.texte});
        EXPECT_EQ(profondeur_garde(), 0);
    }
}

TEST_F(Garde, NothingIsShownWhenTheHandlerSucceeds) {
    int appels = 0;
    garder([&] { garder([&] { ++appels; }); });
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(erreurs.empty());
}

// A failing error display must not let an exception out either.
TEST_F(Garde, FailingErrorDisplayDoesNotEscape) {
    definir_afficheur_erreur([](const std::string&) { throw std::runtime_error("boîte impossible"); });
    EXPECT_NO_THROW(garder([] { throw std::runtime_error("x"); }));
}

// A handler that a dialog's event loop dispatches while an outer handler waits
// in it must not throw through that loop: it reports by itself, the loop and
// the outer handler go on.
TEST_F(Garde, HandlerRunByADialogsEventLoopReportsByItself) {
    std::vector<std::string> etapes;
    garder([&] {
        QEventLoop boucle;
        QTimer::singleShot(0, &boucle, [&] {
            garder([&] {
                etapes.push_back("dans la boucle, profondeur " + std::to_string(profondeur_garde()));
                throw erreur_conversion("pendant la boîte");
            });
            etapes.push_back("la boucle continue");
            boucle.quit();
        });
        boucle.exec();
        etapes.push_back("le gestionnaire extérieur continue");
    });
    EXPECT_EQ(etapes, (std::vector<std::string>{"dans la boucle, profondeur 2", "la boucle continue",
                                                "le gestionnaire extérieur continue"}));
    EXPECT_EQ(erreurs, std::vector<std::string>{"pendant la boîte"});
}

// The error box runs its own event loop; a handler it dispatches is outermost.
TEST_F(Garde, HandlerRunWhileTheErrorIsShownIsOutermost) {
    std::vector<int> profondeurs;
    definir_afficheur_erreur([&](const std::string&) {
        garder([&] { profondeurs.push_back(profondeur_garde()); });
    });
    garder([] { throw std::runtime_error("x"); });
    EXPECT_EQ(profondeurs, std::vector<int>{1});
}

// The handler may take all of the signal's arguments, a leading part, or none.
TEST_F(Garde, ConnectsSignalsOfNoneOneAndTwoArguments) {
    QWidget fenetre;
    auto* edit = new QLineEdit(&fenetre);
    auto* case_a_cocher = new QCheckBox(&fenetre);
    auto* bouton = new QPushButton(&fenetre);
    auto* liste = new QComboBox(&fenetre);
    liste->addItems({"a", "b", "c"});
    auto* groupe = new QButtonGroup(&fenetre);
    auto* r0 = new QRadioButton(&fenetre);
    auto* r1 = new QRadioButton(&fenetre);
    groupe->addButton(r0, 0);
    groupe->addButton(r1, 1);
    r0->setChecked(true);

    std::vector<std::string> recu;
    auto note = [&](std::string s) { recu.push_back(std::move(s)); };
    connecter(edit, &QLineEdit::textChanged, &fenetre, [&](const QString& t) { note("texte " + t.toStdString()); });
    connecter(edit, &QLineEdit::textChanged, &fenetre, [&] { note("texte sans argument"); });
    connecter(edit, &QLineEdit::textChanged, &fenetre, [&](auto&&...) { note("texte générique"); });
    connecter(case_a_cocher, &QAbstractButton::toggled, &fenetre,
              [&](bool c) { note(c ? "cochée" : "décochée"); });
    connecter(bouton, &QPushButton::clicked, &fenetre, [&] { note("clic"); });
    connecter(liste, &QComboBox::activated, &fenetre, [&](int i) { note("choix " + std::to_string(i)); });
    connecter(groupe, &QButtonGroup::idToggled, &fenetre, [&](int id, bool c) {
        if (c) note("mode " + std::to_string(id));
    });
    connecter(groupe, &QButtonGroup::idToggled, &fenetre, [&](int id) { note("bascule " + std::to_string(id)); });

    edit->setText("1,5");
    case_a_cocher->setChecked(true);
    case_a_cocher->setChecked(false);
    bouton->click();
    emit liste->activated(2);
    r1->setChecked(true);

    EXPECT_EQ(recu, (std::vector<std::string>{"texte 1,5", "texte sans argument", "texte générique", "cochée",
                                              "décochée", "clic", "choix 2", "bascule 0", "mode 1",
                                              "bascule 1"}));
    EXPECT_TRUE(erreurs.empty());
}

}  // namespace
