#pragma once
// Turning the structure panel into a network: the layer sizes that the layer
// count uses, the refusal of structures a network cannot have, and the
// construction in the order that fixes the random draws.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TANN;

// Reads the whole number of one neuron-count edit of the layer table; a text
// that is not one raises the conversion error, which names the edit's field.
using lecteur_entier = std::function<int()>;

// The readers of the neuron-count edits, one per row.
struct lecteurs_tailles {
    lecteur_entier entree, cachee1, cachee2, cachee3, sortie;
};

// Sizes of layers 0 to c. Only the rows that c uses are read, in the order
// "cachée3", "cachée2", "cachée1", "entrée", "sortie"; the first conversion
// error ends the reading.
std::vector<int> lire_tailles(int c, const lecteurs_tailles& lire);

// Why a network of c layers above the input with these sizes cannot be built
// (a layer count outside 1 to 4, a layer without neurons); empty when it can.
std::optional<std::string> refus_structure(int c, const std::vector<int>& tailles);

// Settings of one computing layer.
struct reglage_couche {
    int type_transfert = 0;
    double param_transfert = 1.0;
    bool seuil_actif = false;
};

struct plan_reseau {
    std::vector<int> tailles;              // layers 0 to c
    bool connection = false;               // inputs-to-output connection weights
    std::vector<reglage_couche> reglages;  // layers 1 to c, the output layer last
    double borne_min = 0.1, borne_max = 1;  // magnitudes of the initial weights
};


// What the program holds beside a new network at the peak of its creation
// or load, counted with it in the memory budget, and what that is.
struct tenu_a_cote {
    double octets = 0;
    std::string quoi;
};
// A creation: the current network (none before the first) and the copy of
// the values its creation drew (tirees, none after a load), both held until
// the new network takes its place; then the copy of the values drawn for
// the new one, made once the former copy is released. The larger of the two.
tenu_a_cote a_cote_de_creation(const TANN* actuel, const std::vector<double>& tirees, const plan_reseau& plan);
// A load: the current network and its copy of drawn values, held until the
// file is read; the reader counts the file's bytes itself (lire_reseau).
tenu_a_cote a_cote_de_chargement(const TANN* actuel, const std::vector<double>& tirees);

// Builds the network of the plan: construction first, then each hidden layer
// from the highest down to layer 1 (transfer function, then thresholds and
// weights), the output layer last. A network that, with what is held beside
// it, would pass the memory budget raises erreur_indice before anything is
// allocated (verifier_budget).
std::unique_ptr<TANN> construire_reseau(const plan_reseau& plan, const tenu_a_cote& a_cote = {});
