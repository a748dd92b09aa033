// The table reader: samples from the chosen columns, rows left out and their
// lines, dates as days or hours, columns found by name, the filter, the
// preview, the encodings, RFC 4180 quoting, the limits (each an error naming
// the file and the line, with nothing added), the settings' text round trip,
// the workbench's own data export read back to the same samples, and two
// real series made from the sources of the shipped values files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "core/export.h"
#include "core/generation.h"
#include "core/tableau.h"
#include "core/tableau_detection.h"

namespace fs = std::filesystem;

namespace {
// The span only views the characters of t, so the string must outlive each use of it. A temporary
// passed straight into a call lasts until that call returns.
std::span<const std::uint8_t> octets_de(const std::string& t) {
    return {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()};
}

// Columns are chosen by index alone, with empty names. The path is a label here: the bytes come
// from a string, and "essai.csv" is what the expected error messages quote. Settings not listed
// keep their defaults, so a test on a table with semicolons or spaces must set the separator
// itself.
reglages_tableau reglages(int x, int y, bool entete = true) {
    reglages_tableau r;
    r.chemin = "essai.csv";
    r.entete = entete;
    r.x = {x, ""};
    r.y = {y, ""};
    return r;
}

// Keeps the order in which the serie holds its samples, so comparing two results also checks the
// sorting. The doubles are compared exactly, without tolerance.
std::vector<std::pair<double, double>> paires(const serie& s) {
    std::vector<std::pair<double, double>> p;
    for (const echantillon& e : s.echantillons()) p.emplace_back(e.x, e.y);
    return p;
}

// Samples are added to what s already holds, which lets a test fill s beforehand and see whether a
// failed reading changed it.
lecture_tableau lire(const std::string& texte, const reglages_tableau& r, serie& s) {
    return lire_tableau(octets_de(texte), r, s);
}

// The message of the file error the reading raises, "" when none.
std::string erreur_de(const std::string& texte, const reglages_tableau& r) {
    // The serie is thrown away, so only the message counts. An exception of another type is not
    // caught and fails the test that called.
    serie s;
    try {
        lire(texte, r, s);
    } catch (const erreur_fichier& e) {
        return e.what();
    }
    return "";
}

std::string ressource(const std::string& nom) { return std::string(TEST_SOURCE_DIR) + "/../resources/" + nom; }
std::string fixture(const std::string& nom) { return std::string(TEST_SOURCE_DIR) + "/fixtures/tableau/" + nom; }

// Reads a values file as records of 8 bytes, two single-precision floats each, without going
// through lire_valeurs. That gives a count of records independent of the reader under test.
std::vector<std::pair<float, float>> enregistrements(const std::string& chemin) {
    const octets o = *lire_fichier(chemin);
    std::vector<std::pair<float, float>> r;
    // The bound k + 8 keeps the last record whole: one to seven bytes left at the end are dropped.
    for (std::size_t k = 0; k + 8 <= o.size(); k += 8) {
        std::uint32_t b[2] = {};
        // Each float is put together from its bytes, lowest first, and only then reinterpreted, so
        // the result does not depend on the byte order of the machine.
        for (int m = 0; m < 2; ++m)
            for (int i = 0; i < 4; ++i) b[m] |= std::uint32_t{o[k + 4 * m + i]} << (8 * i);
        r.emplace_back(std::bit_cast<float>(b[0]), std::bit_cast<float>(b[1]));
    }
    return r;
}
}  // namespace

// ------------------------------------------------------------ samples

TEST(Tableau, lesColonnesChoisiesDonnentLesEchantillonsEnXCroissant) {
    // Columns 1 and 3 are read and the text in columns 0 and 2 is no obstacle. The two rows with x
    // = 1 keep their order in the file, -10 then 15, although the table is out of order. The
    // amplitude is the range of y: 30 - (-10) = 40.
    serie s;
    const lecture_tableau l = lire("a,x,b,y\nz,3,q,30\nz,1,q,-10\nz,2,q,20\nz,1,q,15\n", reglages(1, 3), s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{1, -10}, {1, 15}, {2, 20}, {3, 30}}));
    EXPECT_EQ(l.echantillons, 4u);
    EXPECT_EQ(l.amplitude, 40.0f);
    EXPECT_EQ(l.ignorees, 0u);
    EXPECT_EQ(l.unite, unite_temps::aucune);
    EXPECT_EQ(l.origine, "");
}

