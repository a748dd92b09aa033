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

// The texts of the menu's entries, a separator as "-".
QStringList textes(const QMenu* menu) {
    QStringList t;
    for (const QAction* a : menu->actions()) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

// The main window's own entries, after a separator: undo, redo, the sessions.
const QStringList entrees_propres = {"-", "Annuler", QString::fromUtf8("Rétablir"), "-",
                                     QString::fromUtf8("Enregistrer la session…"),
                                     QString::fromUtf8("Ouvrir une session…")};

// The program's own extras are there already: an entry added comes after
// them, before the main window's own entries.
TEST_F(MenuGraphique, RightClickShowsTheEntriesAndAnEntryRunsItsAction) {
    int appels = 0;
    QMenu* menu = fenetre->findChild<QMenu*>("menuGraphique");
    ASSERT_NE(menu, nullptr);
    QStringList attendus = textes(menu);
    ASSERT_EQ(attendus.mid(attendus.size() - entrees_propres.size()), entrees_propres);
    attendus.insert(attendus.size() - entrees_propres.size(), "Essai");
    QAction* essai = fenetre->ajouter_au_menu_graphique("Essai", [&] { ++appels; });
    fenetre->show();
    EXPECT_FALSE(menu->isVisible());

    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), fenetre->Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(fenetre->Chart1, &clic);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(textes(menu), attendus);

    essai->trigger();
    EXPECT_EQ(appels, 1);
    menu->hide();
}

TEST_F(MenuGraphique, AnEntryWhoseActionFailsShowsTheErrorAndTheProgramGoesOn) {
    fenetre->ajouter_au_menu_graphique("Échoue", [] { throw erreur_fichier("impossible d'écrire « x »"); })->trigger();
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs.front(), "impossible d'écrire « x »");
}

// A main window on its own, without the extras the program installs: a
// right click shows its own entries only.
TEST_F(MenuGraphique, WithoutExtrasARightClickShowsTheWindowsOwnEntries) {
    TfmMain seule;
    QMenu* menu = seule.menuGraphique;
    EXPECT_EQ(textes(menu), entrees_propres);
    seule.show();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), seule.Chart1->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(seule.Chart1, &clic);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}
}  // namespace
