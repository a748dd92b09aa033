// workbench-cli on text tables, through its entry function: a table named by
// --donnees read with the import window's options and what they leave
// detected, the notes on standard error (the settings, what x counts, the
// rows left out), the usage errors (status 1) and the data errors (status 2)
// naming the file and the column, catalogue entries that are tables, and
// entrainer, prevoir and evaluer on a table giving what they give on a
// values file of the same samples.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/donnees_tableau.h"
#include "cli/options.h"
#include "core/creation.h"
#include "core/export.h"
#include "core/tableau.h"
#include "core/tableau_cellules.h"
#include "network/mlp_file.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "test_cli_outils.h"

namespace fs = std::filesystem;

namespace {
using namespace cli_test;

// TEST_SOURCE_DIR is a macro from the build that points at the test sources. SetUp copies these
// files into the test's own folder, so the tests work on the copies and the paths in the messages
// are those of that folder.
std::string fixture(const char* nom) { return std::string(TEST_SOURCE_DIR) + "/fixtures/tableau/" + nom; }

// Other expectations depend on this number in plain text: "60 échantillons lus" in two tests, and
// the 42 / 9 / 9 split (70, 15 and 15 % of 60) in the last one. Change them together.
constexpr int jours = 60;

// A weekly cycle in eighths, which single precision holds exactly: the same
// samples from a table and from a values file.
double valeur_du_jour(int i) { return std::round((8 + 5 * std::sin(i * 2 * M_PI / 7) + 0.05 * i) * 8) / 8; }

using paires = std::vector<std::pair<double, double>>;

// The samples of prevoir's CSV (its "echantillon" rows).
paires echantillons_du_csv(const std::string& csv) {
    // A sample row has four fields even when nothing follows the last comma:
    // "echantillon,0.5,1.25," splits into the kind, x, y and an empty string, and gives the pair
    // (0.5, 1.25). The header and the rows of other kinds fail the test on the first field and are
    // skipped.
    paires p;
    for (const std::string& l : lignes(csv)) {
        const std::vector<std::string> c = champs(l);
        if (c.size() == 4 && c[0] == "echantillon")
            p.emplace_back(texte_vers_reel(c[1], '.').value(), texte_vers_reel(c[2], '.').value());
    }
    return p;
}

// Keeps the order of the series. The tests compare the result with == against the pairs from the
// CSV, so order, count and exact values must all agree.
paires paires_de(const serie& s) {
    paires p;
    for (int i = 0; i < s.nombre(); ++i) p.emplace_back(s.x(i), s.y(i));
    return p;
}

// Used for the SCOPED_TRACE of a failing case. An empty list gives an empty text.
std::string ligne_de(const std::vector<std::string>& a) {
    std::string t;
    for (const std::string& m : a) t += m + " ";
    return t;
}
}  // namespace

// Adds to the empty folder of DossierCli the tables, values files and two networks that the tests
// below share. Everything is rebuilt for each test, so a test may overwrite a file without
// touching the others.
class CliTableau : public DossierCli {
protected:
    // The base SetUp has to run first: it empties and creates the folder that everything after it
    // writes into.
    void SetUp() override {
        DossierCli::SetUp();
        fs::copy_file(fixture("seattle_weather.csv"), chemin("meteo.csv"));
        fs::copy_file(fixture("seattle_temperature_horaire.csv"), chemin("horaire.csv"));
        // The table and the series are filled in the same loop from the same values, which is what
        // lets later tests demand identical results from both.
        std::string t = "date,valeur\n";
        serie s;
        for (int i = 0; i < jours; ++i) {
            // One row a day, 86400 seconds apart: i = 0 is 2013-01-01 and i = 59 is 2013-03-01.
            t += texte_date(1356998400.0 + 86400.0 * i) + "," + reel_exact(valeur_du_jour(i)) + "\n";  // from 2013-01-01
            // x is the day's index because a dated table is read in days since its first date: the
            // row of 2013-01-02 must come back as (1, 12), the sample added here for i = 1.
            s.ajouter(i, valeur_du_jour(i));
        }
        poser("jours.csv", t);
        // The same content under two names. The first is taken for a values file; the second has
        // an extension that means a table, so it needs --valeurs to be read properly.
        ecrire_fichier(chemin("jours.prv"), fichier_valeurs(s));
        ecrire_fichier(chemin("valeurs.dat"), fichier_valeurs(s));
        poser("mesures.txt", "jour;masse\n2012-03-01;1,5\n2012-03-02;2,5\n2012-03-03;NA\n2012-03-04;3,25\n");
        // Column a has decimal commas and column b whole numbers. Under --decimale point, a no
        // longer reads as numbers, so the proposed y must move on to b.
        poser("virgules.csv", "t;a;b\n1;2,5;3\n2;3,5;4\n");
        poser("colonnes.dat", "  1   2.5   7\n  2   3.5   8\n  3   -1   9\n");
        // Rows of three kinds with CR LF ends. Just the two "echantillon" rows may become samples;
        // the curve and forecast rows hold numbers too, so a reader without the filter would give
        // four.
        poser("export.csv", "serie,x,y,h\r\nechantillon,0.5,1.25,\r\nechantillon,1,2,\r\ncourbe,0,7,\r\nprevision,2,3,1\r\n");
        // The literal is cut after \xBF because a hexadecimal escape runs on through every hex
        // digit that follows, and the d of "date" is one. No cut is needed after \xA9, since r is
        // not a hex digit.
        poser("bom.csv", "\xEF\xBB\xBF" "date,temp\xC3\xA9rature\n2012-01-01,1\n2012-01-02,2\n");
        // The same heading as in bom.csv, but with its é as the single byte E9, which is not valid
        // UTF-8 before an r. Both files must yield the column name « température ».
        poser("w1252.csv", "date;temp\xE9rature\n2012-01-01;1,5\n2012-01-02;2,5\n");
        poser("sans_extension", "a,b\n1,2\n3,4\n");
        poser("T.TSV", "a\tb\n1\t2\n3\t5\n");
        // Seeded before the networks are built, so that what their construction draws is the same
        // in every run.
        hasard_initialiser(17);
        reglages_lignes l = lignes_de_demarrage();
        // r.mlp has one input, for evaluation as a function of x. It is built before l is changed
        // just below; swapping the two would give it the other transfer function.
        ecrire_reseau(*construire_reseau(plan_du_tableau({1, 3, 1}, l, false, 0.1, 1)), chemin("r.mlp"));
        l[0].type_transfert = ft::sym_sigmoid;
        // p.mlp has two inputs and is the network that the forecasts below run on.
        ecrire_reseau(*construire_reseau(plan_du_tableau({2, 3, 1}, l, false, 0.1, 1)), chemin("p.mlp"));
    }