// A serie emptied and filled again, out of order each time, as a second
// import of the same entry does.
TEST(Tableau, unNouvelImportDansLaSerieVideeRedonneLesMemesEchantillons) {
    // The sample (100, 100) added between the two imports must leave no trace once the serie is
    // emptied. The first result is copied out before that, since s is reused. The x values 5, -1,
    // 3 also have to be sorted again on the second pass.
    const std::string t = "x;y\n5;1\n-1;2\n3;3\n";
    reglages_tableau r = reglages(0, 1);
    r.separateur = separateur_champs::point_virgule;
    serie s;
    lire(t, r, s);
    const auto premiers = paires(s);
    s.vider();
    s.ajouter(100, 100);
    s.vider();
    lire(t, r, s);
    EXPECT_EQ(paires(s), premiers);
    EXPECT_EQ(premiers.front(), (std::pair<double, double>{-1, 2}));
}

TEST(Tableau, lesLignesSansNombreSontIgnoreesEtLesPremieresCitees) {
    // Line 1 the header; line 4 blank; lines 6-7 one row with a quoted line
    // break in a column that is not read.
    const std::string t =
        "x,y,note\n"
        "1,10,a\n"          // 2
        ",20,b\n"           // 3: x empty
        "\n"                // 4
        "3,NA,c\n"          // 5: y NA
        "4,40,\"deux\nlignes\"\n"  // 6-7
        "5,NaN,e\n"         // 8
        "6,-,f\n"           // 9
        "7,7 kg,g\n"        // 10
        "8\n"               // 11: no y cell
        "9,90,\n"           // 12
        ",,\n"              // 13: blank row, not data
        "10,1e999,h\n";     // 14: beyond double
    serie s;
    const lecture_tableau l = lire(t, reglages(0, 1), s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{1, 10}, {4, 40}, {9, 90}}));
    EXPECT_EQ(l.ignorees, 7u);
    EXPECT_EQ(l.premieres_ignorees, (std::vector<std::size_t>{3, 5, 8, 9, 10, 11, 14}));
    EXPECT_EQ(l.amplitude, 80.0f);
}

