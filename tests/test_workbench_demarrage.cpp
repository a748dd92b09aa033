// Start-up: the five windows, every control of the main window with its
// defaults, and the arrangement of the window at its initial size.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"
#include "gui/widgets/fabrique.h"

namespace {
// The kind of a row decides which Qt class du_bon_genre() demands and which accessor
// texte_affiche() reads. A new kind needs a case in both switches: without one, du_bon_genre()
// falls through to false and the table test stops at the first row of that kind.
enum class genre { edit, label, bouton, cas, groupe };

// One row per named control, compared field by field with the window as it stands after start-up.
// The two -1 markers let one layout serve every kind of control, since tags and check states don't
// apply to all of them.
struct attendu {
    const char* nom;
    genre g;
    const char* texte;    // text or caption
    int tag;              // -1: not checked
    const char* bulle;    // hint
    // Compared with isEnabled(), which Qt reports as false as soon as an ancestor is disabled. So
    // edXminE may be false just because its group is off, while a false under an enabled group
    // means the control itself is off.
    bool actif;           // enabled, its groups included
    // Independent of actif: cbS2 is expected checked (1) although it is disabled. A row of another
    // kind must keep -1, because any value from 0 up makes the test cast the widget to QCheckBox.
    int coche;            // check boxes: 0 or 1; -1 otherwise
};

// The main window after start-up without a catalogue.
const attendu controles[] = {
    {"edInit", genre::edit, "0.1", 10, "", true, -1},
    {"edInitM", genre::edit, "1", 10, "", true, -1},
    {"edNcachees", genre::edit, "2", 1, "", true, -1},
    {"edBorneP", genre::edit, "0.1", 10, "", true, -1},
    {"edNNE", genre::edit, "1", 1, "", false, -1},
    {"edNN1", genre::edit, "2", 1, "", true, -1},
    {"edNN2", genre::edit, "2", 1, "", false, -1},
    {"edNN3", genre::edit, "2", 1, "", false, -1},
    {"edNNS", genre::edit, "1", 1, "", true, -1},
    {"edPFT1", genre::edit, "1", 2, "", true, -1},
    {"edPFT2", genre::edit, "1", 2, "", false, -1},
    {"edPFT3", genre::edit, "1", 2, "", false, -1},
    {"edPFTS", genre::edit, "1", 2, "", true, -1},
    {"edEta1", genre::edit, "0.3", 10, "", true, -1},
    {"edEta2", genre::edit, "0.3", 10, "", false, -1},
    {"edEta3", genre::edit, "0.3", 10, "", false, -1},
    {"edEtaS", genre::edit, "0.3", 10, "", true, -1},
    {"edAlpha1", genre::edit, "0.1", 10, "", false, -1},
    {"edAlpha2", genre::edit, "0.1", 10, "", false, -1},
    {"edAlpha3", genre::edit, "0.1", 10, "", false, -1},
    {"edAlphaS", genre::edit, "0.1", 10, "", false, -1},
    {"edXminF", genre::edit, "-0.75", 10, "", true, -1},
    {"edXmaxF", genre::edit, "0.75", 10, "", true, -1},
    {"edNechantF", genre::edit, "30", 1, "", true, -1},
    {"edBruitF", genre::edit, "2", 1, "", true, -1},
    {"edXminE", genre::edit, "-0.75", 10, "", false, -1},
    {"edXmaxE", genre::edit, "0.75", 10, "", false, -1},
    {"edNechantE", genre::edit, "100", 1, "", false, -1},
    {"edEtenduePrev", genre::edit, "2", 1, "", false, -1},
    {"edBruitP", genre::edit, "20", 1, "", false, -1},
    {"edIndex", genre::edit, "0", 1, "", false, -1},
    {"edPer", genre::edit, "24", -1, "", false, -1},
    {"Label25", genre::label, "borne init.", -1, "", true, -1},
    {"Label1", genre::label, "couches", -1, "", true, -1},
    {"Label20", genre::label, "borne poids", -1, "", true, -1},
    {"Label14", genre::label, "neurones", -1, "", true, -1},
    {"Label15", genre::label, "fonction transfert & param", -1, "", true, -1},
    {"Label19", genre::label, "seuil", -1, "", true, -1},
    {"Label16", genre::label, "eta", -1, "", true, -1},
    {"Label17", genre::label, "alpha", -1, "", true, -1},
    {"Label2", genre::label, "entrée", -1, "", true, -1},
    {"Label10", genre::label, "cachée1", -1, "", true, -1},
    {"Label11", genre::label, "cachée2", -1, "", true, -1},
    {"Label12", genre::label, "cachée3", -1, "", true, -1},
    {"Label13", genre::label, "sortie", -1, "", true, -1},
    {"lbFTE", genre::label, "identité", -1, "", true, -1},
    {"lbResIndex", genre::label, "0", -1, "sortie réseau", false, -1},
    {"lbResIndexT", genre::label, "0", -1, "sortie theorique", false, -1},
    {"lbNApprent", genre::label, "0", -1, "", true, -1},
    {"lbErreurMoy", genre::label, "-1", -1, "", true, -1},
    {"lbErreurMax", genre::label, "-1", -1, "", true, -1},
    {"cbConnectionES", genre::cas, "connection sortie-entrées", -1, "", true, 0},
    {"cbLies", genre::cas, "memes coeffs", -1, "", true, 1},
    {"cbS1", genre::cas, "", -1, "", true, 1},
    {"cbS2", genre::cas, "", -1, "", false, 1},
    {"cbS3", genre::cas, "", -1, "", false, 1},
    {"cbSS", genre::cas, "", -1, "", true, 1},
    {"cbStochastic", genre::cas, "stochastic", -1, "", false, 0},
    {"cbInertie", genre::cas, "inertie", -1, "", false, 0},
    {"cbAleatoire", genre::cas, "aléatoire", -1, "présentation aléatoire", false, 0},
    {"cbInertieAuto", genre::cas, "auto", -1, "", false, 0},
    {"cbApprPartiel", genre::cas, "partiel", -1, "n'utilise qu'un exemple sur deux", false, 0},
    {"cbHorl", genre::cas, "horloge - période :", -1, "", true, 0},
    {"btnCreer", genre::bouton, "créer et initialiser", -1, "", true, -1},
    {"btnEnregistrer", genre::bouton, "enregistrer ...", -1, "", false, -1},
    {"btnCharger", genre::bouton, "charger ...", -1, "", true, -1},
    {"Button1", genre::bouton, "aide", -1, "", true, -1},
    {"Button2", genre::bouton, "a propos", -1, "", true, -1},
    {"Button3", genre::bouton, "quitter", -1, "", true, -1},
    {"btnEnregF", genre::bouton, "enregistrer", -1, "", true, -1},
    {"btnAddF", genre::bouton, "ajouter ...", -1, "", true, -1},
    {"btnSupprF", genre::bouton, "supprimer", -1, "", true, -1},
    {"btnGenererF", genre::bouton, "generer", -1, "", false, -1},
    {"btnEvaluer", genre::bouton, "evaluer série", -1, "", false, -1},
    {"btnEvalIndex", genre::bouton, "eval. index", -1, "", false, -1},
    {"btnBruit", genre::bouton, "bruiter (%)", -1, "", false, -1},
    {"btnApprendre", genre::bouton, "apprendre série", -1, "", false, -1},
    {"btnApprManuel", genre::bouton, "manuel", -1, "", false, -1},
    {"btnApprIndex", genre::bouton, "appr. index", -1, "", false, -1},
    {"btnSpy", genre::bouton, "montrer poids", -1, "", true, -1},
    {"gbStructure", genre::groupe, "STRUCTURE RESEAU", -1, "", true, -1},
    {"gbFonction", genre::groupe, "FONCTION", -1, "", true, -1},
    {"gbEval", genre::groupe, "EVALUATION", -1, "", false, -1},
    {"gbApprentissage", genre::groupe, "APPRENTISSAGE", -1, "", false, -1},
    {"gbStats", genre::groupe, "STATISTIQUES", -1, "", true, -1},
    {"rgMode", genre::groupe, "mode", -1, "", true, -1},
};

// Precondition: du_bon_genre(w, g) has returned true. The casts are dereferenced unchecked, and
// qobject_cast gives null for a widget of another class. Push buttons and check boxes share the
// QAbstractButton accessor, while a group box keeps its caption in title().
QString texte_affiche(QWidget* w, genre g) {
    switch (g) {
        case genre::edit: return qobject_cast<QLineEdit*>(w)->text();
        case genre::label: return qobject_cast<QLabel*>(w)->text();
        case genre::bouton:
        case genre::cas: return qobject_cast<QAbstractButton*>(w)->text();
        case genre::groupe: return qobject_cast<QGroupBox*>(w)->title();
    }
    // Reached only for a value outside the enumerators; the result is then a null QString, which
    // compares as empty text.
    return {};
}

// Each cast result is used as a bool, so a null w gives false just like a wrong class. Buttons are
// tested against QPushButton rather than QAbstractButton, so that a check box or radio button in a
// "bouton" row is refused.
bool du_bon_genre(QWidget* w, genre g) {
    switch (g) {
        case genre::edit: return qobject_cast<QLineEdit*>(w);
        case genre::label: return qobject_cast<QLabel*>(w);
        case genre::bouton: return qobject_cast<QPushButton*>(w);
        case genre::cas: return qobject_cast<QCheckBox*>(w);
        case genre::groupe: return qobject_cast<QGroupBox*>(w);
    }
    return false;
}
}  // namespace