    // Written in binary so that CR LF ends and non-ASCII bytes reach the disk as given. An
    // existing file is replaced. The stream is a temporary, closed at the end of its statement, so
    // the file is complete when its path is returned.
    std::string poser(const std::string& nom, const std::string& texte) const {
        std::ofstream(chemin(nom), std::ios::binary) << texte;
        return chemin(nom);
    }

    // prevoir one step ahead on the data: the samples are in its CSV.
    std::vector<std::string> prevoir(const std::string& fichier, const std::vector<std::string>& options) const {
        // The case's options go last, after a command that is already complete, so an empty list
        // leaves every setting of the table to detection.
        std::vector<std::string> a = {"prevoir", "--reseau", chemin("p.mlp"), "--donnees", fichier, "--horizon", "1"};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
};

// ---- the options read -----------------------------------------------------------------------

TEST(CliOptionsTableau, lesOptionsDUnTableauSontLues) {
    // Mixes the two ways of giving a value, as the next argument and after an equals sign, and
    // gives a column name with a space in it.
    const demande d = lire_demande({"evaluer", "--reseau", "r.mlp", "--donnees", "t.txt", "--colonne-y", "temp max",
                                    "--colonne-x=ligne", "--separateur", "point-virgule", "--decimale", "virgule",
                                    "--entete", "--tableau"});
    EXPECT_EQ(d.tableau.tableau, true);
    // An ASSERT, because both are dereferenced below and an absent one must stop the test.
    ASSERT_TRUE(d.tableau.y && d.tableau.x);
    EXPECT_EQ(d.tableau.y->nom, "temp max");
    // A column given by name keeps 0 as its number. Columns are counted from 1, so 0 cannot be
    // mistaken for a real one.
    EXPECT_EQ(d.tableau.y->numero, 0);
    EXPECT_TRUE(d.tableau.x->ligne);
    EXPECT_EQ(d.tableau.separateur, separateur_champs::point_virgule);
    EXPECT_EQ(d.tableau.decimale, separateur_decimal::virgule);
    EXPECT_EQ(d.tableau.entete, true);

    const demande e = lire_demande({"evaluer", "--reseau", "r.mlp", "--donnees", "t.csv", "--colonne-y", "12",
                                    "--colonne-x", "3", "--sans-entete", "--separateur=tabulation"});
    // Still unset although the file is t.csv: reading the command records just what was asked, and
    // the extension is weighed separately by lu_comme_tableau.
    EXPECT_FALSE(e.tableau.tableau);
    // An argument made of digits is a number and leaves the name empty. It is kept as typed,
    // counted from 1.
    EXPECT_EQ(e.tableau.y->numero, 12);
    EXPECT_TRUE(e.tableau.y->nom.empty());
    EXPECT_EQ(e.tableau.x->numero, 3);
    EXPECT_FALSE(e.tableau.x->ligne);
    // Set to false, which is not the same as unset: without either header option this field is
    // empty and the header is detected.
    EXPECT_EQ(e.tableau.entete, false);
    EXPECT_EQ(e.tableau.separateur, separateur_champs::tabulation);
    EXPECT_FALSE(e.tableau.decimale);

    // Each option must also appear in the help text, so adding one without documenting it can be
    // caught by extending this list.
    for (const char* o : {"--tableau", "--valeurs", "--colonne-y", "--colonne-x", "--separateur", "--decimale",
                          "--entete", "--sans-entete"})
        EXPECT_NE(texte_aide().find(o), std::string::npos) << o;

    // What is not given is left to detection.
    const demande f = lire_demande({"evaluer", "--reseau", "r.mlp", "--donnees", "t.csv"});
    // Tests presence, not value: a field holding false would count as given and fail here.
    EXPECT_FALSE(f.tableau.tableau || f.tableau.x || f.tableau.y || f.tableau.separateur || f.tableau.decimale ||
                 f.tableau.entete);
}

// The extension decides, in any case, unless --tableau or --valeurs does.
TEST(CliOptionsTableau, lExtensionDitSiLeFichierEstUnTableau) {
    // The last extension of the file's own name counts, in upper or lower case; that of its folder
    // does not, as dossier.prv/A.CSV shows.
    for (const char* nom : {"a.csv", "a.tsv", "a.txt", "a.dat", "dossier.prv/A.CSV", "b.Txt"})
        EXPECT_TRUE(lu_comme_tableau(nom, {})) << nom;
    // The counterparts: a.csv.prv ends in .prv, "csv" has no dot, and in dossier.csv/a the
    // extension belongs to the folder.
    for (const char* nom : {"a.prv", "a", "a.csv.prv", "a.data", "csv", "dossier.csv/a"})
        EXPECT_FALSE(lu_comme_tableau(nom, {})) << nom;
    // The field has three states: empty follows the extension, true forces a table even for a.prv,
    // and false forces a values file even for a.dat.
    options_tableau force;
    force.tableau = true;
    EXPECT_TRUE(lu_comme_tableau("a.prv", force));
    force.tableau = false;
    EXPECT_FALSE(lu_comme_tableau("a.dat", force));
}

// ---- tables that read ------------------------------------------------------------------------

struct cas_lecture {
    // Shown in the trace when the case fails.
    const char* nom;
    // A name inside the test's folder; the loop turns it into a full path.
    const char* fichier;
    std::vector<std::string> options;
    // Columns are counted from 0 in this text but from 1 on the command line: --colonne-y 3 must
    // give y=2:temp_max. Without a header the name is left out, as in x=0.
    const char* reglages;                 // as the catalogue would keep them
    // Exactly three, in the order they are printed: the settings and y, then what x counts, then
    // the rows read and ignored. They are compared whole, so a change of wording in the program
    // must be carried over here.
    std::vector<std::string> notes;       // after "tableau « chemin » : "
};

// Each table is read with what the options fix and what detection finds:
// the settings, the samples the core reader gives with them, and the three
// notes on standard error.
TEST_F(CliTableau, unTableauSeLitAvecLesOptionsEtLaDetection) {
    // The common end of the third note when no row was left out.
    const char* const aucune = "aucune ligne ignorée.";
    const std::vector<cas_lecture> cas = {
        {"tout détecté", "meteo.csv", {}, "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=1:precipitation",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « precipitation »",
          "x : « date », en jours depuis le 2012-01-01", std::string("1461 échantillons lus ; ") + aucune}},
        {"y par son nom", "meteo.csv", {"--colonne-y", "temp_max"},
         "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=2:temp_max",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « temp_max »",
          "x : « date », en jours depuis le 2012-01-01", std::string("1461 échantillons lus ; ") + aucune}},
        {"y par son numéro, nommé par l'en-tête", "meteo.csv", {"--colonne-y", "3"},
         "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=2:temp_max",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « temp_max »",
          "x : « date », en jours depuis le 2012-01-01", std::string("1461 échantillons lus ; ") + aucune}},
        {"x une colonne de nombres", "meteo.csv", {"--colonne-x", "temp_min", "--colonne-y", "wind"},
         "separateur=virgule;decimale=point;entete=1;x=3:temp_min;date=0;y=4:wind",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « wind »", "x : « temp_min »",
          std::string("1461 échantillons lus ; ") + aucune}},
        {"x le numéro de ligne", "meteo.csv", {"--colonne-x", "ligne", "--colonne-y", "temp_max"},
         "separateur=virgule;decimale=point;entete=1;x=ligne;date=0;y=2:temp_max",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « temp_max »",
          "x : le numéro de la ligne (0, 1, 2 …)", std::string("1461 échantillons lus ; ") + aucune}},
        {"x des dates par son numéro", "meteo.csv", {"--colonne-x", "1", "--colonne-y", "wind"},
         "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=4:wind",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « wind »",
          "x : « date », en jours depuis le 2012-01-01", std::string("1461 échantillons lus ; ") + aucune}},
        {"des heures", "horaire.csv", {}, "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=1:temperature",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « temperature »",
          "x : « date », en heures depuis le 2010-01-01 01:00", std::string("8759 échantillons lus ; ") + aucune}},
        {"point-virgule, virgule décimale, une ligne ignorée", "mesures.txt", {},
         "separateur=point-virgule;decimale=virgule;entete=1;x=0:jour;date=1;y=1:masse",
         {"séparateur point-virgule, décimale virgule, ligne d'en-tête ; y : « masse »",
          "x : « jour », en jours depuis le 2012-03-01",
          "3 échantillons lus ; 1 ligne ignorée (une cellule vide, « NA », « - » ou qui n'est pas un nombre) : ligne 4."}},
        {"séparateur imposé, la décimale détectée avec lui", "mesures.txt", {"--separateur", "point-virgule"},
         "separateur=point-virgule;decimale=virgule;entete=1;x=0:jour;date=1;y=1:masse",
         {"séparateur point-virgule, décimale virgule, ligne d'en-tête ; y : « masse »",
          "x : « jour », en jours depuis le 2012-03-01",
          "3 échantillons lus ; 1 ligne ignorée (une cellule vide, « NA », « - » ou qui n'est pas un nombre) : ligne 4."}},
        {"décimale imposée, les colonnes proposées avec elle", "virgules.csv", {"--decimale", "point"},
         "separateur=point-virgule;decimale=point;entete=1;x=0:t;date=0;y=2:b",
         {"séparateur point-virgule, décimale point, ligne d'en-tête ; y : « b »", "x : « t »",
          std::string("2 échantillons lus ; ") + aucune}},
        {"espaces sans en-tête", "colonnes.dat", {}, "separateur=espaces;decimale=point;entete=0;x=0;date=0;y=1",
         {"séparateur espaces, décimale point, sans ligne d'en-tête ; y : « colonne 2 »", "x : « colonne 1 »",
          std::string("3 échantillons lus ; ") + aucune}},
        {"espaces, y la troisième, x le numéro", "colonnes.dat", {"--colonne-y", "3", "--colonne-x", "ligne"},
         "separateur=espaces;decimale=point;entete=0;x=ligne;date=0;y=2",
         {"séparateur espaces, décimale point, sans ligne d'en-tête ; y : « colonne 3 »",
          "x : le numéro de la ligne (0, 1, 2 …)", std::string("3 échantillons lus ; ") + aucune}},
        {"en-tête imposé, les colonnes proposées avec lui", "colonnes.dat", {"--entete"},
         "separateur=espaces;decimale=point;entete=1;x=0:1;date=0;y=1:2.5",
         {"séparateur espaces, décimale point, ligne d'en-tête ; y : « 2.5 »", "x : « 1 »",
          std::string("2 échantillons lus ; ") + aucune}},
        {"sans en-tête imposé: la ligne des noms est ignorée", "jours.csv", {"--sans-entete"},
         "separateur=virgule;decimale=point;entete=0;x=0;date=1;y=1",
         {"séparateur virgule, décimale point, sans ligne d'en-tête ; y : « colonne 2 »",
          "x : « colonne 1 », en jours depuis le 2013-01-01",
          "60 échantillons lus ; 1 ligne ignorée (une cellule vide, « NA », « - » ou qui n'est pas un nombre) : ligne 1."}},
        {"l'export des données du programme", "export.csv", {},
         "separateur=virgule;decimale=point;entete=1;x=1:x;date=0;y=2:y;filtre=0:serie;valeur=echantillon",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « y » ; seulement les lignes « echantillon »",
          "x : « x »", std::string("2 échantillons lus ; ") + aucune}},
        {"sans extension, --tableau", "sans_extension", {"--tableau"},
         "separateur=virgule;decimale=point;entete=1;x=0:a;date=0;y=1:b",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « b »", "x : « a »",
          std::string("2 échantillons lus ; ") + aucune}},
        // Names are compared once the text is decoded.
        {"UTF-8 avec sa marque, des noms donnés", "bom.csv", {"--colonne-x", "date", "--colonne-y", "température"},
         "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=1:température",
         {"séparateur virgule, décimale point, ligne d'en-tête ; y : « température »",
          "x : « date », en jours depuis le 2012-01-01", std::string("2 échantillons lus ; ") + aucune}},
        {"Windows-1252, des noms donnés", "w1252.csv", {"--colonne-y", "température"},
         "separateur=point-virgule;decimale=virgule;entete=1;x=0:date;date=1;y=1:température",
         {"séparateur point-virgule, décimale virgule, ligne d'en-tête ; y : « température »",
          "x : « date », en jours depuis le 2012-01-01", std::string("2 échantillons lus ; ") + aucune}},
        {"extension en capitales", "T.TSV", {}, "separateur=tabulation;decimale=point;entete=1;x=0:a;date=0;y=1:b",
         {"séparateur tabulation, décimale point, ligne d'en-tête ; y : « b »", "x : « a »",
          std::string("2 échantillons lus ; ") + aucune}},
    };
    for (const cas_lecture& k : cas) {
        SCOPED_TRACE(k.nom);
        const std::string fichier = chemin(k.fichier);
        const std::vector<std::string> a = prevoir(fichier, k.options);
        // The same arguments go through the parser here and through the whole program below, so a
        // failure tells whether the settings or the run is at fault.
        const demande d = lire_demande(a);
        const std::vector<std::uint8_t> octets = lire_octets_tableau(fichier);
        const reglages_tableau r = reglages_demandes(octets, fichier, d.tableau);
        EXPECT_EQ(reglages_en_texte(r), k.reglages);
        // The path is not part of the settings' text, so it is checked apart.
        EXPECT_EQ(r.chemin, fichier);

        const execution e = lancer(a);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const std::vector<std::string> notes = lignes(e.erreurs);
        // An ASSERT, since the three notes are then read by index.
        ASSERT_EQ(notes.size(), 3u) << e.erreurs;
        EXPECT_EQ(notes[0], "workbench-cli : tableau « " + fichier + " » : " + k.notes[0]);
        EXPECT_EQ(notes[1], "workbench-cli : " + k.notes[1]);
        EXPECT_EQ(notes[2], "workbench-cli : " + k.notes[2]);
        serie attendue;
        // The expected samples come from the settings written in the case, not from r. Otherwise a
        // wrong detection would shift both sides alike and go unnoticed.
        lire_tableau(octets, reglages_depuis_texte(k.reglages, fichier), attendue);
        EXPECT_EQ(echantillons_du_csv(e.sortie), paires_de(attendue));
        // Two empty lists would also compare equal, so the case must yield at least one sample.
        EXPECT_FALSE(attendue.vide());

        // --silencieux may remove the notes but must leave the CSV on standard output identical.
        std::vector<std::string> silencieux = a;
        silencieux.push_back("--silencieux");
        const execution s = lancer(silencieux);
        EXPECT_EQ(s.statut, 0);
        EXPECT_EQ(s.erreurs, "");
        EXPECT_EQ(s.sortie, e.sortie);
    }
}

