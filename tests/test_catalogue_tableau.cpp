// Catalogue entries that are text tables, without a window: their two keys
// in fonctions.ini beside the six every entry has, what an older program
// leaves of them, their label with the y column, and their generation,
// which reads the table again and leaves the samples as they were when it
// cannot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "platform/profil.h"
#include "core/catalogue.h"
#include "core/generation.h"
#include "expression/exp_arith.h"
#include "core/tableau.h"

namespace fs = std::filesystem;

namespace {
fichier_profil depuis(const std::string& t) { return fichier_profil::depuis_octets(octets(t.begin(), t.end())); }
std::string texte(const fichier_profil& p) {
    const octets o = p.en_octets();
    return std::string(o.begin(), o.end());
}

const char* const meteo = "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=2:temp_max";

fonction tableau(const std::string& chemin, const std::string& reglages = meteo) {
    fonction f;
    f.fichier = true;
    f.expr = chemin;
    f.tableau = reglages;
    return f;
}

std::vector<std::pair<double, double>> paires(const serie& s) {
    std::vector<std::pair<double, double>> p;
    for (const echantillon& e : s.echantillons()) p.emplace_back(e.x, e.y);
    return p;
}

class DossierTableau : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        dossier = fs::temp_directory_path() /
                  ("catalogue_tableau_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }
    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
    void poser(const std::string& nom, const std::string& t) const {
        std::ofstream(chemin(nom), std::ios::binary) << t;
    }
};
}  // namespace

TEST(EtiquetteTableau, leNomDuFichierEtLaColonneY) {
    EXPECT_EQ(etiquette(8, tableau("/home/u/données/weather.csv")), "8: weather.csv [temp_max]");
    EXPECT_EQ(etiquette(3, tableau("C:\\Mes données\\meteo.txt", "separateur=tabulation;entete=0;x=ligne;y=3")),
              "3: meteo.txt [colonne 4]");
    // A values file, whatever its extension, keeps its label.
    fonction v = tableau("/d/weather.csv", "");
    EXPECT_FALSE(est_tableau(v));
    EXPECT_EQ(etiquette(1, v), "1: weather.csv");
}

// The six keys of every entry stay as they were written; a table adds
// "tableau" and "tableau_fichier" after them, and reads back the same.
TEST(EntreeTableau, sesDeuxClesSuiventLesSixAutresEtSeRelisent) {
    definir_separateur('.');
    catalogue c;
    c.nombre = 3;
    c.selection = 2;
    c.fonctions[0].expr = "x^2";
    c.fonctions[1].fichier = true;
    c.fonctions[1].expr = "/d/mesures.prv";
    c.fonctions[2] = tableau("/d/weather.csv");
    c.fonctions[2].nechant = 12;
    fichier_profil p;
    ecrire_catalogue(c, p);
    const std::string six = "xmin=-0.5\nxmax=0.5\nnechant=30\nbruit=2\n";
    EXPECT_EQ(texte(p), "[General]\nnb_fonctions=3\nsel=2\n[0]\nfichier=0\nexpr=x^2\n" + six +
                            "[1]\nfichier=1\nexpr=/d/mesures.prv\n" + six +
                            "[2]\nfichier=1\nexpr=/d/weather.csv\nxmin=-0.5\nxmax=0.5\nnechant=12\nbruit=2\n"
                            "tableau=" + meteo + "\ntableau_fichier=/d/weather.csv\n");
    catalogue relu;
    EXPECT_EQ(lire_catalogue(p, relu), 0);
    ASSERT_EQ(relu.nombre, 3);
    EXPECT_FALSE(est_tableau(relu.fonctions[0]));
    EXPECT_FALSE(est_tableau(relu.fonctions[1]));
    EXPECT_TRUE(est_tableau(relu.fonctions[2]));
    EXPECT_EQ(relu.fonctions[2].tableau, meteo);
    EXPECT_EQ(relu.fonctions[2].expr, "/d/weather.csv");
    EXPECT_EQ(relu.fonctions[2].nechant, 12);
    EXPECT_EQ(etiquette(2, relu.fonctions[2]), "2: weather.csv [temp_max]");
    // A slot read again from another section forgets the table it held.
    relu.fonctions[1] = tableau("/d/autre.csv");
    lire_catalogue(p, relu);
    EXPECT_FALSE(est_tableau(relu.fonctions[1]));
}

