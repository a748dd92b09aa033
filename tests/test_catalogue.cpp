// The catalogue without its window: labels, fonctions.ini read and written,
// deletion, the settings stored from the edits, where the file lives, and the
// shipped default catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "expression/exp_arith.h"
#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/profil.h"
#include "core/catalogue.h"

namespace fs = std::filesystem;

namespace {
std::string fixture(const std::string& nom) {
    return std::string(TEST_SOURCE_DIR) + "/fixtures/catalogue/" + nom;
}
std::string ressource(const std::string& nom) { return std::string(TEST_SOURCE_DIR) + "/../resources/" + nom; }

// An unreadable file gives a marker text instead of an exception, so a comparison fails with
// something visible in its message.
std::string contenu(const std::string& chemin) {
    const auto o = lire_fichier(chemin);
    return o ? std::string(o->begin(), o->end()) : std::string("<illisible>");
}

// Parses a profile from text in memory; with texte, its reverse, the tests compare whole files
// without touching the disk.
fichier_profil depuis(const std::string& t) { return fichier_profil::depuis_octets(octets(t.begin(), t.end())); }
std::string texte(const fichier_profil& p) {
    const octets o = p.en_octets();
    return std::string(o.begin(), o.end());
}

// Only the expression is set. The other fields keep the defaults the tests below count on: a range
// of -0.5 to 0.5, 30 samples and a noise of 2.
fonction expression(const std::string& e) {
    fonction f;
    f.expr = e;
    return f;
}
fonction valeurs(const std::string& chemin) {
    fonction f;
    f.fichier = true;
    f.expr = chemin;
    return f;
}

// Gives each test a temporary folder of its own, empty at the start and removed at the end.
class Dossier : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not share a folder.
        dossier = fs::temp_directory_path() /
                  ("catalogue_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run stopped before TearDown may have left behind.
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }
    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
};
}  // namespace

TEST(Etiquette, caractereDeLIndexPuisLExpressionOuLeNomDuFichier) {
    // The cases sit on both sides of each change of alphabet: 0 to 9 give digits, 10 to 35
    // capitals, 36 to 61 small letters. That makes 62 labels, which is why 62 is refused below.
    // The file names also cover both kinds of path separator.
    const struct {
        int i;
        fonction f;
        const char* attendue;
    } cas[] = {
        {0, expression("x"), "0: x"},
        {9, expression("sin(x)"), "9: sin(x)"},
        {10, valeurs("/home/u/mesures/temp.prv"), "A: temp.prv"},
        {35, valeurs("temp.prv"), "Z: temp.prv"},
        {36, expression("x^2"), "a: x^2"},
        {61, valeurs("C:\\Mes données\\co2.txt"), "z: co2.txt"},
        {5, expression(""), "5: "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendue);
        EXPECT_EQ(etiquette(c.i, c.f), c.attendue);
    }
    EXPECT_THROW(etiquette(62, expression("x")), erreur_indice);
    EXPECT_THROW(etiquette(-1, expression("x")), erreur_indice);
}

TEST(LectureCatalogue, deuxEntreesLuesLaTroisiemeSectionIgnoreeEtGardeeALEcriture) {
    catalogue c;
    const fichier_profil p = fichier_profil::lire(fixture("trois_sections.ini"));
    // The value returned is the number of entries that did not fit in the catalogue, not the
    // number read; 0 means none was left out.
    EXPECT_EQ(lire_catalogue(p, c), 0);
    ASSERT_EQ(c.nombre, 2);
    EXPECT_EQ(c.selection, 1);
    EXPECT_FALSE(c.fonctions[0].fichier);
    EXPECT_EQ(c.fonctions[0].expr, "x");
    // Compared with a float literal because the field is single precision; the double 0.1 would
    // not be equal to it.
    EXPECT_EQ(c.fonctions[0].xmin, 0.1f);
    EXPECT_EQ(c.fonctions[0].nechant, 5);
    EXPECT_EQ(c.fonctions[0].bruit, 0.0f);
    EXPECT_TRUE(c.fonctions[1].fichier);
    EXPECT_EQ(c.fonctions[1].expr, "/donnees/mesures/serie.prv");
    // Written back: 0.1 as its single-precision value, section "2" untouched.
    fichier_profil ecrit = p;
    ecrire_catalogue(c, ecrit);
    EXPECT_EQ(texte(ecrit), contenu(fixture("trois_sections_apres.ini")));
}

TEST(LectureCatalogue, lesClesAbsentesPrennentLeursValeursParDefaut) {
    catalogue c;
    EXPECT_EQ(lire_catalogue(fichier_profil::lire(fixture("cles_manquantes.ini")), c), 0);
    ASSERT_EQ(c.nombre, 2);
    const fonction& f = c.fonctions[0];
    EXPECT_FALSE(f.fichier);
    EXPECT_EQ(f.expr, "x");
    EXPECT_EQ(f.xmin, -0.5f);
    EXPECT_EQ(f.xmax, 0.5f);
    EXPECT_EQ(f.nechant, 10);
    EXPECT_EQ(f.bruit, 2.0f);
    EXPECT_TRUE(c.fonctions[1].fichier);  // any value but 0 is a values file
    EXPECT_EQ(c.selection, 0);            // "sel" absent reads as 0
}

