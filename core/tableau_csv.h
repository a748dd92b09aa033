#pragma once
// The rows of a text table as libcsv splits them (RFC 4180: fields between
// double quotes may hold separators, line breaks and doubled quotes), with
// the line each row starts on and the limits that keep memory bounded.
// Window-free, no Qt.
#include <cstddef>
#include <string>
#include <string_view>

enum class separateur_champs { virgule, point_virgule, tabulation, espaces };

inline constexpr std::size_t longueur_ligne_max = std::size_t{1} << 20;  // 1 Mio
inline constexpr std::size_t colonnes_max = 1000;

// Receives the fields of each row as they are read. It must not throw: the
// parser's C code lies between the calls.
class recepteur_csv {
public:
    virtual ~recepteur_csv() = default;
    // Field `colonne` (from 0) of the row being read; the text lives only
    // during the call.
    virtual void champ(std::size_t colonne, std::string_view texte) = 0;
    // The end of the row that starts on line `ligne` (from 1), of `champs`
    // fields; `vide` when none holds anything but spaces. False stops the
    // reading.
    virtual bool rangee(std::size_t ligne, std::size_t champs, bool vide) = 0;
};

// Hands the text's rows to r. A row ends at a CR, a LF or CR LF outside
// quotes; blank lines give no row. Unquoted fields lose the spaces around
// them; with `espaces`, every run of spaces separates two fields and spaces
// at either end of a line separate nothing. A line longer than 1 Mio (or a
// quoted row spanning lines that is), or a row of more than 1000 fields,
// raises erreur_fichier naming `nom` and the line.
void parcourir_csv(std::string_view texte, separateur_champs separateur, const std::string& nom,
                   recepteur_csv& r);

// The character that separates fields: ',', ';', '\t' or ' '.
char caractere_separateur(separateur_champs separateur);