TEST(Tableau, auDelaDeDixLignesIgnoreesSeulesLesDixPremieresSontCitees) {
    std::string t = "y\n";
    for (int k = 0; k < 25; ++k) t += k % 2 ? "1\n" : "NA\n";
    reglages_tableau r = reglages(0, 0);
    // With the row's number as x, a table of a single column is enough.
    r.x_ligne = true;
    serie s;
    const lecture_tableau l = lire(t, r, s);
    EXPECT_EQ(l.ignorees, 13u);
    EXPECT_EQ(l.premieres_ignorees, (std::vector<std::size_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
    // The row's number counts the rows left out: x = 1, 3, 5 ...
    ASSERT_EQ(s.nombre(), 12);
    EXPECT_EQ(s.x(0), 1);
    EXPECT_EQ(s.x(11), 23);
}

TEST(Tableau, sansEnteteLaPremiereLigneEstUneDonnee) {
    serie s;
    // With spaces as separator, a run of them parts two cells once and leading ones make no empty
    // cell: "  3   4" gives 3 in column 0 and 4 in column 1.
    const lecture_tableau l = lire("1 2\n  3   4\n", [] {
        reglages_tableau r = reglages(0, 1, false);
        r.separateur = separateur_champs::espaces;
        return r;
    }(), s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(l.ignorees, 0u);
}

TEST(Tableau, virguleDecimaleEtGuillemetsRfc4180) {
    // The comma is both separator and decimal mark here. That works because quoting protects it:
    // "1,5" in quotes is one cell, read as 1.5.
    reglages_tableau r = reglages(0, 2);
    r.decimale = separateur_decimal::virgule;
    serie s;
    // A quoted field over lines 2-3 after another field, one over lines 4-5
    // that begins its row.
    const lecture_tableau l = lire(
        "t,nom,v\r\n\"1,5\",\"dit \"\"oui\"\", puis\r\nnon\",\" -2,25 \"\r\n\"sur\r\ndeux\",x,3\r\n2,x,3\r\n", r, s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{1.5, -2.25}, {2, 3}}));
    // Inside quotes a doubled quote stands for one, and the CR LF is kept as it is in the cell's
    // text.
    EXPECT_EQ(l.apercu.rangees[1][1], "dit \"oui\", puis\r\nnon");
    EXPECT_EQ(l.apercu.rangees[2][0], "sur\r\ndeux");
    EXPECT_EQ(l.apercu.lignes, (std::vector<std::size_t>{1, 2, 4, 6}));
    EXPECT_EQ(l.premieres_ignorees, (std::vector<std::size_t>{4}));
}

// ------------------------------------------------------------ dates

TEST(TableauDates, desJoursOuDesHeuresSelonLEcartMedianDesLignes) {
    // The median gap decides the unit, so one odd gap does not change it. Gaps of 6 h, 168 h and 6
    // h have a median of 6 h and give hours: 0, 6, 174, 180. Gaps of 24 h, 24 h and 1 h have a
    // median of 24 h and give days, the last row being at 176400 s / 86400. A single row has no
    // gap and gives days. The origin is the oldest date in UTC, so 13:00+01:00 becomes 12:00.
    const struct {
        const char* nom;
        std::string texte;
        unite_temps unite;
        std::vector<double> x;
        const char* origine;
    } cas[] = {
        {"jours", "d,v\n2012-01-01,1\n2012-01-02,2\n2012-01-04,3\n", unite_temps::jours, {0, 1, 3}, "2012-01-01"},
        {"heures", "d,v\n2012-01-01 13:00,1\n2012-01-01 14:00,2\n2012-01-02 13:00,3\n", unite_temps::heures,
         {0, 1, 24}, "2012-01-01 13:00"},
        {"heures avec un trou d'une semaine", "d,v\n2012-01-01T00:00Z,1\n2012-01-01T06:00Z,2\n2012-01-08T06:00Z,3\n"
         "2012-01-08T12:00Z,4\n", unite_temps::heures, {0, 6, 174, 180}, "2012-01-01"},
        {"jours avec deux lignes proches", "d,v\n2012-01-01,1\n2012-01-02,2\n2012-01-03,3\n2012-01-03 01:00,4\n",
         unite_temps::jours, {0, 1, 2, 176400.0 / 86400}, "2012-01-01"},
        {"ordre inverse: depuis la plus ancienne", "d,v\n2012-01-03,1\n2012-01-02,2\n2012-01-01,3\n",
         unite_temps::jours, {0, 1, 2}, "2012-01-01"},
        {"mois", "d,v\n1958-03-01,1\n1958-04-01,2\n1958-05-01,3\n", unite_temps::jours, {0, 31, 61}, "1958-03-01"},
        {"en mots", "d,v\nJan 1 2000,1\nFeb 1 2000,2\n", unite_temps::jours, {0, 31}, "2000-01-01"},
        {"une seule ligne", "d,v\n2012-01-01 06:30,1\n", unite_temps::jours, {0}, "2012-01-01 06:30"},
        {"zones", "d,v\n2012-01-01T13:00+01:00,1\n2012-01-01T13:00Z,2\n", unite_temps::heures, {0, 1},
         "2012-01-01 12:00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        reglages_tableau r = reglages(0, 1);
        r.x_date = true;
        serie s;
        const lecture_tableau l = lire(c.texte, r, s);
        EXPECT_EQ(l.unite, c.unite);
        EXPECT_EQ(l.origine, c.origine);
        std::vector<double> x;
        // The samples come in increasing x, so the table in reverse order is expected as 0, 1, 2
        // like the others.
        for (const echantillon& e : s.echantillons()) x.push_back(e.x);
        EXPECT_EQ(x, c.x);
    }
    // EXPECT_STREQ compares the characters, where EXPECT_EQ would compare the addresses of the two
    // C strings.
    EXPECT_STREQ(nom_unite(unite_temps::heures), "heures");
    EXPECT_STREQ(nom_unite(unite_temps::jours), "jours");
}

// Dates are a column's: with the row's number as x they change nothing.
TEST(TableauDates, leNumeroDeLigneResteLeNumeroDeLigne) {
    reglages_tableau r = reglages(0, 1);
    r.x_date = true;
    r.x_ligne = true;
    serie s;
    const lecture_tableau l = lire("d,v\n2012-01-01,1\n2012-01-02,2\n2012-01-04,3\n", r, s);
    // The numbers are 0, 1, 2 from the first data row. Read as dates, the third row would be at 3,
    // since 3 January is missing.
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(l.unite, unite_temps::aucune);
}

TEST(TableauDates, uneDateIllisibleIgnoreSaLigne) {
    reglages_tableau r = reglages(0, 1);
    r.x_date = true;
    serie s;
    const lecture_tableau l = lire("d,v\n2012-01-01,1\n2012-02-30,2\nhier,3\n2012-01-03,4\n", r, s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{0, 1}, {2, 4}}));
    EXPECT_EQ(l.premieres_ignorees, (std::vector<std::size_t>{3, 4}));
}

// ------------------------------------------------------------ columns

