#pragma once
// The function catalogue: up to 62 target functions (expressions in x or
// values files), each with its sampling settings, and the selected entry.
// Window-free; the selector cmbFonction mirrors it.
#include <array>
#include <functional>
#include <string>

struct fonction {
    bool fichier = false;     // a values file (true) or an expression (false)
    std::string expr = "x";   // the expression's normal form, or the values file's path
    float xmin = -0.5f;
    float xmax = 0.5f;
    int nechant = 30;
    float bruit = 2;          // noise, in percent
    float amplitude = 0;      // largest minus smallest value of the last generation; not stored
};

struct catalogue {
    static constexpr int capacite = 62;  // one per character of the label alphabet
    std::array<fonction, capacite> fonctions{};
    int nombre = 0;        // entries in use: slots 0 .. nombre - 1
    int selection = -1;    // the selected entry, -1 for none

    // The selected entry, or null when none is (an empty catalogue, or a
    // stored selection that names no entry).
    fonction* selectionnee() { return selection >= 0 && selection < nombre ? &fonctions[selection] : nullptr; }
    const fonction* selectionnee() const {
        return selection >= 0 && selection < nombre ? &fonctions[selection] : nullptr;
    }
};

class fichier_profil;

// The label cmbFonction shows for entry i: the character at position i of
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", ": ", then
// the file name without its folder for a values file, otherwise expr.
std::string etiquette(int i, const fonction& f);

// A real kept in a single-precision field; beyond its range raises the
// overflow error.
float en_simple(double v);
// A real truncated toward zero into a whole number; beyond 32 bits raises the
// invalid-operation error.
int tronquer_entier(double v);

// The texts the "FONCTION" group's edits show once an expression entry is
// selected: xmin and xmax with "0.##", nechant, bruit with "0.#". The range
// of "EVALUATION" takes the same texts.
struct textes_fonction {
    std::string xmin, xmax, nechant, bruit;
};
textes_fonction textes_de_fonction(const fonction& f);

// The settings of the "FONCTION" group stored into an entry, in this order:
// xmin, xmax, nechant (truncated toward zero), bruit. A failure leaves the
// fields before it stored.
void stocker_reglages(fonction& f, double xmin, double xmax, double nechant, double bruit);

// Deletes entry s (0 .. nombre - 1): the later entries move up whole and the
// last slot keeps its old content. Returns the entry to select then: s, or
// s - 1 when s was the last one (-1 when none is left).
int supprimer_fonction(catalogue& c, int s);

// ------------------------------------------------------- fonctions.ini

// Reads the catalogue: "nb_fonctions" entries of "General" from sections
// "0", "1" ..., then "sel" (a selection naming no entry selects none). Only
// the first 62 entries load; the result is the number of those left out. A
// key that must hold a whole number and does not raises the conversion's
// error, naming the key: the entries read before it stay (nombre counts
// them) and nothing is selected.
int lire_catalogue(const fichier_profil& p, catalogue& c);
// Writes "nb_fonctions", each entry's keys, then "sel" into the profile;
// reals are their single-precision value in the general real-to-text form
// (0.1 is written 0.100000001490116). Sections of entries beyond the count
// stay as they are.
void ecrire_catalogue(const catalogue& c, fichier_profil& p);

// Whether files can be made in the folder.
bool dossier_ecrivable(const std::string& dossier);
// Where fonctions.ini lives: in the program's folder when that folder can be
// written; otherwise in the per-user folder that dossier_utilisateur gives,
// which the first time gets a copy of the program folder's fonctions.ini (the
// shipped default). Raises erreur_fichier when that folder cannot be made.
std::string emplacement_catalogue(const std::string& dossier_programme, bool programme_ecrivable,
                                  const std::function<std::string()>& dossier_utilisateur);
// Where the program keeps fonctions.ini, from its data folder and its own
// folder: beside the program when the data are there too and that folder
// can be written (a build, an unpacked copy); otherwise, as for an installed
// program, in the per-user folder, which starts from the data folder's
// catalogue (emplacement_catalogue makes that copy).
bool catalogue_a_cote(const std::string& dossier_donnees, const std::string& dossier_programme);
std::string emplacement_du_catalogue(const std::string& dossier_donnees, const std::string& dossier_programme,
                                     const std::function<std::string()>& dossier_utilisateur);
// The catalogue the program would read, without making anything: the file
// emplacement_du_catalogue names, or the data folder's catalogue while the
// per-user copy that would start from it is not made yet.
std::string catalogue_a_lire(const std::string& dossier_donnees, const std::string& dossier_programme,
                             const std::string& dossier_utilisateur);

// The catalogue file read (a missing one is empty) and written back whole,
// every key and section it held besides the catalogue's kept.
int charger_catalogue(const std::string& chemin, catalogue& c);
void enregistrer_catalogue(const std::string& chemin, const catalogue& c);
