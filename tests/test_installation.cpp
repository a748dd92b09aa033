// Where the program finds its data: the search from the executable's folder,
// the data-folder seam, and the main window of an installed program, whose
// data lie apart from the executable and whose catalogue lives in the user's
// configuration folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogues.h"
#include "platform/donnees.h"
#include "test_workbench_outils.h"

namespace fs = std::filesystem;

namespace {
std::string ressource(const std::string& nom) { return std::string(TEST_SOURCE_DIR) + "/../resources/" + nom; }

// Binary mode keeps line ends untouched, so two catalogues compare byte for byte. A file that
// cannot be opened gives an empty string, not an error: two missing files would compare equal,
// which the catalogue test rules out by first requiring entrees_livrees() above 0.
std::string contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The number of entries the shipped catalogue announces, read from its text.
int entrees_livrees() {
    // The match holds iterators into texte, so the text needs a named string that lives until stoi
    // has read m[1]. A catalogue that is missing or has no such key gives -1.
    std::smatch m;
    const std::string texte = contenu(ressource("fonctions.ini"));
    if (!std::regex_search(texte, m, std::regex("nb_fonctions=([0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

// SetUp copies exactly these files. A series named by the catalogue but absent here would make
// fs::file_size throw in the series test.
const std::vector<std::string> fichiers_livres = {"aide.html", "fonctions.ini", "co2_mauna_loa.prv",
                                                  "seattle_temperature_horaire.prv"};

// A folder of the test's own in which files are made by their relative path.
class Arbre {
public:
    std::string chemin(const std::string& relatif) const { return racine_.path().toStdString() + "/" + relatif; }
    // The stream is a temporary, closed at the end of its statement, so the file is on disk before
    // any search runs.
    void poser(const std::string& relatif) const {
        fs::create_directories(fs::path(chemin(relatif)).parent_path());
        std::ofstream(chemin(relatif)) << "<html></html>";
    }

private:
    QTemporaryDir racine_;
};
}  // namespace

TEST(DonneesCherchees, aCoteDeLExecutableSousSonPrefixeDansLeSystemeSinonPresDeLExecutable) {
    struct cas {
        const char* nom;
        std::vector<std::string> poses;  // files made in the folder
        // System folders in the order they are searched; they need not exist, and sys1 is never
        // made.
        std::vector<std::string> autres;
        std::string attendu;
    };
    // Each case withdraws the place that won the one before. In the third, share/atelier is absent
    // and sys1 does not exist, so sys2 wins over sys3 by order alone. In the last, share/autre is
    // on no search path, and bin is returned although it holds no aide.html.
    const std::vector<cas> liste = {
        {"à côté de l'exécutable d'abord", {"bin/aide.html", "share/atelier/aide.html"}, {}, "bin"},
        {"sinon sous share du préfixe", {"share/atelier/aide.html", "sys/aide.html"}, {"sys"}, "share/atelier"},
        {"sinon dans le premier dossier du système qui la tient",
         {"sys2/aide.html", "sys3/aide.html"}, {"sys1", "sys2", "sys3"}, "sys2"},
        {"sinon le dossier de l'exécutable", {"share/autre/aide.html"}, {"sys1"}, "bin"},
    };
    for (const cas& c : liste) {
        SCOPED_TRACE(c.nom);
        // A new tree for each case: an aide.html left by an earlier one could win the search.
        const Arbre a;
        // Made even when no file goes in it, since on POSIX systems bin/../share/atelier resolves
        // only if bin exists.
        fs::create_directories(a.chemin("bin"));
        for (const std::string& p : c.poses) a.poser(p);
        std::vector<std::string> autres;
        // The folders go in with a final slash and are expected back without one; likewise bin/
        // joined to ../share/atelier must come back as share/atelier, with no "bin/.." left in it.
        for (const std::string& d : c.autres) autres.push_back(a.chemin(d) + "/");
        EXPECT_EQ(trouver_dossier_donnees(a.chemin("bin") + "/", "../share/atelier", autres), a.chemin(c.attendu));
    }
}

TEST(DonneesCherchees, unDossierNommeCommeLeTemoinNeComptePasEtUnCheminAbsoluVautTelQuel) {
    const Arbre a;
    // A folder named aide.html: a search that tested mere existence would stop at bin.
    fs::create_directories(a.chemin("bin/aide.html"));
    a.poser("share/atelier/aide.html");
    EXPECT_EQ(trouver_dossier_donnees(a.chemin("bin"), "../share/atelier", {}), a.chemin("share/atelier"));
    // The executable's folder does not exist here, so the answer can only come from the absolute
    // path.
    EXPECT_EQ(trouver_dossier_donnees(a.chemin("ailleurs"), a.chemin("share/atelier"), {}),
              a.chemin("share/atelier"));
}

TEST(DossierDonnees, suitLeDossierDuProgrammeTantQuIlNEstPasFixe) {
    // Both settings outlive the test, so they are saved here and put back at the end.
    const std::string programme = dossier_programme(), donnees = dossier_donnees();
    definir_dossier_donnees("");
    definir_dossier_programme("/opt/atelier/bin");
    EXPECT_EQ(dossier_donnees(), "/opt/atelier/bin");
    definir_dossier_donnees("/opt/atelier/share/atelier//");
    EXPECT_EQ(dossier_donnees(), "/opt/atelier/share/atelier");
    definir_dossier_programme("/ailleurs");
    EXPECT_EQ(dossier_donnees(), "/opt/atelier/share/atelier");
    definir_dossier_donnees("");
    EXPECT_EQ(dossier_donnees(), "/ailleurs");
    definir_dossier_programme(programme);
    // Equal values are restored as "", so that the data folder goes on following the program's
    // instead of being fixed to its present value.
    definir_dossier_donnees(donnees == programme ? "" : donnees);
}

// The program folder of the window tests stands for bin/: empty and
// writable. The data lie in share/workbench of another folder, as installed.
class Installe : public FenetresTest {
protected:
    // The configuration and data folders are set before the base set-up, so that whatever it
    // builds already sees the installed layout. The data folder is created first because copy_file
    // makes no parent folders.
    void SetUp() override {
        config_ = qgetenv("XDG_CONFIG_HOME");
        avait_config_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (prefixe.path() + "/config").toUtf8());
        fs::create_directories(donnees());
        for (const std::string& nom : fichiers_livres) fs::copy_file(ressource(nom), donnees() + "/" + nom);
        definir_dossier_donnees(donnees());
        FenetresTest::SetUp();
    }
    // The base is taken down first, while both folders are still in force.
    void TearDown() override {
        FenetresTest::TearDown();
        definir_dossier_donnees("");
        if (avait_config_) qputenv("XDG_CONFIG_HOME", config_);
        else qunsetenv("XDG_CONFIG_HOME");
    }

    std::string donnees() const { return prefixe.path().toStdString() + "/share/workbench"; }
    std::string programme() const { return dossier_du_programme.path().toStdString(); }
    // Worked out at each call, since on XDG systems the location depends on the XDG_CONFIG_HOME
    // that SetUp has redirected under prefixe.
    std::string catalogue_utilisateur() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString() + "/fonctions.ini";
    }

    QTemporaryDir prefixe;

private:
    QByteArray config_;
    // qgetenv gives an empty value for an unset variable as for an empty one; this flag lets
    // TearDown choose between restoring and unsetting.
    bool avait_config_ = false;
};

TEST_F(Installe, leCatalogueLivreAmorceCeluiDeLUtilisateurEtRienNEstEcritPresDuProgramme) {
    ASSERT_GT(entrees_livrees(), 0);
    EXPECT_EQ(fenetre->catalogue.nombre, entrees_livrees());
    EXPECT_EQ(contenu(catalogue_utilisateur()), contenu(ressource("fonctions.ini")));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(erreurs.empty());
    // The user removes an entry and closes: their catalogue keeps the change,
    // the shipped one stays as it was, and the program's folder stays empty.
    cliquer("btnSupprF");
    fenetre->close();
    EXPECT_TRUE(erreurs.empty());
    EXPECT_NE(contenu(catalogue_utilisateur()).find("nb_fonctions=" + std::to_string(entrees_livrees() - 1)),
              std::string::npos);
    EXPECT_EQ(contenu(donnees() + "/fonctions.ini"), contenu(ressource("fonctions.ini")));
    EXPECT_TRUE(fs::is_empty(programme()));
}

TEST_F(Installe, aideOuvreLaPageDuDossierDesDonnees) {
    cliquer("Button1");
    // Stops the test here if nothing was opened, as the next line reads element 0.
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0], donnees() + "/aide.html");
}

TEST_F(Installe, lesSeriesLivreesSontLuesDansLeDossierDesDonnees) {
    auto* selecteur = ctl<QComboBox>("cmbFonction");
    int vues = 0;
    for (int i = 0; i < fenetre->catalogue.nombre; ++i) {
        const fonction& f = fenetre->catalogue.fonctions[i];
        if (!f.fichier) continue;
        SCOPED_TRACE(f.expr);
        // The expected size below is read from donnees() joined to this path, which only makes
        // sense for a relative one.
        ASSERT_TRUE(fs::path(f.expr).is_relative());
        selecteur->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
        // emits it.
        emit selecteur->activated(i);
        // One value for every 8 bytes: a file of 800 bytes must give 100 values.
        EXPECT_EQ(fenetre->serie.nombre(), static_cast<int>(fs::file_size(donnees() + "/" + f.expr) / 8));
        ++vues;
    }
    // Without this count the loop would also pass if no entry named a file.
    EXPECT_EQ(vues, 2);
    EXPECT_TRUE(messages.empty());
}
