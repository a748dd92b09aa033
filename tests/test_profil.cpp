// Profile (INI) files: lookup whatever the case, defaults, the length limit,
// writes that keep the rest of the file, the encodings (UTF-8, UTF-16 after
// its mark, Windows-1252) and what cannot be decoded, whole writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/profil.h"

namespace fs = std::filesystem;

namespace {
// The root comes from the TEST_SOURCE_DIR macro, so the fixtures are found whatever the working
// directory.
std::string fixture(const std::string& nom) { return std::string(TEST_SOURCE_DIR) + "/fixtures/profil/" + nom; }

// A file that cannot be read gives the marker "<illisible>", so the comparison that follows fails
// with a readable text instead of dereferencing an empty optional.
std::string contenu(const std::string& chemin) {
    const auto o = lire_fichier(chemin);
    return o ? std::string(o->begin(), o->end()) : std::string("<illisible>");
}

// The bytes come back in the profile's own encoding, so for UTF-16 the string holds NUL bytes and
// must be compared by length, as std::string does.
std::string texte(const fichier_profil& p) {
    const octets o = p.en_octets();
    return std::string(o.begin(), o.end());
}

// Built from the two iterators, not from a C string, so the NUL bytes inside UTF-16 text reach the
// decoder.
fichier_profil depuis(const std::string& t) { return fichier_profil::depuis_octets(octets(t.begin(), t.end())); }

// Gives each test a folder of its own under the temporary directory, named after the running test,
// so two tests of this fixture never meet in one folder.
class DossierProfil : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        dossier = fs::temp_directory_path() /
                  ("profil_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that stopped before TearDown leaves its folder behind; it goes first, since one
        // test counts the files it finds there.
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }
    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
};
}  // namespace

TEST(Profil, sectionsEtClesSontTrouveesQuelleQueSoitLaCasseEtLaPremiereCompte) {
    const fichier_profil p = fichier_profil::lire(fixture("melange.ini"));
    // The default passed here differs from the value expected, as in the next two lookups, so a
    // failed lookup cannot pass for a success.
    EXPECT_EQ(p.lire_texte("GENERAL", "nb_fonctions", "0"), "2");
    EXPECT_EQ(p.lire_texte("autre", "COULEUR", ""), "rouge");
    EXPECT_EQ(p.lire_texte("0", "Expr", "x"), "sin(x)");  // spaces around dropped, first key
    // Only the first section named "General" counts: its "sel" is absent.
    EXPECT_EQ(p.lire_texte("General", "sel", "0"), "0");
    EXPECT_EQ(p.lire_texte("absente", "cle", "défaut"), "défaut");
    EXPECT_EQ(p.lire_texte("Autre", "absente", "d"), "d");
    // A comment line is not a key, even with an "=" in it.
    EXPECT_EQ(depuis("[s]\n;a=1\n").lire_texte("s", ";a", "non"), "non");
}

TEST(Profil, unFichierAbsentSeLitCommeToutesLesValeursParDefaut) {
    // A missing file is an empty profile, not an error, whereas a file that is too large or cannot
    // be decoded throws.
    const fichier_profil p = fichier_profil::lire("/nonexistent/fonctions.ini");
    EXPECT_EQ(p.lire_texte("General", "nb_fonctions", "0"), "0");
    EXPECT_EQ(texte(p), "");
}

TEST(Profil, uneValeurEstLueJusquaDeuxMilleQuaranteSeptCaracteres) {
    // One, two and three bytes per character in UTF-8: the limit counts characters, not bytes, so
    // the value kept for "€" is 2047 × 3 = 6141 bytes long.
    for (const std::string& car : {std::string("a"), std::string("é"), std::string("€")}) {
        SCOPED_TRACE(car);
        std::string longue;
        for (int i = 0; i < 3000; ++i) longue += car;
        std::string attendue;
        for (int i = 0; i < 2047; ++i) attendue += car;
        EXPECT_EQ(depuis("[s]\nk=" + longue + "\n").lire_texte("s", "k", ""), attendue);
        // A value exactly at the limit comes back untouched.
        EXPECT_EQ(depuis("[s]\nk=" + attendue + "\n").lire_texte("s", "k", ""), attendue);
    }
}

