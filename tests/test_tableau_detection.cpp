// What a table's first rows suggest: tables of cases for the field
// separator, the decimal separator, the header line and the columns.
#include <gtest/gtest.h>

#include <string>

#include "platform/decodage.h"
#include "core/tableau_detection.h"

namespace {
// The decimal comma is called d_virgule because virgule already names the field separator in this
// scope. The two have different enum types, so a case that puts one in the other's place does not
// compile.
constexpr auto virgule = separateur_champs::virgule, point_virgule = separateur_champs::point_virgule,
               tabulation = separateur_champs::tabulation, espaces = separateur_champs::espaces;
constexpr auto point = separateur_decimal::point, d_virgule = separateur_decimal::virgule;
}  // namespace

// The cases settle what wins when several characters could split the text. In "1,5;2,3" each line
// holds two commas and one semicolon, so counting characters would choose the comma, yet the
// semicolon is expected. A comma inside quotes separates nothing, while the one between two quoted
// fields does. Text with a single column and empty text both give the comma, which makes it the
// answer when nothing splits.
TEST(DetectionSeparateur, tableDeCas) {
    const struct {
        const char* nom;
        std::string texte;
        separateur_champs attendu;
    } cas[] = {
        {"virgules", "date,temp_max,temp_min\n2012-01-01,12.8,5\n2012-01-02,10.6,2.8\n", virgule},
        {"virgules et espaces après", "1.5, 2, 3\n4, 5.5, 6\n", virgule},
        {"point-virgule, virgule décimale", "date;temp\n2012-01-01;1,5\n2012-01-02;-0,5\n", point_virgule},
        {"point-virgule, sans entête", "1,5;2,3\n4,5;6,7\n", point_virgule},
        {"tabulations", "a\tb\tc\n1\t2\t3\n4\t5\t6\n", tabulation},
        {"tabulations, espaces dans les champs", "nom long\tvaleur\nun deux\t1.5\ntrois\t2\n", tabulation},
        {"colonnes alignées", "  x     y\n  1.0   2.5\n 10.0  -3.5\n", espaces},
        {"espaces, virgule décimale", "1,5 2,5\n3,5 4,5\n", espaces},
        {"guillemets autour des virgules", "nom,valeur\n\"Dupont, Jean\",1.5\n\"Martin, Paul\",2\n", virgule},
        {"virgules décimales entre guillemets", "\"1,5\",\"2,5\"\n\"3,5\",\"4\"\n", virgule},
        {"fins de ligne CR LF", "x;y\r\n1;2\r\n3;4\r\n", point_virgule},
        {"fins de ligne CR seules", "x\ty\r1\t2\r3\t4\r", tabulation},
        {"une colonne", "valeur\n1.5\n2.5\n", virgule},
        {"vide", "", virgule},
        {"texte seul", "a;b\nc;d\n", point_virgule},
        {"dates en mots", "symbol,date,price\nMSFT,Jan 1 2000,39.81\nMSFT,Feb 1 2000,36.35\n", virgule},
    };
    for (const auto& c : cas) {
        // The trace adds the case's name to a failure message, and EXPECT lets the remaining rows
        // run after a failure, so one run shows which cases broke.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(detecter_separateur(c.texte), c.attendu);
    }
}

// The separator is given here because a comma can mean either thing: in "1,5;2,5" it is a decimal
// mark once the semicolon is known to split. With the comma as separator, only the quoted cells
// can show a decimal comma. Whole numbers give no evidence and lead to the point, and in
// "1.5;2.5;3,5" two points outweigh one comma.
TEST(DetectionDecimale, tableDeCas) {
    const struct {
        const char* nom;
        std::string texte;
        separateur_champs s;
        separateur_decimal attendu;
    } cas[] = {
        {"points", "x,y\n1.5,2.5\n3,4\n", virgule, point},
        {"virgules", "x;y\n1,5;2,5\n3;4\n", point_virgule, d_virgule},
        {"entiers seuls", "x;y\n1;2\n3;4\n", point_virgule, point},
        {"virgules entre guillemets", "\"1,5\",\"2,25\"\n", virgule, d_virgule},
        {"plus de points", "a;b;c\n1.5;2.5;3,5\n", point_virgule, point},
        {"dates et virgules", "2012-01-01 13:00\t1,5\n2012-01-02 13:00\t2,5\n", tabulation, d_virgule},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(detecter_decimale(c.texte, c.s), c.attendu);
    }
}

