// The main chart's context menu. The described panels stay as they are; what
// the program offers beyond them opens from here, each in a window of its own.
#include <QAction>
#include <QMenu>

#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/main/main.h"
#include "gui/widgets/clavier.h"

// The extras' entries go before the main window's own (undo, redo, the
// sessions), which follow a separator.
void TfmMain::creer_menu_graphique() {
    menuGraphique = new QMenu(this);
    menuGraphique->setObjectName("menuGraphique");
    fin_des_annexes_ = menuGraphique->addSeparator();
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connecter(Chart1, &QWidget::customContextMenuRequested, this, [this](const QPoint& ou) {
        if (!menuGraphique->isEmpty()) menuGraphique->popup(Chart1->mapToGlobal(ou));
    });
    menu_par_maj_f10(this);
}

void TfmMain::separer_dans_menu_graphique() { menuGraphique->insertSeparator(fin_des_annexes_); }

QAction* TfmMain::ajouter_au_menu_graphique(const QString& texte, std::function<void()> action) {
    auto* a = new QAction(texte, menuGraphique);
    menuGraphique->insertAction(fin_des_annexes_, a);
    connecter(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
    return a;
}