TEST(LectureCatalogue, unFichierAbsentDonneUnCatalogueVideQuiSEcritAvecSelMoinsUn) {
    catalogue c;
    // A missing file is not an error: it reads as an empty profile, and the catalogue then has no
    // entry and no selection.
    EXPECT_EQ(lire_catalogue(fichier_profil::lire("/nonexistent/fonctions.ini"), c), 0);
    EXPECT_EQ(c.nombre, 0);
    EXPECT_EQ(c.selection, -1);
    fichier_profil p;
    ecrire_catalogue(c, p);
    EXPECT_EQ(texte(p), "[General]\nnb_fonctions=0\nsel=-1\n");
}

TEST(LectureCatalogue, unEntierIllisibleArreteLaLectureEnNommantLaCle) {
    catalogue c;
    try {
        lire_catalogue(fichier_profil::lire(fixture("nechant_invalide.ini")), c);
        FAIL() << "no error";
    } catch (const erreur_conversion& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("« douze »"), std::string::npos) << m;
        EXPECT_NE(m.find("section « 1 »"), std::string::npos) << m;
        EXPECT_NE(m.find("nechant"), std::string::npos) << m;
    }
    // The count grows as entries are completed, so an entry whose reading fails is not counted,
    // while those before it remain usable.
    EXPECT_EQ(c.nombre, 1);  // the entry read before stays
    EXPECT_EQ(c.fonctions[0].expr, "x^2");
    EXPECT_EQ(c.selection, -1);
    // "1.5" must be refused, not truncated to 1. The case of "sel" has no nb_fonctions at all, so
    // the selection is read even when the catalogue is empty.
    for (const char* cle : {"nb_fonctions", "sel"}) {
        SCOPED_TRACE(cle);
        catalogue d;
        EXPECT_THROW(lire_catalogue(depuis(std::string("[General]\n") + cle + "=1.5\n"), d), erreur_conversion);
    }
}