// A values file with a table's extension is read as one with --valeurs.
TEST_F(CliTableau, valeursLitUnFichierDeValeursQuelQueSoitSonNom) {
    const execution v = lancer(prevoir(chemin("valeurs.dat"), {"--valeurs"}));
    ASSERT_EQ(v.statut, 0) << v.erreurs;
    // A values file gives no notes, even without --silencieux; their absence shows that the table
    // reader was not used.
    EXPECT_EQ(v.erreurs, "");
    const execution p = lancer(prevoir(chemin("jours.prv"), {}));
    ASSERT_EQ(p.statut, 0) << p.erreurs;
    EXPECT_EQ(v.sortie, p.sortie);
    // Guards the equality above: two outputs without samples would also match.
    EXPECT_EQ(echantillons_du_csv(v.sortie).size(), static_cast<std::size_t>(jours));
    // Without it, its bytes are no table of numbers.
    EXPECT_EQ(lancer(prevoir(chemin("valeurs.dat"), {})).statut, statut_donnees);
}

// ---- the errors ----------------------------------------------------------------------------------

struct cas_erreur {
    // The whole command, from its name on, as the entry function receives it.
    std::vector<std::string> arguments;
    int statut;
    // The error test looks for this anywhere in standard error, so it may be just the telling
    // part; the catalogue test compares it whole.
    std::string message;
};

