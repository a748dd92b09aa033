#pragma once
// What an accessibility client reads of a window, for the window tests: the
// controls, their names, descriptions, values and roles through QAccessible,
// and the Tab order. Any window test can check its own window with
// controles_sans_nom and noms_en_double.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <vector>

inline QAccessibleInterface* interface_de(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
inline QString nom_lu(QWidget* w) { return interface_de(w)->text(QAccessible::Name); }
inline QString description_lue(QWidget* w) { return interface_de(w)->text(QAccessible::Description); }
inline QString valeur_lue(QWidget* w) { return interface_de(w)->text(QAccessible::Value); }

// Whether `w` is a part of a table or list of the window (its headers, its
// corner button), which the view itself names.
inline bool partie_de_vue(const QWidget* w, const QWidget* fenetre) {
    for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// A control of the window: a widget that Tab can reach or that a click
// presses, enabled or not, shown or in a part of the window hidden for now.
// A widget hidden on its own (a link without an address) is no control.
inline bool est_controle(const QWidget* w, const QWidget* fenetre) {
    if (w->window() != fenetre || w->isHidden() || partie_de_vue(w, fenetre)) return false;
    return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton*>(w);
}

inline std::vector<QWidget*> controles_de(QWidget* fenetre) {
    std::vector<QWidget*> c;
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (est_controle(w, fenetre)) c.push_back(w);
    return c;
}

// The object names of the controls an accessibility client reads no name for.
inline QStringList controles_sans_nom(QWidget* fenetre) {
    QStringList sans;
    for (QWidget* w : controles_de(fenetre))
        if (nom_lu(w).trimmed().isEmpty()) sans << w->objectName() + " (" + w->metaObject()->className() + ")";
    return sans;
}

// The names read for more than one control: a client could not tell them apart.
inline QStringList noms_en_double(QWidget* fenetre) {
    QSet<QString> vus;
    QStringList doubles;
    for (QWidget* w : controles_de(fenetre)) {
        const QString n = nom_lu(w);
        if (vus.contains(n)) doubles << n;
        vus.insert(n);
    }
    return doubles;
}

// The object names of the controls in the window's Tab order, from the
// window round to it again, whether Tab stops at them now or not (of a group
// of radio buttons, Tab stops at the checked one only).
inline QStringList chaine_tabulation(QWidget* fenetre) {
    QStringList chaine;
    QWidget* w = fenetre->nextInFocusChain();
    for (int n = 0; w != fenetre && n < 10000; ++n, w = w->nextInFocusChain())
        if (est_controle(w, fenetre)) chaine << w->objectName();
    return chaine;
}

// Shows the window, makes it the active one and gives `premier` the focus.
inline bool activer(QWidget* fenetre, QWidget* premier) {
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    if (!QTest::qWaitForWindowActive(fenetre)) return false;
    premier->setFocus(Qt::TabFocusReason);
    return premier->hasFocus();
}

// The object names of the controls that Tab gives the focus to, one key
// after the other from the focused control, up to its return (included) or
// `max` keys.
inline QStringList parcours_tabulation(int max = 200) {
    QWidget* depart = QApplication::focusWidget();
    QStringList vus;
    if (!depart) return vus;
    for (int n = 0; n < max; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        vus << (f ? f->objectName() : QString("(aucun)"));
        if (f == depart || !f) break;
    }
    return vus;
}