using Demarrage = FenetresTest;

// Walks the table and names the control in the failure trace. A wrong text, tag, hint or state is
// reported and the walk goes on; a wrong class ends the test, leaving the later rows unchecked.
TEST_F(Demarrage, chaqueControleASonNomSonTexteSonTagSaBulleEtSonEtat) {
    for (const attendu& a : controles) {
        SCOPED_TRACE(a.nom);
        QWidget* w = ctl(a.nom);
        // Has to come before the text and check state are read, as both dereference a cast that is
        // non-null only for the right class.
        ASSERT_TRUE(du_bon_genre(w, a.g));
        // toStdString() yields UTF-8, so accented captions such as "entrée" match only if the
        // compiler stores the literals of this source in UTF-8 as well.
        EXPECT_EQ(texte_affiche(w, a.g).toStdString(), a.texte);
        if (a.tag >= 0) {
            // A widget without the property returns an invalid QVariant, whose toInt() is 0. The
            // table expects 1, 2 or 10 here, so a forgotten tag fails instead of passing
            // unnoticed.
            EXPECT_EQ(w->property("Tag").toInt(), a.tag);
        }
        // An empty hint is checked too: a tooltip added to a control must also be entered in its
        // row.
        EXPECT_EQ(w->toolTip().toStdString(), a.bulle);
        EXPECT_EQ(w->isEnabled(), a.actif);
        if (a.coche >= 0) {
            EXPECT_EQ(qobject_cast<QCheckBox*>(w)->isChecked(), a.coche == 1);
        }
    }
}