// A header is expected when a column has text on its first line above numbers or dates. In "foo,1"
// over "bar,2" the text column has text below it too and the other one starts with a number, so
// the answer is no. Years above measures are numbers above numbers, hence no header. A single line
// has nothing to be compared with. Missing cells and NA below a name do not count against it: in
// "x,y" over "1" and "2", the first column is enough.
TEST(DetectionEntete, tableDeCas) {
    const struct {
        const char* nom;
        std::string texte;
        separateur_champs s;
        separateur_decimal d;
        bool attendu;
    } cas[] = {
        {"noms sur des nombres", "x,y\n1,2\n3,4\n", virgule, point, true},
        {"nombres seuls", "1,2\n3,4\n", virgule, point, false},
        {"années en entête", "2010,2011\n1.5,2.5\n", virgule, point, false},
        {"nom sur des dates", "date,valeur\n2012-01-01,3\n2012-01-02,4\n", virgule, point, true},
        {"texte partout", "a,b\nc,d\n", virgule, point, false},
        {"une colonne de texte et une de nombres", "nom,valeur\nfoo,1\nbar,2\n", virgule, point, true},
        {"première ligne de données avec un texte", "foo,1\nbar,2\n", virgule, point, false},
        {"une seule ligne", "x,y\n", virgule, point, false},
        {"vide", "", virgule, point, false},
        {"cellules manquantes dessous", "x,y\n1\n2\n", virgule, point, true},
        {"virgule décimale", "t;v\n1,5;2,5\n", point_virgule, d_virgule, true},
        {"NA dessous", "x,y\nNA,1\n2,NA\n3,4\n", virgule, point, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(detecter_entete(c.texte, c.s, c.d), c.attendu);
    }
}

// The cases give the order of choice. A date column becomes x wherever it stands, and y is the
// first column of numbers. Without dates, the first two columns of numbers become x and y. With
// one column of numbers, it becomes y and the line takes the place of x. When there are dates but
// no numbers, y falls on the column next to the dates, even though it holds text.
TEST(DetectionColonnes, tableDeCas) {
    const struct {
        const char* nom;
        std::string texte;
        // x_ligne says that no column serves as x, and x_date that the x column holds dates. No
        // case expects both at once.
        bool x_ligne, x_date;
        colonne_tableau x, y;
    } cas[] = {
        {"météo: une date, des mesures",
         "date,precipitation,temp_max,temp_min,wind,weather\n2012-01-01,0.0,12.8,5.0,4.7,drizzle\n"
         "2012-01-02,10.9,10.6,2.8,4.5,rain\n",
         false, true, {0, "date"}, {1, "precipitation"}},
        {"cours: la date en deuxième", "symbol,date,price\nMSFT,Jan 1 2000,39.81\nMSFT,Feb 1 2000,36.35\n", false,
         true, {1, "date"}, {2, "price"}},
        {"deux colonnes de nombres", "x,y\n1,2\n3,4\n", false, false, {0, "x"}, {1, "y"}},
        {"sans entête", "1;2;3\n4;5;6\n", false, false, {0, ""}, {1, ""}},
        {"une colonne de nombres", "valeur\n1\n2\n", true, false, {0, ""}, {0, "valeur"}},
        {"un texte puis un nombre", "nom,valeur\nfoo,1\nbar,2\n", true, false, {0, ""}, {1, "valeur"}},
        {"des dates sans nombres", "date,nom\n2012-01-01,a\n", false, true, {0, "date"}, {1, "nom"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The text comes from the case. The path passed beside it is expected back in chemin
        // unchanged.
        const reglages_tableau r = detecter_reglages(c.texte, "t.csv");
        EXPECT_EQ(r.chemin, "t.csv");
        EXPECT_EQ(r.x_ligne, c.x_ligne);
        EXPECT_EQ(r.x_date, c.x_date);
        // When the line stands for x, no column is used for it, so whatever detection leaves in x
        // is not compared. The {0, ""} of those rows only fills the field.
        if (!c.x_ligne) {
            EXPECT_EQ(r.x, c.x);
        }
        EXPECT_EQ(r.y, c.y);
        // None of these tables has the layout of the program's own export, so no row filter may be
        // proposed. The test that follows holds a table that does get one.
        EXPECT_FALSE(r.filtre);
    }
}

// The export mixes three kinds of rows under one header, told apart by the first column. Detection
// has to propose a filter that keeps the "echantillon" rows, otherwise the points of the curve and
// of the forecast would be read as samples. The empty last field of the first two rows must not
// disturb the choice of columns.
TEST(DetectionColonnes, lExportDuProgrammeSeLitCommeSesEchantillons) {
    const reglages_tableau r =
        detecter_reglages("serie,x,y,h\r\nechantillon,0.1,0.2,\r\ncourbe,0,1,\r\nprevision,1,2,1\r\n", "d.csv");
    EXPECT_EQ(r.separateur, virgule);
    EXPECT_EQ(r.decimale, point);
    EXPECT_TRUE(r.entete);
    EXPECT_FALSE(r.x_ligne);
    EXPECT_FALSE(r.x_date);
    // Column 0 holds the kind of row and serves the filter, so x and y move on to columns 1 and 2.
    // The separate h column is not taken for either.
    EXPECT_EQ(r.x, (colonne_tableau{1, "x"}));
    EXPECT_EQ(r.y, (colonne_tableau{2, "y"}));
    EXPECT_TRUE(r.filtre);
    EXPECT_EQ(r.colonne_filtre, (colonne_tableau{0, "serie"}));
    EXPECT_EQ(r.valeur_filtre, "echantillon");
}

// The text has ten characters of two bytes each, hence the length 20. It must be passed
// explicitly, because building a string from the literal alone would stop at the first zero byte.
// Where a digit follows a zero byte, the escape is written with three octal digits: "\0001" is a
// zero byte and then the character 1, whereas "\01" would be a single byte of value 1.
TEST(DetectionTableau, lesOctetsSontDecodesAvantLaDetection) {
    // UTF-16 LE after its mark: "t;v\n1,5;2\n".
    const std::string utf16 = std::string("\xFF\xFE") + std::string("t\0;\0v\0\n\0001\0,\0005\0;\0002\0\n\0", 20);
    const reglages_tableau r =
        detecter_tableau({reinterpret_cast<const std::uint8_t*>(utf16.data()), utf16.size()}, "u.csv");
    EXPECT_EQ(r.separateur, point_virgule);
    EXPECT_EQ(r.decimale, d_virgule);
    EXPECT_TRUE(r.entete);
    // The name "v" compares equal only if the zero bytes between the characters are gone, so this
    // line checks the decoding as well as the choice of column.
    EXPECT_EQ(r.y, (colonne_tableau{1, "v"}));
}

// Of a large table only the start is looked at, cut where no character is.
TEST(DetectionTableau, dUnGrandTableauLeDebutSuffit) {
    // The loop below repeats a six-byte row until the text passes 5 MiB, which makes about 870,000
    // rows. The header contains "é", which takes two bytes in UTF-8, so the column name also shows
    // whether each encoding was decoded properly.
    std::string t = "temps;mesure été\n";
    while (t.size() < (std::size_t{5} << 20)) t += "1,5;2\n";
    // The rows are plain ASCII, so the same table takes about twice as many bytes in the two
    // UTF-16 forms. A cut at a given byte therefore falls elsewhere in the text, and there it must
    // not split a two-byte unit.
    for (const codage_texte c : {codage_texte::utf8, codage_texte::utf16le, codage_texte::utf16be}) {
        SCOPED_TRACE(nom_codage(c));
        // The span passed to detection refers to the bytes of o without owning them, so o has to
        // be a named string that lives through the call.
        const std::string o = encoder_texte(t, c);
        const reglages_tableau r = detecter_tableau({reinterpret_cast<const std::uint8_t*>(o.data()), o.size()}, "g.csv");
        EXPECT_EQ(r.separateur, point_virgule);
        EXPECT_EQ(r.decimale, d_virgule);
        EXPECT_EQ(r.x, (colonne_tableau{0, "temps"}));
        EXPECT_EQ(r.y, (colonne_tableau{1, "mesure été"}));
    }
}

// ------------------------------------------------------------ what the import window redraws

namespace {
// The result is a view that owns nothing, so the string must outlive its use. With a temporary, as
// in the long header case below, the view is valid until the end of the full expression that
// contains the call, which is long enough for lire_apercu to run.
std::span<const std::uint8_t> octets_de(const std::string& t) {
    return {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()};
}
}  // namespace

// The last row has four fields and the header three, so the preview has four columns. Column 1 has
// an empty header cell and column 3 has none at all, and both stay unnamed. The text shown to the
// user counts from one: index 1 without a name reads "colonne 2".
TEST(ColonnesApercu, nommeesParLEnteteOuParLeurIndice) {
    reglages_tableau r;
    r.chemin = "m.csv";
    const std::string t = "date,,temp max\n2012-01-01,1,2\n2012-01-02,3,4,5\n";
    // r has nothing set but its path, so the split into four columns comes from the default
    // separator.
    const apercu_tableau a = lire_apercu(octets_de(t), r);
    EXPECT_EQ(colonnes_apercu(a, true), (std::vector<colonne_tableau>{{0, "date"}, {1, ""}, {2, "temp max"}, {3, ""}}));
    // Without a header the first line is data, so even the columns that have text there are known
    // by their index alone.
    EXPECT_EQ(colonnes_apercu(a, false), (std::vector<colonne_tableau>{{0, ""}, {1, ""}, {2, ""}, {3, ""}}));
    EXPECT_EQ(texte_colonne({2, "temp max"}), "temp max");
    EXPECT_EQ(texte_colonne({1, ""}), "colonne 2");
    // A header cell longer than the preview shows is not a name: the column
    // goes by its index, and the reading finds it.
    const std::string longue(caracteres_apercu + 5, 'n');
    const apercu_tableau b = lire_apercu(octets_de("a," + longue + "\n1,2\n"), r);
    EXPECT_EQ(colonnes_apercu(b, true), (std::vector<colonne_tableau>{{0, "a"}, {1, ""}}));
    // An empty preview gives an empty list, not one unnamed column.
    EXPECT_EQ(colonnes_apercu(apercu_tableau{}, true), std::vector<colonne_tableau>{});
}

// The date column mixes three spellings: year first, month in words, and a date with a time.
// Column 1 holds numbers and an NA, and column 2 text, and neither may pass for dates. Without the
// header, "quand" joins the cells of column 0, leaving three dates out of four, which is still
// enough.
TEST(ColonnesApercu, uneColonneDeDatesSousLEntete) {
    reglages_tableau r;
    r.chemin = "m.csv";
    const std::string t = "quand;valeur;note\n2012-01-01;1,5;a\nJan 2 2012;2,5;b\n2012-01-03 13:00;NA;c\n";
    r.separateur = point_virgule;
    const apercu_tableau a = lire_apercu(octets_de(t), r);
    EXPECT_TRUE(colonne_de_dates(a, true, 0, d_virgule));
    EXPECT_FALSE(colonne_de_dates(a, true, 1, d_virgule));
    EXPECT_FALSE(colonne_de_dates(a, true, 2, d_virgule));
    EXPECT_FALSE(colonne_de_dates(a, true, 7, d_virgule));  // beyond the columns
    // With the header line taken as data, the dates are still most of the column.
    EXPECT_TRUE(colonne_de_dates(a, false, 0, d_virgule));
}

// Another separator proposes the columns anew for the table it splits; the
// decimal separator and the header line stay the user's, and an export
// filter proposed before goes when the new split holds no export.
TEST(ProposerColonnes, selonLeSeparateurEtLesReglagesDeLUtilisateur) {
    const std::string t = "serie,x,y,h\nechantillon,0.5,1.5,\nechantillon,1,2,\n";
    // The ASSERT secures the starting point. If no filter were proposed here, finding none after
    // the change of separator would prove nothing.
    reglages_tableau r = detecter_reglages(t, "d.csv");
    ASSERT_TRUE(r.filtre);
    r.separateur = point_virgule;  // one column: "serie,x,y,h"
    // proposer_colonnes takes the separator, the decimal and the header flag from r as they stand
    // and writes the columns and the filter back into r.
    proposer_colonnes(octets_de(t), r);
    EXPECT_FALSE(r.filtre);
    EXPECT_EQ(r.valeur_filtre, "");
    EXPECT_TRUE(r.x_ligne);
    // Under the semicolon each line is one field, so the whole header line becomes the name of
    // column 0. With a single column the line serves as x, and y is that column although it holds
    // no numbers.
    EXPECT_EQ(r.y, (colonne_tableau{0, "serie,x,y,h"}));
    // Going back to the comma must bring the filter and the columns back, which shows that they
    // are worked out from the text again and do not depend on what r held before.
    r.separateur = virgule;
    proposer_colonnes(octets_de(t), r);
    EXPECT_TRUE(r.filtre);
    EXPECT_EQ(r.y, (colonne_tableau{2, "y"}));

    const std::string meteo = "date;pluie;vent\n2012-01-01;0,5;4,7\n2012-01-02;1,5;3,2\n";
    reglages_tableau m;
    m.chemin = "m.csv";
    m.separateur = point_virgule;
    m.decimale = d_virgule;
    m.entete = false;  // the user's choice stays
    proposer_colonnes(octets_de(meteo), m);
    EXPECT_EQ(m.decimale, d_virgule);
    EXPECT_FALSE(m.entete);
    // With the header taken as data, column 0 holds "date" and two real dates, and it still counts
    // as a date column. Both proposed columns then have an index and no name.
    EXPECT_TRUE(m.x_date);
    EXPECT_EQ(m.x, (colonne_tableau{0, ""}));
    EXPECT_EQ(m.y, (colonne_tableau{1, ""}));
    m.entete = true;
    m.decimale = point;  // "0,5" no longer reads: no column of numbers
    proposer_colonnes(octets_de(meteo), m);
    EXPECT_EQ(m.x, (colonne_tableau{0, "date"}));
    // With no column of numbers left, y falls on the column after the dates. The index is 1 as
    // before, but it is now reached as the fallback.
    EXPECT_EQ(m.y, (colonne_tableau{1, "pluie"}));
    EXPECT_EQ(m.chemin, "m.csv");
}

// Settings imposed before detection: each one given is taken, and those that
// follow it in detection's order are detected from it.
TEST(DetectionImposee, ceQuiSuitCeQuiEstDonneEstDetecteAvecLui) {
    const struct {
        const char* nom;
        std::string texte;
        // The fields are optional and come in detection's order: separator, decimal, header line.
        // An empty one is left to detection, and {} leaves all three.
        reglages_imposes imposes;
        // The expected value spells out the settings as one text, so a change in a setting the
        // case is not about also shows. A column reads as index and name, "0:t", or as the index
        // alone when it has no name, and "ligne" stands where the line replaces x.
        const char* attendu;  // reglages_en_texte
    } cas[] = {
        {"rien d'imposé", "t;a;b\n1;2,5;3\n2;3,5;4\n", {},
         "separateur=point-virgule;decimale=virgule;entete=1;x=0:t;date=0;y=1:a"},
        // Under the point, "2,5" is no number: y is the next column of numbers.
        {"la décimale, puis les colonnes", "t;a;b\n1;2,5;3\n2;3,5;4\n", {std::nullopt, point, std::nullopt},
         "separateur=point-virgule;decimale=point;entete=1;x=0:t;date=0;y=2:b"},
        // Split by commas, no cell holds a comma: the point, and one column of numbers.
        {"le séparateur, puis la décimale", "a;b,c\n1;2,5\n3;4,5\n", {virgule, std::nullopt, std::nullopt},
         "separateur=virgule;decimale=point;entete=1;x=ligne;date=0;y=1:c"},
        {"la ligne d'en-tête, puis les colonnes", "1,2\n3,4\n", {std::nullopt, std::nullopt, true},
         "separateur=virgule;decimale=point;entete=1;x=0:1;date=0;y=1:2"},
        {"sans en-tête, des colonnes sans nom", "date,v\n2012-01-01,1\n2012-01-02,2\n2012-01-03,3\n",
         {std::nullopt, std::nullopt, false}, "separateur=virgule;decimale=point;entete=0;x=0;date=1;y=1"},
        {"tout imposé", "a b\n1 2\n", {espaces, d_virgule, false},
         "separateur=espaces;decimale=virgule;entete=0;x=ligne;date=0;y=0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // In the case that imposes the comma on "a;b,c", the rows split into "1;2" and "5", then
        // "3;4" and "5". Column 0 is no longer numeric, so column 1 becomes y and the line serves
        // as x.
        const reglages_tableau r = detecter_tableau(octets_de(c.texte), "t.csv", c.imposes);
        EXPECT_EQ(reglages_en_texte(r), c.attendu);
        EXPECT_EQ(r.chemin, "t.csv");
    }
}

// Imposing what detection finds changes nothing, for every table of the
// detection cases and the real ones.
TEST(DetectionImposee, imposerCeQuiEstDetecteNeChangeRien) {
    const std::vector<std::string> textes = {
        "date,temp_max,temp_min\n2012-01-01,12.8,5\n2012-01-02,10.6,2.8\n", "1,5;2,3\n4,5;6,7\n",
        "  x     y\n  1.0   2.5\n 10.0  -3.5\n", "serie,x,y,h\nechantillon,0.5,1.5,\nechantillon,1,2,\n",
        "mesure\n1\n2\n", "", "a;b\nc;d\n"};
    for (const std::string& t : textes) {
        SCOPED_TRACE(t);
        // d is what detection finds alone. The three calls below must give it back when nothing,
        // everything, or just the first setting is imposed.
        const reglages_tableau d = detecter_tableau(octets_de(t), "t.csv");
        EXPECT_EQ(detecter_tableau(octets_de(t), "t.csv", {}), d);
        EXPECT_EQ(detecter_tableau(octets_de(t), "t.csv", {d.separateur, d.decimale, d.entete}), d);
        // This is the stricter half: the decimal and the header have to be detected again from the
        // imposed separator, and come out as they did when the separator was itself detected.
        EXPECT_EQ(detecter_tableau(octets_de(t), "t.csv", {d.separateur, std::nullopt, std::nullopt}), d);
    }
}

// A column set against the columns shown: found by its name, or named by
// its place.
TEST(CalerColonne, parSonNomOuASaPlace) {
    const std::vector<colonne_tableau> colonnes = {{0, "date"}, {1, ""}, {2, "temp_max"}};
    // A name has priority over the index: {0, "temp_max"} moves to 2, where that name stands. A
    // name that is not found leaves the column untouched, so the later reading can report it. A
    // column without a name keeps its index and takes the header's name, if there is one. Without
    // a header line, the index stays and the name is dropped.
    const struct {
        const char* nom;
        colonne_tableau avant;
        bool entete;
        colonne_tableau apres;
    } cas[] = {
        {"nommée, ailleurs", {0, "temp_max"}, true, {2, "temp_max"}},
        {"nommée, absente: à la lecture de le dire", {1, "vent"}, true, {1, "vent"}},
        {"à sa place, nommée par l'en-tête", {0, ""}, true, {0, "date"}},
        {"à sa place, une cellule d'en-tête vide", {1, ""}, true, {1, ""}},
        {"au-delà des colonnes montrées", {7, ""}, true, {7, ""}},
        {"sans en-tête, le nom s'en va", {2, "temp_max"}, false, {2, ""}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // caler_colonne changes the column it is given, and the cases are const, so it works on a
        // copy.
        colonne_tableau k = c.avant;
        caler_colonne(k, colonnes, c.entete);
        EXPECT_EQ(k, c.apres);
    }
}
