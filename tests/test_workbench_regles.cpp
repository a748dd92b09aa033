// The rules by which the main window's controls follow one another: layer
// rows, forecast span, tied coefficients, mode switch, clock box, option
// boxes, arrow keys, and the "aide" and "quitter" buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"

namespace {
// One row of control names for each of the three hidden layers. The first five columns are
// expected to be enabled or greyed out together; the sixth, alpha, also depends on the inertia
// box, so the helpers below read it apart, by its index 5.
const char* const controles_ligne[3][6] = {
    {"edNN1", "cmbFT1", "edPFT1", "cbS1", "edEta1", "edAlpha1"},
    {"edNN2", "cmbFT2", "edPFT2", "cbS2", "edEta2", "edAlpha2"},
    {"edNN3", "cmbFT3", "edPFT3", "cbS3", "edEta3", "edAlpha3"}};
}  // namespace

// Helpers shared by the tests. They take a row number from 1 to 3, as in the control names, and
// subtract 1 to index the table.
class Regles : public FenetresTest {
protected:
    // The enabled states of a hidden row's five controls before alpha, and of alpha.
    bool ligne_active(int ligne) const {
        // Both flags start true and a mixed row turns both false, which fails the expectation. The
        // function returns a value, so it cannot use a fatal ASSERT: after that failure a mixed
        // row is reported as inactive and the test goes on.
        bool tous = true, aucun = true;
        for (int i = 0; i < 5; ++i) {
            const bool a = ctl(controles_ligne[ligne - 1][i])->isEnabled();
            tous = tous && a;
            aucun = aucun && !a;
        }
        EXPECT_TRUE(tous || aucun) << "ligne " << ligne << " à moitié active";
        return tous;
    }
    bool alpha_actif(int ligne) const { return ctl(controles_ligne[ligne - 1][5])->isEnabled(); }
    // Clicks instead of setting the state, so that the handlers run as they do for a user, and
    // only when the state differs, because a click toggles. Qt ignores a click on a disabled box,
    // so the box must be enabled beforehand or nothing changes.
    void cocher(const char* nom, bool oui) {
        auto* c = ctl<QCheckBox>(nom);
        if (c->isChecked() != oui) c->click();
    }
};

TEST_F(Regles, leNombreDeCouchesEstRameneEntreUnEtQuatreEtActiveSesLignes) {
    struct cas {
        const char* tape;
        bool par_programme;  // "-2" typed would go through "-", itself not a number
        const char* texte;
        bool lignes[3];
    };
    // A count of n activates the first n - 1 rows: 4 gives all three, 3 gives two, 1 gives none.
    // Out of range counts are brought back in the edit itself, 7 to 4 and both 0 and -2 to 1. The
    // cases run on one window, so rows are switched on and off again from what the previous case
    // left.
    const cas table[] = {
        {"7", false, "4", {true, true, true}},   {"0", false, "1", {false, false, false}},
        {"-2", true, "1", {false, false, false}}, {"3", false, "3", {true, true, false}},
        {"1", false, "1", {false, false, false}}, {"4", false, "4", {true, true, true}},
        {"2", false, "2", {true, false, false}},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.tape);
        if (c.par_programme)
            ed("edNcachees")->setText(c.tape);
        else
            taper("edNcachees", c.tape);
        EXPECT_EQ(texte("edNcachees"), c.texte);
        for (int l = 1; l <= 3; ++l) {
            EXPECT_EQ(ligne_active(l), c.lignes[l - 1]) << "ligne " << l;
            EXPECT_FALSE(alpha_actif(l)) << "sans inertie, alpha reste grisé";
        }
    }
    // Checked once after the loop, so a single error in one of the cases fails here. A minus sign
    // typed alone would have been one.
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(ctl("edNNS")->isEnabled());
    EXPECT_FALSE(ctl("edNNE")->isEnabled());
}