// Looks at the tags from the other side, grouped by value, and then closes the list by counting:
// 12 edits with tag 1, 4 with tag 2 and 15 with tag 10 make 31.
TEST_F(Demarrage, lesEditsPasAPasSontLesTrenteEtUnAnnoncesAvecLeursTags) {
    // Tag 1 whole numbers, 2 transfer parameters, 10 coefficients, bounds, limits.
    const std::vector<std::pair<int, std::vector<const char*>>> par_tag = {
        {1, {"edNcachees", "edNNE", "edNN1", "edNN2", "edNN3", "edNNS", "edEtenduePrev", "edNechantE",
             "edBruitP", "edBruitF", "edNechantF", "edIndex"}},
        {2, {"edPFT1", "edPFT2", "edPFT3", "edPFTS"}},
        {10, {"edEta1", "edEta2", "edEta3", "edEtaS", "edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS",
              "edInit", "edInitM", "edBorneP", "edXminE", "edXmaxE", "edXminF", "edXmaxF"}}};
    std::size_t n = 0;
    for (const auto& [tag, noms] : par_tag)
        for (const char* nom : noms) {
            SCOPED_TRACE(nom);
            EXPECT_EQ(ed(nom)->property("Tag").toInt(), tag);
            ++n;
        }
    EXPECT_EQ(n, 31u);
    // findChildren() searches all levels of the window, so an edit added anywhere breaks this
    // count until the lists are brought up to date.
    EXPECT_EQ(fenetre->findChildren<QLineEdit*>().size(), 32);  // with edPer
}