// Options that do not fit end with status 1 and a message naming the
// option; a table that lacks the column or does not read, with status 2 and
// a message naming the file and the column. Nothing is written.
TEST_F(CliTableau, lesErreursNommentLOptionOuLeFichierEtLaColonne) {
    const std::string meteo = chemin("meteo.csv");
    std::string longue = "a,b\n";
    for (int i = 0; i < 30; ++i) longue += "1,2\n";
    const std::string loin = poser("loin.csv", longue + std::string((1 << 20) + 1, '3') + ",4\n");
    const std::string court = poser("court.csv", "a,b\n" + std::string((1 << 20) + 1, '3') + ",4\n");
    // The third line gets 3, 4 and 1001 more fields, 1003 in all, past the limit of 1000 columns,
    // while the two lines before it are ordinary.
    std::string mots = "a,b\n1,2\n3,4";
    for (int i = 0; i < 1001; ++i) mots += ",m";
    const std::string large = poser("large.csv", mots + "\n");
    // Each failing command names an output file, so that its absence can be checked afterwards. As
    // --sortie comes last, it directly follows a case's final option: in the case where
    // --colonne-y has no value, it must not be taken for one.
    auto sortie = [&](std::vector<std::string> a) {
        a.insert(a.end(), {"--sortie", chemin("s.mlp")});
        return a;
    };
    // A complete training command, so that the case's file or options are the one thing that can
    // make it fail.
    auto entrainer = [&](const std::string& f, std::vector<std::string> o) {
        std::vector<std::string> a = {"entrainer", "--donnees", f, "--structure", "1-2-1", "--algorithme", "rprop",
                                      "--passes", "2"};
        a.insert(a.end(), o.begin(), o.end());
        return sortie(a);
    };
    // Usage errors come first, then data errors. The cases with --entree name a fonctions.ini that
    // this test does not create, yet expect status 1: options that clash are refused before the
    // file is looked for. Likewise columns 0 and 1001 are outside 1 to 1000 whatever the table,
    // hence status 1, while 9 is a possible number that a table of 6 columns happens to lack,
    // hence status 2.
    const std::vector<cas_erreur> cas = {
        {entrainer(chemin("fonctions.ini"), {"--entree", "0", "--colonne-y", "temp_max"}), statut_usage,
         "--colonne-y ne sert pas avec --entree : une entrée du catalogue garde les réglages de son tableau"},
        {entrainer(chemin("fonctions.ini"), {"--entree", "0", "--sans-entete"}), statut_usage,
         "--sans-entete ne sert pas avec --entree"},
        {entrainer(chemin("fonctions.ini"), {"--entree", "0", "--tableau"}), statut_usage,
         "--tableau ne sert pas avec --entree"},
        {entrainer(chemin("jours.prv"), {"--colonne-y", "2"}), statut_usage,
         "--colonne-y ne sert qu'avec un tableau, et « " + chemin("jours.prv") +
             " » est lu comme un fichier de valeurs ; --tableau le lit comme un tableau"},
        {entrainer(chemin("valeurs.dat"), {"--valeurs", "--separateur", "virgule"}), statut_usage,
         "--separateur ne sert qu'avec un tableau"},
        {entrainer(meteo, {"--tableau", "--valeurs"}), statut_usage, "--valeurs et --tableau s'excluent"},
        {entrainer(meteo, {"--entete", "--sans-entete"}), statut_usage, "--sans-entete et --entete s'excluent"},
        {entrainer(meteo, {"--sans-entete", "--colonne-x", "date"}), statut_usage,
         "--colonne-x « date » : sans ligne d'en-tête (--sans-entete), une colonne se donne par son numéro"},
        {entrainer(meteo, {"--colonne-y", "ligne"}), statut_usage,
         "--colonne-y « ligne » : y est une colonne, par son nom ou son numéro (à partir de 1)"},
        {entrainer(meteo, {"--colonne-y", "0"}), statut_usage, "--colonne-y « 0 » : les colonnes se comptent de 1 à 1000"},
        {entrainer(meteo, {"--colonne-x", "1001"}), statut_usage, "--colonne-x « 1001 » : les colonnes se comptent"},
        {entrainer(meteo, {"--colonne-x= "}), statut_usage,
         "--colonne-x «   » : le nom d'une colonne, son numéro (à partir de 1) ou « ligne » est attendu"},
        {entrainer(meteo, {"--separateur", "pipe"}), statut_usage,
         "--separateur « pipe » : virgule, point-virgule, tabulation ou espaces est attendu"},
        {entrainer(meteo, {"--decimale", "deux"}), statut_usage, "--decimale « deux » : point ou virgule est attendu"},
        {entrainer(meteo, {"--colonne-y"}), statut_usage, "--colonne-y : une valeur est attendue"},

        {entrainer(meteo, {"--colonne-y", "temp"}), statut_donnees,
         "Le fichier « " + meteo + " » n'a pas de colonne « temp » : ses colonnes sont « date », « precipitation », "
                                   "« temp_max », « temp_min », « wind », « weather »."},
        {entrainer(meteo, {"--colonne-x", "vent", "--colonne-y", "temp_max"}), statut_donnees,
         "Le fichier « " + meteo + " » n'a pas de colonne « vent »"},
        {entrainer(meteo, {"--colonne-y", "9"}), statut_donnees,
         "Le fichier « " + meteo + " » n'a pas de colonne n° 9 : ses lignes en ont 6 au plus."},
        {entrainer(meteo, {"--colonne-y", "weather"}), statut_donnees,
         "« " + meteo + " » ne donne aucun échantillon par sa colonne « weather » : 0 échantillons lus ; 1461 lignes "
                        "ignorées"},
        {entrainer(chemin("mesures.txt"), {"--decimale", "point"}), statut_donnees,
         "« " + chemin("mesures.txt") + " » ne donne aucun échantillon par sa colonne « masse » : 0 échantillons lus"},
        {entrainer(chemin("colonnes.dat"), {"--colonne-y", "valeur"}), statut_donnees,
         "Le fichier « " + chemin("colonnes.dat") +
             " » n'a pas de ligne d'en-tête : sa colonne « valeur » ne peut être trouvée par son nom."},
        {entrainer(chemin("absent.csv"), {}), statut_donnees, "Le fichier « " + chemin("absent.csv") + " » n'existe pas."},
        {entrainer(dossier.string() + "/rien.csv", {"--colonne-y", "b"}), statut_donnees, "rien.csv » n'existe pas."},
        {entrainer(loin, {"--colonne-y", "b"}), statut_donnees,
         "La ligne n° 32 du fichier « " + loin + " » dépasse 1 Mio. La colonne « b » n'est pas lue."},
        {entrainer(court, {"--colonne-y", "b"}), statut_donnees,
         "La ligne n° 2 du fichier « " + court + " » dépasse 1 Mio. La colonne « b » n'est pas lue."},
        {entrainer(large, {}), statut_donnees,
         "La ligne n° 3 du fichier « " + large + " » a plus de 1000 colonnes. La colonne « b » n'est pas lue."},
    };
    for (const cas_erreur& k : cas) {
        SCOPED_TRACE(ligne_de(k.arguments));
        const execution e = lancer(k.arguments);
        EXPECT_EQ(e.statut, k.statut) << e.erreurs;
        // rfind from position 0 can match nowhere but at the start, so this checks that the error
        // output begins with the program's name.
        EXPECT_EQ(e.erreurs.rfind("workbench-cli : ", 0), 0u) << e.erreurs;
        EXPECT_NE(e.erreurs.find(k.message), std::string::npos) << e.erreurs;
        // Holds in both directions: a usage error must point to the help, and a data error must
        // not.
        EXPECT_EQ(e.erreurs.find(renvoi_aide) != std::string::npos, k.statut == statut_usage) << e.erreurs;
        EXPECT_EQ(e.sortie, "");
        EXPECT_FALSE(fs::exists(chemin("s.mlp")));
    }
}