TEST_F(Regles, effacerLeNombreDeCouchesLaisseLesLignesCommeEllesEtaient) {
    taper("edNcachees", "3");
    // An empty edit is passed over by the change handler: no error, no count put back, and rows 1
    // and 2 stay active as they were for 3.
    taper("edNcachees", "");
    EXPECT_EQ(texte("edNcachees"), "");
    EXPECT_TRUE(ligne_active(1));
    EXPECT_TRUE(ligne_active(2));
    EXPECT_FALSE(ligne_active(3));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Regles, unNombreDeCouchesIlisibleMontreLErreurEtGardeLeTexte) {
    // Unlike an empty text, a letter is reported, once. Only row 1 stays active, which is the
    // state for the count of 2 held before.
    taper("edNcachees", "x");
    EXPECT_EQ(texte("edNcachees"), "x");
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_TRUE(ligne_active(1));
    EXPECT_FALSE(ligne_active(2));
}

TEST_F(Regles, avecInertieLesLignesActiveesPrennentLeurAlpha) {
    // The network comes first because it puts the window's groups in use; a click on a box in a
    // disabled group would do nothing.
    creer();
    cocher("cbInertie", true);
    taper("edNcachees", "4");
    for (int l = 1; l <= 3; ++l) EXPECT_TRUE(alpha_actif(l)) << l;
    taper("edNcachees", "2");
    EXPECT_TRUE(alpha_actif(1));
    EXPECT_FALSE(alpha_actif(2));
    // An alpha needs both conditions, its row active and inertia checked. Above, the row was
    // missing for alpha 2; here all three rows come back with 4 layers and their alphas stay grey.
    cocher("cbInertie", false);
    taper("edNcachees", "4");
    for (int l = 1; l <= 3; ++l) {
        EXPECT_TRUE(ligne_active(l));
        EXPECT_FALSE(alpha_actif(l)) << l;
    }
}

