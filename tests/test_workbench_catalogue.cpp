// The "FONCTION" group of the real main window, offscreen: the catalogue
// loaded at start-up and written at closing (and by "quitter"), the
// selector, adding through the dialog, deleting, storing the edits, and the
// samples generated into Series1. The program's folder is a temporary one.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "expression/exp_arith.h"
#include "platform/decodage.h"
#include "platform/fichiers.h"
#include "platform/profil.h"
#include "platform/qt/graphique.h"
#include "platform/qt/modal.h"
#include "test_workbench_outils.h"
#include "gui/addf.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be read comes back as an empty string, just like an empty file, so a
// comparison with expected text fails as an ordinary mismatch instead of dereferencing an empty
// optional.
std::string lire_texte(const std::string& chemin) {
    const auto o = lire_fichier(chemin);
    return o ? std::string(o->begin(), o->end()) : std::string();
}

// Writes a values file without a header: x then y for each pair, each as a 32-bit float, so n
// pairs take 8n bytes. The pairs keep the order given, which lets a test store descending x on
// purpose, and a NaN goes through unchanged because only bits are copied.
void poser_valeurs(const std::string& chemin, const std::vector<std::pair<float, float>>& r) {
    octets o;
    for (auto [x, y] : r)
        for (float v : {x, y}) {
            // Shifting the bits out low byte first fixes the layout whatever the byte order of the
            // host: 1.0f is 0x3F800000 and gives the bytes 00 00 80 3F.
            const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
            for (int k = 0; k < 4; ++k) o.push_back(static_cast<std::uint8_t>(b >> (8 * k)));
        }
    ecrire_fichier(chemin, o);
}

// The keys passed in must end with a newline, because the tests build a catalogue by joining
// sections end to end and the next "[i]" has to start its own line.
std::string entree(int i, const std::string& cles) { return "[" + std::to_string(i) + "]\n" + cles; }
// The settings are strings, not numbers, so that a test can also write a value that does not
// parse, such as "cinq" or "3O". The defaults give the grid -1, -0.5, 0, 0.5, 1 without noise;
// these values are exact in binary, which is why tests can compare such samples with ==.
std::string expression(int i, const std::string& e, const char* xmin = "-1", const char* xmax = "1",
                       const char* n = "5", const char* bruit = "0") {
    return entree(i, "fichier=0\nexpr=" + e + "\nxmin=" + xmin + "\nxmax=" + xmax + "\nnechant=" + n +
                         "\nbruit=" + bruit + "\n");
}
// Only the kind and the path are written; the range, the sample count and the noise are left out
// of the section. Tests pass either a bare file name, for a file they place in the program's
// folder, or a name that does not exist.
std::string valeurs(int i, const std::string& chemin) { return entree(i, "fichier=1\nexpr=" + chemin + "\n"); }
}  // namespace

// Fixture that runs the real window with its modal dialogs and its file chooser replaced by
// scripted answers. A test first writes the files it needs, then calls redemarrer() so that the
// window loads them, and then acts through the selector and the buttons. The base fixture's
// records of messages, errors and questions tell what the user would have seen.
class Catalogue : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        // The call hands back a handler that is kept in modal_ so that TearDown can put it back.
        modal_ = definir_executeur_modal([this](QDialog& d) {
            ++dialogues_montres;
            // With no answer set, the dialog is cancelled. The cast is to a reference, so a dialog
            // of another type throws std::bad_cast rather than being answered wrongly.
            return repondre ? repondre(dynamic_cast<TfmAjouterF&>(d)) : int(QDialog::Rejected);
        });
        // Each request takes the oldest queued path; an empty queue answers with no path at all.
        // The path is copied into r before pop_front destroys the queue's own string.
        ouvrir_ = definir_choix_ouvrir([this](const std::string&) {
            std::optional<std::string> r;
            if (!fichiers_choisis.empty()) r = fichiers_choisis.front(), fichiers_choisis.pop_front();
            return r;
        });
    }
    // Both handlers installed in SetUp capture this, so they must be replaced before the fixture
    // goes away, or a later dialog would call into a destroyed object.
    void TearDown() override {
        definir_executeur_modal(modal_);
        definir_choix_ouvrir(ouvrir_);
        FenetresTest::TearDown();
    }

    std::string dossier() const { return dossier_du_programme.path().toStdString(); }
    std::string ini() const { return dossier() + "/fonctions.ini"; }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next step reads it. Binary mode keeps the bytes as given, which matters for
    // the CR LF, UTF-16 and invalid UTF-8 cases.
    void poser_ini(const std::string& t) const { std::ofstream(ini(), std::ios::binary) << t; }
    // Puts the three shipped files in the temporary folder under their own names, so the tests
    // work on copies and a close that rewrites the catalogue leaves the source tree alone. The
    // window does not see them until redemarrer() is called.
    void poser_livre() const {
        for (const char* nom : {"fonctions.ini", "co2_mauna_loa.prv", "seattle_temperature_horaire.prv"})
            fs::copy_file(std::string(TEST_SOURCE_DIR) + "/../resources/" + nom, dossier() + "/" + nom,
                          fs::copy_options::overwrite_existing);
    }
    // The program started again on the folder as it is now.
    void redemarrer() {
        { const fenetres fermees = std::move(f); }
        // The old windows were moved into a local whose block has just ended, so they are
        // destroyed before new ones are created. Messages and errors are emptied so that tests
        // count those of the new start alone; questions, queued answers and dialogues_montres
        // carry over.
        messages.clear();
        erreurs.clear();
        f = creer_fenetres();
        // fenetre points into f and dangles from the destruction above until this line. References
        // taken earlier into its catalogue or series are equally dead after a restart.
        fenetre = f.fmMain.get();
    }

    QComboBox* selecteur() const { return ctl<QComboBox>("cmbFonction"); }
    QStringList etiquettes() const {
        QStringList l;
        for (int i = 0; i < selecteur()->count(); ++i) l << selecteur()->itemText(i);
        return l;
    }
    // The user picks entry i in the selector.
    void choisir(int i) const {
        // Changing the index from code does not make a QComboBox emit activated, a signal kept for
        // user interaction, so it is emitted by hand on the next line. The index is set first so
        // that a handler reading the selector finds the new entry.
        selecteur()->setCurrentIndex(i);
        emit selecteur()->activated(i);
    }
    bool actif(const char* nom) const { return ctl(nom)->isEnabled(); }
    // Not the opposite of edits_grisees(): if some of the four edits are enabled and others not,
    // both return false. A test that expects either one to be true therefore checks all four.
    bool edits_actives() const {
        return actif("edXminF") && actif("edXmaxF") && actif("edNechantF") && actif("edBruitF");
    }
    bool edits_grisees() const {
        return !actif("edXminF") && !actif("edXmaxF") && !actif("edNechantF") && !actif("edBruitF");
    }
    // The samples as Series1 shows them, checked against the serie.
    std::vector<std::pair<double, double>> points() const {
        // A mismatch is reported without stopping the test, and the caller still gets what the
        // chart shows.
        std::vector<std::pair<double, double>> p;
        const courbe* s = fenetre->Series1;
        EXPECT_EQ(s->nombre(), fenetre->serie.nombre());
        for (int i = 0; i < s->nombre(); ++i) {
            p.emplace_back(s->x(i), s->y(i));
            // The count check above does not stop the loop, so this guard keeps it from reading
            // past the end of the serie when the chart holds more points.
            if (i < fenetre->serie.nombre()) {
                EXPECT_EQ(s->x(i), fenetre->serie.x(i));
                EXPECT_EQ(s->y(i), fenetre->serie.y(i));
            }
        }
        return p;
    }
    // "ajouter ..." answered with an expression typed and interpreted, or with
    // a values file chosen.
    void ajouter_expression(const QString& texte) {
        // The text is captured by value because repondre outlives this call: it stays in place for
        // later dialogs until a test replaces it. The expression is interpreted before the dialog
        // is accepted, as a user would do it.
        repondre = [texte](TfmAjouterF& d) {
            d.rbFonction->setChecked(true);
            d.edFonction->setText(texte);
            d.btnInterpret->click();
            return int(QDialog::Accepted);
        };
        // The dialog is answered inside this click, so once it returns the catalogue and the
        // selector can be checked.
        cliquer("btnAddF");
    }
    // The path has to be queued before the click: Button1, pressed inside the scripted answer, is
    // what asks for a file and takes it from the queue.
    void ajouter_fichier(const std::string& chemin) {
        fichiers_choisis.push_back(chemin);
        repondre = [](TfmAjouterF& d) {
            d.rbValeurs->setChecked(true);
            d.Button1->click();
            return int(QDialog::Accepted);
        };
        cliquer("btnAddF");
    }

    // Plays the user in the add dialog: it fills in the controls and returns the dialog's result
    // code. Left empty, dialogs are cancelled.
    std::function<int(TfmAjouterF&)> repondre;
    std::deque<std::string> fichiers_choisis;
    // Counts the modal dialogs run since the fixture was set up, including cancelled ones; a
    // restart does not reset it.
    int dialogues_montres = 0;