// The sections in order, and a section's keys with their values whole
// (not cut at 2047 characters), comments and blank lines left out, the
// first section of a name counting.
TEST(Profil, lesSectionsEtLesClesDUneSectionSEnumerentDansLOrdre) {
    const std::string longue(3000, 'v');
    // Holds each thing an enumeration must skip: a comment before any section, a comment after a
    // space, a blank line and a line without "=". The second [0] has a key of its own, which must
    // not be merged into the first.
    const fichier_profil p =
        depuis("; tête\n[General]\nnb=2\n\n[0]\n ; rien\nexpr = x \nK=" + longue + "\nsans_egal\n[autre]\n[0]\nexpr=y\n");
    // A repeated name stays in the list, although cles and lire_texte reach only the first section
    // bearing it.
    EXPECT_EQ(p.sections(), (std::vector<std::string>{"General", "0", "autre", "0"}));
    EXPECT_EQ(p.cles("0"), (std::vector<std::pair<std::string, std::string>>{{"expr", "x"}, {"K", longue}}));
    EXPECT_TRUE(p.cles("autre").empty());
    EXPECT_TRUE(p.cles("absente").empty());
    EXPECT_EQ(p.cles("GENERAL").size(), 1u);
    EXPECT_TRUE(fichier_profil{}.sections().empty());
}

// What a value takes once written, in the characters a read counts: a
// line break one space, a byte that is not UTF-8 one character.
TEST(Profil, laLongueurEcriteCompteLesCaracteresQueLaLectureCompte) {
    EXPECT_EQ(fichier_profil::longueur_ecrite(""), 0u);
    EXPECT_EQ(fichier_profil::longueur_ecrite("x+1"), 3u);
    EXPECT_EQ(fichier_profil::longueur_ecrite("é€x"), 3u);
    // CR LF counts as one space and a lone LF as another: a, space, b, space, c make 5.
    EXPECT_EQ(fichier_profil::longueur_ecrite("a\r\nb\nc"), 5u);
    EXPECT_EQ(fichier_profil::longueur_ecrite("\xE9t\xE9"), 3u);  // Windows-1252
    for (const std::string& car : {std::string("a"), std::string("é")}) {
        std::string v;
        for (int i = 0; i < 2048; ++i) v += car;
        // The length is not capped at what a read returns: 2048 tells a caller that this value
        // would lose its last character.
        EXPECT_EQ(fichier_profil::longueur_ecrite(v), 2048u);
        fichier_profil p;
        // Takes off one whole character, not one byte: for "é", 4096 − 2 = 4094 bytes, which is
        // 2047 characters with no sequence cut in half.
        p.ecrire_texte("s", "k", v.substr(0, v.size() - car.size()));
        EXPECT_EQ(p.lire_texte("s", "k", ""), v.substr(0, v.size() - car.size()));  // 2047 read back whole
    }
}

TEST(Profil, ecrireGardeLesAutresLignesEtLeurOrdre) {
    // The edits stay in memory and the whole text is compared with a second fixture, so a line
    // moved, dropped or respelled by any of the writes shows.
    fichier_profil p = fichier_profil::lire(fixture("melange.ini"));
    p.ecrire_texte("general", "nb_fonctions", "3");  // rewritten in place, its spelling kept
    p.ecrire_texte("GENERAL", "sel", "1");           // new: after the section's last key
    p.ecrire_texte("autre", "forme", "carre");        // before the comment that closes the section
    p.ecrire_texte("0", "EXPR", "tan(x)");            // the first of two keys
    p.ecrire_texte("Nouvelle", "cle", "valeur");      // new section at the end
    EXPECT_EQ(texte(p), contenu(fixture("melange_apres.ini")));
}

