#pragma once
// What the first rows of a table suggest: its field separator, its decimal
// separator, whether its first row names the columns, and the columns to
// read as x and y. The import window shows the proposal and the user
// changes what he likes. Window-free, no Qt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tableau.h"

// Rows looked at, from the start of the table.
inline constexpr std::size_t rangees_detection = 100;

// The separator that splits the rows into the same number of fields (at
// least two), most of them numbers or dates; among equals, the tab, the
// semicolon, the comma, then runs of spaces. A table of one column: the
// comma.
separateur_champs detecter_separateur(std::string_view texte);
// The comma when more cells read as numbers with a decimal comma ("1,5")
// than with a decimal point ("1.5"); otherwise the point.
separateur_decimal detecter_decimale(std::string_view texte, separateur_champs separateur);
// Whether the first row names the columns: one of its cells is text (neither
// a number nor a date) where most of the cells below are numbers or dates.
bool detecter_entete(std::string_view texte, separateur_champs separateur, separateur_decimal decimale);

// All of the above, and the columns: x the first column of dates if there is
// one, else the first column of numbers when there are two, else the row's
// number; y the first column of numbers that is not x. The workbench's own
// data export ("serie,x,y,h") is read as its samples: x, y, and only the
// "echantillon" rows. Columns are named by their header when there is one.
reglages_tableau detecter_reglages(std::string_view texte, const std::string& chemin);
// The same from the file's bytes, decoded first; of a large file, only its
// first 4 Mio or so.
reglages_tableau detecter_tableau(std::span<const std::uint8_t> octets, const std::string& chemin);

// Settings fixed before detection (the command line's): each one given is
// taken as it is, and what follows it in detection's order (the field
// separator, the decimal separator, the header line, then the columns) is
// detected from the rows as it splits and reads them.
struct reglages_imposes {
    std::optional<separateur_champs> separateur;
    std::optional<separateur_decimal> decimale;
    std::optional<bool> entete;
};
reglages_tableau detecter_reglages(std::string_view texte, const std::string& chemin, const reglages_imposes& imposes);
reglages_tableau detecter_tableau(std::span<const std::uint8_t> octets, const std::string& chemin,
                                  const reglages_imposes& imposes);

// What the import window redraws as the user changes a setting:
// The columns of the rows shown, each named by its cell of the header line
// when the first row is one (an empty cell names none).
std::vector<colonne_tableau> colonnes_apercu(const apercu_tableau& a, bool entete);
// Whether most cells of column j in the rows shown, below the header line,
// are dates.
bool colonne_de_dates(const apercu_tableau& a, bool entete, std::size_t j, separateur_decimal decimale);
// A chosen column set against the columns of the rows shown: named in the
// header line, it goes to the column of that name (keeping its own index
// when none has it, for the reading to report); otherwise it keeps its place
// and takes that column's name, or none without a header line.
void caler_colonne(colonne_tableau& c, const std::vector<colonne_tableau>& colonnes, bool entete);
// The columns detection proposes (x, whether it holds dates, y, and the data
// export's filter) for the table split by r's separator and read with r's
// decimal separator and header line; r's other settings stay.
void proposer_colonnes(std::span<const std::uint8_t> octets, reglages_tableau& r);