private:
    executeur_modal modal_;
    choix_fichier ouvrir_;
};

// ------------------------------------------------------------ start-up

TEST_F(Catalogue, auDemarrageLeCatalogueLivreMontreLesEchantillonsDeSaPremiereEntree) {
    // The files must be in place before the restart, since the catalogue is read at start-up.
    poser_livre();
    redemarrer();
    EXPECT_EQ(etiquettes(), (QStringList{"0: 16.72*x^2 - 0.075", "1: sin(2*pi*x)", "2: exp(0 - x^2)",
                                         "3: round(atan(x)/pi + 0.5)", "4: x^3 - x", "5: co2_mauna_loa.prv",
                                         "6: seattle_temperature_horaire.prv"}));
    EXPECT_EQ(selecteur()->currentIndex(), 0);
    EXPECT_TRUE(actif("btnGenererF"));
    EXPECT_TRUE(edits_actives());
    EXPECT_EQ(texte("edXminF"), "-0.75");
    EXPECT_EQ(texte("edXmaxE"), "0.75");
    EXPECT_EQ(texte("edNechantF"), "30");
    // 30 red squares on the grid from -0.75 to 0.75, within 2 % of the function.
    const auto p = points();
    ASSERT_EQ(p.size(), 30u);
    EXPECT_EQ(p.front().first, -0.75);
    // The first x is exactly the lower bound, while the last is reached through a step of 1.5/29,
    // which has no exact binary form, hence the tolerance.
    EXPECT_NEAR(p.back().first, 0.75, 1e-12);
    for (const auto& [x, y] : p) {
        const double v = 16.72 * x * x - 0.075;
        // The noise is relative to the value: at x = -0.75 the function is 16.72 * 0.5625 - 0.075
        // = 9.33, so y may be off by about 0.187. The 1e-12 absorbs rounding where the function
        // comes close to zero.
        EXPECT_LE(std::fabs(y - v), 0.02 * std::fabs(v) + 1e-12) << x;
    }
    EXPECT_EQ(fenetre->Series1->aspect().couleur, QColor(Qt::red));
    EXPECT_EQ(fenetre->Series1->aspect().forme, forme_point::carre);
    ASSERT_TRUE(fenetre->expression_cible);
    EXPECT_EQ(fenetre->expression_cible->texte, "16.72*x^2 - 0.075");
    // Amplitude is the highest sample minus the lowest. At both ends the function is 9.33, at
    // least 9.14 after 2 % of noise, and near x = 0 it is slightly negative, so the spread stays
    // above 9 whatever the noise drawn.
    EXPECT_GT(fenetre->catalogue.fonctions[0].amplitude, 9);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Catalogue, lesDeuxSeriesLivreesSeChargentEtSAffichent) {
    poser_livre();
    redemarrer();
    // Selector index, number of samples, and first x of each shipped series.
    const struct {
        int entree;
        int points;
        double x0;
    } cas[] = {{5, 746, 2}, {6, 8759, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entree);
        choisir(c.entree);
        const auto p = points();
        ASSERT_EQ(static_cast<int>(p.size()), c.points);
        EXPECT_EQ(p.front().first, c.x0);
        double lo = p.front().second, hi = lo;
        for (const auto& pt : p) lo = std::min(lo, pt.second), hi = std::max(hi, pt.second);
        // The spread is computed in double and narrowed once at the end; the comparison is exact,
        // so an amplitude accumulated with float roundings could fail it.
        EXPECT_EQ(fenetre->catalogue.fonctions[c.entree].amplitude, static_cast<float>(hi - lo));
        EXPECT_TRUE(edits_grisees());
        EXPECT_EQ(texte("edXminF"), "-0.75");  // the previous entry's settings stay, greyed
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Catalogue, sansFichierLeSelecteurEstVideEtLaFermetureEcritUnCatalogueVide) {
    EXPECT_EQ(selecteur()->count(), 0);
    EXPECT_FALSE(actif("btnGenererF"));
    EXPECT_EQ(fenetre->Series1->nombre(), 0);
    EXPECT_TRUE(fenetre->close());
    // An empty selector has index -1, and that is what gets written as sel.
    EXPECT_EQ(lire_texte(ini()), "[General]\nnb_fonctions=0\nsel=-1\n");
}

TEST_F(Catalogue, unEntierIllisibleArreteLeChargementQuiGardeLesEntreesLues) {
    // Entry 1 has a sample count that is not a number. Entry 2 is valid but comes after it, which
    // shows that the loading stops at the fault instead of skipping over it.
    poser_ini("[General]\nnb_fonctions=3\nsel=0\n" + expression(0, "x") + expression(1, "x^2", "-1", "1", "cinq") +
              expression(2, "x^3"));
    redemarrer();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("« cinq »"), std::string::npos) << erreurs[0];
    EXPECT_NE(erreurs[0].find("section « 1 »"), std::string::npos) << erreurs[0];
    EXPECT_EQ(etiquettes(), QStringList{"0: x"});
    // sel=0 names an entry that was loaded, yet nothing is selected, because the loading was cut
    // short. The user's own pick below brings the group back to life.
    EXPECT_EQ(selecteur()->currentIndex(), -1);
    EXPECT_FALSE(actif("btnGenererF"));  // the selection handler has not run
    choisir(0);
    EXPECT_TRUE(actif("btnGenererF"));
    EXPECT_EQ(points().size(), 5u);
}

