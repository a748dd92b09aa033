#pragma once
// A text table (CSV, TSV, columns separated by spaces) read as samples: one
// column as y; as x another column, a column of dates or the row's number.
// Window-free, no Qt: the import window and the catalogue stand on it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/serie.h"
#include "core/tableau_cellules.h"
#include "core/tableau_csv.h"

// A column: by the text of its header cell when the table has a header line
// and `nom` is given (so that a column moved in the table is still found),
// otherwise by its index from 0.
struct colonne_tableau {
    int indice = 0;
    std::string nom;

    bool operator==(const colonne_tableau&) const = default;
};

// How the windows and the catalogue's labels name a column: its header's
// text, else "colonne 3" (counted from 1).
std::string texte_colonne(const colonne_tableau& c);

// What reading a table needs: set by the import window (from what
// detecter_reglages proposes) and kept by the catalogue entry, so that the
// table is read again the same way when it changes on disk.
struct reglages_tableau {
    std::string chemin;
    separateur_champs separateur = separateur_champs::virgule;
    separateur_decimal decimale = separateur_decimal::point;
    bool entete = true;            // the first row names the columns
    colonne_tableau y{1, ""};
    bool x_ligne = false;          // x is the data row's number: 0, 1, 2 ... ("numéro de ligne")
    colonne_tableau x{0, ""};      // otherwise this column,
    bool x_date = false;           // that column read as dates
    // Only the rows whose cell in colonne_filtre is valeur_filtre count (the
    // workbench's own data export holds samples, curve and forecasts in one
    // table); every row when filtre is false.
    bool filtre = false;
    colonne_tableau colonne_filtre{0, ""};
    std::string valeur_filtre;

    bool operator==(const reglages_tableau&) const = default;
};

// The settings but the path as one line of text, for a catalogue entry that
// keeps the path apart (as values-file entries do):
//   separateur=point-virgule;decimale=virgule;entete=1;x=0:date;date=1;y=3:temp%20max
// Names and values are percent-encoded where they hold '%', ';', '=', a space
// or a control character.
std::string reglages_en_texte(const reglages_tableau& r);
// Back. Keys absent take their defaults and unknown keys are left aside; a
// value that does not read raises erreur_conversion naming its key.
reglages_tableau reglages_depuis_texte(std::string_view texte, const std::string& chemin);

// The names the settings' text gives the separators, which the command line
// takes too: "virgule", "point-virgule", "tabulation", "espaces"; "point",
// "virgule". Back from a name: none for any other text.
const char* nom_separateur(separateur_champs s);
const char* nom_decimale(separateur_decimal d);
std::optional<separateur_champs> separateur_nomme(std::string_view nom);
std::optional<separateur_decimal> decimale_nommee(std::string_view nom);

// What x counts when it comes from dates.
enum class unite_temps { aucune, jours, heures };
const char* nom_unite(unite_temps u);  // "jours", "heures", "" for none

inline constexpr std::size_t rangees_apercu = 20;
inline constexpr std::size_t caracteres_apercu = 200;  // of a cell shown; longer ones end with "…"
inline constexpr std::size_t ignorees_citees = 10;

// The first rows of a table as text, for the import window.
struct apercu_tableau {
    std::vector<std::vector<std::string>> rangees;  // the header line included, as it is
    std::vector<std::size_t> lignes;                // the line each starts on, from 1
    std::size_t colonnes = 0;                       // the most cells of a row shown
};

struct lecture_tableau {
    float amplitude = 0;        // as a values file's: largest minus smallest y, in single precision
    std::size_t echantillons = 0;
    std::size_t ignorees = 0;   // data rows left out: a chosen cell empty, "NA", "-" or not a number
    std::vector<std::size_t> premieres_ignorees;  // the lines of the first ignorees_citees of them
    unite_temps unite = unite_temps::aucune;
    std::string origine;        // the date and time of x = 0, ISO 8601, when x comes from dates
    apercu_tableau apercu;
};

// The first rangees_apercu rows of a table, split by the settings' separator
// (the other settings do not change them). Same errors as lire_tableau.
apercu_tableau lire_apercu(std::span<const std::uint8_t> octets, const reglages_tableau& r);

// The table's samples added to s as the values-file reader adds its records:
// in the order of the rows, s keeping them in ascending x; each (x, y) finite.
// The text is decoded first (UTF-8, UTF-16 after its mark, else
// Windows-1252). Rows of the header line, blank rows and rows the filter
// leaves out are no data rows; a data row whose x or y cell does not read is
// left out and counted. x from dates is the time since the earliest row, in
// days, or in hours when the rows are less than a day apart (the median of
// the gaps between one row and the next).
//
// Raises erreur_fichier, naming r.chemin, and adds nothing, for a line
// longer than 1 Mio, a row of more than 1000 columns (both naming the line),
// more samples than a values file of taille_lecture_max bytes holds, or a
// chosen column the table does not have (naming it); erreur_arithmetique
// when the amplitude is beyond single precision.
lecture_tableau lire_tableau(std::span<const std::uint8_t> octets, const reglages_tableau& r, serie& s);

// The file at chemin read whole. A missing file, one that cannot be read or
// that is larger than taille_lecture_max raises erreur_fichier naming it.
std::vector<std::uint8_t> lire_octets_tableau(const std::string& chemin);

// The file at r.chemin read whole (lire_octets_tableau) and its samples
// added to s.
lecture_tableau importer_tableau(const reglages_tableau& r, serie& s);

// What the reading does with a row of the preview, by the column indexes of
// r (its names already found): a row the filter leaves out is no data row;
// a data row gives a sample or is left out, as lire_tableau counts it.
enum class sort_rangee { echantillon, ignoree, hors_filtre };
sort_rangee sort_de_rangee(const std::vector<std::string>& cellules, const reglages_tableau& r);
