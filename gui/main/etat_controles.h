#pragma once
// The main window's controls as data and back: what undo keeps of the
// structure panel and what a session keeps of the other groups. Controls
// are set through their handlers, as the user's changes run them.
#include <exception>
#include <string>

#include "core/annulation.h"

class QCheckBox;
class QLineEdit;
class TfmMain;

// The first error of a series of settings; the settings after it are still
// made, so that one bad text does not leave the rest of the window behind.
class premiere_erreur {
public:
    template <class F>
    void essayer(F&& f) {
        try {
            f();
        } catch (...) {
            if (!erreur_) erreur_ = std::current_exception();
        }
    }
    void relancer() const {
        if (erreur_) std::rethrow_exception(erreur_);
    }

private:
    std::exception_ptr erreur_;
};

// A check box set as the user would tick it: its handler runs.
void cocher(QCheckBox* c, bool oui);

// The structure panel as it shows: every text, box, list and the mode.
etat_structure lire_structure(const TfmMain& f);
// The panel set through its controls: "memes coeffs" off while the
// coefficients are written, so that each edit gets its own text, and set
// last, which copies nothing; the mode first (it resets the input count),
// then the layer count (it enables the rows).
void montrer_structure_gardee(TfmMain& f, const etat_structure& e, premiere_erreur& erreur);