// A value that does not read stops the loading, names the file, the
// section and the key, and says which entries are not loaded; the next
// write, nothing else having changed, gives the file back as it was, so
// no entry and no selection is lost.
TEST(LectureCatalogue, uneValeurIllisibleNeFaitPerdreAucuneEntreeALEcriture) {
    const std::string e0 = "[0]\nfichier=0\nexpr=x\nxmin=-1\nxmax=1\nnechant=5\nbruit=0\n";
    const std::string e1 = "[1]\nfichier=0\nexpr=x^2\nxmin=-1\nxmax=1\nnechant=7\nbruit=0\n";
    const std::string e2 = "[2]\nfichier=0\nexpr=x^3\nxmin=-2\nxmax=2\nnechant=9\nbruit=1\n";
    // Swaps the first occurrence of a piece of text in a copy of the entry. The piece must be
    // there: otherwise find gives npos and replace throws.
    auto sans = [](std::string t, const std::string& quoi, const std::string& par) {
        return t.replace(t.find(quoi), quoi.size(), par);
    };
    // Each case spoils one value. chargees is the number of entries before the bad one: a fault in
    // section 2 leaves 2, one in section 1 leaves 1. A bad count leaves none, while a bad "sel"
    // leaves all 3, as the selection is read after the entries.
    const struct {
        const char* nom;
        std::string fichier;
        int chargees;
        std::vector<std::string> dans_le_message;
    } cas[] = {
        {"nechant", "[General]\nnb_fonctions=3\nsel=2\n" + e0 + e1 + sans(e2, "nechant=9", "nechant=3O"), 2,
         {"« 3O »", "(fonctions.ini, section « 2 », clé « nechant »)",
          ". La fonction 2 n'est pas chargée ; fonctions.ini la garde telle qu'elle est."}},
        {"fichier", "[General]\nnb_fonctions=3\nsel=1\n" + e0 + sans(e1, "fichier=0", "fichier=non") + e2, 1,
         {"section « 1 », clé « fichier »", ". Les fonctions 1 à 2 ne sont pas chargées ; fonctions.ini les garde telles qu'elles sont."}},
        {"xmin", "[General]\nnb_fonctions=3\nsel=0\n" + e0 + sans(e1, "xmin=-1", "xmin=1e39") + e2, 1,
         {"Dépassement de capacité en virgule flottante (fonctions.ini, section « 1 », clé « xmin »)",
          "Les fonctions 1 à 2 ne sont pas chargées"}},
        {"bruit", "[General]\nnb_fonctions=3\nsel=0\n" + e0 + e1 + sans(e2, "bruit=1", "bruit=-4e38"), 2,
         {"(fonctions.ini, section « 2 », clé « bruit »)", "La fonction 2 n'est pas chargée"}},
        {"nb_fonctions", "[General]\nnb_fonctions=2.0\nsel=1\n" + e0 + e1 + e2, 0,
         {"(fonctions.ini, section « General », clé « nb_fonctions »)",
          ". Aucune fonction n'est chargée ; fonctions.ini les garde telles qu'elles sont."}},
        {"sel", "[General]\nnb_fonctions=3\nsel=un\n" + e0 + e1 + e2, 3,
         {"clé « sel »", ". Aucune fonction n'est sélectionnée ; fonctions.ini garde sa sélection telle qu'elle est."}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        catalogue c;
        fichier_profil p = depuis(k.fichier);
        try {
            lire_catalogue(p, c);
            // ADD_FAILURE notes the failure and goes on, where FAIL would leave the test and skip
            // the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            for (const std::string& m : k.dans_le_message) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
            // 1e39 and -4e38 are well-formed numbers beyond the range of a float, about 3.4e38, so
            // they raise the arithmetic error. The other bad values are not readable as what the
            // key expects and raise a conversion error.
            const bool arithmetique = dynamic_cast<const erreur_arithmetique*>(&e) != nullptr;
            EXPECT_EQ(arithmetique, k.nom == std::string("xmin") || k.nom == std::string("bruit"));
        }
        EXPECT_EQ(c.nombre, k.chargees);
        EXPECT_EQ(c.selection, -1);
        // Uses the catalogue and the profile of the interrupted load. An incomplete catalogue must
        // not shorten the file: the count, the selection and the bad value itself come back byte
        // for byte.
        ecrire_catalogue(c, p);
        EXPECT_EQ(texte(p), k.fichier);
    }
}

// After a loading cut short, entries added or deleted come first and the
// entries the file still holds follow them, moved key for key: once the
// bad value is mended by hand, every entry reads back, in order, and an
// entry that had no section still reads as the defaults.
TEST(LectureCatalogue, lesEntreesNonChargeesSuiventCellesDuCatalogueQuandIlChange) {
    // Four entries are announced: 0 and 1 read, 2 stops on "3O" (a letter O), and 3 has no
    // section. Section 4 lies beyond the count and must never turn into an entry.
    const std::string fichier =
        "[General]\nnb_fonctions=4\nsel=1\n[0]\nexpr=x\nnechant=5\n[1]\nexpr=x^2\nnechant=6\n"
        "[2]\nexpr=x^3\nxmin=-3\nnechant=3O\nnote=à moi\n[4]\nexpr=reste\nxmax=9\n";
    // Reads the written file once its bad value is mended.
    auto relire = [](fichier_profil p, const std::string& section) {
        // The bad value must have moved unchanged to its new section. The profile is taken by
        // value, so mending it here leaves the caller's copy as written.
        EXPECT_EQ(p.lire_texte(section, "nechant", ""), "3O");
        p.ecrire_texte(section, "nechant", "3");
        catalogue c;
        EXPECT_EQ(lire_catalogue(p, c), 0);
        std::vector<std::string> e;
        for (int i = 0; i < c.nombre; ++i)
            e.push_back(c.fonctions[i].expr + " " + reel_general(c.fonctions[i].xmin) + " " +
                        reel_general(c.fonctions[i].xmax) + " " + entier_texte(c.fonctions[i].nechant));
        return e;
    };
    // The separator is a global setting and decides how reel_general writes the numbers compared
    // below.
    definir_separateur('.');
    {
        SCOPED_TRACE("une entrée ajoutée");
        fichier_profil p = depuis(fichier);
        catalogue c;
        EXPECT_THROW(lire_catalogue(p, c), erreur_conversion);
        ASSERT_EQ(c.nombre, 2);
        // An addition goes into the first free slot, then nombre is raised to cover it; the
        // entries not loaded are not in fonctions at all.
        c.fonctions[2] = expression("sin(x)");
        c.nombre = 3;
        c.selection = 2;
        ecrire_catalogue(c, p);
        // Three entries in the catalogue and two not loaded make 5. Former entry 2 moves to
        // section 3 with its own "note" key, and former entry 3 becomes 4. As it had no section it
        // must read as the defaults, so the old contents of section 4, "reste" and its xmax of 9,
        // must not show through.
        EXPECT_EQ(p.lire_texte("General", "nb_fonctions", ""), "5");
        EXPECT_EQ(p.lire_texte("General", "sel", ""), "2");
        EXPECT_EQ(p.lire_texte("3", "note", ""), "à moi");
        EXPECT_EQ(relire(p, "3"), (std::vector<std::string>{"x -0.5 0.5 5", "x^2 -0.5 0.5 6", "sin(x) -0.5 0.5 30",
                                                            "x^3 -3 0.5 3", "x -0.5 0.5 30"}));
    }
    {
        SCOPED_TRACE("une entrée supprimée");
        fichier_profil p = depuis(fichier);
        catalogue c;
        EXPECT_THROW(lire_catalogue(p, c), erreur_conversion);
        // The function returns the selection to use after the deletion and leaves it to the caller
        // to store it.
        c.selection = supprimer_fonction(c, 0);
        ecrire_catalogue(c, p);
        // One entry remains loaded and two follow it, so 3; the entries not loaded move down this
        // time, former 2 to section 1.
        EXPECT_EQ(p.lire_texte("General", "nb_fonctions", ""), "3");
        EXPECT_EQ(relire(p, "1"), (std::vector<std::string>{"x^2 -0.5 0.5 6", "x^3 -3 0.5 3", "x -0.5 0.5 30"}));
    }
    {
        SCOPED_TRACE("un nombre illisible, une entrée ajoutée");
        // With an unreadable count, the entries still held are the sections that follow one
        // another from 0. Here 0 and 1 count and 3, after the gap, does not; with the added entry
        // that makes 3, and former section 1 lands in section 2.
        fichier_profil p = depuis("[General]\nnb_fonctions=deux\n[0]\nexpr=a\n[1]\nexpr=b\nnechant=3O\n[3]\nexpr=c\n");
        catalogue c;
        EXPECT_THROW(lire_catalogue(p, c), erreur_conversion);
        c.fonctions[0] = expression("x+1");
        c.nombre = 1;
        c.selection = 0;
        ecrire_catalogue(c, p);
        EXPECT_EQ(p.lire_texte("General", "nb_fonctions", ""), "3");  // the sections 0 and 1 that follow
        EXPECT_EQ(relire(p, "2"), (std::vector<std::string>{"x+1 -0.5 0.5 30", "a -0.5 0.5 30", "b -0.5 0.5 3"}));
    }
}

TEST(LectureCatalogue, unAncienFichierWindowsSeLitMajusculesVirgulesEtAccentsCompris) {
    catalogue c;
    lire_catalogue(fichier_profil::lire(fixture("ancien_windows.ini")), c);
    ASSERT_EQ(c.nombre, 2);
    EXPECT_EQ(c.selection, 1);
    EXPECT_EQ(c.fonctions[0].expr, "C:\\Mes données\\températures.prv");
    EXPECT_EQ(etiquette(0, c.fonctions[0]), "0: températures.prv");
    // "-1,25" under the point: lire_reel turns the comma into the separator.
    EXPECT_EQ(c.fonctions[1].xmin, -1.25f);
    EXPECT_EQ(c.fonctions[1].xmax, 2.5f);
    EXPECT_EQ(c.fonctions[1].bruit, 0.5f);
}

TEST(LectureCatalogue, auDelaDeSoixanteDeuxEntreesLesAutresSontComptees) {
    std::string t = "[General]\nnb_fonctions=70\nsel=65\n";
    // Each expression carries its original index, so the checks below can tell which entry ended
    // up in which section.
    for (int i = 0; i < 70; ++i) t += "[" + std::to_string(i) + "]\nexpr=x+" + std::to_string(i) + "\n";
    catalogue c;
    // The catalogue holds at most 62 entries, one for each label character, so 70 announced leave
    // 8 out.
    EXPECT_EQ(lire_catalogue(depuis(t), c), 8);
    EXPECT_EQ(c.nombre, 62);
    EXPECT_EQ(c.fonctions[61].expr, "x+61");
    EXPECT_EQ(c.selection, -1);  // entry 65 is not in the catalogue
    // Written back, the 8 entries left out stay, and the selection too.
    fichier_profil p = depuis(t);
    // The selection was not changed since the load, so the 65 in the file survives although the
    // catalogue itself says -1.
    ecrire_catalogue(c, p);
    catalogue relu;
    EXPECT_EQ(lire_catalogue(p, relu), 8);
    EXPECT_EQ(p.lire_texte("General", "nb_fonctions", ""), "70");
    EXPECT_EQ(p.lire_texte("General", "sel", ""), "65");
    // Compares the keys of each section left out with those of a fresh parse of the original text.
    for (int i = 62; i < 70; ++i) EXPECT_EQ(p.cles(std::to_string(i)), depuis(t).cles(std::to_string(i))) << i;
    // One deleted: the first left out loads next time, after the others.
    c.selection = supprimer_fonction(c, 0);
    fichier_profil q = depuis(t);
    ecrire_catalogue(c, q);
    // 61 entries loaded and 8 left out make 69. The next load takes 62 of them, so former entry 62
    // fills the last slot, 7 remain out, and former entry 69 is now section 68.
    EXPECT_EQ(q.lire_texte("General", "nb_fonctions", ""), "69");
    EXPECT_EQ(q.lire_texte("General", "sel", ""), "0");
    EXPECT_EQ(lire_catalogue(q, relu), 7);
    EXPECT_EQ(relu.fonctions[0].expr, "x+1");
    EXPECT_EQ(relu.fonctions[61].expr, "x+62");
    EXPECT_EQ(q.lire_texte("68", "expr", ""), "x+69");
}

TEST(LectureCatalogue, uneSelectionQuiNeNommeAucuneEntreeNeSelectionneRien) {
    // With two entries only 0 and 1 are valid: the values cover the usual "none", the index just
    // past the end, and one far out on each side. The entries have no section, yet they count.
    for (const char* sel : {"-1", "2", "-7", "99"}) {
        SCOPED_TRACE(sel);
        catalogue c;
        lire_catalogue(depuis(std::string("[General]\nnb_fonctions=2\nsel=") + sel + "\n"), c);
        EXPECT_EQ(c.nombre, 2);
        EXPECT_EQ(c.selection, -1);
        EXPECT_EQ(c.selectionnee(), nullptr);
    }
    catalogue c;
    // A negative count is taken as 0 rather than reported as an error.
    lire_catalogue(depuis("[General]\nnb_fonctions=-3\n"), c);
    EXPECT_EQ(c.nombre, 0);
}

TEST(EcritureCatalogue, formatsDesValeursEtOrdreDesCles) {
    // The separator is global, so it is set before any exact text is compared and put back to the
    // point before the last reading.
    definir_separateur('.');
    catalogue c;
    c.nombre = 1;
    c.selection = 0;
    fonction& f = c.fonctions[0];
    f.expr = "16.72*x^2 - 0.075";
    // 0.1 has no exact float. The file shows the stored value with 15 significant digits,
    // 0.100000001490116, which reads back to the same float.
    f.xmin = 0.1f;
    f.xmax = 0.75f;
    f.nechant = 12;
    f.bruit = 2.5f;
    f.amplitude = 3;  // not stored
    fichier_profil p;
    ecrire_catalogue(c, p);
    EXPECT_EQ(texte(p),
              "[General]\nnb_fonctions=1\nsel=0\n[0]\nfichier=0\nexpr=16.72*x^2 - 0.075\n"
              "xmin=0.100000001490116\nxmax=0.75\nnechant=12\nbruit=2.5\n");
    // Under a comma locale the reals take the comma, and read back.
    definir_separateur(',');
    fichier_profil q;
    ecrire_catalogue(c, q);
    EXPECT_EQ(q.lire_texte("0", "xmax", ""), "0,75");
    catalogue relu;
    lire_catalogue(q, relu);
    EXPECT_EQ(relu.fonctions[0].xmin, 0.1f);
    definir_separateur('.');
    // Emptied first, so that the value checked next can only come from the second reading.
    relu = {};
    lire_catalogue(q, relu);  // and under the point too
    EXPECT_EQ(relu.fonctions[0].xmax, 0.75f);
}

TEST(Suppression, lesEntreesSuivantesRemontentEntieresEtLaSelectionSuit) {
    // Builds a fresh catalogue for each deletion. Entries 0 and 1 have an amplitude, which the
    // file does not store, so a shift that copied only the stored fields would be noticed.
    auto trois = [] {
        catalogue c;
        c.nombre = 3;
        c.fonctions[0] = valeurs("/d/a.prv");
        c.fonctions[0].amplitude = 4;
        c.fonctions[1] = expression("x^2");
        c.fonctions[1].nechant = 12;
        c.fonctions[1].amplitude = 7;
        c.fonctions[2] = expression("sin(x)");
        return c;
    };
    catalogue c = trois();
    // Removing index 2 of 3 leaves 0 and 1, so the selection falls back to 1.
    EXPECT_EQ(supprimer_fonction(c, 2), 1);  // the last one: the new last is selected
    EXPECT_EQ(c.nombre, 2);
    c = trois();
    EXPECT_EQ(supprimer_fonction(c, 0), 0);  // entry 0 is now the former entry 1, whole
    EXPECT_EQ(c.nombre, 2);
    EXPECT_FALSE(c.fonctions[0].fichier);
    EXPECT_EQ(c.fonctions[0].expr, "x^2");
    EXPECT_EQ(c.fonctions[0].nechant, 12);
    EXPECT_EQ(c.fonctions[0].amplitude, 7);
    EXPECT_EQ(etiquette(0, c.fonctions[0]), "0: x^2");
    // Only nombre says which slots are in use; code that looks past it finds former entries, not
    // empty ones.
    EXPECT_EQ(c.fonctions[2].expr, "sin(x)");  // the freed slot keeps its content
    catalogue seule;
    seule.nombre = 1;
    // With nothing left there is no entry to select, hence -1; a further deletion has no valid
    // index and throws.
    EXPECT_EQ(supprimer_fonction(seule, 0), -1);
    EXPECT_EQ(seule.nombre, 0);
    EXPECT_THROW(supprimer_fonction(seule, 0), erreur_indice);
}

TEST(Reglages, lesEditsSontStockesEnSimplePrecisionEtLeNombreTronque) {
    fonction f;
    // The arguments are xmin, xmax, the number of samples and the noise. A maximum below the
    // minimum is stored as given: only the range of each number is checked.
    stocker_reglages(f, 0.13, -2, 12.9, 2.5);
    EXPECT_EQ(f.xmin, 0.13f);
    EXPECT_EQ(f.xmax, -2.0f);
    EXPECT_EQ(f.nechant, 12);  // 12.9 truncated
    EXPECT_EQ(f.bruit, 2.5f);
    stocker_reglages(f, 0, 0, -12.9, 0);
    EXPECT_EQ(f.nechant, -12);  // toward zero
    // Out of range: the field fails, those before it stay stored.
    fonction g;
    // The fields are stored in order, so xmin is already 1 when 1e39 fails as a float and xmax
    // keeps its default of 0.5. A caller that catches the error holds a partly updated entry.
    EXPECT_THROW(stocker_reglages(g, 1, 1e39, 5, 5), erreur_arithmetique);
    EXPECT_EQ(g.xmin, 1.0f);
    EXPECT_EQ(g.xmax, 0.5f);
    // 3e9 is above 2147483647, the largest 32-bit int.
    EXPECT_THROW(stocker_reglages(g, 1, 1, 3e9, 5), erreur_arithmetique);
    // The fraction is dropped before the range is judged, so 2147483647.9 still fits, and so does
    // -2147483648.9 on the other side.
    EXPECT_EQ(tronquer_entier(2147483647.9), 2147483647);
    // Written as a subtraction because 2147483648 is not an int literal, so its negation would
    // have a wider type.
    EXPECT_EQ(tronquer_entier(-2147483648.9), -2147483647 - 1);
    // As a double this lies slightly above the largest float but rounds to it, so it must be
    // accepted.
    EXPECT_EQ(en_simple(3.4028235e38), 3.4028235e38f);
}

TEST_F(Dossier, leCatalogueVaDansLeDossierDuProgrammeQuandIlEstEcrivable) {
    bool demande = false;
    // The user's folder is passed as a function so that it is looked up only when needed; the flag
    // shows that it is not called when the program's folder can serve.
    const std::string c = emplacement_catalogue(dossier.string(), true, [&] {
        demande = true;
        return std::string("/nonexistent");
    });
    EXPECT_EQ(c, chemin("fonctions.ini"));
    EXPECT_FALSE(demande);
    EXPECT_TRUE(dossier_ecrivable(dossier.string()));
    // A folder that does not exist counts as not writable; the check does not create it.
    EXPECT_FALSE(dossier_ecrivable(chemin("absent")));
}

TEST_F(Dossier, sinonDansLeDossierDeLUtilisateurAmorceUneFoisParLeCatalogueLivre) {
    fs::create_directories(chemin("programme"));
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next call reads it.
    std::ofstream(chemin("programme/fonctions.ini")) << "[General]\nnb_fonctions=0\n";
    // Neither this folder nor its parent exists yet, so the call has to make the whole path before
    // copying the shipped file.
    const std::string utilisateur = chemin("config/atelier");
    const std::string c = emplacement_catalogue(chemin("programme"), false, [&] { return utilisateur; });
    EXPECT_EQ(c, utilisateur + "/fonctions.ini");
    EXPECT_EQ(contenu(c), "[General]\nnb_fonctions=0\n");
    // The user's own catalogue is never replaced by the shipped one again.
    std::ofstream(c) << "[General]\nnb_fonctions=1\n";
    // The second call finds a file already there and must return its path without copying; the
    // changed count shows whether it was overwritten.
    EXPECT_EQ(emplacement_catalogue(chemin("programme"), false, [&] { return utilisateur; }), c);
    EXPECT_EQ(contenu(c), "[General]\nnb_fonctions=1\n");
    // Without a shipped catalogue the user's folder is made and starts empty.
    const std::string autre = chemin("config2");
    EXPECT_EQ(emplacement_catalogue(chemin("absent"), false, [&] { return autre; }), autre + "/fonctions.ini");
    // Only the folder is made when there is nothing to copy; a later load treats the missing file
    // as an empty catalogue.
    EXPECT_TRUE(fs::is_directory(autre));
    EXPECT_FALSE(fs::exists(autre + "/fonctions.ini"));
    EXPECT_THROW(emplacement_catalogue(chemin("absent"), false, [] { return std::string(); }), erreur_fichier);
}

// The program keeps its catalogue beside it only when its data are there too
// and the folder can be written; what a reader that makes nothing reads is
// that same file, or the shipped one while the user's copy is not made.
TEST_F(Dossier, leCatalogueALireEstCeluiQueLeProgrammeGarde) {
    const std::string programme = chemin("bin"), donnees = chemin("share");
    fs::create_directories(programme);
    fs::create_directories(donnees);
    const std::string utilisateur = chemin("config/workbench");
    // The first argument is the data folder, the second the program's. Both must be the same and
    // writable: two distinct folders fail, and so does one absent folder given twice.
    EXPECT_TRUE(catalogue_a_cote(programme, programme));
    EXPECT_FALSE(catalogue_a_cote(donnees, programme));
    EXPECT_FALSE(catalogue_a_cote(chemin("absent"), chemin("absent")));
    // No catalogue exists anywhere at this point: the result is a path to try, not a promise that
    // the file is there.
    EXPECT_EQ(catalogue_a_lire(programme, programme, utilisateur), programme + "/fonctions.ini");
    EXPECT_EQ(catalogue_a_lire(donnees, programme, utilisateur), donnees + "/fonctions.ini");
    EXPECT_FALSE(fs::exists(utilisateur)) << "nothing made";
    std::ofstream(donnees + "/fonctions.ini") << "[General]\nnb_fonctions=0\n";
    // Unlike catalogue_a_lire, this call creates the user's folder and copies the shipped file
    // into it. From then on the reading function answers with the copy instead of the shipped one.
    const std::string garde = emplacement_du_catalogue(donnees, programme, [&] { return utilisateur; });
    EXPECT_EQ(garde, utilisateur + "/fonctions.ini");
    EXPECT_EQ(catalogue_a_lire(donnees, programme, utilisateur), garde);
    EXPECT_EQ(emplacement_du_catalogue(programme, programme, [] { return std::string("/nonexistent"); }),
              programme + "/fonctions.ini");
}

TEST_F(Dossier, enregistrerEcritLeFichierEntierEnGardantCeQuIlTenait) {
    // The catalogue saved below is not loaded from this file, so nothing marks section 4 as an
    // entry awaiting loading. It stays as it is although the count drops from 5 to 1, the comment
    // line stays too, and section 0 goes at the end.
    std::ofstream(chemin("fonctions.ini")) << "; mes fonctions\n[General]\nnb_fonctions=5\n[4]\nexpr=x^4\n";
    catalogue c;
    c.nombre = 1;
    c.selection = 0;
    enregistrer_catalogue(chemin("fonctions.ini"), c);
    EXPECT_EQ(contenu(chemin("fonctions.ini")),
              "; mes fonctions\n[General]\nnb_fonctions=1\nsel=0\n[4]\nexpr=x^4\n[0]\nfichier=0\nexpr=x\n"
              "xmin=-0.5\nxmax=0.5\nnechant=30\nbruit=2\n");
    catalogue relu;
    EXPECT_EQ(charger_catalogue(chemin("fonctions.ini"), relu), 0);
    EXPECT_EQ(relu.nombre, 1);
    // A folder bearing the file's name makes the write fail whatever the user's rights, which
    // gives a failure that can be reproduced.
    fs::create_directories(chemin("dossier.ini"));
    EXPECT_THROW(enregistrer_catalogue(chemin("dossier.ini"), c), erreur_fichier);
}

TEST_F(Dossier, unCatalogueUtf16SeChargeEtSEnregistreDansSonCodage) {
    const std::string ini = "[General]\r\nnb_fonctions=2\r\nsel=1\r\n[0]\r\nfichier=0\r\nexpr=x\r\n"
                            "[1]\r\nfichier=1\r\nexpr=C:\\données\\été.prv\r\n";
    for (const codage_texte codage : {codage_texte::utf16le, codage_texte::utf16be}) {
        SCOPED_TRACE(nom_codage(codage));
        // Binary mode keeps the encoded bytes as they are; a newline translation would break the
        // two-byte units.
        std::ofstream(chemin("fonctions.ini"), std::ios::binary) << encoder_texte(ini, codage);
        catalogue c;
        EXPECT_EQ(charger_catalogue(chemin("fonctions.ini"), c), 0);
        ASSERT_EQ(c.nombre, 2);
        EXPECT_EQ(c.selection, 1);
        EXPECT_EQ(etiquette(1, c.fonctions[1]), "1: été.prv");
        // A small change made between loading and saving, so the text read back must come from the
        // save and not from the original file.
        c.selection = 0;
        enregistrer_catalogue(chemin("fonctions.ini"), c);
        const texte_decode relu = decoder_texte_strict(contenu(chemin("fonctions.ini")));
        EXPECT_EQ(relu.codage, codage);
        // The keys missing from section 0 are added after its last one with the file's own CRLF
        // line ends, not at the end of the file.
        EXPECT_NE(relu.texte.find("sel=0\r\n[0]\r\nfichier=0\r\nexpr=x\r\nxmin=-0.5"), std::string::npos)
            << relu.texte;
    }
}

// A file that cannot be decoded: an error naming it, an empty catalogue, and
// the file left as it was when the catalogue is written back; a file read
// afterwards into the same catalogue is written again.
TEST_F(Dossier, unCatalogueQuiNePeutPasEtreDecodeNEstJamaisReecrit) {
    // The first three bytes announce UTF-8, but a lone E9 before a newline is not valid UTF-8, so
    // decoding has to fail.
    const std::string illisible = "\xEF\xBB\xBF[General]\nnb_fonctions=1\nsel=0\n[0]\nexpr=caf\xE9\n";
    std::ofstream(chemin("fonctions.ini"), std::ios::binary) << illisible;
    catalogue c;
    // Starts with an entry and a selection, to show that a failed load empties the catalogue
    // instead of keeping the former contents.
    c.nombre = 1;
    c.selection = 0;
    try {
        charger_catalogue(chemin("fonctions.ini"), c);
        FAIL() << "no error";
    } catch (const erreur_decodage& e) {
        EXPECT_NE(std::string(e.what()).find(chemin("fonctions.ini")), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.nombre, 0);
    EXPECT_EQ(c.selection, -1);
    EXPECT_TRUE(c.ecriture_interdite);
    // The save neither throws nor writes while ecriture_interdite is set; a caller learns of it
    // from the flag, not from an error.
    enregistrer_catalogue(chemin("fonctions.ini"), c);
    EXPECT_EQ(contenu(chemin("fonctions.ini")), illisible);

    std::ofstream(chemin("bon.ini"), std::ios::binary) << "[General]\nnb_fonctions=0\n";
    EXPECT_EQ(charger_catalogue(chemin("bon.ini"), c), 0);
    // A successful load clears the flag; without that, one bad file would stop this catalogue from
    // being written for good.
    EXPECT_FALSE(c.ecriture_interdite);
    enregistrer_catalogue(chemin("bon.ini"), c);
    EXPECT_EQ(contenu(chemin("bon.ini")), "[General]\nnb_fonctions=0\nsel=-1\n");
}

// The shipped catalogue: the dialog's example first and selected, shapes that
// the syntax check accepts and that are what their labels say, and the two
// example series by a name relative to the program's folder.
TEST(CatalogueLivre, chaqueEntreeEstAccepteeEtEstCeQueDitSonEtiquette) {
    definir_separateur('.');
    std::vector<std::string> messages;
    // Replaces the global display function by one that collects messages, and keeps the previous
    // one to put back at the end.
    const afficheur avant = definir_afficheur([&](const std::string& m) { messages.push_back(m); });
    catalogue c;
    EXPECT_EQ(charger_catalogue(ressource("fonctions.ini"), c), 0);
    ASSERT_EQ(c.nombre, 7);
    EXPECT_EQ(c.selection, 0);
    EXPECT_EQ(etiquette(0, c.fonctions[0]), "0: 16.72*x^2 - 0.075");
    // Parses an entry afresh, checks that its text is already in the parser's normal form and that
    // it has one variable, then evaluates it at x. Every shape check below therefore repeats the
    // syntax check too.
    auto f = [&](int i, double x) {
        arbre a(c.fonctions[i].expr);
        EXPECT_EQ(a.texte, c.fonctions[i].expr) << "stored in its normal form";
        EXPECT_EQ(a.nb_variables, 1);
        a.fixer_x(x);
        return a.evaluer();
    };
    // At 0.5 this is 16.72 × 0.25 − 0.075 = 4.105.
    EXPECT_NEAR(f(0, 0.5), 16.72 * 0.25 - 0.075, 1e-12);
    // A sine of period 1, three periods over its range.
    EXPECT_EQ(c.fonctions[1].xmax - c.fonctions[1].xmin, 3.0f);
    for (double x : {-1.3, -0.2, 0.1, 0.45, 1.2}) {
        EXPECT_NEAR(f(1, x), std::sin(2 * M_PI * x), 1e-12);
        // Together with the comparison to the sine, shows that moving by 1 gives the same value,
        // the period announced.
        EXPECT_NEAR(f(1, x + 1), f(1, x), 1e-12);
    }
    // A bell: exp(-x²), highest at 0, symmetric, falling on each side.
    EXPECT_EQ(f(2, 0), 1);
    for (double x : {0.3, 1.0, 2.5}) {
        EXPECT_NEAR(f(2, x), std::exp(-x * x), 1e-12);
        EXPECT_EQ(f(2, -x), f(2, x));
    }
    EXPECT_LT(f(2, 2.5), f(2, 1.0));
    // A step: 0 below 0, 1 from 0 on, on every scale.
    for (double x : {-1e6, -1.0, -1e-9}) EXPECT_EQ(f(3, x), 0) << x;
    // Equality is exact: a step approximated by a steep curve would give neither 0 nor 1 so close
    // to 0. The value at 0 itself belongs to the upper side.
    for (double x : {0.0, 1e-9, 1.0, 1e6}) EXPECT_EQ(f(3, x), 1) << x;
    // A cubic: x³ - x.
    for (double x : {-1.5, -0.4, 0.0, 0.7, 1.5}) EXPECT_NEAR(f(4, x), x * x * x - x, 1e-12);
    // messages.front() is evaluated only when the check fails, so only when there is a message to
    // show.
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (int i : {5, 6}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(c.fonctions[i].fichier);
        // A bare name with no folder in it, looked up among the resources just below.
        EXPECT_EQ(c.fonctions[i].expr.find('/'), std::string::npos);
        EXPECT_TRUE(fichier_existe(ressource(c.fonctions[i].expr)));
    }
    EXPECT_EQ(etiquette(5, c.fonctions[5]), "5: co2_mauna_loa.prv");
    EXPECT_EQ(etiquette(6, c.fonctions[6]), "6: seattle_temperature_horaire.prv");
    // In the program's own format: written back, the file is unchanged.
    fichier_profil p = fichier_profil::lire(ressource("fonctions.ini"));
    ecrire_catalogue(c, p);
    EXPECT_EQ(texte(p), contenu(ressource("fonctions.ini")));
    definir_afficheur(avant);
}