TEST(TableauColonnes, parSonNomUneColonneDeplaceeEstRetrouvee) {
    // The indexes fit the first table only. In the second, index 0 is "vent" and "t" has moved to
    // index 2, so equal samples show that the name wins over the index.
    reglages_tableau r = reglages(0, 1);
    r.x.nom = "t";
    r.y.nom = "temp max";
    serie avant, apres;
    lire("t,temp max,vent\n1,10,5\n2,20,6\n", r, avant);
    lire("vent,temp max,t\n5,10,1\n6,20,2\n", r, apres);
    EXPECT_EQ(paires(avant), paires(apres));
    // Without this, two empty results would also pass as equal.
    EXPECT_EQ(paires(apres).size(), 2u);
    // Without a header line the index counts, whatever the name.
    r.entete = false;
    serie sans;
    lire("1,10\n2,20\n", r, sans);
    EXPECT_EQ(paires(sans), paires(avant));
}

TEST(TableauColonnes, uneColonneAbsenteEstUneErreurQuiLaNommeEtNAjouteRien) {
    reglages_tableau r = reglages(0, 1);
    r.y.nom = "temp_max";
    EXPECT_EQ(erreur_de("t,temp_min\n1,2\n", r), "Le fichier « essai.csv » n'a pas de colonne « temp_max ».");
    r.y = {5, ""};
    EXPECT_EQ(erreur_de("t,v\n1,2\n3,4,5\n", r),
              "Le fichier « essai.csv » n'a pas de colonne n° 6 : ses lignes en ont 3 au plus.");
    // A negative index is refused too. Only the presence of an error is checked here, not its
    // text.
    r.y = {-1, ""};
    EXPECT_NE(erreur_de("t,v\n1,2\n", r), "");
    serie s;
    // The sample already in the serie must be the only one left after the failure, which shows
    // that a refused column neither adds nor removes anything.
    s.ajouter(7, 8);
    EXPECT_THROW(lire("t,v\n1,2\n", r, s), erreur_fichier);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{7, 8}}));
    // An empty table has no column to miss.
    EXPECT_EQ(erreur_de("", r), "");
}

TEST(TableauColonnes, leFiltreNeGardeQueSesLignes) {
    reglages_tableau r = reglages(1, 2);
    r.filtre = true;
    r.colonne_filtre = {0, "serie"};
    r.valeur_filtre = "echantillon";
    serie s;
    const lecture_tableau l =
        lire("serie,x,y\ncourbe,0,0\nechantillon,1,2\n echantillon ,3,NA\nprevision,4,5\nechantillon,6,7\n", r, s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{1, 2}, {6, 7}}));
    EXPECT_EQ(l.ignorees, 1u);
    EXPECT_EQ(l.premieres_ignorees, (std::vector<std::size_t>{4}));
}

// ------------------------------------------------------------ encodings

TEST(TableauCodages, utf16AvecSaMarqueEtWindows1252) {
    const std::string utf8 = "date;température\n2012-01-01;1,5\n2012-01-02;2,5\n";
    // The byte E9 is é in Windows-1252. Followed by an ordinary letter it cannot be valid UTF-8,
    // and this is what tells the two encodings apart.
    const std::string ancien = "date;temp\xE9rature\n2012-01-01;1,5\n2012-01-02;2,5\n";
    for (const std::string& octets : {encoder_texte(utf8, codage_texte::utf16le),
                                      encoder_texte(utf8, codage_texte::utf16be),
                                      encoder_texte(utf8, codage_texte::utf8_bom), utf8, ancien}) {
        // Nothing is set by hand: semicolon, decimal comma, dates and columns all come from the
        // detection, and the reading uses them on the same bytes. The column's name comes out in
        // UTF-8 whatever the encoding of the table.
        const reglages_tableau r = detecter_tableau(octets_de(octets), "meteo.csv");
        EXPECT_EQ(r.y, (colonne_tableau{1, "température"}));
        serie s;
        const lecture_tableau l = lire_tableau(octets_de(octets), r, s);
        EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{0, 1.5}, {1, 2.5}}));
        EXPECT_EQ(l.apercu.rangees[0][1], "température");
    }
}

// ------------------------------------------------------------ preview

