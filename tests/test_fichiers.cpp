#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/erreurs.h"
#include "platform/fichiers.h"

namespace fs = std::filesystem;

namespace {
class Fichiers : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        dossier = fs::temp_directory_path() /
                  ("fichiers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }
    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
    long nb_fichiers() const {
        return std::distance(fs::directory_iterator(dossier), fs::directory_iterator{});
    }
    void poser(const std::string& nom, const std::string& texte) const {
        std::ofstream(chemin(nom), std::ios::binary) << texte;
    }
};

TEST_F(Fichiers, ReadsTheWholeFileOrNothing) {
    poser("a.bin", std::string("ab\0c", 4));
    EXPECT_EQ(lire_fichier(chemin("a.bin")), (octets{'a', 'b', 0, 'c'}));
    poser("vide", "");
    EXPECT_EQ(lire_fichier(chemin("vide")), octets{});
    EXPECT_FALSE(lire_fichier(chemin("absent")));
    EXPECT_FALSE(lire_fichier(dossier.string()));
    EXPECT_TRUE(lire_fichier(chemin("a.bin"), 4));
    EXPECT_FALSE(lire_fichier(chemin("a.bin"), 3));  // over the bound
    EXPECT_TRUE(fichier_existe(chemin("a.bin")));
    EXPECT_FALSE(fichier_existe(chemin("absent")));
    EXPECT_FALSE(fichier_existe(dossier.string()));
}

// A file read as far as asked, in steps: what lies beyond is not read, the
// end of the file stops a step short.
TEST_F(Fichiers, ReadsAsFarAsAskedAndNoFurther) {
    poser("f", "0123456789");
    lecture_fichier f(chemin("f"));
    ASSERT_TRUE(f.ouverte());
    EXPECT_EQ(f.taille(), 10u);
    octets lu;
    EXPECT_TRUE(f.lire_jusqua(lu, 4));
    EXPECT_EQ(lu, (octets{'0', '1', '2', '3'}));
    EXPECT_TRUE(f.lire_jusqua(lu, 4));  // already there: nothing more
    EXPECT_EQ(lu.size(), 4u);
    EXPECT_TRUE(f.lire_jusqua(lu, 7));
    EXPECT_EQ(lu, (octets{'0', '1', '2', '3', '4', '5', '6'}));
    EXPECT_TRUE(f.lire_jusqua(lu, 1000));  // the file ends first
    EXPECT_EQ(lu.size(), 10u);
    EXPECT_LT(lu.capacity(), 1000u);  // nothing reserved beyond the file

    // Far beyond what a whole read allows: only the start is read.
    fs::resize_file(chemin("f"), std::uintmax_t{5} << 30);
    lecture_fichier g(chemin("f"));
    octets debut;
    EXPECT_TRUE(g.lire_jusqua(debut, 3));
    EXPECT_EQ(debut, (octets{'0', '1', '2'}));
    EXPECT_FALSE(lire_fichier(chemin("f")));

    for (const std::string& absent : {chemin("absent"), dossier.string()}) {
        lecture_fichier h(absent);
        EXPECT_FALSE(h.ouverte()) << absent;
        octets rien;
        EXPECT_FALSE(h.lire_jusqua(rien, 3)) << absent;
        EXPECT_TRUE(rien.empty());
    }
}

TEST_F(Fichiers, WritesAndReplacesWholeLeavingNoTemporary) {
    const octets grand(200000, 7), petit = {1, 2, 3};
    ecrire_fichier(chemin("f"), grand);
    EXPECT_EQ(lire_fichier(chemin("f")), grand);
    ecrire_fichier(chemin("f"), petit);
    EXPECT_EQ(lire_fichier(chemin("f")), petit);
    ecrire_fichier(chemin("f"), {});
    EXPECT_EQ(lire_fichier(chemin("f")), octets{});
    EXPECT_EQ(nb_fichiers(), 1);
    const auto droits = fs::status(chemin("f")).permissions();
    EXPECT_NE(droits & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(droits & fs::perms::owner_write, fs::perms::none);
}

TEST_F(Fichiers, FileThatCannotBeCreatedIsAnErrorNamingIt) {
    const std::string cible = chemin("absent/f.mlp");
    try {
        ecrire_fichier(cible, {1});
        FAIL() << "no error";
    } catch (const erreur_fichier& e) {
        const std::string texte = e.what();
        EXPECT_NE(texte.find(cible), std::string::npos) << texte;
        EXPECT_NE(texte.find("Impossible d'écrire"), std::string::npos) << texte;
    }
    EXPECT_EQ(nb_fichiers(), 0);
}

// A write cut short (here by a file-size limit) is an error, and the file
// that was there stays whole.
TEST_F(Fichiers, IncompleteWriteKeepsTheFormerFile) {
    poser("f", "ancien contenu");
    auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    rlimit petite = ancienne;
    petite.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    bool leve = false;
    try {
        ecrire_fichier(chemin("f"), octets(5000, 1));
    } catch (const erreur_fichier&) {
        leve = true;
    }
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancien_signal);
    EXPECT_TRUE(leve);
    const std::string ancien = "ancien contenu";
    EXPECT_EQ(lire_fichier(chemin("f")), octets(ancien.begin(), ancien.end()));
    EXPECT_EQ(nb_fichiers(), 1);
}
}  // namespace