TEST_F(Regles, lesCasesDOptionsSuiventInertieEtStochastic) {
    creer();
    taper("edNcachees", "3");
    cocher("cbInertie", true);
    EXPECT_TRUE(ctl("cbInertieAuto")->isEnabled());
    EXPECT_FALSE(ctl("cbAleatoire")->isEnabled());
    // The rows of the panel's layer count (3): alpha 1, 2 and the output.
    EXPECT_TRUE(alpha_actif(1));
    EXPECT_TRUE(alpha_actif(2));
    EXPECT_FALSE(alpha_actif(3));
    EXPECT_TRUE(ctl("edAlphaS")->isEnabled());

    // The order matters: each dependent box can only be clicked once its master box has enabled
    // it. Otherwise the click would be lost and the checks that it stays checked would fail
    // further down.
    cocher("cbInertieAuto", true);
    cocher("cbStochastic", true);
    EXPECT_TRUE(ctl("cbAleatoire")->isEnabled());
    cocher("cbAleatoire", true);

    // Unchecking greys the dependent boxes out but leaves them checked.
    cocher("cbInertie", false);
    cocher("cbStochastic", false);
    EXPECT_FALSE(ctl("cbInertieAuto")->isEnabled());
    EXPECT_TRUE(ctl<QCheckBox>("cbInertieAuto")->isChecked());
    EXPECT_FALSE(ctl("cbAleatoire")->isEnabled());
    EXPECT_TRUE(ctl<QCheckBox>("cbAleatoire")->isChecked());
    for (const char* a : {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"}) EXPECT_FALSE(ctl(a)->isEnabled()) << a;
}

TEST_F(Regles, lesAlphasSuiventLeNombreDeCouchesDuPanneauPasCeluiDuReseau) {
    creer();  // a network of 2 layers
    // The panel now says 4 while the network still has 2 layers. Counting the network's layers
    // would enable alpha 1 alone, so the three enabled alphas tell the two sources apart.
    ed("edNcachees")->setText("4");
    cocher("cbInertie", true);
    for (int l = 1; l <= 3; ++l) EXPECT_TRUE(alpha_actif(l)) << l;
}

TEST_F(Regles, etendueDePrevisionQuartDuNombreDEntrees) {
    // The quarter is an integer division that truncates towards zero: 13 gives 3, 3 gives 0, and
    // -5 gives -1 where rounding down would give -2.
    const std::pair<const char*, const char*> table[] = {{"13", "3"}, {"10", "2"}, {"1", "0"},
                                                         {"3", "0"}, {"-5", "-1"}};
    for (const auto& [entrees, etendue] : table) {
        SCOPED_TRACE(entrees);
        ed("edNNE")->setText(entrees);
        EXPECT_EQ(texte("edEtenduePrev"), etendue);
    }
    // Sets the span to a known 3 first, so that a text that cannot be read is seen to leave it
    // alone. No error or message is shown for it either, contrary to the layer count.
    ed("edNNE")->setText("13");
    for (const char* illisible : {"abc", "", "1.5"}) {
        SCOPED_TRACE(illisible);
        ed("edNNE")->setText(illisible);
        EXPECT_EQ(texte("edEtenduePrev"), "3");
    }
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Regles, memesCoeffsRecopieDansLesQuatreEditsDeSonEspeceMemeGrisees) {
    ed("edAlphaS")->setText("0.5");  // as the program writes it; the disabled edits follow too
    for (const char* a : {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"}) EXPECT_EQ(texte(a), "0.5") << a;
    // The two kinds are tied separately: writing an alpha leaves the etas at their 0.3, and typing
    // an eta below leaves the alphas at 0.5.
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0.3") << e;
    taper("edEta1", "0.7");
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0.7") << e;
    EXPECT_EQ(texte("edAlpha1"), "0.5");
}

TEST_F(Regles, sansMemesCoeffsChaqueEditEstLibreEtRecocherNeRecopieRien) {
    cocher("cbLies", false);
    taper("edEtaS", "0.9");
    EXPECT_EQ(texte("edEtaS"), "0.9");
    EXPECT_EQ(texte("edEta1"), "0.3");
    // Checking the box again only ties later changes. The output keeps 0.9 beside the 0.3 of the
    // first edit until one of them is changed, when 0.4 goes to all four.
    cocher("cbLies", true);
    EXPECT_EQ(texte("edEta1"), "0.3");
    taper("edEta1", "0.4");
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0.4") << e;
}

TEST_F(Regles, basculerEnPrevisionPuisRevenirEnRegression) {
    auto* erreur_moy = ctl<QLabel>("lbErreurMoy");
    auto* erreur_max = ctl<QLabel>("lbErreurMax");
    // Values other than -1, so that the reset made on entering mode 1 can be seen.
    erreur_moy->setText("0.123");
    erreur_max->setText("0.456");
    // The window has to be shown: isVisible() is false for any child of a hidden window, and the
    // clock panel's check would fail.
    fenetre->show();
    cliquer("rgMode_1");
    EXPECT_EQ(fenetre->mode(), 1);
    EXPECT_EQ(texte("edNNE"), "10");
    EXPECT_TRUE(ctl("edNNE")->isEnabled());
    // The 10 inputs written by the switch go through the quarter rule as well: 10 / 4 gives 2. On
    // the way back 1 input gives 0.
    EXPECT_EQ(texte("edEtenduePrev"), "2");
    EXPECT_EQ(erreur_moy->text(), "-1");
    EXPECT_EQ(erreur_max->text(), "-1");
    EXPECT_TRUE(ctl("plHorl")->isVisible());
    EXPECT_EQ(ctl<QStackedWidget>("plEvalPlace")->currentWidget(), ctl("plEvalPrev"));
    // isEnabledTo() leaves out the state of the evaluation group itself, so the check is about
    // what the mode does to these edits, whether or not the group is in use.
    for (const char* e : {"edXminE", "edXmaxE", "edNechantE"})
        EXPECT_FALSE(ctl(e)->isEnabledTo(ctl("gbEval"))) << e;

    erreur_moy->setText("0.5");
    cliquer("rgMode_0");
    EXPECT_EQ(fenetre->mode(), 0);
    EXPECT_EQ(texte("edNNE"), "1");
    EXPECT_FALSE(ctl("edNNE")->isEnabled());
    EXPECT_EQ(texte("edEtenduePrev"), "0");
    EXPECT_EQ(erreur_moy->text(), "0.5");  // regression leaves the errors to the evaluation
    EXPECT_FALSE(ctl("plHorl")->isVisible());
    EXPECT_EQ(ctl<QStackedWidget>("plEvalPlace")->currentWidget(), ctl("plEvalReg"));
    for (const char* e : {"edXminE", "edXmaxE", "edNechantE"})
        EXPECT_TRUE(ctl(e)->isEnabledTo(ctl("gbEval"))) << e;
}

TEST_F(Regles, changerDeModeEffaceLaCourbeDuModeQuitteEtGardeLesEchantillons) {
    // Two points in each curve, so that any clearing shows in the counts. Leaving mode 0 empties
    // Series2, leaving mode 1 empties Series3, and Series1 is kept both times.
    for (courbe* c : {fenetre->Series1, fenetre->Series2, fenetre->Series3}) {
        c->ajouter(0.1, 1);
        c->ajouter(0.2, 2);
    }
    fenetre->choisir_mode(1);
    EXPECT_EQ(fenetre->Series1->nombre(), 2);
    EXPECT_EQ(fenetre->Series2->nombre(), 0);
    EXPECT_EQ(fenetre->Series3->nombre(), 2);
    // A new point in the curve emptied before, to show that the switch back clears only the curve
    // of the mode being left.
    fenetre->Series2->ajouter(0.3, 3);
    fenetre->choisir_mode(0);
    EXPECT_EQ(fenetre->Series1->nombre(), 2);
    EXPECT_EQ(fenetre->Series2->nombre(), 1);
    EXPECT_EQ(fenetre->Series3->nombre(), 0);
}

TEST_F(Regles, choisirLeModeDejaChoisiNeFaitRien) {
    fenetre->choisir_mode(1);
    // Differs from the 10 that entering mode 1 writes. If choosing the same mode ran the switch
    // again, by the button or by the method, the edit would go back to 10 and the span from 1 to
    // 2.
    ed("edNNE")->setText("5");
    cliquer("rgMode_1");
    fenetre->choisir_mode(1);
    EXPECT_EQ(texte("edNNE"), "5");
    EXPECT_EQ(texte("edEtenduePrev"), "1");
}

TEST_F(Regles, laCaseHorlogeActiveLaPeriode) {
    fenetre->choisir_mode(1);
    cocher("cbHorl", true);
    EXPECT_TRUE(ctl("edPer")->isEnabled());
    cocher("cbHorl", false);
    EXPECT_FALSE(ctl("edPer")->isEnabled());
}

// One key press on one edit: the text before, the key, the decimal separator in force for reading
// and writing, and the text expected after.
struct cas_fleche {
    const char* edit;
    const char* avant;
    Qt::Key touche;
    char separateur;
    const char* apres;
};

// Printed in the test list; a stable text rather than the bytes of the pointers.
void PrintTo(const cas_fleche& c, std::ostream* os) {
    *os << c.edit << " '" << c.avant << "' -> '" << c.apres << "' (" << c.separateur << ")";
}

class Fleches : public FenetresTest, public ::testing::WithParamInterface<cas_fleche> {};

TEST_P(Fleches, uneFlecheFaitUnPasSelonLeTag) {
    const cas_fleche& c = GetParam();
    // Set in every case, before the text is written and the key pressed, since the same separator
    // is used to read the old value and to write the new one.
    definir_separateur(c.separateur);
    ed(c.edit)->setText(c.avant);
    touche(c.edit, c.touche);
    EXPECT_EQ(texte(c.edit), c.apres);
    EXPECT_TRUE(erreurs.empty());
}

// Whole numbers move by 1, the edPFT edits by 0.5 and the other decimals by 0.1. Down stops at 0
// for a neuron count, so -3 becomes 0, while up on the index simply gives -2. A decimal that is
// empty or unreadable counts as 0: "abc" down gives -0.5. Results are rounded to two decimals:
// 0.123 + 0.1 is written 0.22. Left and page up change nothing.
INSTANTIATE_TEST_SUITE_P(
    Pas, Fleches,
    ::testing::Values(cas_fleche{"edNNS", "0", Qt::Key_Down, '.', "0"},
                      cas_fleche{"edNNS", "-3", Qt::Key_Down, '.', "0"},
                      cas_fleche{"edNNS", "12", Qt::Key_Down, '.', "11"},
                      cas_fleche{"edIndex", "12", Qt::Key_Up, '.', "13"},
                      cas_fleche{"edIndex", "-3", Qt::Key_Up, '.', "-2"},
                      cas_fleche{"edPFT1", "1", Qt::Key_Up, '.', "1.5"},
                      cas_fleche{"edPFT1", "1", Qt::Key_Up, ',', "1,5"},
                      cas_fleche{"edPFTS", "abc", Qt::Key_Down, '.', "-0.5"},
                      cas_fleche{"edXminF", "-0.75", Qt::Key_Down, '.', "-0.85"},
                      cas_fleche{"edXminF", "-0,75", Qt::Key_Down, ',', "-0,85"},
                      cas_fleche{"edInit", "0.123", Qt::Key_Up, '.', "0.22"},
                      cas_fleche{"edInitM", "", Qt::Key_Up, '.', "0.1"},
                      cas_fleche{"edBorneP", "1", Qt::Key_Down, '.', "0.9"},
                      cas_fleche{"edNechantF", "30", Qt::Key_Left, '.', "30"},
                      cas_fleche{"edXmaxF", "0.75", Qt::Key_PageUp, '.', "0.75"}),
    [](const auto& info) { return "cas" + std::to_string(info.index); });

TEST_F(Regles, flecheHautSurQuatreCouchesDonneCinqQueLaRegleRameneAQuatre) {
    ed("edNcachees")->setText("4");
    touche("edNcachees", Qt::Key_Up);
    EXPECT_EQ(texte("edNcachees"), "4");
    // Down starts from the 4 shown and gives 3. Had the 5 been kept somewhere, the result would be
    // 4.
    touche("edNcachees", Qt::Key_Down);
    EXPECT_EQ(texte("edNcachees"), "3");
    EXPECT_FALSE(ligne_active(3));
    EXPECT_TRUE(ligne_active(2));
}

TEST_F(Regles, flecheSurUnEtaAvecMemesCoeffsDeplaceLesQuatre) {
    definir_separateur(',');
    ed("edEta1")->setText("0,3");
    // Only the first edit gets the key: 0,3 + 0,1 is written there as 0,4, and the other three
    // receive it through the tied coefficients.
    touche("edEta1", Qt::Key_Up);
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0,4") << e;
}

TEST_F(Regles, flecheSurUnEntierIlisibleMontreLErreurEtGardeLeTexte) {
    // Whole numbers are stricter than decimals, where unreadable text counts as 0: here there is
    // an error and no step is made.
    ed("edBruitF")->setText("2.5");
    touche("edBruitF", Qt::Key_Up);
    EXPECT_EQ(texte("edBruitF"), "2.5");
    EXPECT_EQ(erreurs.size(), 1u);
}

// The ways an edit comes to be read: creating the network, changing the text, clicking the inertia
// box, pressing an arrow.
enum class lecture { creation, changement, inertie, fleche };

// A text that is not a whole number, the action that makes the window read it, and the field name
// expected in brackets at the end of the message.
struct cas_champ {
    const char* edit;
    const char* texte;
    const char* couches;  // the layer count set before
    lecture par;          // the handler that reads the edit
    const char* champ;
};

void PrintTo(const cas_champ& c, std::ostream* os) {
    *os << c.edit << " '" << c.texte << "', " << c.couches << " couches";
}

class ChampsNommes : public Regles, public ::testing::WithParamInterface<cas_champ> {};

TEST_P(ChampsNommes, uneErreurDeConversionGardeSonMessageEtNommeLeChampDeLEdit) {
    const cas_champ& c = GetParam();
    creer();  // the groups of the window in use
    // The layer count decides which rows are in use, so a case on the third hidden row sets 4 and
    // one on the second sets 3.
    ed("edNcachees")->setText(c.couches);
    // Must come before the text is written: for the change case the error is raised by setText()
    // itself.
    erreurs.clear();
    ed(c.edit)->setText(c.texte);
    switch (c.par) {
        case lecture::creation: cliquer("btnCreer"); break;
        case lecture::changement: break;  // the text's own change handler
        case lecture::inertie: cliquer("cbInertie"); break;
        case lecture::fleche: touche(c.edit, Qt::Key_Up); break;
    }
    const std::string attendu =
        std::string("« ") + c.texte + " » n'est pas un nombre entier valide (" + c.champ + ")";
    // Compares the whole list, so exactly one error is allowed. Writing the text must therefore
    // stay silent in the cases read by another action.
    EXPECT_EQ(erreurs, std::vector<std::string>{attendu});
    EXPECT_EQ(texte(c.edit), c.texte);
}

// For the layer count, creation and inertia use an empty text because the change handler lets it
// pass; an "x" would be reported once on writing and again on reading. A trailing space, as in "2
// ", is refused too. The index is added to the test names because the same edit appears in several
// cases and names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Lectures, ChampsNommes,
    ::testing::Values(
        cas_champ{"edNcachees", "", "2", lecture::creation, "couches"},
        cas_champ{"edNcachees", "x", "2", lecture::changement, "couches"},
        cas_champ{"edNcachees", "", "2", lecture::inertie, "couches"},
        cas_champ{"edNNE", "x", "2", lecture::creation, "couche « entrée », neurones"},
        cas_champ{"edNN1", "", "2", lecture::creation, "couche « cachée1 », neurones"},
        cas_champ{"edNN2", "1.5", "3", lecture::creation, "couche « cachée2 », neurones"},
        cas_champ{"edNN3", "a", "4", lecture::creation, "couche « cachée3 », neurones"},
        cas_champ{"edNNS", "", "1", lecture::creation, "couche « sortie », neurones"},
        cas_champ{"edNNE", "x", "2", lecture::fleche, "couche « entrée », neurones"},
        cas_champ{"edNN1", "2 ", "2", lecture::fleche, "couche « cachée1 », neurones"},
        cas_champ{"edNN2", "x", "3", lecture::fleche, "couche « cachée2 », neurones"},
        cas_champ{"edNN3", "x", "4", lecture::fleche, "couche « cachée3 », neurones"},
        cas_champ{"edNNS", "2.5", "2", lecture::fleche, "couche « sortie », neurones"},
        cas_champ{"edNechantF", "30.5", "2", lecture::fleche, "FONCTION, échant."},
        cas_champ{"edBruitF", "2.5", "2", lecture::fleche, "FONCTION, bruit (%)"},
        cas_champ{"edNechantE", "x", "2", lecture::fleche, "EVALUATION, échant."},
        cas_champ{"edEtenduePrev", "", "2", lecture::fleche, "EVALUATION, Durée max prev."},
        cas_champ{"edBruitP", "x", "2", lecture::fleche, "EVALUATION, bruiter (%)"},
        cas_champ{"edIndex", "x", "2", lecture::fleche, "index"}),
    [](const auto& info) { return std::string(info.param.edit) + "_" + std::to_string(info.index); });

TEST_F(Regles, unEditEcritParLeProgrammeMontreLeDebutDUnLongTexte) {
    // The tied eta edits take the text typed in the first one.
    taper("edEta1", "0.285714285714286");
    for (const char* e : {"edEta2", "edEta3", "edEtaS"}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(texte(e), "0.285714285714286");
        // QLineEdit leaves the cursor at the end after setText(), which scrolls a long text to its
        // last digits. The cursor at 0 keeps the leading digits in view.
        EXPECT_EQ(ed(e)->cursorPosition(), 0);
    }
}

TEST_F(Regles, recopierLesCoeffsLaisseLeCurseurDeLEditOuLOnTape) {
    ed("edEta1")->setText("0.35");
    // Between the 3 and the 5 of "0.35", so typing "12" must give 0.3125. If the copy also rewrote
    // the edit being typed in, the cursor would move after the "1" and the "2" would land
    // elsewhere, for instance 0.3152.
    ed("edEta1")->setCursorPosition(3);
    QTest::keyClicks(ed("edEta1"), "12");
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0.3125") << e;
}

namespace {
// Counts the events of one type that reach the object it watches, and lets
// them through.
struct temoin_evenements : QObject {
    explicit temoin_evenements(QEvent::Type t) : type(t) {}
    QEvent::Type type;
    int vus = 0;
    // Returning false passes the event on, so watching does not alter what is tested. The filter
    // lives on the test's stack; Qt drops it from the watched object when it is destroyed.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type) ++vus;
        return false;
    }
};
}  // namespace

TEST_F(Regles, laFlecheNEstPasConsommeeEtLEditLaTraiteCommeDHabitude) {
    QLineEdit* e = ed("edNNS");
    temoin_evenements temoin(QEvent::KeyPress);  // keys the edit handed on to its parent
    // Installed on the parent, not on the edit: a key event reaches the parent only if the edit
    // has ignored it.
    e->parentWidget()->installEventFilter(&temoin);
    touche("edNNS", Qt::Key_Up);
    EXPECT_EQ(texte("edNNS"), "2");
    // A line edit has no use for the up key and hands it on to its parent.
    EXPECT_EQ(temoin.vus, 1);
}

TEST_F(Regles, aideOuvreLaPageDAideDuDossierDuProgramme) {
    definir_dossier_programme("/opt/atelier");
    cliquer("Button1");
    // Stops the test if nothing was opened, since the next line reads the first element.
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0], "/opt/atelier/aide.html");
    definir_dossier_programme(".");
}

