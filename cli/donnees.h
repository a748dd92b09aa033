#pragma once
// The samples a command works on, generated as the window's "generer" makes
// them: a values file read whole, a text table read as the import window
// reads it, or an entry of a catalogue (fonctions.ini) sampled on the grid
// its "FONCTION" settings give, with their noise, or read from its file.
//
// A new kind of source is one more genre_donnees: the options read it into
// source_donnees (with its own settings, as a table's columns), and
// charger_donnees turns it into samples with the reader core/ offers for it,
// the rest (amplitude, range) as for a values file.
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/donnees_tableau.h"
#include "core/evaluation.h"
#include "core/serie.h"

struct demande;
struct emplacements;

// A data fault that the engines do not raise themselves (a missing file, an
// entry the catalogue has not, no sample): the program ends with status 2.
struct erreur_donnees : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class genre_donnees {
    valeurs,    // a values file: x then y in little-endian single precision
    tableau,    // a text table (CSV ...), with the column options
    catalogue,  // an entry of fonctions.ini: an expression, or a values file or a table it names
};

struct source_donnees {
    genre_donnees genre = genre_donnees::valeurs;
    std::string fichier;  // the values file or the table; the catalogue ("" for the one the window reads)
    int entree = 0;       // the catalogue's entry
    options_tableau tableau;
};

// --entree names a catalogue entry (of the catalogue --donnees names, if it
// does); otherwise --donnees names a table (lu_comme_tableau) or a values
// file.
source_donnees source_de(const demande& d);

struct donnees_generees {
    serie echantillons;
    // What the window's errors are divided by: the entry's amplitude after
    // generation.
    double amplitude = 0;
    // The range of "EVALUATION" in regression as the window shows it with
    // this entry selected: the entry's "FONCTION" range for an expression,
    // the start-up range for a values file (which leaves the edits as they
    // were); 100 points.
    plage_courbe plage;
    std::string nom;  // what the messages call the data
    // What the tool says of the data on standard error, unless told to be
    // silent: a table's settings, what x counts, its rows left out.
    std::vector<std::string> notes;
};

// The samples of the source. The generator draws the noise, so the seed is
// set before. A missing file, an entry the catalogue has not, an expression
// the engine refuses (its message), a column the table has not, or a source
// without any sample raise erreur_donnees; the engines' and the table
// reader's own errors (a key that does not read, a value that is not finite,
// a line too long) come as they raise them, a table's naming its y column.
donnees_generees charger_donnees(const source_donnees& s, const emplacements& e);
