#pragma once
// The three commands of workbench-cli, each the window's steps in the
// window's order: the seed set (or drawn from the clock, as at start-up), the
// samples generated, the network created or read, then the passes, the
// forecasts or the errors. Everything the command line does not give takes
// the main window's start-up settings (core/demarrage.h). A fault raises: an
// erreur_usage for an option that does not fit the network read, otherwise
// the data's or the engines' errors; nothing is written then.
#include <ostream>

struct demande;
struct emplacements;

struct console {
    std::ostream& sortie;   // standard output: prevoir's CSV, evaluer's errors
    std::ostream& erreurs;  // standard error: progress and notes
    bool terminal = false;  // standard error is a terminal: a progress bar
};

// Trains the network with the algorithm and writes it to --sortie (and the
// errors of every pass to --historique), each file written whole, as the
// window's "enregistrer ...".
void commande_entrainer(const demande& d, const emplacements& e, console& c);
// The CSV of the window's "Exporter les données…" after a forecasting
// evaluation (core/export.h): the samples and every forecast, on the standard
// output.
void commande_prevoir(const demande& d, const emplacements& e, console& c);
// "erreur moy" and "erreur max": in regression as the window's statistics
// show them after "evaluer série"; in forecasting the error of one step ahead
// that the error history records.
void commande_evaluer(const demande& d, const emplacements& e, console& c);