TEST_F(Regles, uneAideQueLeShellNePeutOuvrirLeDitParUnMessage) {
    definir_dossier_programme("/opt/atelier");
    // Makes the opening fail. The attempt is still recorded, and the failure is told as a message,
    // not as an error.
    shell_ouvre = false;
    cliquer("Button1");
    EXPECT_EQ(ouvertures.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Impossible d'ouvrir « /opt/atelier/aide.html ».");
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Regles, laPageDAideEstPlaceeAColeDeLExecutable) {
    QFile page(QStringLiteral(AIDE_HTML));
    // The page must exist at the path built into the test; without it there is no text to search,
    // so the test stops here.
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char* mot : {"STRUCTURE RESEAU", "FONCTION", "EVALUATION", "APPRENTISSAGE", "STATISTIQUES",
                            "apprendre série", "prévision"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(mot))) << mot;
}

TEST_F(Regles, quitterFinitLaBoucleSansPasserParLaFermetureDeLaFenetre) {
    temoin_evenements temoin(QEvent::Close);
    fenetre->installEventFilter(&temoin);
    fenetre->show();
    // A zero timer fires once the loop is running. Clicked before exec(), the button would have no
    // loop to end and exec() would not return.
    QTimer::singleShot(0, fenetre, [this] { cliquer("Button3"); });
    EXPECT_EQ(QApplication::exec(), 0);
    // No close event and a window still visible: the loop was ended directly, not by closing the
    // windows first.
    EXPECT_EQ(temoin.vus, 0);
    EXPECT_TRUE(fenetre->isVisible());
}

TEST_F(Regles, fermerLaFenetrePrincipaleFinitLeProgrammeMemeAvecLInspecteurOuvert) {
    temoin_evenements temoin(QEvent::Close);
    fenetre->installEventFilter(&temoin);
    fenetre->show();
    // The second window stays open while the main one closes. If it counted among the windows that
    // keep the program alive, exec() would not return and the test would hang.
    f.fmSpy->show();
    QTimer::singleShot(0, fenetre, [this] { fenetre->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(temoin.vus, 1);
}

TEST_F(Regles, montrerPoidsMontreLInspecteurSansBloquer) {
    fenetre->show();
    cliquer("btnSpy");
    // Reached only because the click returns while the inspector is open; a modal loop would hold
    // it until the window was closed.
    EXPECT_TRUE(f.fmSpy->isVisible());
    EXPECT_EQ(f.fmSpy->windowModality(), Qt::NonModal);
    // Without this attribute the inspector does not keep the event loop running once the main
    // window is closed.
    EXPECT_FALSE(f.fmSpy->testAttribute(Qt::WA_QuitOnClose));
}