TEST_F(Demarrage, listesDeTransfertOnzeTypesSansSaisieEtSelectionsDeDepart) {
    // The order matters as much as the names: the start selections below are positions in this
    // list, 0 for "binaire", 2 for "lineaire" and 9 for "arctan".
    const QStringList types = {"binaire",     "sym_binaire", "lineaire",   "sat_lineaire",
                               "sym_sat_lineaire", "sigmoid", "sym_sigmoid", "gaussienne",
                               "stochastic",  "arctan",      "identite"};
    const std::pair<const char*, int> selections[] = {
        {"cmbFT1", 9}, {"cmbFT2", 0}, {"cmbFT3", 0}, {"cmbFTS", 2}};
    for (const auto& [nom, index] : selections) {
        SCOPED_TRACE(nom);
        auto* c = ctl<QComboBox>(nom);
        // Stops the test on a wrong count, so the loop below compares eleven real entries.
        ASSERT_EQ(c->count(), 11);
        for (int i = 0; i < 11; ++i) EXPECT_EQ(c->itemText(i), types[i]);
        EXPECT_FALSE(c->isEditable());
        // Qt shows ten entries by default, one short of this list, so the popup would need
        // scrolling unless the limit is raised.
        EXPECT_GE(c->maxVisibleItems(), 11);
        EXPECT_EQ(c->currentIndex(), index);
    }
    // Repeats two of the selections by name, so that the index and the text the user reads are
    // both pinned down.
    EXPECT_EQ(ctl<QComboBox>("cmbFT1")->currentText(), "arctan");
    EXPECT_EQ(ctl<QComboBox>("cmbFTS")->currentText(), "lineaire");
}

// An empty function list and a null network are the two causes; the disabled controls are their
// effects. btnGenererF is off by itself, since its state is false in the table while gbFonction is
// enabled.
TEST_F(Demarrage, sansCatalogueLeSelecteurEstVideEtSansReseauRienNestAEvaluer) {
    EXPECT_EQ(ctl<QComboBox>("cmbFonction")->count(), 0);
    EXPECT_FALSE(ctl<QComboBox>("cmbFonction")->isEditable());
    EXPECT_FALSE(ctl("btnGenererF")->isEnabled());
    EXPECT_EQ(fenetre->reseau, nullptr);
    EXPECT_FALSE(ctl("gbEval")->isEnabled());
    EXPECT_FALSE(ctl("gbApprentissage")->isEnabled());
    EXPECT_FALSE(ctl("btnEnregistrer")->isEnabled());
}

TEST_F(Demarrage, modeRegressionPanneauRegressionDevantHorlogeCachee) {
    auto* reg = ctl<QRadioButton>("rgMode_0");
    auto* prev = ctl<QRadioButton>("rgMode_1");
    EXPECT_EQ(reg->text(), "régression");
    EXPECT_EQ(prev->text(), "prévision");
    EXPECT_TRUE(reg->isChecked());
    EXPECT_EQ(fenetre->mode(), 0);
    // The stacked widget shows one page at a time, so its current page tells which evaluation
    // panel is in front, even before the window is shown.
    EXPECT_EQ(ctl<QStackedWidget>("plEvalPlace")->currentWidget(), ctl("plEvalReg"));
    // isHidden() reflects the widget's own state. isVisible() is also false for any child of a
    // window that has not been shown, so testing it could succeed without the panel being hidden.
    EXPECT_TRUE(ctl("plHorl")->isHidden());
}

TEST_F(Demarrage, lesQuatreAutresFenetresExistentCacheesAvecLeursTitres) {
    // The main window is shown first, so the checks below also prove that showing it does not
    // bring up the other four.
    fenetre->show();
    EXPECT_EQ(fenetre->windowTitle(), "régression et prévision avec MLP et backprop - Morvande - QELM 2003-2004");
    const std::pair<QWidget*, const char*> autres[] = {{f.fmSpy.get(), "spy"},
                                                       {f.fmUser.get(), "apprentissage manuel"},
                                                       {f.fmAjouterF.get(), "ajouter une fonction"},
                                                       {f.Form2.get(), "A propos"}};
    for (const auto& [w, titre] : autres) {
        SCOPED_TRACE(titre);
        EXPECT_EQ(w->windowTitle(), titre);
        // True for a top-level window even if it has a parent, so this excludes a form embedded in
        // another one.
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isHidden());
    }
    // The main window refers to the very objects held by f, not to copies of its own, so f has to
    // stay alive as long as the main window uses them.
    EXPECT_EQ(fenetre->fmSpy, f.fmSpy.get());
    EXPECT_EQ(fenetre->Form2, f.Form2.get());
}

