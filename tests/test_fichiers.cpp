#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/erreurs.h"
#include "platform/fichiers.h"

namespace fs = std::filesystem;

namespace {
class Fichiers : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        // The process id keeps two runs of the suite (two builds) apart.
        dossier = fs::temp_directory_path() /
                  ("fichiers_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

// A named pipe chosen as a network or values file is not a file: refused at
// once, without waiting for something to write into it.
TEST_F(Fichiers, ANamedPipeIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(chemin("tube").c_str(), 0600), 0);
    lecture_fichier f(chemin("tube"));
    EXPECT_FALSE(f.ouverte());
    EXPECT_FALSE(lire_fichier(chemin("tube")));
    EXPECT_FALSE(fichier_existe(chemin("tube")));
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
octets texte(const std::string& t) { return octets(t.begin(), t.end()); }

// Saving through a symbolic link replaces the file it leads to; the link
// stays the link it was. Relative targets are read from the link's folder,
// chains are followed to their end.
TEST_F(Fichiers, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    fs::create_directories(dossier / "a");
    fs::create_directories(dossier / "b");
    poser("b/vrai.mlp", "ancien");
    fs::create_symlink("../b/vrai.mlp", dossier / "a/lien.mlp");
    fs::create_symlink(dossier / "a/lien.mlp", dossier / "chaine.mlp");  // absolute, to a link

    ecrire_fichier(chemin("a/lien.mlp"), texte("nouveau"));
    EXPECT_TRUE(fs::is_symlink(dossier / "a/lien.mlp"));
    EXPECT_EQ(fs::read_symlink(dossier / "a/lien.mlp"), "../b/vrai.mlp");
    EXPECT_EQ(lire_fichier(chemin("b/vrai.mlp")), texte("nouveau"));

    ecrire_fichier(chemin("chaine.mlp"), texte("encore"));
    EXPECT_TRUE(fs::is_symlink(dossier / "chaine.mlp"));
    EXPECT_TRUE(fs::is_symlink(dossier / "a/lien.mlp"));
    EXPECT_EQ(lire_fichier(chemin("b/vrai.mlp")), texte("encore"));
    // No temporary left anywhere.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier / "a"), fs::directory_iterator{}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier / "b"), fs::directory_iterator{}), 1);
    EXPECT_EQ(nb_fichiers(), 3);
}

// A dangling link is written through as an ordinary write would: its target
// is created and the link now leads to it. Where even that cannot be done,
// and for a loop of links, the error names the name saved under.
TEST_F(Fichiers, DanglingLinkGetsItsTargetCreated) {
    fs::create_symlink("cree.mlp", dossier / "pendant.mlp");
    ecrire_fichier(chemin("pendant.mlp"), texte("premier"));
    EXPECT_TRUE(fs::is_symlink(dossier / "pendant.mlp"));
    EXPECT_EQ(lire_fichier(chemin("cree.mlp")), texte("premier"));

    fs::create_symlink("absent/x.mlp", dossier / "vers_rien.mlp");
    fs::create_symlink("boucle.mlp", dossier / "boucle.mlp");
    fs::create_symlink("boucle_b.mlp", dossier / "boucle_a.mlp");
    fs::create_symlink("boucle_a.mlp", dossier / "boucle_b.mlp");
    const struct {
        const char* nom;
        const char* raison;
    } cas[] = {{"vers_rien.mlp", "le dossier n'existe pas"},
               {"boucle.mlp", "les liens symboliques forment une boucle"},
               {"boucle_a.mlp", "les liens symboliques forment une boucle"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            ecrire_fichier(chemin(c.nom), texte("x"));
            ADD_FAILURE() << "no error";
        } catch (const erreur_ecriture& e) {
            EXPECT_EQ(std::string(e.what()), "Impossible d'écrire le fichier « " + chemin(c.nom) + " » : " + c.raison + ".");
            EXPECT_EQ(e.chemin, chemin(c.nom));
        }
        EXPECT_TRUE(fs::is_symlink(dossier / c.nom));
    }
    EXPECT_EQ(nb_fichiers(), 6);
}

// A name that ends in no file's name is refused before anything is made,
// where completing it would have made a hidden ".mlp".
TEST_F(Fichiers, ANameWithoutAFileNameIsRefused) {
    fs::create_directories(dossier / "sous");
    for (const std::string& nom : {std::string(), std::string("/"), chemin("sous/"), chemin("sous/."),
                                   chemin("sous/.."), chemin("sous") + "//"}) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(nomme_un_fichier(nom));
        try {
            ecrire_fichier(nom, texte("x"));
            ADD_FAILURE() << "no error";
        } catch (const erreur_ecriture& e) {
            EXPECT_EQ(e.chemin, nom);
            EXPECT_EQ(e.raison, raison_sans_nom);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier / "sous"), fs::directory_iterator{}), 0);
    EXPECT_EQ(nb_fichiers(), 1);
    for (const std::string& nom : {"f", "/f", "sous/f", "sous/.f", "a/..b"}) EXPECT_TRUE(nomme_un_fichier(nom)) << nom;
}