TEST(TableauApercu, lesVingtPremieresLignesEnTexteCoupeesADeuxCentsCaracteres) {
    std::string t = "nom;valeur\n\n";
    // The accented letters take two bytes each, so these 202 characters are 205 bytes. A cut
    // counted in bytes would fall elsewhere, or inside a letter.
    const std::string long_texte = std::string(199, 'a') + "éèê";  // 202 characters
    t += long_texte + ";1\n";
    for (int k = 0; k < 30; ++k) t += "r" + std::to_string(k) + ";" + std::to_string(k) + ";extra\n";
    reglages_tableau r = reglages(0, 1);
    r.separateur = separateur_champs::point_virgule;
    // The first column holds text, so x is the row's number; otherwise the import below would
    // leave out every row.
    r.x_ligne = true;
    const apercu_tableau a = lire_apercu(octets_de(t), r);
    ASSERT_EQ(a.rangees.size(), rangees_apercu);
    EXPECT_EQ(a.rangees[0], (std::vector<std::string>{"nom", "valeur"}));
    // The cut keeps 200 characters, 199 a's and one é, and the ellipsis comes on top of them.
    EXPECT_EQ(a.rangees[1][0], std::string(199, 'a') + "é…");
    EXPECT_EQ(a.rangees[19], (std::vector<std::string>{"r17", "17", "extra"}));
    EXPECT_EQ(a.lignes[0], 1u);
    EXPECT_EQ(a.lignes[1], 3u);  // the blank line 2 is no row
    EXPECT_EQ(a.lignes[19], 21u);
    // The widest row counts, here those with "extra", although the header has two cells.
    EXPECT_EQ(a.colonnes, 3u);
    // The import gives the same preview.
    serie s;
    const lecture_tableau l = lire(t, r, s);
    EXPECT_EQ(l.apercu.rangees, a.rangees);
    EXPECT_EQ(l.apercu.lignes, a.lignes);
    // The preview stops at twenty rows but the import reads on: the long row and the 30 short ones
    // give 31 samples.
    EXPECT_EQ(s.nombre(), 31);
}

// ------------------------------------------------------------ limits

TEST(TableauLimites, uneLigneDePlusDUnMioEstUneErreurQuiNommeFichierEtLigne) {
    const reglages_tableau r = reglages(0, 1);
    // A line of exactly the greatest length passes. Its single cell has no y, so the row is merely
    // left out, without an error.
    const std::string juste = "x,y\n1,2\n" + std::string(longueur_ligne_max, 'a') + "\n3,4\n";
    EXPECT_EQ(erreur_de(juste, r), "");
    // With ",bc" the line is one character over the limit while each of its cells is under it: the
    // length is that of the whole line, not of a cell.
    const std::string trop = "x,y\n1,2\n" + std::string(longueur_ligne_max - 2, 'a') + ",bc\n3,4\n";
    EXPECT_EQ(erreur_de(trop, r), "La ligne n° 3 du fichier « essai.csv » dépasse 1 Mio.");
    // A quoted field over many lines counts as one line, from where it starts.
    std::string guillemets = "x,y\n1,2\n5,\"";
    // Each turn adds 1001 bytes, so 1100 turns make 1,101,100, above the 1,048,576 of 1 Mio,
    // though no physical line comes near it. This is what stops a quote that is never closed from
    // taking in the rest of the file.
    for (int k = 0; k < 1100; ++k) guillemets += std::string(1000, 'b') + "\n";
    guillemets += "\"\n";
    EXPECT_EQ(erreur_de(guillemets, r), "La ligne n° 3 du fichier « essai.csv » dépasse 1 Mio.");
}

TEST(TableauLimites, plusDeMilleColonnesEstUneErreurQuiNommeFichierEtLigne) {
    const reglages_tableau r = reglages(0, 1);
    std::string mille = "1", mille_un = "1";
    // Starting from one cell, the loop adds colonnes_max - 1 others, which is exactly the limit
    // and must pass. One more cell must fail.
    for (std::size_t k = 1; k < colonnes_max; ++k) mille += ",1";
    mille_un = mille + ",1";
    EXPECT_EQ(erreur_de("x,y\n" + mille + "\n", r), "");
    EXPECT_EQ(erreur_de("x,y\n1,2\n\n" + mille_un + "\n", r),
              "La ligne n° 4 du fichier « essai.csv » a plus de 1000 colonnes.");
    serie s;
    s.ajouter(1, 1);
    EXPECT_THROW(lire("x,y\n1,2\n" + mille_un, r, s), erreur_fichier);
    EXPECT_EQ(s.nombre(), 1);
}

// Gives each test a folder of its own, named after the test, so that two tests running at once do
// not share files. It is cleared before the test as well as after, since an interrupted run may
// have left it behind.
class TableauFichier : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        dossier = fs::temp_directory_path() /
                  ("tableau_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }
    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
};