// Windows Notepad's "Unicode" (UTF-16 LE after its mark, CR LF): read at
// start-up, written back so at the close.
TEST_F(Catalogue, unCatalogueUtf16SeChargeAuDemarrageEtSEcritDansSonCodage) {
    // Entry 0 leaves out its settings; sel=1 points at the complete entry, whose five samples are
    // then expected.
    poser_ini(encoder_texte("[General]\r\nnb_fonctions=2\r\nsel=1\r\n[0]\r\nfichier=0\r\nexpr=x\r\n"
                            "[1]\r\nfichier=0\r\nexpr=x^2\r\nxmin=-1\r\nxmax=1\r\nnechant=5\r\nbruit=0\r\n",
                            codage_texte::utf16le));
    redemarrer();
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(etiquettes(), (QStringList{"0: x", "1: x^2"}));
    EXPECT_EQ(points().size(), 5u);
    ASSERT_TRUE(fenetre->close());
    const texte_decode relu = decoder_texte_strict(lire_texte(ini()));
    EXPECT_EQ(relu.codage, codage_texte::utf16le);
    // The search text contains CR LF, so this also checks that the line ends survive the rewrite,
    // besides the encoding.
    EXPECT_NE(relu.texte.find("nb_fonctions=2\r\nsel=1\r\n"), std::string::npos) << relu.texte;
}

// A UTF-8 mark followed by a byte that is not UTF-8: an error naming the
// file, an empty catalogue, and the close leaves the file as it was.
TEST_F(Catalogue, unCatalogueQuiNePeutPasEtreDecodeEstSignaleEtJamaisReecrit) {
    // E9 opens a three-byte sequence in UTF-8, but a newline follows it, so strict decoding has to
    // fail. In the literal, the hex escapes are ended by "[" and by the backslash; a hex digit
    // right after one would be absorbed into it.
    const std::string illisible = "\xEF\xBB\xBF[General]\nnb_fonctions=1\nsel=0\n[0]\nexpr=caf\xE9\n";
    poser_ini(illisible);
    redemarrer();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find(ini()), std::string::npos) << erreurs[0];
    EXPECT_EQ(selecteur()->count(), 0);
    // The added entry gives the close something to write, so the unchanged file below is not
    // merely the result of an untouched catalogue.
    ajouter_expression("x^3");
    EXPECT_TRUE(fenetre->close());
    EXPECT_EQ(lire_texte(ini()), illisible);
}

// One value that does not read: the loading stops there and says which
// entries it left, and closing gives the file back as it stood, so the next
// start finds every entry and the selection again.
TEST_F(Catalogue, uneValeurIllisibleNeFaitPerdreAucuneEntreeALaFermeture) {
    // Three ways a value can fail. "3O" ends with the letter O, not a zero, and sits in the last
    // entry, so two entries load. "2.0" is not accepted as a whole number for the count, so none
    // load. "1e39" is a well-formed number beyond the largest float, about 3.4e38, and it sits in
    // entry 0, so none load either.
    const struct {
        std::string fichier;
        std::size_t chargees;
        const char* dans_l_erreur;
    } cas[] = {{"[General]\nnb_fonctions=3\nsel=2\n" + expression(0, "x") + expression(1, "x^2") +
                    expression(2, "x^3", "-1", "1", "3O"),
                2, "section « 2 », clé « nechant »). La fonction 2 n'est pas chargée"},
               {"[General]\nnb_fonctions=2.0\nsel=1\n" + expression(0, "x") + expression(1, "x^2"), 0,
                "Aucune fonction n'est chargée"},
               {"[General]\nnb_fonctions=2\nsel=0\n" + expression(0, "x", "1e39") + expression(1, "x^2"), 0,
                "Dépassement de capacité en virgule flottante (fonctions.ini, section « 0 », clé « xmin »)"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dans_l_erreur);
        poser_ini(c.fichier);
        // The second round starts from the file that the first close left behind: the same error
        // and the same bytes must come back.
        for (int fois = 0; fois < 2; ++fois) {
            redemarrer();
            ASSERT_EQ(erreurs.size(), 1u);
            EXPECT_NE(erreurs[0].find(c.dans_l_erreur), std::string::npos) << erreurs[0];
            EXPECT_EQ(static_cast<std::size_t>(selecteur()->count()), c.chargees);
            ASSERT_TRUE(fenetre->close());
            EXPECT_EQ(lire_texte(ini()), c.fichier);
        }
    }
}

