// Sessions on their own, without a window: base64 and CRC-32 against their
// published values, a session written and read back the same (texts that
// the reading would trim or unquote included), a small file written by hand
// read as it says, the damaged files, the unknown version, the file named
// by every error, the atomic write, and the source found in the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "core/catalogue.h"
#include "core/continu.h"
#include "core/octets_texte.h"
#include "core/session.h"

namespace fs = std::filesystem;

namespace {
// The bytes are taken as they stand, so UTF-8 text and bytes above 0x7F such as "\xEF" keep their
// value. A literal passed here first becomes a std::string and so ends at its first zero byte.
std::vector<std::uint8_t> octets_de(const std::string& t) { return {t.begin(), t.end()}; }
std::string texte_de(const std::vector<std::uint8_t>& o) { return {o.begin(), o.end()}; }

// ---- base64 and CRC-32 ----------------------------------------------------------------

TEST(OctetsTexte, base64SelonLesExemplesDeLaRfc4648) {
    // Lengths 0 to 6 go twice through the three paddings. For "f", 0x66 is 01100110: the first six
    // bits give 25, Z, the last two filled with zeros give 100000, 32, g, and two "=" complete the
    // group of four.
    const std::pair<const char*, const char*> cas[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [clair, code] : cas) {
        SCOPED_TRACE(clair);
        EXPECT_EQ(en_base64(octets_de(clair)), code);
        EXPECT_EQ(depuis_base64(code), octets_de(clair));
    }
    // Every byte value, through every length's padding.
    std::vector<std::uint8_t> tous;
    for (int i = 0; i < 256; ++i) tous.push_back(static_cast<std::uint8_t>(i));
    // 254, 255 and 256 leave 2, 0 and 1 bytes over after the groups of three, hence one, no and
    // two "=" at the end.
    for (std::size_t n : {254u, 255u, 256u}) {
        const std::vector<std::uint8_t> o(tous.begin(), tous.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(depuis_base64(en_base64(o)), o) << n;
    }
}

TEST(OctetsTexte, unTexteQuiNEstPasDuBase64NeSeLitPas) {
    // Refused in turn: two lengths that are no multiple of 4, a lone character carrying just 6
    // bits, a character outside the alphabet, padding before the end, padding at the start, two
    // texts with leftover bits set, and a space inside. In "Zh==", h is 33, 100001, whose low four
    // bits belong to no byte and must be zero; in "Zm9=", 9 is 61, 111101, whose low two bits must
    // be zero.
    for (const char* faux : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zm8=", "=Zg=", "Zh==", "Zm9=", "Zm 9v"}) {
        SCOPED_TRACE(faux);
        // A refusal is told apart from an empty result: the empty text in the table above reads as
        // zero bytes, while these texts give no value.
        EXPECT_FALSE(depuis_base64(faux));
    }
}

TEST(OctetsTexte, crc32DesValeursPubliees) {
    // The register starts with its bits all set and is inverted at the end, so with no byte in
    // between the two cancel out to 0.
    EXPECT_EQ(crc32(octets_de("")), 0u);
    EXPECT_EQ(crc32(octets_de("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32(octets_de("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

// ---- the codec --------------------------------------------------------------------------

// Every field away from its default.
session une_session() {
    session s;
    s.reseau = octets_de("abc");
    s.structure.mode = 1;
    s.structure.borne_init = "0.2";
    s.structure.borne_init_max = "1.5";
    s.structure.couches = "3";
    s.structure.borne_poids = "0.1";
    s.structure.entrees = "10";
    s.structure.connection = true;
    s.structure.coeffs_lies = false;
    for (std::size_t i = 0; i < 4; ++i) {
        etat_ligne& l = s.structure.lignes[i];
        l.neurones = std::to_string(i + 2);
        l.transfert = static_cast<int>(3 * i + 1);
        l.parametre = "1.5";
        l.seuils = i % 2 == 0;
        l.eta = "0.0" + std::to_string(i + 1);
        l.alpha = "0.5";
    }
    // These lists fill the fields by position, in the order of their declaration. A field inserted
    // in the middle of a struct shifts the values after it; one added at the end keeps its default
    // until a value is given here.
    s.apprentissage = {true, true, false, true, false, true, "12"};
    s.evaluation = {"-1", "1", "200", "4", "7", "15"};
    s.fonction = {"-2", "2.5", "300", "3"};
    // 0.1f has no exact binary form, so its text must be precise enough to read back as the same
    // float; the equality in the round trip is exact.
    s.source = {genre_source::expression, "sin(x)", "", 0.1f, -3.25f, 300, 2.5f};
    // The shares 60 and 25 and the patience 9 differ from the 70, 15 and 6 a session with
    // algorithm 2 starts with, so a key lost in writing would not be made good by the starting
    // values.
    s.continu = {2, true, "500", "0.01", "60", "25", "15", true, "9"};
    s.graine = 4242;
    return s;
}

TEST(Session, ecriteEtRelueElleEstLaMeme) {
    std::vector<session> cas;
    cas.push_back(session{});
    cas.push_back(une_session());
    // Texts the reading would change unquoted: spaces around, quotes, empty.
    session textes = une_session();
    // Unquoted, this would be read back as "0.2" without its space, so the writer has to put
    // quotes around it.
    textes.structure.borne_init = " 0.2";
    textes.structure.couches = "3 ";
    // A value with quotes of its own needs another pair around it, or the reading would strip the
    // ones that belong to the text. The lone quote on the next line is the edge case where the
    // first and last characters are the same one.
    textes.structure.lignes[1].eta = "\"0.3\"";
    textes.structure.lignes[2].alpha = "\"";
    textes.evaluation.xmin = "";
    textes.fonction.bruit = "\t2";
    textes.source.expr = "a \"b\" c";
    textes.continu.cible = "\"x";
    textes.continu.patience = " 6";
    textes.continu.validation = "";
    textes.continu.test = "1 5";
    cas.push_back(textes);
    // Each kind of source, every algorithm, the largest seed, a table's settings.
    for (int g = 0; g < 4; ++g) {
        session s = une_session();
        // The cast relies on the kinds of source being numbered from 0 to 3; g also serves as the
        // index of the algorithm, so one loop goes through both.
        s.source.genre = static_cast<genre_source>(g);
        s.source.expr = "/données/série horaire.csv";
        // The settings hold "=" and ";", which elsewhere in the file separate key from value and
        // open a comment line. Inside a value they must come back unchanged, and so must the
        // "%20".
        s.source.reglages = "separateur=point-virgule;decimale=virgule;entete=1;x=0:date;date=1;y=3:temp%20max";
        s.continu.algorithme = g;
        s.continu.arret_precoce = g % 2 == 0;
        s.graine = graine_max;
        cas.push_back(s);
    }
    // A real network's bytes.
    hasard_initialiser(3);
    session avec_reseau = une_session();
    // Encoded weights are binary data, unlike the three letters "abc" of the other cases; they
    // must pass through base64, size and checksum without a changed byte.
    TANN r(2, {10, 4, 1}, true);
    avec_reseau.reseau = encoder_reseau(r);
    cas.push_back(avec_reseau);
    for (std::size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::uint8_t> texte = ecrire_session(cas[i]);
        // Equality compares the fields, the second check compares the text itself, so quoting and
        // number format have to be stable from one writing to the next.
        EXPECT_EQ(lire_session(texte), cas[i]);
        // Written again, the same text.
        EXPECT_EQ(ecrire_session(lire_session(texte)), texte);
    }
}

// A session written by hand, as the header of session.h describes the file:
// sections and keys in any order and case, comments, CR LF, a byte-order
// mark, an unknown key left aside.
const char* const session_a_la_main =
    "\xEF\xBB\xBF; à la main\r\n"
    "[Reseau]\r\nTAILLE=3\r\ncrc32=352441C2\r\nmlp=YWJj\r\n"
    "[session]\r\nversion=1\r\ninconnue=rien\r\n"
    "[hasard]\r\ngraine=17\r\n"
    "[structure]\r\nmode=prévision\r\nborne_init=\" 0.1\"\r\nborne_init_max=1\r\ncouches=2\r\nborne_poids=0.1\r\n"
    "entrees=10\r\nconnection=0\r\nmemes_coeffs=1\r\n"
    "cachee1.neurones=5\r\ncachee1.transfert=sym_sigmoid\r\ncachee1.parametre=1\r\ncachee1.seuil=1\r\n"
    "cachee1.eta=0.3\r\ncachee1.alpha=0.1\r\n"
    "cachee2.neurones=2\r\ncachee2.transfert=binaire\r\ncachee2.parametre=1\r\ncachee2.seuil=1\r\n"
    "cachee2.eta=0.3\r\ncachee2.alpha=0.1\r\n"
    "cachee3.neurones=2\r\ncachee3.transfert=binaire\r\ncachee3.parametre=1\r\ncachee3.seuil=1\r\n"
    "cachee3.eta=0.3\r\ncachee3.alpha=0.1\r\n"
    "sortie.neurones=1\r\nsortie.transfert=lineaire\r\nsortie.parametre=1\r\nsortie.seuil=0\r\n"
    "sortie.eta=0.3\r\nsortie.alpha=0.1\r\n"
    "[apprentissage]\r\nstochastic=1\r\ninertie=0\r\naleatoire=1\r\nauto=0\r\npartiel=0\r\nhorloge=1\r\nperiode=24\r\n"
    "[evaluation]\r\nxmin=-0.15\r\nxmax=0.15\r\nechantillons=100\r\nhorizon=6\r\nindex=0\r\nbruit=20\r\n"
    "[fonction]\r\nxmin=-0.75\r\nxmax=0.75\r\nechantillons=30\r\nbruit=2\r\n"
    "[source]\r\ngenre=valeurs\r\nexpr=seattle_temperature_horaire.prv\r\nreglages=\r\nxmin=-0.5\r\nxmax=0.5\r\n"
    "nechant=30\r\nbruit=2\r\n"
    "[continu]\r\nalgorithme=RPROP\r\nechelle=1\r\npasses=300\r\ncible=\r\n";

TEST(Session, unFichierEcritALaMainSeLitCommeIlLeDit) {
    const session s = lire_session(octets_de(session_a_la_main));
    // YWJj decodes to "abc", three bytes, in agreement with TAILLE=3 and the checksum, which is
    // accepted here in capital hexadecimal digits.
    EXPECT_EQ(texte_de(s.reseau), "abc");
    EXPECT_EQ(s.graine, 17u);
    EXPECT_EQ(s.structure.mode, 1);
    // The quotes are taken off and the space they protect stays.
    EXPECT_EQ(s.structure.borne_init, " 0.1");
    EXPECT_EQ(s.structure.entrees, "10");
    EXPECT_EQ(s.structure.lignes[0].neurones, "5");
    EXPECT_EQ(s.structure.lignes[0].transfert, 6);  // sym_sigmoid
    EXPECT_FALSE(s.structure.lignes[3].seuils);
    EXPECT_EQ(s.structure.lignes[3].transfert, 2);  // lineaire
    EXPECT_TRUE(s.apprentissage.stochastic);
    EXPECT_TRUE(s.apprentissage.aleatoire);
    EXPECT_TRUE(s.apprentissage.horloge);
    EXPECT_EQ(s.apprentissage.periode, "24");
    EXPECT_EQ(s.evaluation.horizon, "6");
    EXPECT_EQ(s.fonction.echantillons, "30");
    EXPECT_EQ(s.source.genre, genre_source::valeurs);
    EXPECT_EQ(s.source.expr, "seattle_temperature_horaire.prv");
    EXPECT_EQ(s.source.xmin, -0.5f);
    EXPECT_EQ(s.continu.algorithme, 1);
    EXPECT_TRUE(s.continu.echelle);
    EXPECT_EQ(s.continu.passes, "300");
    // The key is there with nothing after "=": that is an empty text, not a missing key.
    EXPECT_EQ(s.continu.cible, "");
}

// A session written before the window kept its division has none of its
// keys: it reads with the shares, early stopping and patience the window
// starts with for the session's algorithm.
TEST(Session, uneSessionSansLaDivisionPrendLesReglagesDeDepartDeSonAlgorithme) {
    struct cas {
        const char* algorithme;
        int indice;
        const char *apprentissage, *validation, *test;
        bool arret;
    };
    // The shares add up to 100 in each row: 70+15+15, 85+0+15, 100+0+0. Where validation is 0,
    // early stopping starts off. The last two rows are two names of the same algorithm 0, so older
    // files keep reading.
    const cas cas_[] = {
        {"RPROP", 1, "70", "15", "15", true},
        {"Levenberg–Marquardt", 2, "70", "15", "15", true},
        {"Levenberg–Marquardt, régularisation bayésienne", 3, "85", "0", "15", false},
        {"apprendre série", 0, "100", "0", "0", false},
        // The described pass as the window first named it.
        {"apprendre série (passe décrite)", 0, "100", "0", "0", false},
    };
    for (const cas& c : cas_) {
        SCOPED_TRACE(c.algorithme);
        std::string t = session_a_la_main;
        // 16 is the length of "algorithme=RPROP", 11 for the key with its "=" and 5 for the name.
        t.replace(t.find("algorithme=RPROP"), 16, std::string("algorithme=") + c.algorithme);
        // Were a division key ever added to the handwritten text, the values below would come from
        // the file and no longer from the starting settings; the test stops here in that case.
        ASSERT_EQ(t.find("division."), std::string::npos);
        const continu_session s = lire_session(octets_de(t)).continu;
        EXPECT_EQ(s.algorithme, c.indice);
        EXPECT_EQ(s.apprentissage, c.apprentissage);
        EXPECT_EQ(s.validation, c.validation);
        EXPECT_EQ(s.test, c.test);
        EXPECT_EQ(s.arret_precoce, c.arret);
        EXPECT_EQ(s.patience, "6");
        // The starting settings fill in for absent keys and leave alone a key the file has.
        EXPECT_EQ(s.passes, "300");
        // Each key alone is taken when it is there.
        const session avec = lire_session(octets_de(t + "patience=12\r\ndivision.test=30\r\n"));
        // The two added lines land in [continu] because that section ends the handwritten text.
        // With RPROP, test goes from 15 to 30 while validation stays 15: the reading does not
        // rebalance the other shares to reach 100.
        EXPECT_EQ(avec.continu.patience, "12");
        EXPECT_EQ(avec.continu.test, "30");
        EXPECT_EQ(avec.continu.validation, c.validation);
        EXPECT_EQ(avec.continu.arret_precoce, c.arret);
    }
}

TEST(Session, laDivisionEcriteALaMainSeLitCommeElleLeDit) {
    // As above, the lines continue [continu], the last section; moving another section to the end
    // of the handwritten text would break this. The capitals in the first key check that case is
    // ignored.
    const std::string t = std::string(session_a_la_main) +
                          "Division.Apprentissage=50\r\ndivision.validation=\" 30\"\r\ndivision.test=20\r\n"
                          "arret_precoce=0\r\npatience=abc\r\n";
    const continu_session s = lire_session(octets_de(t)).continu;
    EXPECT_EQ(s.apprentissage, "50");
    EXPECT_EQ(s.validation, " 30");
    EXPECT_EQ(s.test, "20");
    EXPECT_FALSE(s.arret_precoce);
    EXPECT_EQ(s.patience, "abc");  // a text as the edit showed it, read by the window at its run
}

TEST(Session, leTexteEstLisibleEtLeReseauEnDernier) {
    const std::string t = texte_de(ecrire_session(une_session()));
    // Strings of several lines also fix the order of those keys. "xmin=0.1" can come from [source]
    // alone, the other two sections having -1 and -2, and shows that 0.1f is written in its short
    // form, not as 0.100000001.
    for (const char* ligne : {"[session]\nversion=1\n", "mode=prévision\n", "cachee1.transfert=sym_binaire\n",
                              "sortie.transfert=identite\n", "algorithme=Levenberg–Marquardt\n", "genre=expression\n",
                              "expr=sin(x)\n", "xmin=0.1\n", "graine=4242\n", "taille=3\ncrc32=352441c2\nmlp=YWJj\n",
                              "division.apprentissage=60\ndivision.validation=25\ndivision.test=15\n"
                              "arret_precoce=1\npatience=9\n"})
        EXPECT_NE(t.find(ligne), std::string::npos) << ligne;
    // The first and last places found are the same, so the heading occurs once; the next check
    // puts it after [hasard].
    EXPECT_EQ(t.rfind("[reseau]"), t.find("[reseau]"));
    EXPECT_GT(t.find("[reseau]"), t.find("[hasard]"));
    EXPECT_EQ(t.front(), ';');  // a comment says what the file is
}

// Each damage with the words that say where it is.
TEST(Session, unFichierEndommageDitCeQuiNeSeLitPas) {
    const std::string bon = session_a_la_main;
    // Replaces the first occurrence, so de must be long enough to hit the right key: "xmin=-0.5"
    // matches neither -0.15 nor -0.75 in the sections before. EXPECT_NE is used because a fatal
    // assertion cannot stand in a lambda that returns a value; if de is absent, replace then
    // throws std::out_of_range. The deduced return type is a std::string by value, not a reference
    // to the local t.
    auto remplacer = [&](const std::string& de, const std::string& par) {
        std::string t = bon;
        const std::size_t i = t.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return t.replace(i, de.size(), par);
    };
    struct cas {
        std::string texte, mots;
    };
    // Some values sit just past a limit: 2147483648 is 2^31, and 1e39 exceeds the largest float,
    // about 3.4e38. YWJk is valid base64 for "abd", still three bytes, so the checksum is what
    // catches it, whereas YWJ fails as base64 and TAILLE=4 fails on the count. 0xFF never occurs
    // in UTF-8. An arret_precoce that is present but empty is an error, although an absent one
    // takes its starting value.
    const cas cas_[] = {
        {"", "version"},
        {"n'importe quoi\n\x01\x02", "version"},
        {remplacer("[session]\r\nversion=1", "[session]"), "version"},
        {remplacer("version=1", "version=un"), "« version »"},
        {remplacer("stochastic=1", "stochastic=oui"), "« stochastic » de la section [apprentissage]"},
        {remplacer("cachee1.transfert=sym_sigmoid", "cachee1.transfert=tanh"), "cachee1.transfert"},
        {remplacer("mode=prévision", "mode=prevision"), "« mode »"},
        {remplacer("algorithme=RPROP", "algorithme=Adam"), "algorithme"},
        {remplacer("genre=valeurs", "genre=image"), "genre"},
        {remplacer("graine=17", "graine=2147483648"), "graine"},
        {remplacer("graine=17", "graine=-1"), "graine"},
        {remplacer("nechant=30", "nechant=30.5"), "nechant"},
        {remplacer("[source]\r\ngenre=valeurs\r\nexpr=seattle_temperature_horaire.prv\r\n", "[source]\r\ngenre=valeurs\r\n"),
         "« expr » de la section [source] manque"},
        {remplacer("xmin=-0.5", "xmin=1e39"), "xmin"},
        {remplacer("mlp=YWJj", "mlp=YWJ"), "base64"},
        {remplacer("mlp=YWJj", "mlp=YWJk"), "somme de contrôle"},
        {remplacer("TAILLE=3", "TAILLE=4"), "4 annoncés"},
        {remplacer("[continu]\r\nalgorithme=RPROP\r\nechelle=1\r\npasses=300\r\ncible=\r\n", ""), "[continu]"},
        {"\xEF\xBB\xBF\xFF\xFE", "décodé"},
        {bon + "arret_precoce=oui\r\n", "la clé « arret_precoce » de la section [continu] ne se lit pas : « oui »"},
        {bon + "arret_precoce=\r\n", "la clé « arret_precoce » de la section [continu] ne se lit pas"},
        {bon + "arret_precoce=2\r\n", "« arret_precoce »"},
    };
    // The version error is a kind of erreur_session, so its handler must come first; placed second
    // it would never be reached, and damage mistaken for another version would go unnoticed.
    for (const cas& c : cas_) {
        SCOPED_TRACE(c.texte.substr(0, 60));
        try {
            lire_session(octets_de(c.texte));
            ADD_FAILURE() << "lue";
        } catch (const erreur_version_session&) {
            ADD_FAILURE() << "prise pour une autre version";
        } catch (const erreur_session& e) {
            EXPECT_NE(std::string(e.what()).find(c.mots), std::string::npos) << e.what();
        }
    }
}

TEST(Session, uneVersionInconnueEstDiteCommeTelle) {
    std::string t = session_a_la_main;
    // 0 and 2 are the neighbours of the one known version. The rest of the text is well formed, so
    // the number alone causes the refusal; "version=un" in the test above is damage instead, since
    // it is no number.
    for (const long long v : {0LL, 2LL, 99LL}) {
        SCOPED_TRACE(v);
        std::string autre = t;
        autre.replace(autre.find("version=1"), 9, "version=" + std::to_string(v));
        try {
            lire_session(octets_de(autre));
            ADD_FAILURE() << "lue";
        } catch (const erreur_version_session& e) {
            EXPECT_EQ(e.version, v);
            EXPECT_NE(std::string(e.what()).find("version " + std::to_string(v)), std::string::npos) << e.what();
        }
    }
}

// ---- files ------------------------------------------------------------------------------

class FichierSession : public ::testing::Test {
protected:
    // The process number and test name keep tests run at the same time in separate folders.
    // Removing the folder first clears what an interrupted run with the same number may have left.
    void SetUp() override {
        dossier = fs::temp_directory_path() / ("session_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }
    std::string chemin(const char* nom) const { return (dossier / nom).string(); }
    // The stream is a temporary destroyed at the end of the statement, which closes the file, so
    // its content can be read as soon as this returns.
    void poser(const std::string& c, const std::string& contenu) const { std::ofstream(c, std::ios::binary) << contenu; }
    // A file that cannot be opened gives an empty string, not an error.
    std::string contenu(const std::string& c) const {
        std::ifstream f(c, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The message of charger_session's error; empty when it reads.
    std::string erreur_de(const std::string& c) const {
        try {
            charger_session(c);
        } catch (const erreur_session& e) {
            return e.what();
        }
        return "";
    }
    fs::path dossier;
};

TEST_F(FichierSession, enregistreeEtRechargeeLaMemeEtLeFichierRemplaceEntier) {
    const std::string c = chemin("essai.wbs");
    poser(c, "ancien");
    const session s = une_session();
    enregistrer_session(c, s);
    EXPECT_EQ(charger_session(c), s);
    EXPECT_EQ(contenu(c), texte_de(ecrire_session(s)));
    // One name left in the folder shows that no temporary file stays behind after the replacement.
    for (const auto& e : fs::directory_iterator(dossier)) EXPECT_EQ(e.path().filename(), "essai.wbs");
}

TEST_F(FichierSession, uneSessionTropGrandeEstRefuseeSansRienEcrire) {
    const std::string c = chemin("grande.wbs");
    poser(c, "ancien");
    session s = une_session();
    // 3000 bytes become 4000 base64 characters, well over the limit of 2000 passed below as the
    // third argument.
    s.reseau.assign(3000, 7);
    try {
        enregistrer_session(c, s, 2000);
        ADD_FAILURE() << "écrite";
    } catch (const erreur_ecriture& e) {
        EXPECT_EQ(e.chemin, c);
        EXPECT_NE(e.raison.find("session"), std::string::npos) << e.raison;
    }
    // The size has to be checked before the existing file is touched; otherwise the old session
    // would be lost along with the refused one.
    EXPECT_EQ(contenu(c), "ancien");
}

TEST_F(FichierSession, chaqueErreurNommeLeFichier) {
    const std::string absente = chemin("absente.wbs"), abimee = chemin("abîmée.wbs"), future = chemin("future.wbs");
    // The cut at 200 bytes falls inside [structure], after the network and the version, so the
    // file counts as damaged and not as one of another version.
    poser(abimee, std::string(session_a_la_main).substr(0, 200));
    std::string v2 = session_a_la_main;
    v2.replace(v2.find("version=1"), 9, "version=2");
    poser(future, v2);
    EXPECT_EQ(erreur_de(absente), "Impossible de lire la session « " + absente + " ».");
    // rfind from position 0 tests whether the message begins with these words; what follows them
    // names the damage found and is left open.
    EXPECT_EQ(erreur_de(abimee).rfind("La session « " + abimee + " » est endommagée : ", 0), 0u) << erreur_de(abimee);
    EXPECT_EQ(erreur_de(future), "La session « " + future +
                                     " » : elle est de la version 2, que ce programme ne connaît pas : il lit la "
                                     "version 1.");
    EXPECT_THROW(charger_session(future), erreur_version_session);
}

TEST_F(FichierSession, leReseauDUneSessionEstLuOuLaSessionEstEndommagee) {
    hasard_initialiser(5);
    TANN r(2, {1, 3, 1}, false);
    session s = une_session();
    s.reseau = encoder_reseau(r);
    // The file name given here serves the error message; the network itself comes from the bytes
    // in the session.
    const std::unique_ptr<TANN> lu = reseau_de_session(s, "x.wbs");
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(encoder_reseau(*lu), s.reseau);
    // These bytes are put straight into the session, so the size and checksum of the file play no
    // part: decoding the network must itself notice three stray bytes and an encoding short of its
    // last four.
    for (const std::vector<std::uint8_t>& faux :
         {octets_de("abc"), std::vector<std::uint8_t>(s.reseau.begin(), s.reseau.end() - 4)}) {
        session mauvaise = s;
        mauvaise.reseau = faux;
        try {
            reseau_de_session(mauvaise, "x.wbs");
            ADD_FAILURE() << "lu";
        } catch (const erreur_session& e) {
            EXPECT_NE(std::string(e.what()).find("« x.wbs » est endommagée"), std::string::npos) << e.what();
        }
    }
}

// Sessions written by another program (the fuzzer's seeds, made from a
// network file of its corpus): they read, and their network is that file.
TEST(FichierSessionEtranger, lesGrainesDuFuzzerSeLisent) {
    const std::string racine = std::string(TEST_SOURCE_DIR) + "/../fuzz/";
    const std::optional<octets> mlp = lire_fichier(racine + "corpus_mlp/defaut_1_2_1");
    // The value is dereferenced in the loop, so the test must stop here if the file cannot be
    // read.
    ASSERT_TRUE(mlp);
    for (const char* nom : {"prevision_1_2_1.wbs", "regression_crlf.wbs", "prevision_division.wbs"}) {
        SCOPED_TRACE(nom);
        const std::string c = racine + "corpus_session/" + nom;
        const session s = charger_session(c);
        // First the bytes kept in the session are compared with the network file, then the same
        // bytes after decoding and encoding again, which shows that nothing is lost in the network
        // object either.
        EXPECT_EQ(s.reseau, *mlp);
        EXPECT_EQ(encoder_reseau(*reseau_de_session(s, c)), *mlp);
    }
    EXPECT_THROW(charger_session(racine + "corpus_session/version_2.wbs"), erreur_version_session);
    EXPECT_THROW(charger_session(racine + "corpus_session/tronquee.wbs"), erreur_session);
    EXPECT_EQ(charger_session(racine + "corpus_session/table.wbs").source.genre, genre_source::tableau);
    const continu_session d = charger_session(racine + "corpus_session/prevision_division.wbs").continu;
    EXPECT_EQ(d.apprentissage + "/" + d.validation + "/" + d.test, "70/15/15");
    EXPECT_TRUE(d.arret_precoce);
    // 8 differs from the starting patience of 6, so it must come from the file.
    EXPECT_EQ(d.patience, "8");
}

TEST(NomSession, lExtensionEstAjouteeSiElleManque) {
    // The extension is recognised whatever its case, added after another one instead of replacing
    // it, and looked for in the file name alone, not in the name of a folder.
    for (const auto& [nom, attendu] : {std::pair<const char*, const char*>{"a", "a.wbs"},
                                       {"a.wbs", "a.wbs"},
                                       {"A.WBS", "A.WBS"},
                                       {"a.mlp", "a.mlp.wbs"},
                                       {"dossier.wbs/a", "dossier.wbs/a.wbs"}})
        EXPECT_EQ(nom_fichier_session(nom), attendu) << nom;
}

// ---- the source ------------------------------------------------------------------------

TEST(SourceSession, lEntreeDeLaSourceLaSelectionneeDAbord) {
    // Entries 0 and 2 are both the expression "x" with different bounds and sample counts, and
    // entry 3 is a values file with the same text, so that kind, text and selection can be told
    // apart.
    catalogue c;
    c.nombre = 4;
    c.fonctions[0] = {false, "x", -1, 1, 10, 0, 0};
    c.fonctions[1] = {true, "serie.prv", 0, 0, 0, 0, 0};
    c.fonctions[2] = {false, "x", -2, 2, 20, 1, 0};
    c.fonctions[3] = {true, "x", 0, 0, 0, 0, 0};
    c.selection = 1;
    EXPECT_EQ(entree_de_source(c, source_de(c.fonctions[0])), 0);  // the first of its kind and text
    c.selection = 2;
    // The source made from entry 0 finds entry 2: bounds and number of samples take no part in the
    // comparison.
    EXPECT_EQ(entree_de_source(c, source_de(c.fonctions[0])), 2);  // the selected one, same kind and text
    EXPECT_EQ(entree_de_source(c, source_de(c.fonctions[3])), 3);  // a values file named "x"
    EXPECT_EQ(entree_de_source(c, source_de(c.fonctions[1])), 1);
    source_session autre = source_de(c.fonctions[0]);
    autre.expr = "x^2";
    EXPECT_EQ(entree_de_source(c, autre), -1);
    source_session aucune = source_de(c.fonctions[1]);
    // The text is still "serie.prv", which entry 1 has, so the kind alone makes the search fail.
    aucune.genre = genre_source::aucune;
    EXPECT_EQ(entree_de_source(c, aucune), -1);
    EXPECT_FALSE(fonction_de(aucune));
    // A table entry is a values file with its settings: found by both, never
    // taken for the values file of the same path, and given back whole.
    c.fonctions[4] = {true, "x", 0, 0, 0, 0, 0};
    c.fonctions[4].tableau = "separateur=virgule;decimale=point;entete=1;x=ligne;y=1:b";
    // The count goes up with the new entry; entry 4 has the same flag and text as entry 3 and
    // differs from it by its settings.
    c.nombre = 5;
    const source_session table = source_de(c.fonctions[4]);
    EXPECT_EQ(table.genre, genre_source::tableau);
    EXPECT_EQ(table.reglages, c.fonctions[4].tableau);
    EXPECT_EQ(entree_de_source(c, table), 4);
    EXPECT_EQ(entree_de_source(c, source_de(c.fonctions[3])), 3);
    const std::optional<fonction> t = fonction_de(table);
    ASSERT_TRUE(t);
    EXPECT_TRUE(est_tableau(*t));
    EXPECT_EQ(t->tableau, c.fonctions[4].tableau);
    // An entry's fields go there and back.
    const std::optional<fonction> f = fonction_de(source_de(c.fonctions[2]));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->xmin, -2);
    EXPECT_EQ(f->nechant, 20);
    EXPECT_EQ(f->bruit, 1);
}

TEST(SourceSession, leFichierDesEchantillonsDepuisLeDossierDesDonnees) {
    source_session s;
    s.expr = "serie.prv";
    for (const genre_source g : {genre_source::aucune, genre_source::expression})
        EXPECT_FALSE(fichier_de_source({g, "serie.prv"}, "/donnees"));
    // A relative name is joined to the data folder; the absolute path on the next line ignores
    // that folder.
    EXPECT_EQ(fichier_de_source({genre_source::valeurs, "serie.prv"}, "/donnees"), "/donnees/serie.prv");
    EXPECT_EQ(fichier_de_source({genre_source::tableau, "/ailleurs/t.csv"}, "/donnees"), "/ailleurs/t.csv");
}
}  // namespace
