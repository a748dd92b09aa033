#pragma once
// The command line of workbench-cli: a command and its options, read into a
// demande. What cannot be read raises erreur_usage, whose text names the
// option; nothing is opened or computed here.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/donnees_tableau.h"
#include "core/continu.h"
#include "core/course_divisee.h"
#include "core/creation.h"

// A command line that does not read: the program ends with status 1.
struct erreur_usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class commande { entrainer, prevoir, evaluer, aide, version };

// A transfer function given with --transfert: its kind, and its parameter
// when one is given after a colon ("sym_sigmoid:2").
struct transfert_demande {
    int type = 0;
    std::optional<double> parametre;
};

struct demande {
    commande quoi = commande::aide;
    // The samples: a values file or a text table, or a catalogue entry (the
    // user's catalogue unless --donnees names one).
    std::optional<std::string> donnees;
    std::optional<int> entree;
    // A table's reading: what the options fix, the rest detected.
    options_tableau tableau;
    // The network: read from a file, or created from layer sizes (layers 0
    // to c) with a transfer function per computing layer.
    std::optional<std::string> reseau;
    std::vector<int> structure;
    std::vector<transfert_demande> transferts;
    // Training.
    std::optional<algorithme> algo;
    long long passes = demarrage::passes;
    bool echelle = false;
    std::optional<unsigned> graine;
    std::optional<int> horloge;  // the clock's period
    // The division and early stopping; what is not given takes the
    // continuous window's defaults for the algorithm (division_par_defaut,
    // early stopping when the validation share is not 0).
    std::optional<parts_division> division;
    std::optional<bool> arret_precoce;
    std::optional<int> patience;
    std::optional<std::string> sortie, historique;
    // Forecasting.
    std::optional<int> horizon;
    bool silencieux = false;
};

// The arguments after the program's name.
demande lire_demande(const std::vector<std::string>& arguments);

// --help and --version.
std::string texte_aide();
std::string texte_version();
// The line a usage error ends with.
inline constexpr const char* renvoi_aide = "« workbench-cli --help » donne l'usage.";