// An older program reads a table as a values file and writes back only the
// six keys: when it deletes an entry, the entries below move up and the
// table keys stay in their sections. They count only for the path they were
// made for, and the next write empties a "tableau" left under another entry.
TEST(EntreeTableau, desReglagesLaissesSousUnAutreCheminNeComptentPas) {
    const std::string ancien =
        "[General]\nnb_fonctions=3\nsel=0\n"
        "[0]\nfichier=1\nexpr=/d/mesures.prv\ntableau=" + std::string(meteo) + "\ntableau_fichier=/d/weather.csv\n"
        "[1]\nfichier=0\nexpr=x\ntableau=" + std::string(meteo) + "\ntableau_fichier=x\n"
        "[2]\nfichier=1\nexpr=/d/weather.csv\ntableau=" + std::string(meteo) + "\ntableau_fichier=/d/weather.csv\n";
    fichier_profil p = depuis(ancien);
    catalogue c;
    lire_catalogue(p, c);
    ASSERT_EQ(c.nombre, 3);
    EXPECT_FALSE(est_tableau(c.fonctions[0]));  // another path
    EXPECT_FALSE(est_tableau(c.fonctions[1]));  // an expression
    EXPECT_TRUE(est_tableau(c.fonctions[2]));
    EXPECT_EQ(etiquette(0, c.fonctions[0]), "0: mesures.prv");
    ecrire_catalogue(c, p);
    EXPECT_EQ(p.lire_texte("0", "tableau", "?"), "");
    EXPECT_EQ(p.lire_texte("1", "tableau", "?"), "");
    EXPECT_EQ(p.lire_texte("2", "tableau", "?"), meteo);
    catalogue relu;
    lire_catalogue(p, relu);
    EXPECT_FALSE(est_tableau(relu.fonctions[0]));
    EXPECT_TRUE(est_tableau(relu.fonctions[2]));
}

TEST(EntreeTableau, desReglagesIllisiblesArretentLaLectureEnNommantLaCle) {
    const std::string fichier = "[General]\nnb_fonctions=2\nsel=0\n"
                                "[0]\nfichier=0\nexpr=x\nxmin=-0.5\nxmax=0.5\nnechant=30\nbruit=2\n"
                                "[1]\nfichier=1\nexpr=/d/t.csv\ntableau=separateur=barre\ntableau_fichier=/d/t.csv\n";
    definir_separateur('.');
    fichier_profil p = depuis(fichier);
    catalogue c;
    try {
        lire_catalogue(p, c);
        ADD_FAILURE() << "no error";
    } catch (const erreur_conversion& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("« separateur=barre »"), std::string::npos) << m;
        EXPECT_NE(m.find("(fonctions.ini, section « 1 », clé « tableau »)"), std::string::npos) << m;
        EXPECT_NE(m.find("La fonction 1 n'est pas chargée"), std::string::npos) << m;
    }
    EXPECT_EQ(c.nombre, 1);
    ecrire_catalogue(c, p);
    EXPECT_EQ(texte(p), fichier);  // the entry not loaded kept as it stands
}

// An entry that loading left in the file, moved up by a deletion into the
// section of a table, does not become that table.
TEST(EntreeTableau, uneEntreeNonChargeeQuiPrendLaPlaceDUnTableauNeLeDevientPas) {
    const std::string fichier = "[General]\nnb_fonctions=2\nsel=0\n"
                                "[0]\nfichier=1\nexpr=/d/t.csv\ntableau=" + std::string(meteo) +
                                "\ntableau_fichier=/d/t.csv\n[1]\nfichier=1\nexpr=/d/t.csv\nnechant=trente\n";
    fichier_profil p = depuis(fichier);
    catalogue c;
    EXPECT_THROW(lire_catalogue(p, c), erreur_conversion);
    ASSERT_EQ(c.nombre, 1);
    c.selection = supprimer_fonction(c, 0);
    ecrire_catalogue(c, p);
    EXPECT_EQ(p.lire_texte("0", "nechant", ""), "trente");
    EXPECT_EQ(p.lire_texte("0", "tableau", "?"), "");
    p.ecrire_texte("0", "nechant", "30");  // mended by hand
    catalogue relu;
    lire_catalogue(p, relu);
    ASSERT_EQ(relu.nombre, 1);
    EXPECT_FALSE(est_tableau(relu.fonctions[0]));
}

// ------------------------------------------------------------ generation