TEST_F(TableauFichier, unFichierAuDelaDeLaLimiteDeLectureEstUneErreurQuiLeNomme) {
    {
        // The stream is a temporary: it is closed, and its text written out, at the end of the
        // statement, before the import opens the file.
        std::ofstream(chemin("grand.csv")) << "x,y\n1,2\n";
    }
    reglages_tableau r = reglages(0, 1);
    r.chemin = chemin("grand.csv");
    serie s;
    // The same file is first read without trouble, so the error that follows can only come from
    // its size.
    EXPECT_EQ(importer_tableau(r, s).echantillons, 1u);
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(r.chemin, taille_lecture_max + 1);  // sparse: nothing is written
    s.vider();
    try {
        importer_tableau(r, s);
        FAIL() << "no error";
    } catch (const erreur_fichier& e) {
        EXPECT_EQ(std::string(e.what()), "Le fichier « " + r.chemin + " » dépasse 256 Mio, la taille la plus grande qui se lise.");
    }
    EXPECT_EQ(s.nombre(), 0);
    // A missing file raises the same type of error as one that is too large, so a caller has one
    // type to catch.
    r.chemin = chemin("absent.csv");
    EXPECT_THROW(importer_tableau(r, s), erreur_fichier);
}

// ------------------------------------------------------------ settings as text

TEST(TableauReglages, leTexteRelitLesMemesReglages) {
    // The path is not part of the text: it is handed back to reglages_depuis_texte separately, and
    // the first case has nothing but its path set. The other cases put in names and filter values
    // the very characters the text uses as marks.
    std::vector<reglages_tableau> cas(4);
    cas[0].chemin = "a.csv";
    cas[1] = reglages(2, 3, false);
    cas[1].separateur = separateur_champs::tabulation;
    cas[1].decimale = separateur_decimal::virgule;
    cas[1].x_date = true;
    cas[2] = reglages(0, 1);
    cas[2].x_ligne = true;
    cas[2].separateur = separateur_champs::espaces;
    cas[2].y.nom = "temp max; %=été:1\t";
    cas[3] = reglages(1, 2);
    cas[3].separateur = separateur_champs::point_virgule;
    cas[3].x.nom = "x";
    cas[3].filtre = true;
    cas[3].colonne_filtre = {0, "serie"};
    cas[3].valeur_filtre = " a;b=c ";
    for (const reglages_tableau& r : cas) {
        const std::string t = reglages_en_texte(r);
        SCOPED_TRACE(t);
        // The text must hold no white space at all, so spaces, tabs and line breaks in names and
        // values have to be escaped.
        EXPECT_EQ(t.find_first_of(" \t\r\n"), std::string::npos);
        EXPECT_EQ(reglages_depuis_texte(t, r.chemin), r);
    }
    // Marks and white space are written as % and two hexadecimal digits, while é stays as it is.
    // The colon of the name is not escaped either: the first colon ends the index and later ones
    // belong to the name. This text has no place for an index of x once it says "ligne", which is
    // why the case leaves x at 0.
    EXPECT_EQ(reglages_en_texte(cas[2]), "separateur=espaces;decimale=point;entete=1;x=ligne;date=0;"
                                         "y=1:temp%20max%3B%20%25%3Dété:1%09");
}

TEST(TableauReglages, clesAbsentesInconnuesOuIllisibles) {
    // An unknown key and empty entries are passed over, and keys that are absent leave the
    // defaults in place. Only a known key with an unreadable value, or an entry without an equals
    // sign, is an error.
    const reglages_tableau r = reglages_depuis_texte("y=4:v;inconnue=3;;", "f.csv");
    reglages_tableau attendu;
    attendu.chemin = "f.csv";
    attendu.y = {4, "v"};
    EXPECT_EQ(r, attendu);
    for (const char* t : {"separateur=pipe", "decimale=", "entete=oui", "y=a", "y=-1", "y=1:%2", "y=1:%zz",
                          "x=", "date=2", "valeur=%", "sans_egal"}) {
        SCOPED_TRACE(t);
        try {
            reglages_depuis_texte(t, "f.csv");
            ADD_FAILURE() << "no error";
        } catch (const erreur_conversion& e) {
            // For "sans_egal" find returns npos and substr takes the whole text, so the entry
            // itself is expected in the message in place of a key.
            const std::string cle = std::string(t).substr(0, std::string(t).find('='));
            EXPECT_NE(std::string(e.what()).find("« " + cle), std::string::npos) << e.what();
        }
    }
}

// ------------------------------------------------------------ round trips