// A file its user may not write is not replaced: the save is refused as
// the creation of a file in a folder it may not write would be, and the
// file stays as it was, its bits too. Read-only for everyone holds the
// superuser as well, so this runs the same as root.
TEST_F(Fichiers, AFileThatMayNotBeWrittenIsRefusedAndStaysAsItWas) {
    for (const auto droits : {fs::perms(0444), fs::perms(0400), fs::perms(0555), fs::perms(0)}) {
        SCOPED_TRACE(static_cast<int>(droits));
        poser("f.mlp", "ancien");
        fs::create_symlink("f.mlp", dossier / "lien.mlp");
        fs::permissions(chemin("f.mlp"), droits);
        for (const std::string nom : {"f.mlp", "lien.mlp"}) {
            SCOPED_TRACE(nom);
            try {
                ecrire_fichier(chemin(nom), texte("nouveau"));
                ADD_FAILURE() << "no error";
            } catch (const erreur_ecriture& e) {
                EXPECT_EQ(std::string(e.what()), "Impossible d'écrire le fichier « " + chemin(nom) + " » : accès refusé.");
            }
            EXPECT_EQ(fs::status(chemin("f.mlp")).permissions(), droits);
            EXPECT_EQ(nb_fichiers(), 2);  // no temporary left
        }
        fs::permissions(chemin("f.mlp"), fs::perms(0600));
        EXPECT_EQ(lire_fichier(chemin("f.mlp")), texte("ancien"));
        fs::remove(chemin("f.mlp"));
        fs::remove(chemin("lien.mlp"));
    }
    // One write bit is enough for its owner.
    poser("g", "ancien");
    fs::permissions(chemin("g"), fs::perms(0200));
    ecrire_fichier(chemin("g"), texte("nouveau"));
    EXPECT_EQ(fs::status(chemin("g")).permissions(), fs::perms(0200));
    fs::permissions(chemin("g"), fs::perms(0600));
    EXPECT_EQ(lire_fichier(chemin("g")), texte("nouveau"));
}

