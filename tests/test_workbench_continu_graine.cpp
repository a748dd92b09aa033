// Reproducible runs across two runs of the program: the same seed typed in
// the continuous training window, the same structure and the same steps give
// the same weights to the last bit; another seed, or none (the clock's),
// gives others.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <string>

namespace {
QCoreApplication& application() {
    static int argc = 1;
    static char nom[] = "test";
    static char* argv[] = {nom, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

struct sortie {
    std::string graine;  // the seed the window showed
    std::string poids;   // every weight and threshold, one per line
};

// One run of the program, in its own folder with its own catalogue: the
// first entry has 2 % noise, drawn again once the seed is set.
sortie lancer(const QTemporaryDir& dossier, const char* graine) {
    QProcess p;
    QStringList arguments{dossier.path()};
    if (graine) arguments << graine;
    p.start(ESSAI_GRAINE, arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const std::string texte = p.readAllStandardOutput().toStdString();
    const std::size_t fin = texte.find('\n');
    return {texte.substr(0, fin), fin == std::string::npos ? "" : texte.substr(fin + 1)};
}
}  // namespace

TEST(GraineDeuxProgrammes, laMemeGraineDonneLesMemesPoidsDUnProgrammeALAutre) {
    application();
    QTemporaryDir dossier;
    std::ofstream(dossier.path().toStdString() + "/fonctions.ini")
        << "[General]\nnb_fonctions=1\nsel=0\n"
           "[0]\nfichier=0\nexpr=16.72*x^2 - 0.075\nxmin=-0.75\nxmax=0.75\nnechant=30\nbruit=2\n";
    const sortie a = lancer(dossier, "4242"), b = lancer(dossier, "4242");
    EXPECT_EQ(a.graine, "graine 4242");
    ASSERT_GT(a.poids.size(), 20u);
    EXPECT_EQ(a.poids, b.poids);
    EXPECT_NE(lancer(dossier, "4243").poids, a.poids);
    // Unset, each run is seeded from the clock: another seed, other weights.
    const sortie c = lancer(dossier, nullptr), d = lancer(dossier, nullptr);
    EXPECT_NE(c.graine, d.graine);
    EXPECT_NE(c.poids, d.poids);
}