// "Exporter les données…" writes samples, curve and forecasts in one CSV:
// read back as detected, its samples are the same doubles, equal x in order.
TEST(TableauExport, lesEchantillonsExportesSeRelisentIdentiques) {
    std::mt19937_64 g(21);
    std::uniform_real_distribution<double> u(-1, 1);
    std::uniform_int_distribution<int> e(-300, 300);
    serie s;
    for (int k = 0; k < 500; ++k) {
        // One sample in seven has x = 0.5, which makes 72 equal x whose order must survive the
        // export and the reading. The others are spread over many powers of two, so that any
        // rounding in the decimal text would show.
        const double x = k % 7 == 0 ? 0.5 : std::ldexp(u(g), e(g) / 10);
        s.ajouter(x, std::ldexp(u(g), e(g) / 3));  // an amplitude within single precision
    }
    // Negative zero equals zero under ==, so only the comparison of bits below can tell whether
    // its sign was kept.
    s.ajouter(-0.0, 0);
    // The curve has points within the range of the samples, one of them at x = 0.5. If the
    // detected settings let its rows through, the number of samples would differ.
    const std::vector<point_xy> courbe = {{-1, 5}, {0.5, 6}, {2, 7}};
    const octets csv = csv_donnees(s, courbe, nullptr);
    const reglages_tableau r = detecter_tableau(csv, "donnees.csv");
    serie relue;
    const lecture_tableau l = lire_tableau(csv, r, relue);
    // The curve's rows are turned away by the filter, which does not count them as left out.
    EXPECT_EQ(l.ignorees, 0u);
    ASSERT_EQ(relue.nombre(), s.nombre());
    for (int k = 0; k < s.nombre(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(relue.x(k)), std::bit_cast<std::uint64_t>(s.x(k)));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(relue.y(k)), std::bit_cast<std::uint64_t>(s.y(k)));
    }
}

