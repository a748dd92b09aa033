/*
 * Builds the five windows without parents, held by the returned struct, and links them with plain
 * pointers that survive the return, since moving a unique_ptr leaves its window in place.
 */
#include "workbench/application.h"

#include "workbench/accessibilite.h"

fenetres creer_fenetres() {
    preparer_accessibilite();
    fenetres f;
    f.fmMain = std::make_unique<TfmMain>();
    f.fmSpy = std::make_unique<TfmSpy>();
    f.fmUser = std::make_unique<TfmUser>();
    f.fmAjouterF = std::make_unique<TfmAjouterF>();
    f.Form2 = std::make_unique<TForm2>();
    f.fmMain->fmSpy = f.fmSpy.get();
    f.fmMain->fmUser = f.fmUser.get();
    f.fmMain->fmAjouterF = f.fmAjouterF.get();
    f.fmMain->Form2 = f.Form2.get();
    f.fmUser->fmMain = f.fmMain.get();
    f.fmUser->evaluer = [m = f.fmMain.get()] { m->btnEvaluerClick(); };
    return f;
}