TEST_F(DossierTableau, chaqueGenerationRelitLeTableauEtRemplaceLesEchantillons) {
    poser("meteo.csv", "date,pluie,temp_max\n2012-01-03,0,7\n2012-01-01,1,5\n2012-01-02,NA,6\n");
    serie s;
    s.ajouter(-4, 100);
    const fonction f = tableau(chemin("meteo.csv"));
    lecture_tableau l = generer_tableau(f, "/ailleurs", s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{0, 5}, {1, 6}, {2, 7}}));
    EXPECT_EQ(l.amplitude, 2.0f);
    EXPECT_EQ(l.unite, unite_temps::jours);
    EXPECT_EQ(l.origine, "2012-01-01");
    // Changed on disk: the next generation reads what is there now.
    poser("meteo.csv", "date,temp_max,pluie\n2012-01-01 00:00,5,0\n2012-01-01 06:00,9,1\n2012-01-01 12:00,x,2\n");
    l = generer_tableau(f, "/ailleurs", s);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{0, 5}, {6, 9}}));
    EXPECT_EQ(l.unite, unite_temps::heures);
    EXPECT_EQ(l.ignorees, 1u);
    EXPECT_EQ(l.premieres_ignorees, std::vector<std::size_t>{4});
    EXPECT_EQ(l.amplitude, 4.0f);
    // A relative path is taken from the program's folder, as a values file's.
    fonction relatif = tableau("meteo.csv");
    generer_tableau(relatif, dossier.string(), s);
    EXPECT_EQ(s.nombre(), 2);
    EXPECT_EQ(reglages_de_l_entree(relatif, dossier.string()).chemin, chemin("meteo.csv"));
}

// "generer" of any front end reads a table entry as a table, not as the
// values file its path would otherwise name.
TEST_F(DossierTableau, laGenerationDUneEntreeLitSonTableau) {
    poser("meteo.csv", "date,pluie,temp_max\n2012-01-03,0,7\n2012-01-01,1,5\n");
    fonction f = tableau(chemin("meteo.csv"));
    serie s;
    std::unique_ptr<arbre> expression;
    const lecteurs_fonction lire{[] { return 0.0; }, [] { return 1.0; }, [] { return 5; }, [] { return 0.0; }};
    generer_fonction(f, s, "/ailleurs", lire, expression);
    EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{0, 5}, {2, 7}}));
    EXPECT_EQ(f.amplitude, 2.0f);
    EXPECT_FALSE(expression);
}

// A table that is gone, or that no longer has its column, gives an error
// naming the file and the column; the samples are those of before.
TEST_F(DossierTableau, unTableauDisparuOuSansSaColonneLaisseLesEchantillons) {
    const struct {
        const char* nom;
        const char* contenu;  // none: the file is gone
        const char* reglages;
        std::vector<std::string> dans_le_message;
    } cas[] = {
        {"disparu", nullptr, meteo, {"Le tableau « ", "t.csv » n'existe plus", "colonne « temp_max »"}},
        {"colonne renommée", "date,pluie,tmax\n2012-01-01,1,2\n", meteo,
         {"t.csv » n'a pas de colonne « temp_max »."}},
        {"colonne de moins", "1;2\n3;4\n", "separateur=point-virgule;entete=0;x=0;y=2",
         {"t.csv » n'a pas de colonne n° 3"}},
        {"ligne trop longue", "date,temp_max\n", meteo, {"t.csv", "ligne n° 2", "La colonne « temp_max » n'est pas lue."}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        fs::remove(chemin("t.csv"));
        if (k.contenu) {
            std::string t = k.contenu;
            if (std::string(k.nom) == "ligne trop longue") t += "2012-01-01," + std::string(longueur_ligne_max + 1, '1') + "\n";
            poser("t.csv", t);
        }
        serie s;
        s.ajouter(1, 2);
        s.ajouter(3, 4);
        try {
            generer_tableau(tableau(chemin("t.csv"), k.reglages), "/", s);
            ADD_FAILURE() << "no error";
        } catch (const erreur_fichier& e) {
            const std::string m = e.what();
            for (const std::string& d : k.dans_le_message) EXPECT_NE(m.find(d), std::string::npos) << m;
            EXPECT_NE(m.find("Les échantillons restent ceux d'avant."), std::string::npos) << m;
        }
        EXPECT_EQ(paires(s), (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}}));
    }
}