TEST(Profil, unFichierVideSeRemplitSectionParSection) {
    fichier_profil p;
    p.ecrire_texte("General", "nb_fonctions", "1");
    p.ecrire_texte("0", "expr", "x");
    // Goes back to a section that is no longer the last one: the key must land before "[0]", not
    // at the end of the text.
    p.ecrire_texte("General", "sel", "0");
    EXPECT_EQ(texte(p), "[General]\nnb_fonctions=1\nsel=0\n[0]\nexpr=x\n");
}

TEST(Profil, unFichierQuiNEstPasDeLUtf8SeLitEnWindows1252EtSEcritEnUtf8) {
    fichier_profil p = fichier_profil::lire(fixture("windows_1252.ini"));
    EXPECT_EQ(p.lire_texte("General", "nb_fonctions", "0"), "1");
    EXPECT_EQ(p.lire_texte("0", "expr", ""), "C:\\Données\\température €.prv");
    p.ecrire_texte("General", "sel", "0");
    EXPECT_EQ(texte(p), contenu(fixture("windows_1252_apres.ini")));  // CRLF kept
}

TEST(Profil, lesOctetsWindows1252SontDecodes) {
    // Each byte stands alone after "k=", which is not valid UTF-8 and so brings in the
    // Windows-1252 reading. 0x81 has no character there and becomes the control code U+0081. 0xA0
    // is kept although plain spaces around a value are dropped.
    const struct {
        std::string octet, utf8;
    } cas[] = {{"\x80", "€"}, {"\x85", "…"}, {"\x92", "’"}, {"\x9c", "œ"}, {"\x9f", "Ÿ"},
               {"\x81", "\xc2\x81"}, {"\xa0", "\xc2\xa0"}, {"\xe7", "ç"}, {"\xff", "ÿ"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(depuis("[s]\nk=" + c.octet + "\n").lire_texte("s", "k", ""), c.utf8);
    }
}

TEST(Profil, laMarqueDOrdreUtf8EstGardee) {
    fichier_profil p = fichier_profil::lire(fixture("bom.ini"));
    EXPECT_EQ(p.lire_texte("general", "nom", ""), "été");
    p.ecrire_texte("General", "n", "1");
    EXPECT_EQ(texte(p), "\xEF\xBB\xBF[General]\nnom=été\nn=1\n");
}

// Windows Notepad's "Unicode": UTF-16 after its mark, CR LF line ends.
TEST(Profil, unFichierUtf16AvecSaMarqueSeLitEtSEcritDansSonCodage) {
    for (const bool gros : {false, true}) {
        SCOPED_TRACE(gros ? "UTF-16 BE" : "UTF-16 LE");
        const std::string marque = gros ? "\xFE\xFF" : "\xFF\xFE";
        // encoder_texte puts the mark in front itself, as the last two checks of the loop show
        // together, so none is added here.
        const fichier_profil p = depuis(encoder_texte("[General]\r\nnb_fonctions=1\r\n[0]\r\nexpr=été\r\n",
                                                      gros ? codage_texte::utf16be : codage_texte::utf16le));
        EXPECT_EQ(p.lire_texte("General", "nb_fonctions", "0"), "1");
        EXPECT_EQ(p.lire_texte("0", "expr", ""), "été");
        fichier_profil ecrit = p;
        ecrit.ecrire_texte("General", "sel", "0");
        const std::string attendu = "[General]\r\nnb_fonctions=1\r\nsel=0\r\n[0]\r\nexpr=été\r\n";
        EXPECT_EQ(texte(ecrit), encoder_texte(attendu, gros ? codage_texte::utf16be : codage_texte::utf16le));
        EXPECT_TRUE(texte(ecrit).starts_with(marque));
    }
}

TEST(Profil, unTexteQuiNeSuitPasLeCodageDeSaMarqueNeSeLitPas) {
    // Positions count from 1 and include the mark: 3 bytes of mark, 10 for "[General]" and its
    // line end, 15 for the key line, so the bad byte is number 29. The UTF-16 cases give their
    // length because a NUL would end the literal early.
    const struct {
        std::string octets, position;
    } cas[] = {
        {"\xEF\xBB\xBF[General]\nnb_fonctions=1\n\xFF\n", "l'octet n° 29"},
        {std::string("\xFF\xFE[\0G", 5), "l'octet n° 5"},            // an odd byte at the end
        {std::string("\xFE\xFF\xDC\x00\x00[", 6), "l'octet n° 3"},  // a low surrogate alone
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.position);
        try {
            depuis(c.octets);
            // ADD_FAILURE rather than FAIL, which would return and leave the remaining cases
            // untried.
            ADD_FAILURE() << "no error";
        } catch (const erreur_decodage& e) {
            EXPECT_NE(std::string(e.what()).find(c.position), std::string::npos) << e.what();
        }
    }
}

