#pragma once
// A session (*.wbs): the network with everything it is used with, so that a
// network opened again learns and forecasts as it did: the structure panel
// and the learning options as they show, the evaluation's limits, the
// source of the samples and the "FONCTION" group's texts, the continuous
// training window's settings and the generator's seed. Window-free: the
// main window fills it from its controls and sets its controls from it.
//
// The file is INI text in UTF-8, written whole through ecrire_fichier:
//   [session]        version
//   [structure]      the structure panel as it shows
//   [apprentissage]  the boxes of "APPRENTISSAGE", the clock and its period
//   [evaluation]     the texts of "EVALUATION"
//   [fonction]       the texts of "FONCTION"
//   [source]         the catalogue entry the samples come from
//   [continu]        the continuous training window's settings
//   [hasard]         the generator's seed
//   [reseau]         the network file's bytes in base64, their size, their CRC-32
// Texts are written as they show; one that begins or ends with a space, or
// begins with a double quote, is written between double quotes. Every key
// listed here must be there; a key of version 1 added later must be
// optional, its default the setting that the window starts with.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/annulation.h"  // etat_structure
#include "core/course_divisee.h"  // patience_par_defaut
#include "platform/erreurs.h"
#include "platform/fichiers.h"

class TANN;
struct catalogue;
struct fonction;

inline constexpr int version_session = 1;
inline constexpr const char* filtre_sessions = "Sessions|*.wbs";

// Where the samples come from: the selected catalogue entry's kind and
// fields. A table entry keeps its path in `expr` and its settings as the
// text reglages_en_texte gives (core/tableau.h), as a values-file entry
// keeps its path.
enum class genre_source { aucune, expression, valeurs, tableau };
struct source_session {
    genre_source genre = genre_source::aucune;
    std::string expr;      // the expression's text, or the file's path as the entry holds it
    std::string reglages;  // a table's settings, its path apart
    float xmin = -0.5f;
    float xmax = 0.5f;
    int nechant = 30;
    float bruit = 2;
    bool operator==(const source_session&) const = default;
};

// "APPRENTISSAGE" and the clock row.
struct options_session {
    bool stochastic = false, inertie = false, aleatoire = false, adaptation = false, partiel = false;
    bool horloge = false;
    std::string periode = "24";
    bool operator==(const options_session&) const = default;
};

// The texts of "EVALUATION": its limits, the forecast's horizon
// ("Durée max prev."), the index of "eval. index" and "appr. index", the
// percentage of "bruiter (%)".
struct evaluation_session {
    std::string xmin, xmax, echantillons, horizon, index, bruit;
    bool operator==(const evaluation_session&) const = default;
};

// The texts of "FONCTION": what generation reads.
struct fonction_session {
    std::string xmin, xmax, echantillons, bruit;
    bool operator==(const fonction_session&) const = default;
};

// The continuous training window: the algorithm (its index in
// noms_algorithmes), scaling, the passes and the target as they show; the
// division's shares as they show, early stopping and its patience. A
// session written before the division was kept reads with the window's
// defaults for its algorithm (defauts_division_session).
struct continu_session {
    int algorithme = 0;
    bool echelle = false;
    std::string passes, cible;
    std::string apprentissage = "100", validation = "0", test = "0";
    bool arret_precoce = false;
    std::string patience = std::to_string(patience_par_defaut);
    bool operator==(const continu_session&) const = default;
};

// The shares, early stopping and patience the window starts with for the
// algorithm of s (its index in noms_algorithmes), put into s.
void defauts_division_session(continu_session& s);

struct session {
    std::vector<std::uint8_t> reseau;  // the network file's bytes (encoder_reseau)
    etat_structure structure;
    options_session apprentissage;
    evaluation_session evaluation;
    fonction_session fonction;
    source_session source;
    continu_session continu;
    unsigned graine = 0;
    bool operator==(const session&) const = default;
};

// A session that cannot be read: damaged, or of a version this program does
// not know.
struct erreur_session : erreur_fichier {
    using erreur_fichier::erreur_fichier;
};
struct erreur_version_session : erreur_session {
    erreur_version_session(const std::string& texte, long long version) : erreur_session(texte), version(version) {}
    long long version;
};

// The file's text. Raises erreur_arithmetique for a field that is not finite.
std::vector<std::uint8_t> ecrire_session(const session& s);
// The session in a file's bytes. Raises erreur_version_session for a version
// other than version_session, erreur_session for anything else that does not
// read (saying which section and key), each message a reason without the
// file's name.
session lire_session(std::span<const std::uint8_t> octets);

// The name saved under: nom with ".wbs" added unless it ends so, in any case.
std::string nom_fichier_session(const std::string& nom);
// Writes the session whole (ecrire_fichier). A session larger than taille_max
// (the most charger_session reads) is refused before anything is written.
// Raises erreur_ecriture naming chemin.
void enregistrer_session(const std::string& chemin, const session& s,
                         std::size_t taille_max = taille_lecture_max);
// The session in the file, the errors naming it: "La session « chemin » est
// endommagée : …", "… est de la version 2, que ce programme ne connaît pas
// …", "Impossible de lire la session « chemin »." for a file that is not
// there or cannot be read.
session charger_session(const std::string& chemin);
// The session's network; a network file that does not read is a damaged
// session, named; the budget's error names the session too.
std::unique_ptr<TANN> reseau_de_session(const session& s, const std::string& chemin);

// The source of an entry, and back; no entry for a session without a source
// or with a table, which the catalogue does not hold.
source_session source_de(const fonction& f);
std::optional<::fonction> fonction_de(const source_session& s);
// The entry of the catalogue that the source names (same kind, same text,
// same settings), the selected one first; -1 when none does.
int entree_de_source(const catalogue& c, const source_session& s);
// The file the samples are read from (a values file, a table), a relative
// path from the data folder; none for an expression or no source.
std::optional<std::string> fichier_de_source(const source_session& s, const std::string& dossier_donnees);
// "Le fichier d'échantillons « fichier » de la session « session » n'existe pas."
std::string message_source_absente(const std::string& fichier, const std::string& session);
