#pragma once
// The program's five windows, created in their start-up order: the main
// window first (it seeds the random generator and sets its defaults), then
// the weight inspector, the manual learning window, the add-function dialog
// and the about box, which stay hidden until a button shows them. After
// them the windows beyond the described program, which open from the main
// chart's context menu.
#include <memory>

#include "gui/addf.h"
#include "gui/apropos.h"
#include "gui/fenetre_continu.h"
#include "gui/fenetre_historique.h"
#include "gui/fenetre_proposition.h"
#include "gui/main/main.h"
#include "gui/spy.h"
#include "gui/user.h"

struct fenetres {
    // Declared in creation order, so they are destroyed in the reverse one and
    // the main window, which points to the others, goes last.
    std::unique_ptr<TfmMain> fmMain;
    std::unique_ptr<TfmSpy> fmSpy;
    std::unique_ptr<TfmUser> fmUser;
    std::unique_ptr<TfmAjouterF> fmAjouterF;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TfmContinu> fmContinu;
    std::unique_ptr<TfmHistorique> fmHistorique;
    std::unique_ptr<TfmProposer> fmProposer;
};

// Needs the QApplication. Shows none of the windows.
fenetres creer_fenetres();
