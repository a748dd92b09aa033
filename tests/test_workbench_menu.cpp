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
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "Essai");

    menu->actions().front()->trigger();
    EXPECT_EQ(appels, 1);
    menu->hide();
}

TEST_F(MenuGraphique, AnEntryWhoseActionFailsShowsTheErrorAndTheProgramGoesOn) {
    fenetre->ajouter_au_menu_graphique("Échoue", [] { throw erreur_fichier("impossible d'écrire « x »"); });
    fenetre->menuGraphique->actions().front()->trigger();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs.front(), "impossible d'écrire « x »");
}

TEST_F(MenuGraphique, WithoutEntriesARightClickShowsNothing) {
    QMenu* menu = fenetre->menuGraphique;
    ASSERT_TRUE(menu->isEmpty());
    fenetre->show();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), fenetre->Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(fenetre->Chart1, &clic);
    EXPECT_FALSE(menu->isVisible());
}
}  // namespace