TEST_F(Catalogue, auDelaDeSoixanteDeuxEntreesUnMessageDitQueLesAutresSontIgnorees) {
    // Two entries more than the 62 the catalogue holds, with the selection on the last one that
    // fits.
    std::string t = "[General]\nnb_fonctions=64\nsel=61\n";
    for (int i = 0; i < 64; ++i) t += expression(i, "x+" + std::to_string(i));
    poser_ini(t);
    redemarrer();
    EXPECT_EQ(selecteur()->count(), 62);
    // Labels use one character per entry, and the lower-case letters cover indices 36 to 61: a is
    // 36 and z is 36 + 25 = 61, the last possible index.
    EXPECT_EQ(selecteur()->itemText(36), "a: x+36");
    EXPECT_EQ(selecteur()->itemText(61), "z: x+61");
    EXPECT_EQ(selecteur()->currentIndex(), 61);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("2 autres sont ignorées et le fichier les garde."), std::string::npos) << messages[0];
    // Full: "ajouter ..." says so and opens no dialog.
    messages.clear();
    cliquer("btnAddF");
    EXPECT_EQ(dialogues_montres, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("62"), std::string::npos) << messages[0];
    EXPECT_EQ(fenetre->catalogue.nombre, 62);
}

TEST_F(Catalogue, uneSelectionQuiNeNommeAucuneEntreeAttendQueLUtilisateurChoisisse) {
    // sel=5 is readable but out of range for two entries. Unlike an unreadable value, this does
    // not interrupt the loading: both entries are there and the buttons are enabled, only without
    // a selection.
    poser_ini("[General]\nnb_fonctions=2\nsel=5\n" + expression(0, "x") + expression(1, "2*x", "0.125", "1", "4"));
    redemarrer();
    EXPECT_EQ(selecteur()->count(), 2);
    EXPECT_EQ(selecteur()->currentIndex(), -1);
    EXPECT_TRUE(actif("btnGenererF"));
    EXPECT_EQ(fenetre->Series1->nombre(), 0);
    // With index -1 each button has to do nothing; using the index directly would reach in front
    // of the first entry.
    for (const char* bouton : {"btnGenererF", "btnSupprF", "btnEnregF"}) cliquer(bouton);
    EXPECT_EQ(fenetre->catalogue.nombre, 2);
    EXPECT_EQ(fenetre->Series1->nombre(), 0);
    EXPECT_EQ(fenetre->catalogue.fonctions[0].xmin, -1.0f);
    EXPECT_TRUE(erreurs.empty());
    choisir(1);
    EXPECT_EQ(texte("edXminF"), "0.13");  // 0.125 with "0.##"
    EXPECT_EQ(texte("edXminE"), "0.13");
    EXPECT_EQ(points().size(), 4u);
}

// ------------------------------------------------------------ selection

TEST_F(Catalogue, choisirUneExpressionRemplitLesEditsEtGenere) {
    // The first entry names a file that does not exist, so the start itself produces the message
    // checked below, and the entry counts as a values file with its edits greyed.
    poser_ini("[General]\nnb_fonctions=2\nsel=0\n" + valeurs(0, "absent.prv") +
              expression(1, "x", "-1", "1", "5", "2.5"));
    redemarrer();
    EXPECT_EQ(messages, std::vector<std::string>{"Le fichier n'existe pas"});
    EXPECT_TRUE(edits_grisees());
    EXPECT_EQ(fenetre->catalogue.fonctions[0].amplitude, 0.0f);  // unchanged
    choisir(1);
    EXPECT_TRUE(edits_actives());
    EXPECT_EQ(texte("edXminF"), "-1");
    EXPECT_EQ(texte("edXmaxF"), "1");
    EXPECT_EQ(texte("edXminE"), "-1");
    EXPECT_EQ(texte("edXmaxE"), "1");
    EXPECT_EQ(texte("edBruitF"), "2.5");
    EXPECT_EQ(texte("edNechantF"), "5");
    const auto p = points();
    ASSERT_EQ(p.size(), 5u);
    // Noise of 2.5 means 2.5 %, so at x = 1 the sample may differ by 0.025, and at x = 0 it must
    // be zero, as the noise scales with the value.
    for (const auto& [x, y] : p) EXPECT_LE(std::fabs(y - x), 0.025 * std::fabs(x) + 1e-15);
    // "generer" again takes what the edits show now.
    taper("edNechantF", "3");
    taper("edBruitF", "0");
    cliquer("btnGenererF");
    EXPECT_EQ(points(), (std::vector<std::pair<double, double>>{{-1, -1}, {0, 0}, {1, 1}}));
    // The samples run from -1 to 1, so the amplitude becomes 1 - (-1) = 2: generating updates the
    // catalogue entry too.
    EXPECT_EQ(fenetre->catalogue.fonctions[1].amplitude, 2.0f);
}

TEST_F(Catalogue, uneValeurNonFinieArreteLaGenerationQuiGardeLesEchantillonsAvant) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN is the third y. The error counts samples from 1, and the valid fourth pair must not
    // appear, since the generation ends at the first bad value.
    poser_valeurs(dossier() + "/trou.prv", {{1, 10}, {2, 20}, {3, nan}, {4, 40}});
    poser_ini("[General]\nnb_fonctions=2\nsel=0\n" + valeurs(0, "trou.prv") + expression(1, "1/x", "-1", "1", "5"));
    redemarrer();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("n° 3"), std::string::npos) << erreurs[0];
    EXPECT_EQ(points(), (std::vector<std::pair<double, double>>{{1, 10}, {2, 20}}));
    // The amplitude is not computed from a partial set: the two samples shown would have given 10.
    EXPECT_EQ(fenetre->catalogue.fonctions[0].amplitude, 0.0f);  // kept
    erreurs.clear();
    choisir(1);  // 1/x reaches x = 0 at the third sample
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("en x = 0"), std::string::npos) << erreurs[0];
    // The grid is -1, -0.5, 0, 0.5, 1, so two samples were made before the division by zero.
    EXPECT_EQ(points().size(), 2u);
}