// A save killed half-way (here by a file-size limit whose signal ends the
// process) leaves its temporary beside the file; the next save of that file
// removes it, and nothing else: not another file's, not a name of another
// shape, not one a save under way holds.
TEST_F(Fichiers, TheNextSaveRemovesTheTemporariesOfAKilledOne) {
    poser("f.mlp", "ancien");
    const std::string cible = chemin("f.mlp");
    const auto sauver_puis_mourir = [&cible] {
        rlimit sans_coeur{}, petite{};
        setrlimit(RLIMIT_CORE, &sans_coeur);
        getrlimit(RLIMIT_FSIZE, &petite);
        petite.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &petite);
        std::signal(SIGXFSZ, SIG_DFL);
        ecrire_fichier(cible, octets(std::size_t{1} << 20, 1));
        std::exit(0);
    };
    EXPECT_EXIT(sauver_puis_mourir(), ::testing::KilledBySignal(SIGXFSZ), "");
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.path().filename() != "f.mlp") restes.push_back(e.path().filename().string());
    ASSERT_EQ(restes.size(), 1u);
    const std::string reste = restes[0];
    ASSERT_EQ(reste.size(), std::string("f.mlp.enregistrement-").size() + 6) << reste;
    EXPECT_EQ(reste.rfind("f.mlp.enregistrement-", 0), 0u) << reste;
    EXPECT_EQ(fs::file_size(dossier / reste), 4096u);
    EXPECT_EQ(lire_fichier(cible), texte("ancien"));

    // Names that are not the temporaries of f.mlp, and one held by a save.
    const std::vector<std::string> autres = {
        "f.mlp.enregistrement-abc12",   "f.mlp.enregistrement-abc1234", "f.mlp.enregistrement-ab_12",
        "g.mlp.enregistrement-abc123",  "f.mlp.abc123",                 "xf.mlp.enregistrement-abc123",
        "f.mlp.enregistrement-abc123x", "f.mlp.Enregistrement-abc123"};
    for (const std::string& n : autres) poser(n, "a moi");
    fs::create_directories(dossier / "f.mlp.enregistrement-dos123");
    poser("f.mlp.enregistrement-Tenu99", "en cours");
    const int tenu = ::open(chemin("f.mlp.enregistrement-Tenu99").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);

    ecrire_fichier(cible, texte("nouveau"));
    ::close(tenu);
    EXPECT_FALSE(fs::exists(dossier / reste));
    for (const std::string& n : autres) EXPECT_EQ(lire_fichier(chemin(n)), texte("a moi")) << n;
    EXPECT_TRUE(fs::is_directory(dossier / "f.mlp.enregistrement-dos123"));
    EXPECT_EQ(lire_fichier(chemin("f.mlp.enregistrement-Tenu99")), texte("en cours"));
    EXPECT_EQ(lire_fichier(cible), texte("nouveau"));
    EXPECT_EQ(nb_fichiers(), static_cast<long>(autres.size()) + 3);
    // Through a link the temporaries are those of the file it leads to.
    fs::create_symlink("f.mlp", dossier / "lien.mlp");
    poser("f.mlp.enregistrement-Vieux1", "reste");
    poser("lien.mlp.enregistrement-Vieux1", "a moi");
    ecrire_fichier(chemin("lien.mlp"), texte("encore"));
    EXPECT_FALSE(fs::exists(dossier / "f.mlp.enregistrement-Vieux1"));
    EXPECT_TRUE(fs::exists(dossier / "lien.mlp.enregistrement-Vieux1"));
}

// The new file keeps the permission bits of the one it replaces, through a
// link too; a file the program creates gets 0666 less the umask.
TEST_F(Fichiers, SaveKeepsThePermissionBitsOfTheReplacedFile) {
    for (const auto droits : {fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0644)}) {
        SCOPED_TRACE(static_cast<int>(droits));
        poser("f", "ancien");
        fs::permissions(chemin("f"), droits);
        ecrire_fichier(chemin("f"), texte("nouveau"));
        EXPECT_EQ(fs::status(chemin("f")).permissions(), droits);
        EXPECT_EQ(lire_fichier(chemin("f")), texte("nouveau"));
        fs::permissions(chemin("f"), fs::perms(0600));
        fs::remove(chemin("f"));
    }
    poser("prive", "ancien");
    fs::permissions(chemin("prive"), fs::perms(0600));
    fs::create_symlink("prive", dossier / "lien");
    ecrire_fichier(chemin("lien"), texte("nouveau"));
    EXPECT_EQ(fs::status(chemin("prive")).permissions(), fs::perms(0600));

    for (const mode_t masque : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE(masque);
        const mode_t ancien = ::umask(masque);
        fs::remove(chemin("neuf"));
        ecrire_fichier(chemin("neuf"), texte("x"));
        ::umask(ancien);
        EXPECT_EQ(fs::status(chemin("neuf")).permissions(), fs::perms(0666 & ~masque));
    }
}
}  // namespace