TEST_F(Demarrage, sousUnSeparateurVirguleLesReelsDeDepartSEcriventAvecLaVirgule) {
    // The separator must be set before the windows are built, because they take it at that moment.
    // The fixture's window already exists, hence the second set created next.
    definir_separateur(',');
    const fenetres fr = creer_fenetres();
    // Searches the new set, not the fixture's window that ed() and ctl() look into. The result is
    // dereferenced at once, so the name must exist.
    auto texte_fr = [&](const char* nom) { return fr.fmMain->findChild<QLineEdit*>(nom)->text(); };
    EXPECT_EQ(texte_fr("edInit"), "0,1");
    EXPECT_EQ(texte_fr("edEta1"), "0,3");
    EXPECT_EQ(texte_fr("edEtaS"), "0,3");
    EXPECT_EQ(texte_fr("edAlpha3"), "0,1");
    EXPECT_EQ(texte_fr("edXminF"), "-0,75");
    EXPECT_EQ(texte_fr("edXminE"), "-0,75");
    EXPECT_EQ(texte_fr("edXmaxE"), "0,75");
}

TEST_F(Demarrage, chaqueReelDeLaFenetreNeuveSEcritAvecLeSeparateurDuProgramme) {
    for (const char separateur : {',', '.'}) {
        SCOPED_TRACE(separateur);
        definir_separateur(separateur);
        // Lives for one pass of the loop: each separator gets a freshly built set of windows, and
        // the previous one is destroyed first.
        const fenetres neuves = creer_fenetres();
        const char autre = separateur == ',' ? '.' : ',';
        for (QLineEdit* e : neuves.fmMain->findChildren<QLineEdit*>()) {
            SCOPED_TRACE(e->objectName().toStdString());
            // Applies to every edit, whole numbers included, since "30" contains neither
            // character. It would also accept a text that lost its separator altogether, which the
            // exact comparisons below rule out.
            EXPECT_FALSE(e->text().contains(QChar(autre))) << e->text().toStdString();
        }
        auto texte_neuf = [&](const char* nom) {
            return neuves.fmMain->findChild<QLineEdit*>(nom)->text().toStdString();
        };
        // A string made of one copy of the character, so that it can be joined to literals: with
        // ',' the value expected in edXmaxF is "0" + "," + "75", that is "0,75".
        const std::string virgule_ou_point(1, separateur);
        EXPECT_EQ(texte_neuf("edBorneP"), "0" + virgule_ou_point + "1");
        EXPECT_EQ(texte_neuf("edInit"), "0" + virgule_ou_point + "1");
        EXPECT_EQ(texte_neuf("edEta2"), "0" + virgule_ou_point + "3");
        EXPECT_EQ(texte_neuf("edXmaxF"), "0" + virgule_ou_point + "75");
        // Whole values stay bare under either separator: "1", not "1,0" or "1.0".
        EXPECT_EQ(texte_neuf("edInitM"), "1");
        EXPECT_EQ(texte_neuf("edPFT3"), "1");
    }
}

namespace {
// The field each edit holds, as a conversion error names it: the label beside
// it, with its row in the layer table, and with its group in "FONCTION" and
// "EVALUATION", whose labels repeat.
const std::pair<const char*, const char*> champs[] = {
    {"edInit", "borne init. min"},
    {"edInitM", "borne init. max"},
    {"edNcachees", "couches"},
    {"edBorneP", "borne poids"},
    {"edNNE", "couche « entrée », neurones"},
    {"edNN1", "couche « cachée1 », neurones"},
    {"edNN2", "couche « cachée2 », neurones"},
    {"edNN3", "couche « cachée3 », neurones"},
    {"edNNS", "couche « sortie », neurones"},
    {"edPFT1", "couche « cachée1 », param. transfert"},
    {"edPFT2", "couche « cachée2 », param. transfert"},
    {"edPFT3", "couche « cachée3 », param. transfert"},
    {"edPFTS", "couche « sortie », param. transfert"},
    {"edEta1", "couche « cachée1 », eta"},
    {"edEta2", "couche « cachée2 », eta"},
    {"edEta3", "couche « cachée3 », eta"},
    {"edEtaS", "couche « sortie », eta"},
    {"edAlpha1", "couche « cachée1 », alpha"},
    {"edAlpha2", "couche « cachée2 », alpha"},
    {"edAlpha3", "couche « cachée3 », alpha"},
    {"edAlphaS", "couche « sortie », alpha"},
    {"edXminF", "FONCTION, x min"},
    {"edXmaxF", "FONCTION, x max"},
    {"edNechantF", "FONCTION, échant."},
    {"edBruitF", "FONCTION, bruit (%)"},
    {"edXminE", "EVALUATION, x min"},
    {"edXmaxE", "EVALUATION, x max"},
    {"edNechantE", "EVALUATION, échant."},
    {"edEtenduePrev", "EVALUATION, Durée max prev."},
    {"edBruitP", "EVALUATION, bruiter (%)"},
    {"edIndex", "index"},
    {"edPer", "horloge - période"},
};
}  // namespace

