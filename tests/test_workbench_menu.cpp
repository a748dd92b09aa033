// The main chart's context menu: a right click shows the entries the extras
// added, and an entry's action runs through the guard like any handler.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <stdexcept>

#include "platform/erreurs.h"
#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"

namespace {
class MenuGraphique : public FenetresTest {};

TEST_F(MenuGraphique, RightClickShowsTheEntriesAndAnEntryRunsItsAction) {
    int appels = 0;
    fenetre->ajouter_au_menu_graphique("Essai", [&] { ++appels; });
    fenetre->show();
    QMenu* menu = fenetre->findChild<QMenu*>("menuGraphique");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());

    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), fenetre->Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(fenetre->Chart1, &clic);
    EXPECT_TRUE(menu->isVisible());
    // The program's own extras first, then the entry added here.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("Apprentissage continu…"));
    EXPECT_EQ(menu->actions()[1]->text(), "Historique des erreurs");
    EXPECT_EQ(menu->actions().back()->text(), "Essai");

    menu->actions().back()->trigger();
    EXPECT_EQ(appels, 1);
    menu->hide();
}

TEST_F(MenuGraphique, AnEntryWhoseActionFailsShowsTheErrorAndTheProgramGoesOn) {
    fenetre->ajouter_au_menu_graphique("Échoue", [] { throw erreur_fichier("impossible d'écrire « x »"); });
    fenetre->menuGraphique->actions().back()->trigger();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs.front(), "impossible d'écrire « x »");
}

TEST_F(MenuGraphique, WithoutEntriesARightClickShowsNothing) {
    QMenu* menu = fenetre->menuGraphique;
    menu->clear();  // the program's own entries taken away
    ASSERT_TRUE(menu->isEmpty());
    fenetre->show();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), fenetre->Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(fenetre->Chart1, &clic);
    EXPECT_FALSE(menu->isVisible());
}
}  // namespace