TEST(Profil, uneValeurEcriteResteSurUneLigneEtEnUtf8) {
    fichier_profil p;
    // A line break written as it is would cut the value at "a" and turn "b" and "c" into lines of
    // their own at the next read.
    p.ecrire_texte("s", "k", "a\nb\r\nc");
    p.ecrire_texte("s", "l", "caf\xe9");  // not UTF-8: taken as Windows-1252
    EXPECT_EQ(texte(p), "[s]\nk=a b c\nl=café\n");
    EXPECT_EQ(depuis(texte(p)).lire_texte("s", "l", ""), "café");
}

TEST_F(DossierProfil, enregistrerEcritLeFichierEntierEtLeRelit) {
    fichier_profil p;
    p.ecrire_texte("General", "nb_fonctions", "0");
    p.enregistrer(chemin("fonctions.ini"));
    EXPECT_EQ(contenu(chemin("fonctions.ini")), "[General]\nnb_fonctions=0\n");
    fichier_profil relu = fichier_profil::lire(chemin("fonctions.ini"));
    relu.ecrire_texte("General", "sel", "-1");
    relu.enregistrer(chemin("fonctions.ini"));
    EXPECT_EQ(contenu(chemin("fonctions.ini")), "[General]\nnb_fonctions=0\nsel=-1\n");
    // One entry after two saves: no temporary or backup file stays beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator{}), 1);
}

TEST_F(DossierProfil, unEchecDEcritureNommeLeFichier) {
    fs::create_directories(chemin("fonctions.ini"));  // a folder where the file should go
    fichier_profil p;
    p.ecrire_texte("General", "nb_fonctions", "0");
    try {
        p.enregistrer(chemin("fonctions.ini"));
        FAIL() << "no error";
    } catch (const erreur_fichier& e) {
        EXPECT_NE(std::string(e.what()).find(chemin("fonctions.ini")), std::string::npos) << e.what();
    }
    // The parent folder does not exist, and saving reports that instead of creating it.
    EXPECT_THROW(p.enregistrer(chemin("absent/fonctions.ini")), erreur_fichier);
}

TEST_F(DossierProfil, unFichierQuiNePeutPasEtreDecodeEstUneErreurQuiLeNomme) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read. The mark is what makes 0xFF an error; without it the text would be read as
    // Windows-1252.
    std::ofstream(chemin("fonctions.ini"), std::ios::binary) << "\xEF\xBB\xBF[General]\nnb_fonctions=1\xFF\n";
    try {
        fichier_profil::lire(chemin("fonctions.ini"));
        FAIL() << "no error";
    } catch (const erreur_decodage& e) {
        EXPECT_NE(std::string(e.what()).find("« " + chemin("fonctions.ini") + " » ne peut pas être décodé"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("UTF-8"), std::string::npos) << e.what();
    }
}

TEST_F(DossierProfil, unFichierTropGrandEstUneErreurPasUnFichierVide) {
    {
        std::ofstream(chemin("grand.ini")) << "[General]\n";
    }
    // Stretches the file to one byte past the limit without writing that much content.
    fs::resize_file(chemin("grand.ini"), fichier_profil::taille_max + 1);
    try {
        // Were this read as an empty profile, the next save would replace the user's file with
        // almost nothing.
        fichier_profil::lire(chemin("grand.ini"));
        FAIL() << "no error";
    } catch (const erreur_fichier& e) {
        EXPECT_NE(std::string(e.what()).find("grand.ini"), std::string::npos) << e.what();
    }
}