// A values file beyond the read limit: the error names it and the limit,
// and the samples shown and the entry's amplitude stay as they were.
TEST_F(Catalogue, unFichierDeValeursTropGrandEstRefuseSansToucherAuxEchantillons) {
    const std::string grand = dossier() + "/grand.prv";
    std::ofstream(grand, std::ios::binary).close();
    // The size is 300 * 2^20 bytes, above the 256 Mo limit quoted in the error. Resizing sets it
    // without writing that much data.
    fs::resize_file(grand, std::uintmax_t{300} << 20);  // sparse: nothing written
    poser_ini("[General]\nnb_fonctions=2\nsel=0\n" + expression(0, "x") + valeurs(1, "grand.prv"));
    redemarrer();
    const auto avant = points();
    ASSERT_EQ(avant.size(), 5u);
    // A marker value: no generation has run for this entry, and any attempt that reset or
    // recomputed the amplitude would replace the 7.
    fenetre->catalogue.fonctions[1].amplitude = 7;
    const std::string attendu = "Le fichier « " + grand + " » est trop grand pour être lu : 300 Mo, 256 Mo au plus.";
    choisir(1);
    cliquer("btnGenererF");
    // One error from the pick and one from the button, with identical text.
    EXPECT_EQ(erreurs, std::vector<std::string>(2, attendu));
    EXPECT_EQ(points(), avant);
    EXPECT_EQ(fenetre->catalogue.fonctions[1].amplitude, 7.0f);
    EXPECT_TRUE(messages.empty());
}

// A values file that reads as text: the error names it and says how to read
// it as a table, and the samples shown and the entry's amplitude stay as
// they were, at a pick as at "generer".
TEST_F(Catalogue, unFichierDeValeursQuiSeLitCommeDuTexteEstRefuseSansToucherAuxEchantillons) {
    const std::string csv = dossier() + "/mesures.txt";
    std::ofstream(csv, std::ios::binary) << "date;temperature\r\n2020-01-01;3,5\r\n2020-01-02;4\r\n";
    poser_ini("[General]\nnb_fonctions=2\nsel=0\n" + expression(0, "x") + valeurs(1, "mesures.txt"));
    redemarrer();
    const auto avant = points();
    ASSERT_EQ(avant.size(), 5u);
    // Same marker as for the oversized file: the 7 has to survive both refusals.
    fenetre->catalogue.fonctions[1].amplitude = 7;
    const std::string attendu = "Le fichier « " + csv +
                                " » ressemble à un tableau de texte, pas à un fichier de valeurs (des paires x, y en "
                                "binaire). Pour le lire comme un tableau, ajoutez-le avec « ajouter ... » et le choix "
                                "« Tableau (CSV, texte) ».";
    choisir(1);
    cliquer("btnGenererF");
    EXPECT_EQ(erreurs, std::vector<std::string>(2, attendu));
    EXPECT_EQ(points(), avant);
    EXPECT_EQ(fenetre->catalogue.fonctions[1].amplitude, 7.0f);
    EXPECT_TRUE(messages.empty());
}

