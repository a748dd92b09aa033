#pragma once
// A text table named by --donnees: whether the file is read as one (by its
// extension, or as --tableau or --valeurs say), the column options, and the
// settings they give once the table's first rows are seen. What the options
// do not fix is detected as the import window detects it, from what they do
// fix; the reading itself is the window's (core/tableau.h).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/tableau.h"

// A column as the command line gives it: by its number from 1, by the text
// of its header cell, or, for x, the row's number ("ligne").
struct colonne_demandee {
    bool ligne = false;
    int numero = 0;  // from 1; 0 when the column is named
    std::string nom;
};

struct options_tableau {
    std::optional<bool> tableau;  // --tableau (true), --valeurs (false); otherwise the extension decides
    std::optional<colonne_demandee> x, y;
    std::optional<separateur_champs> separateur;
    std::optional<separateur_decimal> decimale;
    std::optional<bool> entete;
};

// .csv, .tsv, .txt and .dat, in any case: the import window's filter.
bool extension_de_tableau(const std::string& chemin);
// Whether --donnees's file is read as a table.
bool lu_comme_tableau(const std::string& chemin, const options_tableau& o);

// The settings of the table of these bytes: the separators and the header
// line given taken, the others detected from them; then the columns given,
// found by their header's text or placed by their number, x read as dates
// when most of its cells in the first rows are dates (as choosing it in the
// window does), each column named as the header line names it. A name where
// the table has no header line, or that its header line does not hold,
// raises erreur_donnees naming the file and the column; a limit broken in
// the first rows raises the reader's erreur_fichier, the y column named.
reglages_tableau reglages_demandes(std::span<const std::uint8_t> octets, const std::string& chemin,
                                   const options_tableau& o);

// What the tool says once a table is read, a line each: the settings it was
// read with, what x counts, the samples and the rows left out (as the
// import window shows them before "ok").
std::vector<std::string> notes_de_lecture(const reglages_tableau& r, const lecture_tableau& l);

// "tableau « f.csv »" with no sample: its y column and what the reading
// found.
std::string message_sans_echantillon(const std::string& nom, const reglages_tableau& r, const lecture_tableau& l);