// The equal sizes and the lookup of each distinct name together make the table cover every edit of
// the window. An edit added without an entry fails on the count, and a changed label fails on the
// name champ_de() builds from it.
TEST_F(Demarrage, chaqueEditPorteLeNomDeSonChampPrisDuLibelleASonCote) {
    EXPECT_EQ(std::size(champs), fenetre->findChildren<QLineEdit*>().size());
    for (const auto& [nom, champ] : champs) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(champ_de(ed(nom)).toStdString(), champ);
    }
}

TEST_F(Demarrage, leGraphiqueATroisSeriesDansLOrdreAvecLeurAspect) {
    auto* chart = ctl<graphique>("Chart1");
    // Ends the test on a wrong count, before the series are fetched by index.
    ASSERT_EQ(chart->nombre_courbes(), 3);
    // The field named genre hides the enum of the same name inside this struct only; the two are
    // unrelated.
    struct aspect_attendu {
        const char* nom;
        genre_courbe genre;
        forme_point forme;
        int largeur, hauteur;
    };
    const aspect_attendu attendus[] = {{"Series1", genre_courbe::points, forme_point::carre, 2, 2},
                                       {"Series2", genre_courbe::ligne, forme_point::cercle, 1, 2},
                                       {"Series3", genre_courbe::points, forme_point::cercle, 2, 2}};
    for (int i = 0; i < 3; ++i) {
        const aspect_attendu& a = attendus[i];
        SCOPED_TRACE(a.nom);
        courbe* c = chart->courbe_n(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->objectName(), a.nom);
        // The series found by name must be the same object as the one at position i, so code may
        // use either way to reach it.
        EXPECT_EQ(fenetre->findChild<courbe*>(a.nom), c);
        EXPECT_EQ(c->aspect().genre, a.genre);
        EXPECT_EQ(c->aspect().forme, a.forme);
        EXPECT_EQ(c->aspect().largeur, a.largeur);
        EXPECT_EQ(c->aspect().hauteur, a.hauteur);
        // The series exist from the start but hold no points yet.
        EXPECT_EQ(c->nombre(), 0);
    }
    EXPECT_EQ(chart->courbe_n(0)->aspect().couleur, QColor(Qt::red));
    EXPECT_TRUE(chart->vertical_automatique());
}

// An edit's and a label's text come back in UTF-8, whatever they hold.
TEST_F(Demarrage, lesTextesDUnEditEtDUnLibelleReviennentEnUtf8CommeQtLesDonne) {
    QLineEdit edit;
    QLabel label;
    // Covers a null string, plain numbers, accents, a four-byte UTF-8 character that QString
    // stores as a surrogate pair, the step from one byte (0x7f) to two (0x80), and a lone
    // surrogate, which has no valid UTF-8 form.
    const QString textes[] = {QString(), QString("0.123456789"), QString("-12E5"), QString::fromUtf8("réseau à 3 couches"),
                              QString::fromUtf8("\xF0\x9F\x93\x88 courbe"), QString(QChar(0x7f)) + QChar(0x80),
                              QString("abc") + QChar(0xD800)};
    for (const QString& t : textes) {
        SCOPED_TRACE(t.toStdString());
        edit.setText(t);
        label.setText(t);
        // The expected bytes come from Qt's own conversion, so for the lone surrogate texte_de()
        // must give whatever replacement toStdString() gives.
        EXPECT_EQ(texte_de(&edit), t.toStdString());
        EXPECT_EQ(texte_de(&label), t.toStdString());
    }
}