// ---- catalogue entries that are tables ----------------------------------------------------------

// An entry kept by the import window: read as --donnees reads its table
// with the same settings, notes and all; read again once its table changed;
// a table gone or without its column said of the entry, naming the file and
// the column.
TEST_F(CliTableau, uneEntreeTableauDuCatalogueSeLitCommeSonTableau) {
    const std::string meteo = chemin("meteo.csv");
    // Has a second column, but not the temp_max that entry 2 asks for.
    poser("releve.csv", "date,autre\n2012-01-01,1\n2012-01-02,2\n");
    poser("relatif.csv", "t,v\n0,1\n1,2\n2,4\n");
    // Entry 0 has complete settings, entry 1 a table that does not exist, entry 2 a column name
    // its table lacks, and entry 3 a relative path with partial settings. In entry 2 the saved
    // position 1 does exist, under the name « autre »: the name must win and the read must fail
    // rather than quietly take another column.
    std::ofstream(chemin("fonctions.ini"))
        << "[General]\nnb_fonctions=4\nsel=0\n"
           "[0]\nfichier=1\nexpr=" << meteo << "\ntableau=separateur=virgule;decimale=point;entete=1;x=0:date;date=1;"
           "y=2:temp_max\ntableau_fichier=" << meteo << "\n"
           "[1]\nfichier=1\nexpr=" << chemin("disparu.csv") << "\ntableau=y=1:masse\ntableau_fichier="
        << chemin("disparu.csv") << "\n"
           "[2]\nfichier=1\nexpr=" << chemin("releve.csv") << "\ntableau=x=0:date;date=1;y=1:temp_max\n"
           "tableau_fichier=" << chemin("releve.csv") << "\n"
           // A relative path is taken from the program's data folder, as a values file's.
           "[3]\nfichier=1\nexpr=relatif.csv\ntableau=x=0:t;y=1:v\ntableau_fichier=relatif.csv\n";
    // The entry's number is argument 6, which the trace of the error cases below relies on.
    auto entree = [&](int n) {
        return std::vector<std::string>{"prevoir", "--reseau", chemin("p.mlp"), "--donnees", chemin("fonctions.ini"),
                                        "--entree", std::to_string(n), "--horizon", "1"};
    };
    const execution e = lancer(entree(0));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    // The reference run gives just the y column. Detection finds the other settings that entry 0
    // has saved, so output and notes must be the same text.
    const execution t = lancer(prevoir(meteo, {"--colonne-y", "temp_max"}));
    ASSERT_EQ(t.statut, 0) << t.erreurs;
    EXPECT_EQ(e.sortie, t.sortie);
    EXPECT_EQ(e.erreurs, t.erreurs);
    // Makes sure that the two equal outputs hold the whole table and are not merely both empty.
    EXPECT_EQ(echantillons_du_csv(e.sortie).size(), 1461u);

    const execution r = lancer(entree(3));
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(echantillons_du_csv(r.sortie), (paires{{0, 1}, {1, 2}, {2, 4}}));
    EXPECT_EQ(lignes(r.erreurs).back(), "workbench-cli : 3 échantillons lus ; aucune ligne ignorée.");
    poser("relatif.csv", "v,t\n8,5\nNA,6\n");  // its columns moved, found by their names
    const execution r2 = lancer(entree(3));
    ASSERT_EQ(r2.statut, 0) << r2.erreurs;
    // By the saved positions, x=0 and y=1, the row 8,5 would give (8, 5). By the names, t is now
    // the second column and v the first, which gives (5, 8).
    EXPECT_EQ(echantillons_du_csv(r2.sortie), (paires{{5, 8}}));
    EXPECT_EQ(lignes(r2.erreurs).back(),
              "workbench-cli : 1 échantillon lu ; 1 ligne ignorée (une cellule vide, « NA », « - » ou qui n'est pas un "
              "nombre) : ligne 3.");

    // Errors in an entry open with the catalogue and the entry's number, before the message about
    // the table itself.
    const std::string nom = "« " + chemin("fonctions.ini") + " », entrée ";
    const std::vector<cas_erreur> cas = {
        {entree(1), statut_donnees,
         nom + "1 : Le tableau « " + chemin("disparu.csv") + " » n'existe plus : sa colonne « masse » ne peut être lue."},
        {entree(2), statut_donnees,
         nom + "2 : Le fichier « " + chemin("releve.csv") + " » n'a pas de colonne « temp_max »."},
    };
    for (const cas_erreur& k : cas) {
        SCOPED_TRACE(k.arguments[6]);
        const execution x = lancer(k.arguments);
        EXPECT_EQ(x.statut, k.statut);
        // The whole of standard error is compared: a failed entry prints this one line, with no
        // note about the table before it.
        EXPECT_EQ(x.erreurs, "workbench-cli : " + k.message + "\n");
        EXPECT_EQ(x.sortie, "");
    }
}

