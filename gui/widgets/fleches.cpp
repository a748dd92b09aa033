/*
 * Reports up and down key presses in the watched edits to one handler, through an event filter
 * that the edits share.
 */
#include "gui/widgets/fleches.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/garde.h"

filtre_fleches::filtre_fleches(QObject* parent, gestionnaire g)
    : QObject(parent), gestionnaire_(std::move(g)) {}

void filtre_fleches::surveiller(QLineEdit* edit) { edit->installEventFilter(this); }

bool filtre_fleches::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        auto* edit = qobject_cast<QLineEdit*>(objet);
        if (edit && (touche == Qt::Key_Up || touche == Qt::Key_Down))
            garder([&] { gestionnaire_(edit, touche); });
    }
    // Returning true would stop the event here, and the edit would not see the key.
    return false;  // never consumed
}
