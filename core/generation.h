#pragma once
// Generation of the sample set from a catalogue entry: an expression sampled
// on a regular grid with a relative noise, or a values file of (x, y)
// records. Window-free: the handler reads the edits and shows the serie.
//
// Each returns the amplitude to store in the entry: the largest minus the
// smallest y generated, in single precision, or -20 000 000 when there is no
// sample. A value that is not finite never enters the serie: generation
// stops at its sample with an arithmetic error naming it; the samples before
// it stay and no amplitude is returned.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/serie.h"

class arbre;
struct colonne_tableau;
struct fonction;
struct lecture_tableau;
struct reglages_tableau;

// The amplitude without any sample (hi - lo of the running extremes left at
// -10 000 000 and 10 000 000).
inline constexpr float amplitude_sans_echantillon = -20000000.0f;

struct grille_generation {
    double xmin = 0;
    double xmax = 0;
    int n = 0;          // number of samples
    double bruit = 0;   // relative noise: 0.02 for 2 %
};

// The fields the count and the noise come from, named by the arithmetic
// errors they cause: the step's division by zero for n = 1, a noisy value
// that overflows. Empty names none.
struct champs_generation {
    std::string n, bruit;
};

// Samples i = 0 .. n - 1 at x = i * step + xmin, step = (xmax - xmin) / (n - 1),
// each y = (hasard_sym(bruit) + 1) * value, one draw per sample. n = 1
// raises the division's error before any sample; n <= 0 gives none. An
// evaluation error ends generation at its sample, its message naming x.
float generer_expression(arbre& a, const grille_generation& g, serie& s, const champs_generation& champs = {});

// The records of a values file (8 bytes each: x then y, IEEE-754 single
// precision, little-endian) added to s in order; a final piece shorter than
// 8 bytes is ignored. `nom` names the file in an error message, which also
// gives the record's number (from 1).
float lire_valeurs(std::span<const std::uint8_t> donnees, const std::string& nom, serie& s);

// The path of a values-file entry: a relative one is taken from the given
// folder (the program's data folder, where the example series lie).
std::string chemin_valeurs(const std::string& expr, const std::string& dossier_programme);

// The largest values file read: 256 Mio, some 32 million samples.
inline constexpr std::size_t taille_max_valeurs = std::size_t{1} << 28;
// A values file larger than that raises erreur_fichier naming it, its size
// and the limit; any other passes (a missing one is generation's to report).
void verifier_taille_valeurs(const std::string& chemin);

// Whether a values file's bytes read as text rather than as records: a
// record's worth at least (8 bytes), every character printable or a line
// break (tab, line feed, carriage return) once the bytes are decoded as a
// text file is (decoder_texte_strict: UTF-8 with or without its mark, UTF-16
// after its mark, otherwise Windows-1252). Single-precision records nearly
// always hold a control byte: the zero bytes of whole numbers, the small
// exponents of values near 0.
bool ressemble_a_du_texte(std::span<const std::uint8_t> octets);
// "Le fichier « chemin » ressemble à un tableau de texte, pas à un fichier
// de valeurs (des paires x, y en binaire)." and the advice, if any.
std::string message_valeurs_en_texte(const std::string& chemin, const std::string& conseil = {});

// A values file that generation would refuse, refused beforehand so that the
// samples shown stay as they are: one too large (verifier_taille_valeurs),
// or one that reads as text (erreur_fichier, message_valeurs_en_texte with
// the advice). Of a file that holds records only its first bytes are read.
// Any other passes (a missing one is generation's to report).
void verifier_valeurs(const std::string& chemin, const std::string& conseil = {});

// A values file read whole into s. A missing file shows "Le fichier n'existe
// pas" and returns no amplitude (the entry keeps its own); a file too large
// or one that reads as text raises verifier_valeurs's error before s
// changes; a file that exists but cannot be read gives no sample.
std::optional<float> generer_valeurs(const std::string& chemin, serie& s);

// How the settings of the "FONCTION" group are read: x min, x max, the
// number of samples and the noise in percent.
struct lecteurs_fonction {
    std::function<double()> xmin, xmax;
    std::function<int()> nechant;
    std::function<double()> bruit;
};

// The settings an entry's generation reads, read whole before anything
// changes, so that a field that does not read (a sample count "3x") leaves
// the samples, the chart and the amplitude as they were: for an expression,
// x min, x max, the samples and the noise in this order; nothing for a
// values file.
std::optional<grille_generation> lire_grille(const fonction& f, const lecteurs_fonction& lire);

// "generer": the entry's samples into s (which the caller has emptied), the
// amplitude stored into the entry. A table is read as generer_tableau reads
// it, a values file whole
// (generer_valeurs, a relative path from dossier_donnees; a missing file
// leaves the entry's amplitude). An expression is parsed into `expression`,
// which then holds it (its syntax is reported as it is read), and the grid
// read by lire_grille sampled (generer_expression, its errors naming
// `champs`). A table's reading (its rows left out, the unit of dated x)
// goes to *lue when it is given.
void generer_fonction(fonction& f, serie& s, const std::string& dossier_donnees,
                      const std::optional<grille_generation>& grille, std::unique_ptr<arbre>& expression,
                      const champs_generation& champs = {}, lecture_tableau* lue = nullptr);
// The same with the settings read first (lire_grille).
void generer_fonction(fonction& f, serie& s, const std::string& dossier_donnees, const lecteurs_fonction& lire,
                      std::unique_ptr<arbre>& expression, const champs_generation& champs = {},
                      lecture_tableau* lue = nullptr);

// The settings a table entry (est_tableau) is read with, its path taken as
// chemin_valeurs takes a values file's. Its settings' text was checked when
// the catalogue read it; one that does not read raises erreur_conversion.
reglages_tableau reglages_de_l_entree(const fonction& f, const std::string& dossier_programme);

// A table entry's samples: its table read again, whole, with its settings,
// and only then put in place of s's samples, so that a table changed on
// disk gives its new samples. A table that is gone, that no longer has the
// column, or that does not read raises erreur_fichier naming the file and
// the y column, and s stays as it was (the entry's amplitude is the
// caller's, from the reading returned).
lecture_tableau generer_tableau(const fonction& f, const std::string& dossier_programme, serie& s);
// The sentence generer_tableau's messages end with.
inline constexpr const char* echantillons_d_avant = " Les échantillons restent ceux d'avant.";

// How the table reader's messages name a column: "colonne « temp_max »", or
// "colonne n° 3" (counted from 1) when it has no name.
std::string nom_de_colonne(const colonne_tableau& c);
// The message of a table that does not read, naming the column that was to
// be read when it does not already: "… La colonne « temp_max » n'est pas lue."
std::string message_sans_colonne(const std::string& message, const colonne_tableau& c);
