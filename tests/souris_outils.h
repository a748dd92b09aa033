#pragma once
// Shared by the chart tests: the mouse's wheel, drags and double clicks sent
// to a widget as the window system delivers them, at points of the widget.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace souris {
inline void envoyer(QWidget& w, QEvent::Type type, QPointF ou, Qt::MouseButton bouton, Qt::MouseButtons boutons,
                    Qt::KeyboardModifiers touches = Qt::NoModifier) {
    QMouseEvent e(type, ou, w.mapToGlobal(ou), bouton, boutons, touches);
    QApplication::sendEvent(&w, &e);
}

// The wheel turned by `crans` notches (forward when positive) at ou.
inline void molette(QWidget& w, QPointF ou, double crans, Qt::KeyboardModifiers touches = Qt::NoModifier) {
    QWheelEvent e(ou, w.mapToGlobal(ou), QPoint(), QPoint(0, static_cast<int>(crans * 120)), Qt::NoButton, touches,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

// The button pressed at de, the pointer moved to vers in `pas` steps, released there.
inline void glisser(QWidget& w, QPointF de, QPointF vers, Qt::MouseButton bouton = Qt::LeftButton, int pas = 4) {
    envoyer(w, QEvent::MouseButtonPress, de, bouton, bouton);
    for (int i = 1; i <= pas; ++i) envoyer(w, QEvent::MouseMove, de + (vers - de) * i / pas, Qt::NoButton, bouton);
    envoyer(w, QEvent::MouseButtonRelease, vers, bouton, Qt::NoButton);
}

// A double click as delivered: press, release, double click, release.
inline void double_clic(QWidget& w, QPointF ou, Qt::MouseButton bouton = Qt::LeftButton) {
    envoyer(w, QEvent::MouseButtonPress, ou, bouton, bouton);
    envoyer(w, QEvent::MouseButtonRelease, ou, bouton, Qt::NoButton);
    envoyer(w, QEvent::MouseButtonDblClick, ou, bouton, bouton);
    envoyer(w, QEvent::MouseButtonRelease, ou, bouton, Qt::NoButton);
}
}  // namespace souris
