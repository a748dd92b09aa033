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
    // A values-file entry that is a text table (CSV ...): the settings it is
    // read with, as reglages_en_texte writes them; empty for any other entry.
    std::string tableau;
};

// Whether the entry is a text table, read again with its settings at every
// generation.
inline bool est_tableau(const fonction& f) { return f.fichier && !f.tableau.empty(); }

struct catalogue {
    static constexpr int capacite = 62;  // one per character of the label alphabet
    std::array<fonction, capacite> fonctions{};
    int nombre = 0;        // entries in use: slots 0 .. nombre - 1
    int selection = -1;    // the selected entry, -1 for none
    // The catalogue file could not be decoded: it is left as it is, never
    // written over by an empty catalogue.
    bool ecriture_interdite = false;

    // What the file held that loading did not take in: the entries after a
    // value that did not read, or beyond the 62 slots, and a count or a
    // selection that did not read. The next write keeps them as they stand.
    struct reste_du_fichier {
        int premiere = 0;          // entries from this one on were not loaded
        long long annoncees = 0;   // the file's count (the sections "0", "1" ... when it does not read)
        bool nombre_brut = false;  // "nb_fonctions" does not read
        bool sel_brut = false;     // "sel" does not read, or names an entry not loaded
    } reste;

    // The selected entry, or null when none is (an empty catalogue, or a
    // stored selection that names no entry).
    fonction* selectionnee() { return selection >= 0 && selection < nombre ? &fonctions[selection] : nullptr; }
    const fonction* selectionnee() const {
        return selection >= 0 && selection < nombre ? &fonctions[selection] : nullptr;
    }
};

class fichier_profil;
struct erreur_fichier;

// The label cmbFonction shows for entry i: the character at position i of
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", ": ", then
// the file name without its folder for a values file, otherwise expr; a
// table adds its y column: "8: weather.csv [temp_max]".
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
// "0", "1" ..., then "sel" (a selection naming no entry selects none). A
// table entry is a values-file entry whose section also holds "tableau", its
// settings, and "tableau_fichier", the path they were made for: older
// programs read it as a values file and leave both keys as they are, so
// settings left in a section that such a program gave another path are not
// taken for that path's. Only
// the first 62 entries load; the result is the number of those left out. A
// key that must hold a whole number and does not raises the conversion's
// error, and a real beyond single precision the overflow error, each naming
// the file, the section and the key and saying which entries were not
// loaded: the entries read before it stay (nombre counts them) and nothing
// is selected. What was not loaded is noted in c.reste.
int lire_catalogue(const fichier_profil& p, catalogue& c);
// Writes "nb_fonctions", each entry's keys (a table's two keys after the
// others; an emptied "tableau" where another entry had one), then "sel" into
// the profile;
// reals are their single-precision value in the general real-to-text form
// (0.1 is written 0.100000001490116). Sections of entries beyond the count
// stay as they are. The entries loading left in the file (c.reste) stay
// entries, after the catalogue's own, their sections moved there key for
// key as they stand and counted in "nb_fonctions"; a count that did not read
// stays as it stands while no entry comes before them, and a selection that
// did not read or named an entry not loaded while none is selected.
void ecrire_catalogue(const catalogue& c, fichier_profil& p);

// Whether files can be made in the folder.
bool dossier_ecrivable(const std::string& dossier);
// Where fonctions.ini lives: in the program's folder when that folder can be
// written; otherwise in the per-user folder that dossier_utilisateur gives,
// which the first time gets a copy of the program folder's fonctions.ini (the
// shipped default). Raises erreur_fichier when that folder cannot be made.
std::string emplacement_catalogue(const std::string& dossier_programme, bool programme_ecrivable,
                                  const std::function<std::string()>& dossier_utilisateur);
// The question asked when the catalogue cannot be written at the close:
// "Impossible d'écrire le catalogue « chemin » : raison. Quitter sans
// l'enregistrer ?", or with the error's own text where it is not a write's.
std::string question_catalogue_non_ecrit(const erreur_fichier& e);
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
// every key and section it held besides the catalogue's kept. A file that
// cannot be decoded raises erreur_decodage naming it and leaves the
// catalogue empty with ecriture_interdite set: enregistrer_catalogue then
// writes nothing.
int charger_catalogue(const std::string& chemin, catalogue& c);
void enregistrer_catalogue(const std::string& chemin, const catalogue& c);
