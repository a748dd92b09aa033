#pragma once
// What screen readers and other accessibility clients get from the windows:
// a name for every control, a description where a hint says more, and a Tab
// order that follows the layout. The builders of fabrique.h name what they
// build; a window names the rest and sets its Tab order once its controls
// exist. Any window of the program, described or extra, uses these.
//
// Buttons, check boxes and radio buttons with a caption need nothing: they
// are read by their caption without the '&' of its shortcut letter, and keep
// following it when it changes.
#include <QString>
#include <initializer_list>
#include <vector>

class QButtonGroup;
class QLabel;
class QWidget;

// Installs the program's accessible interfaces: a list read by its name, a
// result by its meaning, a link that can be followed, a chart. Called before
// any window is built (creer_fenetres); the functions below call it too.
void preparer_accessibilite();

// The name a client reads for `controle`, and what it is for (empty: the
// hint, if any, stays its description).
void nommer_accessible(QWidget* controle, const QString& nom, const QString& description = {});

// A label that shows a result (a count, an error, an output): read by its
// meaning ("erreur moy"), its text given as its value.
void nommer_resultat(QLabel* label, const QString& nom, const QString& description = {});

// A chart: its name and what its curves show. It is reached by Tab, so that
// its context menu also opens from the keyboard (the menu key), and takes
// the focus when clicked.
void nommer_graphique(QWidget* graphique, const QString& nom, const QString& description);

// Tab stops at the checked button of an exclusive group (the arrow keys
// move within it), also when code has changed the choice: Qt's own stop is
// the button that last had the focus.
void arreter_tab_au_choix(QButtonGroup* groupe);

// Tab visits the controls in this order, from the first to the last; the
// window's other controls keep their places around them. A null entry is
// passed over.
void ordonner_tabulation(const std::vector<QWidget*>& controles);
void ordonner_tabulation(std::initializer_list<QWidget*> controles);
