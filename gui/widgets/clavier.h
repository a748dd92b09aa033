#pragma once
// Keys the windows share beyond Qt's own: Shift+F10 for the context menu,
// as on other desktops, and Escape to close a tool window.
class QWidget;

// Shift+F10 anywhere in the window opens the context menu of the control
// that has the focus, as the menu key does: the chart's menu on the chart,
// an edit's own menu in an edit.
void menu_par_maj_f10(QWidget* fenetre);

// Escape anywhere in the window closes it, as its title bar's button does.
// For the tool windows, which have no button of their own for it.
void fermer_par_echap(QWidget* fenetre);
