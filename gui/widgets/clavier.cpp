#include "gui/widgets/clavier.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

namespace {
QAction* raccourci(QWidget* fenetre, const char* nom, const QKeySequence& touches) {
    auto* a = new QAction(fenetre);
    a->setObjectName(nom);
    a->setShortcut(touches);
    a->setShortcutContext(Qt::WindowShortcut);
    fenetre->addAction(a);
    return a;
}
}  // namespace

void menu_par_maj_f10(QWidget* fenetre) {
    QAction* a = raccourci(fenetre, "actMenuClavier", QKeySequence(Qt::SHIFT | Qt::Key_F10));
    // The request the menu key makes: the window gives it to the control
    // that has the focus, which opens its menu where the menu key opens it.
    QObject::connect(a, &QAction::triggered, fenetre, [fenetre] {
        QWindow* w = fenetre->window()->windowHandle();
        if (!w) return;
        QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QCoreApplication::sendEvent(w, &demande);
    });
}

void fermer_par_echap(QWidget* fenetre) {
    QAction* a = raccourci(fenetre, "actFermerEchap", QKeySequence(Qt::Key_Escape));
    QObject::connect(a, &QAction::triggered, fenetre, [fenetre] { fenetre->close(); });
}