// ---- the commands on a table -----------------------------------------------------------------

// entrainer, prevoir and evaluer on a dated table give, to the byte, what
// they give on the values file of its samples: the same network, history,
// forecasts and errors, in regression and in forecasting with the clock.
TEST_F(CliTableau, lesCommandesSurUnTableauSontCellesDuFichierDeValeurs) {
    // Two readings that must give the same x: the dates count days from the first one, and « ligne
    // » counts rows from 0. With one row a day, both run from 0 to 59, as in the values file.
    const std::vector<std::vector<std::string>> lectures = {{}, {"--colonne-x", "ligne", "--colonne-y", "valeur"}};
    // SORTIE and HISTORIQUE stand for paths filled in for each run. The training commands fix
    // their seed, because two runs can match to the byte only if they draw the same numbers.
    const std::vector<std::vector<std::string>> commandes = {
        {"entrainer", "--structure", "1-3-1", "--algorithme", "rprop", "--passes", "7", "--graine", "3", "--sortie",
         "SORTIE", "--historique", "HISTORIQUE"},
        {"entrainer", "--structure", "3-4-1", "--algorithme", "lm", "--echelle", "--horloge", "7", "--passes", "4",
         "--graine", "5", "--sortie", "SORTIE", "--historique", "HISTORIQUE"},
        {"entrainer", "--reseau", chemin("p.mlp"), "--algorithme", "passe", "--passes", "6", "--graine", "2", "--sortie",
         "SORTIE", "--historique", "HISTORIQUE"},
        {"prevoir", "--reseau", chemin("p.mlp"), "--horizon", "4", "--horloge", "7"},
        {"evaluer", "--reseau", chemin("r.mlp")},
        {"evaluer", "--reseau", chemin("p.mlp")},
    };
    for (std::size_t k = 0; k < commandes.size(); ++k) {
        // The command on `donnees`, its files named after `nom`; what it wrote.
        auto faire = [&](const std::string& donnees, const std::vector<std::string>& lecture, const std::string& nom) {
            std::vector<std::string> a;
            // Just the arguments that are exactly one of the two placeholder words are replaced.
            // The paths carry the run's name, so the table's run does not overwrite the files of
            // the reference.
            for (const std::string& m : commandes[k])
                a.push_back(m == "SORTIE" ? chemin(nom + ".mlp") : m == "HISTORIQUE" ? chemin(nom + ".csv") : m);
            // Silent, since the notes printed for a table would otherwise be a legitimate
            // difference from the values file.
            a.insert(a.end(), {"--donnees", donnees, "--silencieux"});
            a.insert(a.end(), lecture.begin(), lecture.end());
            const execution e = lancer(a);
            EXPECT_EQ(e.statut, 0) << e.erreurs;
            // prevoir and evaluer write neither file. contenu then gives an empty text, so the
            // same comparison serves every command.
            return e.sortie + "|" + contenu(chemin(nom + ".mlp")) + "|" + contenu(chemin(nom + ".csv"));
        };
        SCOPED_TRACE(ligne_de(commandes[k]));
        const std::string valeurs = faire(chemin("jours.prv"), {}, "valeurs_" + std::to_string(k));
        // If a command wrote nothing at all, the joined text would be just the two bars and would
        // match any other empty run; this rules that out.
        EXPECT_GT(valeurs.size(), 30u);
        for (const std::vector<std::string>& lecture : lectures) {
            SCOPED_TRACE(ligne_de(lecture));
            // EXPECT_TRUE on the comparison rather than EXPECT_EQ, so that a failure prints the
            // short message and not the full contents of the networks and histories.
            EXPECT_TRUE(faire(chemin("jours.csv"), lecture, "tableau_" + std::to_string(k)) == valeurs)
                << "the table's results differ from the values file's";
        }
    }
}

