// The main chart's context menu: a right click shows the entries the extras
// added, and an entry's action runs through the guard like any handler.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <stdexcept>

#include "platform/erreurs.h"
#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"
#include "gui/main/main.h"

namespace {
class MenuGraphique : public FenetresTest {};

// The program's own extras are there already: an entry added comes after them.
TEST_F(MenuGraphique, RightClickShowsTheEntriesAndAnEntryRunsItsAction) {
    int appels = 0;
    QMenu* menu = fenetre->findChild<QMenu*>("menuGraphique");
    ASSERT_NE(menu, nullptr);
    const qsizetype avant = menu->actions().size();
    fenetre->ajouter_au_menu_graphique("Essai", [&] { ++appels; });
    fenetre->show();
    EXPECT_FALSE(menu->isVisible());

    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), fenetre->Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(fenetre->Chart1, &clic);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), avant + 1);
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

// A main window on its own, without the extras the program installs.
TEST_F(MenuGraphique, WithoutEntriesARightClickShowsNothing) {
    TfmMain seule;
    QMenu* menu = seule.menuGraphique;
    ASSERT_TRUE(menu->isEmpty());
    seule.show();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), seule.Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(seule.Chart1, &clic);
    EXPECT_FALSE(menu->isVisible());
}
}  // namespace