// The samples of a new generation replace the old ones in ascending x,
// however they come: a second "generer" with x min above x max, then a
// values file in descending x after another series.
TEST_F(Catalogue, uneNouvelleGenerationAReboursSeMontreEnXCroissants) {
    poser_valeurs(dossier() + "/croissant.prv", {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    poser_valeurs(dossier() + "/decroissant.prv", {{8, 1}, {6, 2}, {4, 3}, {2, 4}, {0, 5}, {-2, 6}});
    poser_ini("[General]\nnb_fonctions=3\nsel=0\n" + expression(0, "x") + valeurs(1, "croissant.prv") +
              valeurs(2, "decroissant.prv"));
    redemarrer();
    using p = std::vector<std::pair<double, double>>;
    EXPECT_EQ(points(), (p{{-1, -1}, {-0.5, -0.5}, {0, 0}, {0.5, 0.5}, {1, 1}}));
    // With the bounds swapped the samples are made in the order 1, 0.5, 0, -0.5, -1. As y = x, the
    // expected list is the same as before the swap, provided that the old points are gone and the
    // new ones are put in order.
    taper("edXminF", "1");
    taper("edXmaxF", "-1");
    cliquer("btnGenererF");
    EXPECT_EQ(points(), (p{{-1, -1}, {-0.5, -0.5}, {0, 0}, {0.5, 0.5}, {1, 1}}));
    choisir(1);
    EXPECT_EQ(points(), (p{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    // Six descending points follow a series of four, so a leftover from the shorter series or a
    // wrongly placed insertion would show in the exact comparison.
    choisir(2);
    EXPECT_EQ(points(), (p{{-2, 6}, {0, 5}, {2, 4}, {4, 3}, {6, 2}, {8, 1}}));
    EXPECT_TRUE(erreurs.empty());
}

// In forecasting, samples whose x are not evenly spaced are said so once
// for each sample set that comes into the mode: a switch to "prévision", or
// a generation in it (a new pick, "generer" again). Evaluations, passes and
// evenly spaced sets say nothing.
TEST_F(Catalogue, enPrevisionDesXIrreguliersSontSignalesUneFoisParSerieEntree) {
    std::vector<std::pair<float, float>> reguliers, troues;
    for (int i = 1; i <= 40; ++i) {
        reguliers.push_back({static_cast<float>(i), static_cast<float>(i % 7)});
        // Leaving out 5 and 9 gives 38 points with a step of 1, except for two gaps of 2, from 4
        // to 6 and from 8 to 10.
        if (i != 5 && i != 9) troues.push_back({static_cast<float>(i), static_cast<float>(i % 7)});
    }
    poser_valeurs(dossier() + "/reguliers.prv", reguliers);
    poser_valeurs(dossier() + "/troues.prv", troues);
    poser_ini("[General]\nnb_fonctions=3\nsel=0\n" + valeurs(0, "reguliers.prv") + valeurs(1, "troues.prv") +
              expression(2, "x"));
    redemarrer();
    const std::string avertissement = "les x ne sont pas régulièrement espacés : les prévisions sont placées au pas de la série";
    // messages is not emptied during this test, so the counts below are cumulative: a step that
    // must stay silent leaves the number as it was.
    auto avertissements = [&] { return static_cast<int>(std::count(messages.begin(), messages.end(), avertissement)); };
    choisir(1);
    EXPECT_EQ(avertissements(), 0);  // regression places nothing on the step
    fenetre->choisir_mode(1);
    EXPECT_EQ(avertissements(), 1);
    creer();
    cliquer("btnEvaluer");
    cliquer("btnApprendre");
    cliquer("btnEvaluer");
    // Shows that the evaluation really drew something, so the unchanged count is not due to
    // nothing having run.
    EXPECT_GT(fenetre->Series3->nombre(), 0);
    EXPECT_EQ(avertissements(), 1);
    cliquer("btnGenererF");
    EXPECT_EQ(avertissements(), 2);
    // Entries 0 and 2 are evenly spaced. Coming back to entry 1 afterwards counts as a new arrival
    // and warns again, though the same series was already reported.
    choisir(0);
    choisir(2);
    EXPECT_EQ(avertissements(), 2);
    choisir(1);
    EXPECT_EQ(avertissements(), 3);
    fenetre->choisir_mode(0);
    EXPECT_EQ(avertissements(), 3);
    fenetre->choisir_mode(1);
    EXPECT_EQ(avertissements(), 4);
    // The evenly spaced series is put in place before leaving and re-entering the mode, so this
    // round trip adds nothing to the count.
    choisir(0);
    fenetre->choisir_mode(0);
    fenetre->choisir_mode(1);
    EXPECT_EQ(avertissements(), 4);
    // The total equals the number of warnings, so no other message was shown along the way.
    EXPECT_EQ(static_cast<int>(messages.size()), 4) << ::testing::PrintToString(messages);
    EXPECT_TRUE(erreurs.empty()) << ::testing::PrintToString(erreurs);
}

TEST_F(Catalogue, uneErreurDeSyntaxeEstSignaleeEtLaFonctionVautZero) {
    // The addition lacks its right-hand operand. The fault is reported through messages, not
    // erreurs, and the samples are still laid on the grid -1, 0, 1 with y = 0.
    poser_ini("[General]\nnb_fonctions=1\nsel=0\n" + expression(0, "2+", "-1", "1", "3"));
    redemarrer();
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(points(), (std::vector<std::pair<double, double>>{{-1, 0}, {0, 0}, {1, 0}}));
}

// ------------------------------------------------------------ the three buttons

TEST_F(Catalogue, ajouterUneExpressionPrendLesReglagesDuGroupeEtResteApresRedemarrage) {
    // The edits are filled in before the dialog opens, because a new expression takes its range,
    // count and noise from them. No catalogue file was placed here, so the entry gets index 0.
    taper("edXminF", "-2");
    taper("edXmaxF", "2");
    taper("edNechantF", "9");
    taper("edBruitF", "0");
    ajouter_expression("3x^2");
    EXPECT_EQ(dialogues_montres, 1);
    EXPECT_EQ(etiquettes(), QStringList{"0: 3*x^2"});  // the normal form
    EXPECT_EQ(selecteur()->currentIndex(), 0);
    EXPECT_TRUE(actif("btnGenererF"));
    const auto p = points();
    ASSERT_EQ(p.size(), 9u);
    // 3 * (-2)^2 = 12, exact as the noise is 0. The nine points are 0.5 apart and include x = 0,
    // so the lowest sample is 0 and the amplitude below is 12 as well.
    EXPECT_EQ(p.front(), (std::pair<double, double>{-2, 12}));
    const fonction& f = fenetre->catalogue.fonctions[0];
    EXPECT_EQ(f.xmin, -2.0f);
    EXPECT_EQ(f.nechant, 9);
    EXPECT_EQ(f.amplitude, 12.0f);
    // The explicit close is what writes the catalogue; redemarrer() destroys the windows without
    // calling close(). From the restart on, the reference f above no longer refers to a live
    // entry.
    ASSERT_TRUE(fenetre->close());
    redemarrer();
    EXPECT_EQ(etiquettes(), QStringList{"0: 3*x^2"});
    EXPECT_EQ(selecteur()->currentIndex(), 0);
    EXPECT_EQ(points().size(), 9u);
}

TEST_F(Catalogue, ajouterUnFichierGardeSonCheminEntierEtLesAutresChampsDeLaCase) {
    // The pairs are stored in descending x, while the chart is expected to show them ascending.
    poser_valeurs(dossier() + "/mesures.prv", {{2, 5}, {1, 4}});
    const std::string chemin = dossier() + "/mesures.prv";
    // Entry 0 is the next free slot of an empty catalogue. A values file has no sample count of
    // its own, so adding one must leave this field alone.
    fenetre->catalogue.fonctions[0].nechant = 77;  // what the free slot held
    ajouter_fichier(chemin);
    EXPECT_EQ(etiquettes(), QStringList{"0: mesures.prv"});
    const fonction& f = fenetre->catalogue.fonctions[0];
    EXPECT_TRUE(f.fichier);
    // The label shows the bare file name, but the entry has to keep the whole path, or the file
    // could not be found from another folder.
    EXPECT_EQ(f.expr, chemin);
    EXPECT_EQ(f.nechant, 77);
    EXPECT_TRUE(edits_grisees());
    EXPECT_EQ(points(), (std::vector<std::pair<double, double>>{{1, 4}, {2, 5}}));
}

TEST_F(Catalogue, ajouterAnnuleNeChangeRien) {
    repondre = [](TfmAjouterF&) { return int(QDialog::Rejected); };
    cliquer("btnAddF");
    EXPECT_EQ(dialogues_montres, 1);
    EXPECT_EQ(fenetre->catalogue.nombre, 0);
    EXPECT_EQ(selecteur()->count(), 0);
}

TEST_F(Catalogue, supprimerLaDerniereDeTroisSelectionneLaNouvelleDerniere) {
    // The last entry is selected, so after the deletion index 2 no longer exists and the selection
    // has to move back to 1.
    poser_ini("[General]\nnb_fonctions=3\nsel=2\n" + expression(0, "x") + expression(1, "x^2") + expression(2, "x^3"));
    redemarrer();
    cliquer("btnSupprF");
    EXPECT_EQ(etiquettes(), (QStringList{"0: x", "1: x^2"}));
    EXPECT_EQ(selecteur()->currentIndex(), 1);
    EXPECT_EQ(fenetre->expression_cible->texte, "x^2");  // generated again
    ASSERT_TRUE(fenetre->close());
    // The former last section stays in the file; the next start ignores it.
    EXPECT_NE(lire_texte(ini()).find("[2]\nfichier=0\nexpr=x^3"), std::string::npos);
    redemarrer();
    EXPECT_EQ(etiquettes(), (QStringList{"0: x", "1: x^2"}));
}

TEST_F(Catalogue, supprimerLaPremiereDeTroisRemonteLaSuivanteAvecSonGenreEtSesReglages) {
    poser_valeurs(dossier() + "/v.prv", {{0, 1}});
    // The kinds alternate between file, expression and file, so a shift that moved the text but
    // not the kind or the settings would be caught by the checks below.
    poser_ini("[General]\nnb_fonctions=3\nsel=0\n" + valeurs(0, "v.prv") + expression(1, "x^2", "-3", "3", "7", "0") +
              valeurs(2, "v.prv"));
    redemarrer();
    cliquer("btnSupprF");
    EXPECT_EQ(etiquettes(), (QStringList{"0: x^2", "1: v.prv"}));
    EXPECT_EQ(selecteur()->currentIndex(), 0);
    EXPECT_FALSE(fenetre->catalogue.fonctions[0].fichier);
    EXPECT_TRUE(edits_actives());
    EXPECT_EQ(texte("edXminF"), "-3");
    // Seven samples come from the moved entry's own count; the selection stays at 0, which now
    // names another function and is generated at once.
    EXPECT_EQ(points().size(), 7u);
}

TEST_F(Catalogue, supprimerLaSeuleEntreeVideLeSelecteurEtGardeLaSerie) {
    poser_ini("[General]\nnb_fonctions=1\nsel=0\n" + expression(0, "x"));
    redemarrer();
    ASSERT_EQ(points().size(), 5u);
    cliquer("btnSupprF");
    EXPECT_EQ(selecteur()->count(), 0);
    EXPECT_EQ(selecteur()->currentIndex(), -1);
    EXPECT_FALSE(actif("btnGenererF"));
    EXPECT_EQ(points().size(), 5u);  // nothing is generated for an empty catalogue
}

TEST_F(Catalogue, enregistrerStockeLesEditsSansGenererNiEcrire) {
    poser_ini("[General]\nnb_fonctions=1\nsel=0\n" + expression(0, "x", "0.125", "1", "4", "2"));
    redemarrer();
    // Kept to show that storing the edits changes the entry in memory and not the file.
    const std::string avant = lire_texte(ini());
    EXPECT_EQ(texte("edXminF"), "0.13");
    // Storing and generating treat this text differently: storing drops the fraction and keeps 12,
    // while generating refuses it further down.
    taper("edNechantF", "12.9");
    taper("edBruitF", "3.5");
    const auto points_avant = points();
    cliquer("btnEnregF");
    const fonction& f = fenetre->catalogue.fonctions[0];
    EXPECT_EQ(f.xmin, 0.13f);  // the text shown, not the 0.125 it came from
    EXPECT_EQ(f.nechant, 12);
    EXPECT_EQ(f.bruit, 3.5f);
    EXPECT_EQ(f.expr, "x");
    EXPECT_EQ(selecteur()->itemText(0), "0: x");
    EXPECT_EQ(points(), points_avant);
    EXPECT_EQ(lire_texte(ini()), avant);
    // Generation needs a whole number: the error names the field, and the
    // samples, read before anything is cleared, stay as they were.
    cliquer("btnGenererF");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("« 12.9 »"), std::string::npos) << erreurs[0];
    EXPECT_NE(erreurs[0].find("échant."), std::string::npos) << erreurs[0];
    EXPECT_EQ(points(), points_avant);
}

// ------------------------------------------------------------ leaving

TEST_F(Catalogue, laFermetureEcritLeCatalogueEntierEtUnEchecDemandeSIlFautQuitter) {
    // The leading comment line belongs to the user, and the rewrite has to keep it at the top of
    // the file.
    poser_ini("; à moi\n[General]\nnb_fonctions=1\nsel=0\n" + expression(0, "x", "0.1"));
    redemarrer();
    ajouter_expression("sin(x)");
    ASSERT_TRUE(fenetre->close());
    // A float is written with 15 significant digits, so 0.1 reads back as 0.100000001490116. The
    // second section shows the same xmin because the new expression took the settings still
    // displayed for the first.
    EXPECT_EQ(lire_texte(ini()),
              "; à moi\n[General]\nnb_fonctions=2\nsel=1\n[0]\nfichier=0\nexpr=x\nxmin=0.100000001490116\n"
              "xmax=1\nnechant=5\nbruit=0\n[1]\nfichier=0\nexpr=sin(x)\nxmin=0.100000001490116\nxmax=1\n"
              "nechant=5\nbruit=0\n");
    // A folder in the file's place: the write fails, and the user is asked
    // whether to leave without the catalogue. "Non" keeps the window open,
    // "Oui" closes it with nothing written.
    redemarrer();
    fenetre->show();
    // The file is removed first since a folder cannot be created over it. This happens after the
    // restart, so the loading itself succeeded and the failure belongs to the close.
    fs::remove(ini());
    fs::create_directory(ini());
    const std::string question =
        "Impossible d'écrire le catalogue « " + ini() + " » : un dossier porte ce nom. Quitter sans l'enregistrer ?";
    reponses_aux_questions = {false};
    EXPECT_FALSE(fenetre->close());
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(questions, std::vector<std::string>{question});
    reponses_aux_questions = {true};
    EXPECT_TRUE(fenetre->close());
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(questions, std::vector<std::string>(2, question));
    // The failed writes must not leave anything inside the folder either.
    EXPECT_TRUE(fs::is_empty(ini()));
    EXPECT_TRUE(erreurs.empty());
}

// A catalogue file that may not be written, or that cannot even be read
// back at the close (larger than a profile file may be), gets the same
// question, naming it; the file stays as it was.
TEST_F(Catalogue, unCatalogueQuiNePeutEtreEcritOuReluDemandeAussiSIlFautQuitter) {
    const std::string lu = "[General]\nnb_fonctions=0\n";
    const struct {
        const char* nom;
        std::string contenu;
        fs::perms droits;
        const char* question;  // what follows the name
    } cas[] = {{"lecture_seule", lu, fs::perms(0444), " » : accès refusé. Quitter sans l'enregistrer ?"},
               {"trop_grand", lu + std::string(fichier_profil::taille_max, ';'), fs::perms(0644),
                " ». Quitter sans l'enregistrer ?"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string ici = dossier() + "/" + c.nom, fichier = ici + "/fonctions.ini";
        fs::create_directory(ici);
        std::ofstream(fichier, std::ios::binary) << c.contenu;
        fs::permissions(fichier, c.droits);
        redemarrer();
        // The program's folder is switched after the start, so the window has loaded normally and
        // meets the difficult file at the close, not before.
        definir_dossier_programme(ici);
        fenetre->show();
        questions.clear();
        // One answer for each close below: the first keeps the window open, the second lets it go.
        reponses_aux_questions = {false, true};
        EXPECT_FALSE(fenetre->close());
        EXPECT_TRUE(fenetre->isVisible());
        EXPECT_TRUE(fenetre->close());
        ASSERT_EQ(questions.size(), 2u);
        // The oversized file fails while being read back, before any write, so its question begins
        // differently. The names are compared as strings because == on two const char* would
        // compare addresses.
        const std::string debut = std::string(c.nom) == std::string("trop_grand")
                                      ? "Impossible d'écrire le catalogue : impossible de lire le fichier « "
                                      : "Impossible d'écrire le catalogue « ";
        EXPECT_EQ(questions[0], debut + fichier + c.question);
        // The explicit limit lets the oversized file be read whole for the comparison.
        EXPECT_EQ(lire_fichier(fichier, SIZE_MAX), octets(c.contenu.begin(), c.contenu.end()));
        EXPECT_TRUE(erreurs.empty());
        // Put back before the next round, whose restart has to load from the temporary folder
        // again.
        definir_dossier_programme(dossier());
    }
}

TEST_F(Catalogue, quitterEcritLeCatalogueCommeLaFermeture) {
    ajouter_expression("x^2");
    fenetre->show();
    // Queued before exec() because the click has to happen inside the running event loop; the zero
    // delay makes it fire once the loop starts.
    QTimer::singleShot(0, fenetre, [this] { cliquer("Button3"); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(erreurs.empty());
    EXPECT_NE(lire_texte(ini()).find("nb_fonctions=1\nsel=0\n[0]\nfichier=0\nexpr=x^2\n"), std::string::npos)
        << lire_texte(ini());
    // A catalogue that cannot be written: "Non" goes on, "Oui" leaves
    // without it.
    fs::remove(ini());
    fs::create_directory(ini());
    reponses_aux_questions = {false, true};
    QTimer::singleShot(0, fenetre, [this] { cliquer("Button3"); });
    // The code 7 tells the two endings apart: leaving through the button returns 0, so getting 7
    // proves that the refused question left the loop running.
    QTimer::singleShot(0, fenetre, [] { QCoreApplication::exit(7); });  // still running after "Non"
    EXPECT_EQ(QApplication::exec(), 7);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "Impossible d'écrire le catalogue « " + ini() + " » : un dossier porte ce nom. Quitter sans l'enregistrer ?");
    // This click takes the answer still waiting in the queue, true, and the program leaves
    // although nothing could be written.
    QTimer::singleShot(0, fenetre, [this] { cliquer("Button3"); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(fs::is_empty(ini()));
    EXPECT_TRUE(erreurs.empty());
}

// ------------------------------------------------------------ the build

TEST(CatalogueLivre, laConstructionLePlaceAColeDeLExecutableAvecSesSeries) {
    for (const char* nom : {"fonctions.ini", "co2_mauna_loa.prv", "seattle_temperature_horaire.prv"}) {
        SCOPED_TRACE(nom);
        EXPECT_TRUE(fichier_existe(std::string(DOSSIER_EXECUTABLE) + "/" + nom));
    }
    // Compares the content byte for byte. The existence check above matters here, because two
    // failed reads would also compare equal.
    EXPECT_EQ(lire_fichier(std::string(DOSSIER_EXECUTABLE) + "/co2_mauna_loa.prv"),
              lire_fichier(std::string(TEST_SOURCE_DIR) + "/../resources/co2_mauna_loa.prv"));
}

TEST_F(Catalogue, sousLaVirguleLesEditsEtLeFichierPrennentLeSeparateurDeLUtilisateur) {
    // The file is written with points while the user's separator is the comma: both forms have to
    // be read.
    poser_ini("[General]\nnb_fonctions=1\nsel=0\n" + expression(0, "x", "0.125", "1.5", "4", "2.5"));
    // Set before the restart so that the edits are already filled in with the comma when the
    // catalogue loads.
    definir_separateur(',');
    redemarrer();
    EXPECT_EQ(texte("edXminF"), "0,13");
    EXPECT_EQ(texte("edXmaxF"), "1,5");
    EXPECT_EQ(texte("edBruitF"), "2,5");
    EXPECT_EQ(points().size(), 4u);
    // Storing first puts the displayed text into the entry, so the close writes what 0,13 gives as
    // a float, 0,129999995231628, rather than the original 0.125.
    cliquer("btnEnregF");
    ASSERT_TRUE(fenetre->close());
    const std::string t = lire_texte(ini());
    EXPECT_NE(t.find("xmin=0,129999995231628\nxmax=1,5\nnechant=4\nbruit=2,5\n"), std::string::npos) << t;
}