// The notes come before the run's own lines, and only they tell a table
// from a values file on standard error.
TEST_F(CliTableau, lesNotesPrecedentLaCourse) {
    // Run without --silencieux, and with a fixed seed, since the seed is itself one of the lines
    // checked.
    const execution e = lancer({"entrainer", "--donnees", chemin("jours.csv"), "--structure", "1-2-1",
                                "--algorithme", "rprop", "--passes", "3", "--graine", "4", "--sortie", chemin("s.mlp")});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::vector<std::string> l = lignes(e.erreurs);
    // Three notes on the table, then the seed, the division and the progress line. An ASSERT,
    // because l[5] is read below.
    ASSERT_EQ(l.size(), 6u) << e.erreurs;
    EXPECT_EQ(l[0], "workbench-cli : tableau « " + chemin("jours.csv") +
                        " » : séparateur virgule, décimale point, ligne d'en-tête ; y : « valeur »");
    EXPECT_EQ(l[1], "workbench-cli : x : « date », en jours depuis le 2013-01-01");
    EXPECT_EQ(l[2], "workbench-cli : 60 échantillons lus ; aucune ligne ignorée.");
    EXPECT_EQ(l[3], "workbench-cli : graine du hasard : 4");
    // RPROP's own division, drawn from the seed.
    EXPECT_EQ(l[4], "workbench-cli : division 70/15/15 : 42 / 9 / 9 exemples");
    // Just the start is checked; what follows the count of passes on that line is left open.
    EXPECT_EQ(l[5].rfind("3 / 3 passes", 0), 0u) << l[5];
}
