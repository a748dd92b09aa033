// The inspector's grid model: a refill of the same shape announces the new
// texts, and its headers only when they changed; the views then show the
// grid's texts.
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>

#include "test_workbench_outils.h"
#include "gui/spy.h"

namespace {
// Three columns and four rows past the fixed ones, all cells named after
// their place.
grille grille_nommee() {
    grille g;
    g.redimensionner(4, 5);
    for (int c = 0; c < 4; ++c)
        for (int l = 0; l < 5; ++l) g.ecrire(c, l, "c" + std::to_string(c) + "l" + std::to_string(l));
    return g;
}

struct vue_de_grille {
    grille g = grille_nommee();
    modele_grille modele{g, nullptr};
    QTableView vue;
    vue_de_grille() {
        vue.setModel(&modele);
        vue.show();
        modele.recharger();
        QCoreApplication::processEvents();
    }
    QString entete(Qt::Orientation o, int i) const { return modele.headerData(i, o).toString(); }
};

TEST(ModeleGrille, lesMemesEntetesNeSontPasAnnoncesDeNouveau) {
    application_de_test();
    vue_de_grille v;
    QSignalSpy entetes(&v.modele, &QAbstractItemModel::headerDataChanged);
    QSignalSpy donnees(&v.modele, &QAbstractItemModel::dataChanged);
    v.g.ecrire(2, 3, "nouveau");
    EXPECT_FALSE(v.modele.recharger());
    EXPECT_EQ(donnees.count(), 1);
    EXPECT_EQ(entetes.count(), 0);
    EXPECT_EQ(v.modele.data(v.modele.index(2, 1)).toString(), QStringLiteral("nouveau"));
}

TEST(ModeleGrille, unEnteteChangeEstAnnonceDansSaSeuleDirection) {
    application_de_test();
    struct cas {
        const char* nom;
        int colonne, ligne;
        Qt::Orientation direction;
        int section;
    };
    for (const cas& c : {cas{"colonne", 2, 0, Qt::Horizontal, 1}, cas{"ligne", 0, 3, Qt::Vertical, 2}}) {
        SCOPED_TRACE(c.nom);
        vue_de_grille v;
        QSignalSpy entetes(&v.modele, &QAbstractItemModel::headerDataChanged);
        v.g.ecrire(c.colonne, c.ligne, "titre");
        EXPECT_FALSE(v.modele.recharger());
        ASSERT_EQ(entetes.count(), 1);
        EXPECT_EQ(entetes[0][0].value<Qt::Orientation>(), c.direction);
        EXPECT_EQ(v.entete(c.direction, c.section), QStringLiteral("titre"));
        // Announced once: the next refill, with nothing new, says nothing.
        v.modele.recharger();
        EXPECT_EQ(entetes.count(), 1);
    }
}

TEST(ModeleGrille, uneNouvelleFormeRemetLesVuesAZeroAvecSesEntetes) {
    application_de_test();
    vue_de_grille v;
    QSignalSpy remise(&v.modele, &QAbstractItemModel::modelReset);
    v.g.redimensionner(3, 5);
    v.g.ecrire(1, 0, "seule");
    EXPECT_TRUE(v.modele.recharger());
    EXPECT_EQ(remise.count(), 1);
    EXPECT_EQ(v.modele.columnCount(), 2);
    EXPECT_EQ(v.entete(Qt::Horizontal, 0), QStringLiteral("seule"));
    // The shape as it now is: the headers known since need no announcing.
    QSignalSpy entetes(&v.modele, &QAbstractItemModel::headerDataChanged);
    EXPECT_FALSE(v.modele.recharger());
    EXPECT_EQ(entetes.count(), 0);
}
}  // namespace
