// The inspector's grid model: a refill of the same shape announces the new
// texts, and its headers only when they changed; the views then show the
// grid's texts.
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>

#include "network/multilayer_network.h"
#include "platform/hasard.h"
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

// Whether the cells the notices of `donnees` cover take in every cell of the
// table (column c, row l of the grid past the fixed ones) whose text differs
// between the two grids.
void notices_couvrent_les_changements(const grille& avant, const grille& apres, const QSignalSpy& donnees) {
    int changees = 0;
    for (int c = 1; c < apres.nb_colonnes(); ++c)
        for (int l = 1; l < apres.nb_lignes(); ++l) {
            if (avant.cellule(c, l) == apres.cellule(c, l)) continue;
            ++changees;
            bool couverte = false;
            for (const QList<QVariant>& notice : donnees) {
                const QModelIndex haut = notice[0].toModelIndex(), bas = notice[1].toModelIndex();
                couverte = couverte || (haut.row() <= l - 1 && l - 1 <= bas.row() && haut.column() <= c - 1 &&
                                        c - 1 <= bas.column());
            }
            EXPECT_TRUE(couverte) << "column " << c << " row " << l << ": \"" << avant.cellule(c, l) << "\" became \""
                                  << apres.cellule(c, l) << "\" unannounced";
        }
    EXPECT_GT(changees, 0);
}

// Every cell rewritten, the last row and the last column included.
TEST(ModeleGrille, lesNoticesCouvrentToutesLesCellulesChangees) {
    application_de_test();
    vue_de_grille v;
    const grille avant = v.g;
    for (int c = 1; c < v.g.nb_colonnes(); ++c)
        for (int l = 1; l < v.g.nb_lignes(); ++l) v.g.ecrire(c, l, "neuf" + std::to_string(c) + std::to_string(l));
    QSignalSpy donnees(&v.modele, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(v.modele.recharger());
    notices_couvrent_les_changements(avant, v.g, donnees);
}

// The inspector's grid of a 1-2-1 network refilled after a learning step:
// the output neuron's values, in the last column, changed with the rest and
// are announced with them.
TEST(ModeleGrille, unPasDApprentissageAnnonceJusquALaDerniereColonne) {
    application_de_test();
    hasard_initialiser(3);
    TANN r(2, {1, 2, 1}, false);
    for (int k = 0; k < 2; ++k) {
        r.definir_transfert(k, k == 0 ? ft::arctan : ft::lineaire, 1);
        r.initialiser_couche(k, true, 1, 0.1);
    }
    r.entree(0) = 0.5;
    r.sortie_theorique(0) = 2;
    r.retropropager();
    grille g;
    r.remplir_grille(g);
    modele_grille modele(g, nullptr);
    QTableView vue;
    vue.setModel(&modele);
    vue.show();
    modele.recharger();
    const grille avant = g;
    r.corriger(1, false, false);
    r.retropropager();
    r.remplir_grille(g);
    bool derniere_changee = false;
    for (int l = 1; l < g.nb_lignes(); ++l)
        derniere_changee = derniere_changee || g.cellule(g.nb_colonnes() - 1, l) != avant.cellule(g.nb_colonnes() - 1, l);
    ASSERT_TRUE(derniere_changee) << "the output neuron's values did not change";
    QSignalSpy donnees(&modele, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(modele.recharger());
    notices_couvrent_les_changements(avant, g, donnees);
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
