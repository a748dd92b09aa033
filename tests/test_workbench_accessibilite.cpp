// What screen readers and other accessibility clients get from the five
// windows, read through QAccessible as they read it: a name for every
// control, the names of the controls that matter spelled out, the values
// and descriptions, the roles; the Tab order along the layout, with the
// controls disabled or hidden passed over; the keys of the dialogs with the
// focus anywhere in them; the chart's context menu from the keyboard.
#include <QAccessible>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <string>

#include "expression/exp_arith.h"
#include "platform/qt/graphique.h"
#include "test_accessibilite_outils.h"
#include "gui/widgets/lien.h"
#include "test_workbench_outils.h"

namespace {

// The fixture adds access to the five windows as one list and a lookup by object name. The
// windows, the recorded messages, errors and opened links, and helpers such as cliquer and ctl
// come from FenetresTest.
class Accessibilite : public FenetresTest {
protected:
    // The pointers are borrowed: the windows still belong to f, and the list must not be used to
    // delete them.
    std::vector<QWidget*> cinq_fenetres() const {
        return {f.fmMain.get(), f.fmSpy.get(), f.fmUser.get(), f.fmAjouterF.get(), f.Form2.get()};
    }
    // The control of any of the five windows with that object name; a
    // missing one fails the test.
    template <class T = QWidget>
    T* dans(QWidget* fenetre, const char* nom) const {
        T* w = fenetre->findChild<T*>(nom);
        // An exception is used because ASSERT macros need a function returning void. GoogleTest
        // turns it into a failure of the running test, so callers can use the result without
        // checking for null.
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
};

// ---- names -------------------------------------------------------------------

TEST_F(Accessibilite, chaqueControleDesCinqFenetresAUnNomQuiNeSeConfondAvecAucunAutre) {
    for (QWidget* fenetre : cinq_fenetres()) {
        SCOPED_TRACE(fenetre->objectName().toStdString());
        // With no controls found, the two checks below would pass without having looked at
        // anything.
        EXPECT_GT(controles_de(fenetre).size(), 0u);
        // Comparing with an empty list, instead of testing a size, makes a failure print the names
        // of the controls concerned.
        EXPECT_EQ(controles_sans_nom(fenetre), QStringList());
        EXPECT_EQ(noms_en_double(fenetre), QStringList());
    }
}

TEST_F(Accessibilite, lesControlesDesEtatsSuivantsGardentUnNom) {
    // Forecasting shows the other evaluation panel and the clock row; a
    // network enables the groups.
    cliquer("btnCreer");
    // Mode 1 is forecasting. It brings up controls that a new window hides, and these have to keep
    // distinct names in the changed state too.
    fenetre->choisir_mode(1);
    cliquer("cbHorl");
    EXPECT_EQ(controles_sans_nom(fenetre), QStringList());
    EXPECT_EQ(noms_en_double(fenetre), QStringList());
}

struct nom_attendu {
    const char* controle;
    const char* nom;
};

// An ASSERT leaves the function it stands in, so a missing control ends this table while the
// calling test carries on with its next one. The names are converted from UTF-8 because they
// contain accents, and the trace gives the object name of the control at fault.
void verifier_noms(QWidget* fenetre, std::initializer_list<nom_attendu> table) {
    for (const nom_attendu& n : table) {
        SCOPED_TRACE(n.controle);
        QWidget* w = fenetre->findChild<QWidget*>(n.controle);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(nom_lu(w), QString::fromUtf8(n.nom));
    }
}

// The name of a cell is its row label followed by its column heading, so "edEta1" reads "cachée1
// eta". Without the row, the edits of one column would share a name, and the check for duplicates
// above would report them. The table holds the whole first hidden row and samples of the others.
TEST_F(Accessibilite, leTableauDesCouchesSeLitParLigneEtColonne) {
    verifier_noms(fenetre, {
                               {"edNNE", "entrée neurones"},
                               {"lbFTE", "entrée fonction de transfert"},
                               {"edNN1", "cachée1 neurones"},
                               {"cmbFT1", "cachée1 fonction de transfert"},
                               {"edPFT1", "cachée1 param. transfert"},
                               {"cbS1", "cachée1 seuil"},
                               {"edEta1", "cachée1 eta"},
                               {"edAlpha1", "cachée1 alpha"},
                               {"edNN2", "cachée2 neurones"},
                               {"cmbFT2", "cachée2 fonction de transfert"},
                               {"cbS3", "cachée3 seuil"},
                               {"edAlpha3", "cachée3 alpha"},
                               {"edNNS", "sortie neurones"},
                               {"cmbFTS", "sortie fonction de transfert"},
                               {"edPFTS", "sortie param. transfert"},
                               {"cbSS", "sortie seuil"},
                               {"edEtaS", "sortie eta"},
                               {"edAlphaS", "sortie alpha"},
                               {"cbLies", "memes coeffs"},
                           });
}

// Buttons and boxes are read by their own caption. Edits with the same label in two groups need
// the group's title in front: "x min" exists under both FONCTION and EVALUATION. Result labels are
// read by what they mean, not by the number they show.
TEST_F(Accessibilite, lesAutresControlesDeLaFenetrePrincipale) {
    verifier_noms(fenetre, {
                               {"edInit", "borne init. min"},
                               {"edInitM", "borne init. max"},
                               {"edNcachees", "couches"},
                               {"edBorneP", "borne poids"},
                               {"btnCreer", "créer et initialiser"},
                               {"btnEnregistrer", "enregistrer ..."},
                               {"btnCharger", "charger ..."},
                               {"cbConnectionES", "connection sortie-entrées"},
                               {"rgMode_0", "régression"},
                               {"rgMode_1", "prévision"},
                               {"Button1", "aide"},
                               {"Button2", "a propos"},
                               {"Button3", "quitter"},
                               {"btnEnregF", "enregistrer"},
                               {"btnAddF", "ajouter ..."},
                               {"btnSupprF", "supprimer"},
                               {"cmbFonction", "FONCTION catalogue"},
                               {"edXminF", "FONCTION x min"},
                               {"edXmaxF", "FONCTION x max"},
                               {"edNechantF", "FONCTION échant."},
                               {"edBruitF", "FONCTION bruit (%)"},
                               {"btnGenererF", "generer"},
                               {"edXminE", "EVALUATION x min"},
                               {"edXmaxE", "EVALUATION x max"},
                               {"edNechantE", "EVALUATION échant."},
                               {"btnEvaluer", "evaluer série"},
                               {"btnEvalIndex", "eval. index"},
                               {"lbResIndex", "sortie réseau"},
                               {"lbResIndexT", "sortie theorique"},
                               {"edEtenduePrev", "EVALUATION Durée max prev."},
                               {"btnBruit", "bruiter (%)"},
                               {"edBruitP", "EVALUATION bruiter (%)"},
                               {"cbStochastic", "stochastic"},
                               {"cbAleatoire", "aléatoire"},
                               {"btnApprendre", "apprendre série"},
                               {"btnApprManuel", "manuel"},
                               {"btnApprIndex", "appr. index"},
                               {"edIndex", "index"},
                               {"lbNApprent", "n apprent."},
                               {"lbErreurMoy", "erreur moy"},
                               {"lbErreurMax", "erreur max"},
                               {"cbHorl", "horloge - période :"},
                               {"edPer", "période"},
                               {"btnSpy", "montrer poids"},
                               {"Chart1", "graphique des échantillons et du réseau"},
                           });
}

// Each window gets its own table because object names repeat between windows: Button1, Chart1 and
// edXminE, for example, exist in more than one. A single search over all of them could return the
// wrong control.
TEST_F(Accessibilite, lesControlesDesQuatreAutresFenetres) {
    verifier_noms(f.fmSpy.get(), {{"StringGrid1", "poids et valeurs des neurones"}});
    // In the manual window one value has four controls: the box, the edit, and two labels ending
    // in m and e. The box carries the bare name and the other three add what they show, so the
    // four can be told apart by ear.
    verifier_noms(f.fmUser.get(), {
                                      {"cbPoids11", "poids11"},
                                      {"edPoids11", "poids11 valeur"},
                                      {"lbPoids11m", "poids11 valeur à l'erreur minimale"},
                                      {"lbPoids11e", "poids11 erreur minimale"},
                                      {"cbSeuilS", "seuilS"},
                                      {"edSeuilS", "seuilS valeur"},
                                      {"lbSeuilSe", "seuilS erreur minimale"},
                                      {"btnCalculer", "Calculer"},
                                      {"btnModifier", "Modifier"},
                                      {"btnApprendre", "Apprendre"},
                                      {"btnSelTous", "sel. tous"},
                                      {"btnSelMin", "sel. min"},
                                      {"edXminE", "x min"},
                                      {"edXmaxE", "x max"},
                                      {"edYmin", "y min"},
                                      {"edYmax", "y max"},
                                      {"btnAppliq", "appliq"},
                                      {"lbErreur", "erreur moy"},
                                      {"Chart1", "erreur selon chaque valeur"},
                                  });
    verifier_noms(f.fmAjouterF.get(), {
                                          {"rbFonction", "Fonction"},
                                          {"edFonction", "expression de la fonction"},
                                          {"edInterpret", "interprété"},
                                          {"btnInterpret", "interpréter"},
                                          {"rbValeurs", "Valeurs"},
                                          {"Button1", "Fichier"},
                                          {"btnOk", "ok"},
                                          {"btnAnnuler", "annuler"},
                                          {"gbFonction", "Fonction"},
                                          {"gbValeurs", "Valeurs"},
                                      });
    // The caption "&OK" is read without its shortcut mark.
    verifier_noms(f.Form2.get(), {{"sbOK", "OK"}, {"lbURL", "aide.html"}});
}

TEST_F(Accessibilite, leLienDeCourrielSeLitParSonAdresseQuandIlYEnAUne) {
    // A box of its own is built with a mail address, since the shared one has none and its mail
    // link is then missing from the Tab chain.
    TForm2 boite(nullptr, "auteur@exemple.fr");
    EXPECT_EQ(nom_lu(boite.lbMail), "auteur@exemple.fr");
    EXPECT_FALSE(description_lue(boite.lbMail).isEmpty());
    EXPECT_EQ(controles_sans_nom(&boite), QStringList());
    // With an address, the mail link comes before the help link, and the button closes the chain.
    EXPECT_EQ(chaine_tabulation(&boite), QStringList({"lbMail", "lbURL", "sbOK"}));
}

// ---- roles, values, descriptions ----------------------------------------------

TEST_F(Accessibilite, lesRolesQueLesClientsAnnoncent) {
    struct cas {
        QWidget* w;
        QAccessible::Role role;
    };
    // The roles are read through the accessibility interface, as a client gets them, and not
    // deduced from the widget class. The charts and the link matter most here: they must be
    // announced as what they are and not as plain widgets or text.
    const cas table[] = {
        {ctl("cmbFT1"), QAccessible::ComboBox},      {ctl("cmbFonction"), QAccessible::ComboBox},
        {ctl("lbErreurMoy"), QAccessible::StaticText}, {ctl("lbFTE"), QAccessible::StaticText},
        {ctl("Chart1"), QAccessible::Chart},          {f.fmUser->Chart1, QAccessible::Chart},
        {f.Form2->lbURL, QAccessible::Link},          {ctl("edNN1"), QAccessible::EditableText},
        {ctl("btnCreer"), QAccessible::Button},       {ctl("cbS1"), QAccessible::CheckBox},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        EXPECT_EQ(interface_de(c.w)->role(), c.role);
    }
}

// Name and value have separate duties: the value follows the selection while the name stays the
// same. If the current element were given as the name, a client could no longer tell one row's
// list from another's.
TEST_F(Accessibilite, uneListeSeLitParSonNomEtDonneSonElementCourantCommeValeur) {
    auto* liste = ctl<QComboBox>("cmbFT1");
    EXPECT_EQ(valeur_lue(liste), "arctan");
    liste->setCurrentIndex(5);
    EXPECT_EQ(valeur_lue(liste), "sigmoid");
    EXPECT_EQ(nom_lu(liste), "cachée1 fonction de transfert");
    // Its popup is its child, with the eleven kinds.
    QAccessibleInterface* i = interface_de(liste);
    // A client walks the tree in both directions, so the child must be the list's view and must
    // report index 0 when looked up from its parent. The count is asserted first because the child
    // is used right after.
    ASSERT_EQ(i->childCount(), 1);
    ASSERT_NE(i->child(0), nullptr);
    EXPECT_EQ(i->child(0)->object(), liste->view());
    EXPECT_EQ(i->indexOfChild(i->child(0)), 0);
    EXPECT_EQ(i->child(0)->childCount(), 11);
}

// This is the fallback for a list nobody named: the current element serves as name as well as
// value, so that something is read.
TEST_F(Accessibilite, uneListeSansNomSeLitParSonElementCourant) {
    QComboBox liste;
    liste.addItems({"un", "deux"});
    EXPECT_EQ(nom_lu(&liste), "un");
    EXPECT_EQ(valeur_lue(&liste), "un");
}

TEST_F(Accessibilite, lActionDUneListeOuvreEtFermeSaListeDeroulante) {
    auto* liste = ctl<QComboBox>("cmbFT1");
    ASSERT_TRUE(activer(fenetre, liste));
    QAccessibleActionInterface* actions = interface_de(liste)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // The same action opens and closes: the first call shows the list and the second hides it.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(liste->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(liste->view()->isVisible());
}

TEST_F(Accessibilite, unResultatSeLitParSonSensEtDonneSonTexteCommeValeur) {
    QLabel* moy = ctl<QLabel>("lbErreurMoy");
    // Before an evaluation the label shows -1. The test relies on this further down to tell that a
    // result has arrived.
    EXPECT_EQ(valeur_lue(moy), "-1");
    // Three samples of a selected entry whose values span 0.25.
    for (double x : {-0.5, 0.0, 0.5}) fenetre->serie.ajouter(x, x * x);
    // The catalogue is filled by hand, without generating a function: one entry makes index 0 a
    // valid selection. The amplitude matches the samples, since x * x at -0.5, 0 and 0.5 gives
    // 0.25, 0 and 0.25.
    fenetre->catalogue.nombre = 1;
    fenetre->catalogue.selection = 0;
    fenetre->catalogue.fonctions[0].amplitude = 0.25f;
    cliquer("btnCreer");
    cliquer("btnEvaluer");
    // An evaluation that failed would leave the label as it was, so errors are ruled out first.
    // The streamed text is evaluated only when the assertion fails, that is when the list has a
    // front element to read.
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    ASSERT_NE(moy->text(), "-1");
    EXPECT_EQ(valeur_lue(moy), moy->text());
    // The number has changed but the name has not: a client hears the same label with a new value.
    EXPECT_EQ(nom_lu(moy), "erreur moy");
    EXPECT_EQ(valeur_lue(ctl("lbFTE")), "identité");
    // Nothing has been calculated in the manual window, so its label still holds its initial text.
    // The value must follow whatever the label shows, even then.
    EXPECT_EQ(valeur_lue(f.fmUser->lbErreur), "lbErreur");
}

TEST_F(Accessibilite, lesBullesSontLesDescriptions) {
    int bulles = 0;
    for (QWidget* fenetre : cinq_fenetres())
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            // A control without a tooltip is skipped, as its description may come from elsewhere,
            // like those of the charts and the grid.
            if (w->toolTip().isEmpty()) continue;
            SCOPED_TRACE(w->objectName().toStdString());
            ++bulles;
            EXPECT_EQ(description_lue(w), w->toolTip());
        }
    // The lower bound keeps the loop from passing because it met no tooltip at all.
    EXPECT_GE(bulles, 5);  // partiel, aléatoire, the two index results, the help link at least
    EXPECT_EQ(description_lue(ctl("cbApprPartiel")), "n'utilise qu'un exemple sur deux");
    EXPECT_EQ(description_lue(ctl("cbAleatoire")), "présentation aléatoire");
}

TEST_F(Accessibilite, lesGraphiquesEtLaGrilleSontDecrits) {
    // The casts give the elements one common type, which a braced list in a range-based for needs.
    for (QWidget* w : {ctl("Chart1"), static_cast<QWidget*>(f.fmUser->Chart1),
                       static_cast<QWidget*>(f.fmSpy->StringGrid1)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(description_lue(w).isEmpty());
        // A description that repeated the name would pass the check above and tell the listener
        // nothing new.
        EXPECT_NE(description_lue(w), nom_lu(w));
    }
    // The manual window's description names each curve with its colour.
    const QString d = description_lue(f.fmUser->Chart1);
    for (const char* courbe : {"poids11 rouge", "seuil1 vert", "seuilS fuchsia"}) EXPECT_TRUE(d.contains(courbe)) << courbe;
}

// ---- Tab order ------------------------------------------------------------------

TEST_F(Accessibilite, laChaineDeTabulationDeLaFenetrePrincipaleSuitLaDisposition) {
    // This is the whole chain, with the controls that are disabled or hidden at the moment, such
    // as the rows cachée2 and cachée3 and the clock row. What Tab really stops at in a new window
    // is a subset, tested further down. A control added to the window has to be put in its place
    // here.
    const QStringList attendue = {
        // the left part of "STRUCTURE RESEAU": the edits, the buttons beside them, below them the box and the mode
        "edInit", "edInitM", "edNcachees", "edBorneP", "btnCreer", "btnEnregistrer", "btnCharger", "cbConnectionES",
        "rgMode_0", "rgMode_1",
        // the layer table, row by row
        "cbLies", "edNNE",                                                    //
        "edNN1", "cmbFT1", "edPFT1", "cbS1", "edEta1", "edAlpha1",            //
        "edNN2", "cmbFT2", "edPFT2", "cbS2", "edEta2", "edAlpha2",            //
        "edNN3", "cmbFT3", "edPFT3", "cbS3", "edEta3", "edAlpha3",            //
        "edNNS", "cmbFTS", "edPFTS", "cbSS", "edEtaS", "edAlphaS",            //
        "Button1", "Button2", "Button3",
        // FONCTION
        "btnEnregF", "btnAddF", "btnSupprF", "cmbFonction", "edXminF", "edXmaxF", "edNechantF", "edBruitF",
        "btnGenererF",
        // EVALUATION
        "edXminE", "edXmaxE", "edNechantE", "btnEvaluer", "btnEvalIndex", "edEtenduePrev", "btnBruit", "edBruitP",
        // APPRENTISSAGE
        "cbStochastic", "cbInertie", "cbApprPartiel", "cbAleatoire", "cbInertieAuto", "btnApprManuel",
        "btnApprendre", "btnApprIndex", "edIndex",
        // the clock row, "montrer poids", the chart
        "cbHorl", "edPer", "btnSpy", "Chart1"};
    EXPECT_EQ(chaine_tabulation(fenetre), attendue);
}

TEST_F(Accessibilite, laChaineDeTabulationDesAutresFenetres) {
    QStringList manuel;
    // Each of the seven values gives a box and its edit, 14 entries, and the 11 controls added
    // below make 25. The test that walks through this window relies on the same number.
    for (const char* v : {"Poids11", "Seuil1", "Poids21", "Seuil2", "PoidsS1", "PoidsS2", "SeuilS"})
        manuel << QString("cb") + v << QString("ed") + v;
    manuel << "btnCalculer" << "btnModifier" << "btnApprendre" << "btnSelTous" << "btnSelMin" << "edXminE"
           << "edXmaxE" << "edYmin" << "edYmax" << "btnAppliq" << "Chart1";
    EXPECT_EQ(chaine_tabulation(f.fmUser.get()), manuel);
    EXPECT_EQ(chaine_tabulation(f.fmAjouterF.get()),
              QStringList({"rbFonction", "edFonction", "edInterpret", "btnInterpret", "rbValeurs", "Button1",
                           "rbTableau", "btnTableau", "btnOk", "btnAnnuler"}));
    EXPECT_EQ(chaine_tabulation(f.fmSpy.get()), QStringList({"StringGrid1"}));
    EXPECT_EQ(chaine_tabulation(f.Form2.get()), QStringList({"lbURL", "sbOK"}));  // no mail address in this build
}

// Of a group of radio buttons, Tab stops at the checked one, the arrow keys
// move within the group.
bool arret_du_groupe(const QAbstractButton* b) {
    // A button belongs to a group either through a QButtonGroup or by being auto-exclusive among
    // its siblings. A button outside any group counts as a stop of its own, and one inside a group
    // only while it is checked.
    const bool groupe = b->group() || (b->autoExclusive() && b->isCheckable());
    return !groupe || b->isChecked();
}

TEST_F(Accessibilite, chaqueBoutonDesCinqFenetresEstUnArretDeTab) {
    TForm2 boite(nullptr, "auteur@exemple.fr");
    // The list is copied so that the box with a mail address can join the five windows. This box
    // is local, and the copy does not outlive it.
    std::vector<QWidget*> fenetres = cinq_fenetres();
    fenetres.push_back(&boite);
    int boutons = 0;
    for (QWidget* fenetre : fenetres)
        for (QWidget* w : controles_de(fenetre)) {
            const auto* b = qobject_cast<QAbstractButton*>(w);
            // An unchecked radio button is not reached by Tab, so its focus policy is not judged
            // here.
            if (!b || !arret_du_groupe(b)) continue;
            SCOPED_TRACE(fenetre->objectName().toStdString() + " " + w->objectName().toStdString());
            ++boutons;
            // The policy is a set of bits and is tested with a mask: StrongFocus contains TabFocus
            // and passes, while ClickFocus alone does not.
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus);
        }
    // The minimum guards against a search that finds few buttons and passes without checking much.
    EXPECT_GE(boutons, 50);
    // The links are looked up by name, so they are checked even if they are not buttons and the
    // loop passed them over.
    for (const char* lien : {"lbMail", "lbURL"}) EXPECT_TRUE(dans(&boite, lien)->focusPolicy() & Qt::TabFocus) << lien;
}

// What Tab stops at in a new window: the disabled controls (the unused rows,
// the momentum edits, "enregistrer ...", "generer", the groups that wait for
// a network) and the hidden clock row are passed over.
TEST_F(Accessibilite, tabParcourtLaFenetreNeuveSansLesControlesDesactivesNiCaches) {
    // The walk starts from edInit and ends when the focus is back there, which is why that name
    // closes the list and does not open it. Compared with the chain above, an entry is missing
    // exactly where a control is disabled, hidden, or the unchecked mode button.
    ASSERT_TRUE(activer(fenetre, ed("edInit")));
    const QStringList attendu = {"edInitM", "edNcachees", "edBorneP", "btnCreer", "btnCharger", "cbConnectionES",
                                 "rgMode_0", "cbLies", "edNN1", "cmbFT1", "edPFT1", "cbS1", "edEta1", "edNNS",
                                 "cmbFTS", "edPFTS", "cbSS", "edEtaS", "Button1", "Button2", "Button3", "btnEnregF",
                                 "btnAddF", "btnSupprF", "cmbFonction", "edXminF", "edXmaxF", "edNechantF",
                                 "edBruitF", "btnSpy", "Chart1", "edInit"};
    EXPECT_EQ(parcours_tabulation(), attendu);
}

TEST_F(Accessibilite, laFenetreMontreeDonneDAbordLeFocusALaPremiereBorne) {
    // The window is shown directly and not through activer, which would put the focus on a control
    // chosen by the test. The point is where the focus goes by itself.
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    // Qt reports a focus widget only in an active window, so the activation has to be complete
    // before the check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    EXPECT_EQ(QApplication::focusWidget(), ctl("edInit"));
}

TEST_F(Accessibilite, unControleDesactiveEstSauteParTabMaisGardeSonNom) {
    ASSERT_TRUE(activer(fenetre, ed("edEta1")));
    QWidget* nn2 = ctl("edNN2");
    // The precondition is asserted: with edNN2 enabled, the Tab below would stop on it and the
    // test would no longer be about skipping.
    ASSERT_FALSE(nn2->isEnabled());
    // A disabled control must remain visible to clients: its state says it is disabled, and its
    // name can still be read.
    EXPECT_TRUE(interface_de(nn2)->state().disabled);
    EXPECT_EQ(nom_lu(nn2), "cachée2 neurones");
    QTest::keyClick(ed("edEta1"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ctl("edNNS"));  // alpha and the rows cachée2, cachée3 skipped

    // Three layers above the input put "cachée2" back on the way; with
    // "inertie", the momentum edits too.
    taper("edNcachees", "3");
    // The focus goes back to edEta1 so that both halves of the test make the same move. One Tab
    // led to the output row before, and now it leads to the second hidden row.
    ctl("edEta1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ed("edEta1"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nn2);
    EXPECT_FALSE(interface_de(nn2)->state().disabled);
}

TEST_F(Accessibilite, tabParcourtLePanneauDeGaucheSelonLeMode) {
    cliquer("btnCreer");
    // The walk starts on the last edit of FONCTION, just before the disabled "generer", so the
    // first stop is in EVALUATION. The number given to parcours_tabulation is the count of stops
    // to record, 16 here and 15 in forecasting, enough to reach the chart without going round the
    // whole window.
    ASSERT_TRUE(activer(fenetre, ed("edBruitF")));
    // In regression ("generer" waits for a catalogue entry): the evaluation
    // range and "eval. index"; "aléatoire" and "auto" wait for "stochastic"
    // and "inertie".
    EXPECT_EQ(parcours_tabulation(16), QStringList({"edXminE", "edXmaxE", "edNechantE", "btnEvaluer",
                                                    "btnEvalIndex", "btnBruit", "edBruitP", "cbStochastic",
                                                    "cbInertie", "cbApprPartiel", "btnApprManuel", "btnApprendre",
                                                    "btnApprIndex", "edIndex", "btnSpy", "Chart1"}));

    // In forecasting: the range is disabled, the forecast span takes the
    // place of "eval. index", and the clock row shows.
    fenetre->choisir_mode(1);
    // Checking "stochastic" enables "aléatoire", which is why the second list contains cbAleatoire
    // and the first does not.
    cliquer("cbStochastic");
    // Starting again from the same edit makes the two lists comparable. The period edit is missing
    // from the second one although the clock row shows.
    ed("edBruitF")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(parcours_tabulation(15), QStringList({"btnEvaluer", "edEtenduePrev", "btnBruit",
                                                    "edBruitP", "cbStochastic", "cbInertie", "cbApprPartiel",
                                                    "cbAleatoire", "btnApprManuel", "btnApprendre", "btnApprIndex",
                                                    "edIndex", "cbHorl", "btnSpy", "Chart1"}));
}

TEST_F(Accessibilite, tabParcourtLeModeEnUnSeulArretSurLeModeChoisi) {
    fenetre->choisir_mode(1);
    ASSERT_TRUE(activer(fenetre, ctl("cbConnectionES")));
    // Mode 1 is checked, so Tab passes over rgMode_0 and lands on rgMode_1. The next Tab leaves
    // the group without visiting the other button.
    QTest::keyClick(ctl("cbConnectionES"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "rgMode_1");
    QTest::keyClick(ctl("rgMode_1"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ctl("cbLies"));
    // Back in regression, Tab stops at "régression".
    fenetre->choisir_mode(0);
    // Going backwards, a group might be entered by its last button. The expected stop is the
    // checked one, rgMode_0, whichever side the focus comes from.
    QTest::keyClick(ctl("cbLies"), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "rgMode_0");
}

TEST_F(Accessibilite, tabParcourtLesAutresFenetres) {
    TfmUser* u = f.fmUser.get();
    ASSERT_TRUE(activer(u, u->parametres[0].cb));
    const QStringList manuel = parcours_tabulation();
    // The 25 stops are the 14 boxes and edits and the 11 controls after them. The size is asserted
    // before slices of the list are compared.
    ASSERT_EQ(manuel.size(), 25);
    EXPECT_EQ(manuel.mid(0, 3), QStringList({"edPoids11", "cbSeuil1", "edSeuil1"}));
    // The walk starts on the first box, which therefore comes last in the list and not first. That
    // leaves 13 boxes and edits at positions 0 to 12, and the buttons begin at 13.
    EXPECT_EQ(manuel.mid(13, 12), QStringList({"btnCalculer", "btnModifier", "btnApprendre", "btnSelTous",
                                               "btnSelMin", "edXminE", "edXmaxE", "edYmin", "edYmax", "btnAppliq",
                                               "Chart1", "cbPoids11"}));

    // The dialog: "Valeurs" is reached only once it is the choice (one stop
    // per group of radio buttons), and "Fichier" only with it.
    TfmAjouterF* a = f.fmAjouterF.get();
    ASSERT_TRUE(activer(a, a->rbFonction));
    EXPECT_EQ(parcours_tabulation(), QStringList({"edFonction", "edInterpret", "btnInterpret", "btnOk", "btnAnnuler",
                                                  "rbFonction"}));
    a->rbValeurs->click();
    // The click changes the choice, and the focus is then set apart from it so that the walk has a
    // known start. The three stops for the expression disappear from the round, and "Fichier"
    // takes their place.
    a->rbValeurs->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(parcours_tabulation(), QStringList({"Button1", "btnAnnuler", "rbValeurs"}));  // "ok": no file yet
    a->hide();
}

// ---- keys ------------------------------------------------------------------------

TEST_F(Accessibilite, entreeInterpreteDOuQueSoitLeFocusEtEchapFermeLeDialogue) {
    TfmAjouterF* a = f.fmAjouterF.get();
    int n = 0;
    // The buttons are the telling cases. In a QDialog, Enter on a focused button normally presses
    // it, so on "annuler" it would close the dialog; here it must interpret the expression and
    // leave the dialog open.
    for (QWidget* w : {static_cast<QWidget*>(a->edFonction), static_cast<QWidget*>(a->edInterpret),
                       static_cast<QWidget*>(a->rbFonction), static_cast<QWidget*>(a->btnOk),
                       static_cast<QWidget*>(a->btnAnnuler)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_TRUE(activer(a, w));
        // Each pass types another expression, x+1, then x+2 and so on, so the result left by the
        // previous pass cannot satisfy the check.
        const std::string texte = "x+" + std::to_string(++n);
        a->edFonction->setText(QString::fromStdString(texte));
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(a->isVisible());
        // The expected text comes from parsing and printing the same expression, so the test does
        // not fix the notation itself. It requires that the dialog shows what the expression tree
        // prints.
        EXPECT_EQ(a->edInterpret->text().toStdString(), arbre(texte).imprimer());
        QTest::keyClick(w, Qt::Key_Escape);
        // Escape hides the dialog and leaves the result Rejected, as a cancelled dialog does. The
        // next pass shows it again through activer.
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(a->result(), QDialog::Rejected);
    }
    // Interpreting a valid expression must not bring up a message on any of the passes.
    EXPECT_TRUE(messages.empty());
}

TEST_F(Accessibilite, entreeEtEchapFermentLaBoiteAProposDOuQueSoitLeFocus) {
    TForm2 boite(nullptr, "auteur@exemple.fr");
    for (QWidget* w : {static_cast<QWidget*>(boite.lbMail), static_cast<QWidget*>(boite.lbURL),
                       static_cast<QWidget*>(boite.sbOK)})
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(w->objectName().toStdString() + (k == Qt::Key_Return ? " Entrée" : " Échap"));
            // The previous key closed the box, so each combination of control and key has to show
            // and activate it again.
            ASSERT_TRUE(activer(&boite, w));
            QTest::keyClick(w, k);
            EXPECT_FALSE(boite.isVisible());
        }
    // Enter on a focused link closes the box and does not follow the link. Opening it is the job
    // of the space bar, tested below.
    EXPECT_TRUE(ouvertures.empty());
}

TEST_F(Accessibilite, laBoiteAProposDonneLeFocusAOK) {
    TForm2* boite = f.Form2.get();
    // Shown without activer, the box chooses its first focus itself. The help link comes earlier
    // in the Tab chain, yet the button must get the focus.
    boite->show();
    QApplication::setActiveWindow(boite);
    ASSERT_TRUE(QTest::qWaitForWindowActive(boite));
    EXPECT_EQ(QApplication::focusWidget(), boite->sbOK);
    boite->hide();
}

TEST_F(Accessibilite, espaceSurUnLienLOuvreSansFermerLaBoite) {
    TForm2 boite(nullptr, "auteur@exemple.fr");
    ASSERT_TRUE(activer(&boite, boite.lbMail));
    // The first link is followed and Tab is pressed in the same box, which also shows that opening
    // a link neither closes the box nor upsets its Tab order.
    QTest::keyClick(boite.lbMail, Qt::Key_Space);
    QTest::keyClick(boite.lbMail, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), boite.lbURL);
    QTest::keyClick(boite.lbURL, Qt::Key_Space);
    EXPECT_TRUE(boite.isVisible());
    // The size is asserted before the two entries are read. They are expected in the order the
    // links were followed, mail first.
    ASSERT_EQ(ouvertures.size(), 2u);
    EXPECT_EQ(ouvertures[0], "mailto:auteur@exemple.fr");
    // Only the end of the help address is compared, so the test does not depend on the folder the
    // page is in.
    EXPECT_TRUE(QString::fromStdString(ouvertures[1]).endsWith("/aide.html"));
}

// The link is followed through the press action alone, without a key, a click or the focus, as a
// screen reader may do on the user's command.
TEST_F(Accessibilite, unClientSuitUnLienParSonActionAppuyer) {
    QAccessibleActionInterface* actions = interface_de(f.Form2->lbURL)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(ouvertures[0]).endsWith("/aide.html"));
}

// The menu key sends the window a context menu request of the keyboard,
// which goes to the control that has the focus.
TEST_F(Accessibilite, leMenuDuGraphiqueSOuvreAuClavierQuandTabLAtteint) {
    int appels = 0;
    fenetre->ajouter_au_menu_graphique("Essai", [&] { ++appels; });
    ASSERT_TRUE(activer(fenetre, ctl("btnSpy")));
    // Tab comes first to show that the chart can be reached from the keyboard at all. The request
    // that follows names no control, so the focus decides which menu opens.
    QTest::keyClick(ctl("btnSpy"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fenetre->Chart1);
    QContextMenuEvent touche_menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    // The event goes to the native window's object and not to the chart, so that Qt's own routing
    // to the focused control is part of the test. The handle exists because activer has shown the
    // window.
    QApplication::sendEvent(fenetre->windowHandle(), &touche_menu);
    EXPECT_TRUE(fenetre->menuGraphique->isVisible());
    fenetre->menuGraphique->hide();
}

// Shift+F10 does what the menu key does: the chart's menu on the chart, and
// in an edit the edit's own menu, not the chart's.
TEST_F(Accessibilite, majF10OuvreLeMenuDuControleQuiALeFocusCommeLaToucheMenu) {
    int appels = 0;
    fenetre->ajouter_au_menu_graphique("Essai", [&] { ++appels; });
    ASSERT_TRUE(activer(fenetre, fenetre->Chart1));
    QContextMenuEvent touche_menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(fenetre->windowHandle(), &touche_menu);
    ASSERT_TRUE(fenetre->menuGraphique->isVisible());
    // The position chosen for the menu key is kept as the reference for Shift+F10. The menu is
    // then hidden and the chart activated again, so both openings start from the same state.
    const QRect par_la_touche_menu = fenetre->menuGraphique->geometry();
    fenetre->menuGraphique->hide();
    ASSERT_TRUE(activer(fenetre, fenetre->Chart1));
    QTest::keyClick(fenetre->Chart1, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(fenetre->menuGraphique->isVisible());
    EXPECT_EQ(fenetre->menuGraphique->geometry(), par_la_touche_menu);  // where the menu key opens it
    fenetre->menuGraphique->hide();
    // Opening the menu twice must not run the entry that was added: showing an entry is not
    // choosing it.
    EXPECT_EQ(appels, 0);

    ASSERT_TRUE(activer(fenetre, ctl("edXminF")));
    QTest::keyClick(ctl("edXminF"), Qt::Key_F10, Qt::ShiftModifier);
    // The edit's menu is not a member of the window, so it is found as the active popup. It has to
    // exist, and it must not be the chart's.
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(menu, fenetre->menuGraphique);
    EXPECT_FALSE(fenetre->menuGraphique->isVisible());
    // EXPECT lets the test go on after a failure, so the pointer may be null here. The menu is
    // closed because an open popup would still be active during the last step.
    if (menu) menu->close();
    // F10 alone opens nothing.
    ASSERT_TRUE(activer(fenetre, fenetre->Chart1));
    QTest::keyClick(fenetre->Chart1, Qt::Key_F10);
    EXPECT_FALSE(fenetre->menuGraphique->isVisible());
}

// Escape closes each tool window wherever its focus is; the described
// windows stay as they are.
TEST_F(Accessibilite, echapFermeLesFenetresOutilsEtPasLesFenetresDecrites) {
    // The entry is triggered by its text without opening the menu. A text that matches nothing
    // triggers nothing, and the test then stops where it looks for the window. The text must match
    // to the character, including the final "…" of one entry.
    auto ouvrir = [this](const char* texte) {
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(texte)) a->trigger();
    };
    cliquer("btnCreer");
    // mode is the mode that has to be in force when the entry is triggered: the contributions
    // window is opened in regression, the other three in forecasting. Putting rows of the same
    // mode side by side means that the mode changes once during the loop.
    const struct {
        const char* entree;
        const char* fenetre;
        int mode;
    } outils[] = {{"Contributions des neurones cachés", "fmContributions", 0},
                  {"Erreur selon l'horizon", "fmHorizon", 1},
                  {"Apprentissage continu…", "fmContinu", 1},
                  {"Historique des erreurs", "fmHistorique", 1}};
    for (const auto& o : outils) {
        SCOPED_TRACE(o.fenetre);
        // A change of mode is followed by creating the network again, so the tool window opens on
        // a network that belongs to the mode in force. Rows with the current mode keep the network
        // they have.
        if (fenetre->mode() != o.mode) {
            fenetre->choisir_mode(o.mode);
            cliquer("btnCreer");
        }
        ouvrir(o.entree);
        // The window is searched among the top-level widgets by its object name, after its entry
        // was triggered. The visibility check then makes sure that Escape has something to close.
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == o.fenetre) w = t;
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        // From the first control that takes the focus (an edit in the
        // continuous window, a chart in the others).
        QWidget* premier = w->nextInFocusChain();
        while (premier != w && !(premier->focusPolicy() & Qt::TabFocus)) premier = premier->nextInFocusChain();
        // The focus chain is a ring, so the search above ends on the window itself when no control
        // accepts Tab, and premier is usable in either case.
        ASSERT_TRUE(activer(w, premier));
        // The key is sent to whatever holds the focus, not to the window, because the point is
        // that Escape works from inside a control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
    // The main window, the weights window and the manual window are not dialogs to dismiss: Escape
    // must leave them visible. Each is hidden after its check so that it does not stay in front of
    // the next.
    for (QWidget* w : std::vector<QWidget*>{fenetre, f.fmSpy.get(), f.fmUser.get()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_TRUE(activer(w, w));
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        w->hide();
    }
    EXPECT_TRUE(erreurs.empty()) << ::testing::PrintToString(erreurs);
}

// The frame is found by comparing pictures of the chart: one without the focus, one with it, and
// one after the focus has left. The last must equal the first, which shows that the difference
// came from the focus and not from a chart that draws itself differently each time.
TEST_F(Accessibilite, unGraphiqueQuiALeFocusMontreSonCadre) {
    ASSERT_TRUE(activer(fenetre, ctl("btnSpy")));
    const QImage sans = fenetre->Chart1->grab().toImage();
    QTest::keyClick(ctl("btnSpy"), Qt::Key_Tab);
    ASSERT_TRUE(fenetre->Chart1->hasFocus());
    EXPECT_NE(fenetre->Chart1->grab().toImage(), sans);
    // The chart is the last stop of the window, so this Tab goes round to the first control and
    // takes the focus away.
    QTest::keyClick(fenetre->Chart1, Qt::Key_Tab);
    ASSERT_FALSE(fenetre->Chart1->hasFocus());
    EXPECT_EQ(fenetre->Chart1->grab().toImage(), sans);
}

TEST_F(Accessibilite, unLienQuiALeFocusMontreSonCadre) {
    TForm2* boite = f.Form2.get();
    ASSERT_TRUE(activer(boite, boite->sbOK));
    const QImage sans = boite->lbURL->grab().toImage();
    // The button closes the chain of this box, so Tab goes round to the help link. That link is
    // the one other stop here, as the shared box has no mail address.
    QTest::keyClick(boite->sbOK, Qt::Key_Tab);
    ASSERT_TRUE(boite->lbURL->hasFocus());
    EXPECT_NE(boite->lbURL->grab().toImage(), sans);
    boite->hide();
}

}  // namespace