// The two shipped series as tables, their dates rebuilt as their source
// gives them: monthly CO2 (x in days) and hourly temperatures (x in hours).
TEST(TableauReel, lesSeriesLivreesEnTableauDonnentLesValeursDesFichiersDeValeurs) {
    const struct {
        const char* csv;
        const char* prv;
        const char* colonne;
        unite_temps unite;
        const char* origine;
    } cas[] = {
        {"co2_mauna_loa.csv", "co2_mauna_loa.prv", "CO2", unite_temps::jours, "1958-03-01"},
        {"seattle_temperature_horaire.csv", "seattle_temperature_horaire.prv", "temperature", unite_temps::heures,
         "2010-01-01 01:00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.csv);
        const octets o = *lire_fichier(fixture(c.csv));
        reglages_tableau r = detecter_tableau(o, fixture(c.csv));
        EXPECT_EQ(r.separateur, separateur_champs::virgule);
        EXPECT_TRUE(r.entete);
        EXPECT_TRUE(r.x_date);
        EXPECT_EQ(r.y, (colonne_tableau{1, c.colonne}));
        serie s;
        // The bytes read above served the detection only. The import opens the file again by the
        // path that detecter_tableau put in the settings.
        const lecture_tableau l = importer_tableau(r, s);
        EXPECT_EQ(l.unite, c.unite);
        EXPECT_EQ(l.origine, c.origine);
        EXPECT_EQ(l.ignorees, 0u);
        // Used for its size only: the number of records, found without lire_valeurs, must be the
        // number of rows in the table.
        const auto prv = enregistrements(ressource(c.prv));
        ASSERT_EQ(s.nombre(), static_cast<int>(prv.size()));
        serie valeurs;
        const float amplitude = lire_valeurs(*lire_fichier(ressource(c.prv)), c.prv, valeurs);
        EXPECT_FLOAT_EQ(l.amplitude, amplitude);  // from the decimal texts, not the single-precision records
        for (int k = 0; k < s.nombre(); ++k) {
            SCOPED_TRACE(k);
            // The table gives y in double precision and the values file in single precision, so y
            // is rounded to float before the two are compared.
            EXPECT_EQ(static_cast<float>(s.y(k)), valeurs.y(k));
            if (c.unite == unite_temps::heures) {
                EXPECT_EQ(s.x(k), valeurs.x(k) - 1);  // hour 1 of the year is the first row
            } else {
                // Month m from January 1958: the days from 1 March 1958 to its first day.
                const int m = static_cast<int>(valeurs.x(k));
                // Month m counts from 0 in January 1958: m = 2 gives 1958-03-01 and x = 0, m = 3
                // gives 1958-04-01 and x = 31, m = 12 moves on to 1959-01-01. Dividing the seconds
                // by 86400 gives days.
                double t0, t;
                char date[32];
                std::snprintf(date, sizeof date, "%04d-%02d-01", 1958 + m / 12, m % 12 + 1);
                ASSERT_TRUE(lire_date("1958-03-01", t0) && lire_date(date, t));
                EXPECT_EQ(s.x(k), (t - t0) / 86400);
            }
        }
    }
}

// The import window marks the rows of its preview by sort_de_rangee: on
// random tables and settings, the rows it marks left out are exactly the
// reading's left out among them, and the others give its first samples.
TEST(SortDeRangee, lApercuMarqueLesLignesQueLaLectureIgnore) {
    // Several cells are good or bad depending on the settings: "2.5" needs the decimal point,
    // "1,5" the comma, "2012-01-01" is an x only when x is a date, and "echantillon" is the one
    // value that passes the filter.
    const char* const cellules[] = {"1", "2.5", "-3e2", "NA", "", "-", "x", "2012-01-01", "1,5", "echantillon", "courbe"};
    std::mt19937_64 g(2024);
    // The remainder is taken directly because the standard fixes the numbers of mt19937_64 but not
    // those of its distributions: the same tables are drawn with every library.
    auto tirer = [&g](std::size_t n) { return static_cast<std::size_t>(g() % n); };
    for (int essai = 0; essai < 400; ++essai) {
        SCOPED_TRACE(essai);
        const std::size_t colonnes = 1 + tirer(4), rangees = 1 + tirer(25);
        std::string t;
        for (std::size_t i = 0; i < rangees; ++i) {
            const std::size_t n = tirer(4) == 0 ? 1 + tirer(colonnes) : colonnes;  // some rows shorter
            for (std::size_t j = 0; j < n; ++j) t += std::string(j ? ";" : "") + cellules[tirer(std::size(cellules))];
            t += "\n";
        }
        reglages_tableau r;
        r.chemin = "h.csv";
        r.separateur = separateur_champs::point_virgule;
        r.decimale = tirer(2) ? separateur_decimal::point : separateur_decimal::virgule;
        r.entete = false;  // the columns by their indexes, as the window has found them
        r.x_ligne = tirer(3) == 0;
        r.x = {static_cast<int>(tirer(colonnes)), ""};
        r.x_date = tirer(2) == 0;
        r.y = {static_cast<int>(tirer(colonnes)), ""};
        r.filtre = tirer(4) == 0;
        r.colonne_filtre = {static_cast<int>(tirer(colonnes)), ""};
        r.valeur_filtre = "echantillon";
        serie s;
        lecture_tableau l;
        try {
            l = lire(t, r, s);
        } catch (const erreur_fichier&) {
            continue;  // a chosen column no row has
        }
        const apercu_tableau a = lire_apercu(octets_de(t), r);
        std::vector<std::size_t> ignorees;
        std::size_t echantillons = 0;
        for (std::size_t i = 0; i < a.rangees.size(); ++i) {
            // The row is judged from its cells and the settings alone. A row that is blank or
            // turned away by the filter is neither marked left out nor counted as a sample.
            const sort_rangee k = sort_de_rangee(a.rangees[i], r);
            if (k == sort_rangee::ignoree) ignorees.push_back(a.lignes[i]);
            echantillons += k == sort_rangee::echantillon;
        }
        std::vector<std::size_t> lues;  // the reading's, among the rows shown
        // The reading covers the whole table, up to 25 rows, and the preview at most 20 of them.
        // Lines after the last row shown are therefore set aside before comparing.
        for (const std::size_t ligne : l.premieres_ignorees)
            if (!a.lignes.empty() && ligne <= a.lignes.back()) lues.push_back(ligne);
        // Up to ignorees_citees rows left out, the reading's list is complete and both lists must
        // be equal. Beyond that it stops early, so only the beginning of the preview's list can be
        // compared with it. The min keeps the iterator within the preview's list, and if that list
        // is the shorter one the comparison fails, as it must.
        if (l.ignorees <= ignorees_citees) {
            EXPECT_EQ(ignorees, lues);
        } else {
            EXPECT_EQ(std::vector<std::size_t>(ignorees.begin(), ignorees.begin() + static_cast<std::ptrdiff_t>(
                                                                                   std::min(ignorees.size(), lues.size()))),
                      lues);
        }
        // A full preview may be followed by rows it does not show, so its samples are at most
        // those of the reading. A shorter one has shown the whole table, and the counts must
        // agree.
        if (a.rangees.size() == rangees_apercu) {
            EXPECT_LE(echantillons, l.echantillons);
        } else {
            EXPECT_EQ(echantillons, l.echantillons);
        }
    }
}
