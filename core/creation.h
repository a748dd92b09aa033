#pragma once
// Turning the structure panel into a network: the layer sizes that the layer
// count uses, the refusal of structures a network cannot have, and the
// construction in the order that fixes the random draws.
#include <array>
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

// The eleven transfer-function kinds in the order of their item indexes.
inline constexpr const char* noms_transfert[11] = {
    "binaire", "sym_binaire", "lineaire",    "sat_lineaire", "sym_sat_lineaire", "sigmoid",
    "sym_sigmoid", "gaussienne", "stochastic", "arctan",      "identite"};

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
    // The fields of the two bounds, named by an arithmetic error of the
    // initial draws; empty names none.
    std::string champ_borne_min, champ_borne_max;
};

// The bound an arithmetic error of the initial draws comes from: each draw
// divides the lower bound by the upper one, so an upper bound of 0 divides by
// zero; otherwise the lower bound is too many times the upper one (beyond
// about 2 147 times) for the draw's count of steps.
const std::string& champ_des_bornes(const plan_reseau& plan);

// The settings of the layer table's rows, "cachée1" to "cachée3" then "sortie".
using reglages_lignes = std::array<reglage_couche, 4>;
// The rows as they stand at start-up.
reglages_lignes lignes_de_demarrage();

// What "créer et initialiser" builds from the panel: the layer sizes (layers
// 0 to c, see lire_tailles), layers 1 to c − 1 set as the hidden rows from
// "cachée1" up, layer c as the "sortie" row, the connection box and the
// bounds of the initial weights.
plan_reseau plan_du_tableau(std::vector<int> tailles, const reglages_lignes& lignes, bool connection,
                            double borne_min, double borne_max);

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
// allocated (verifier_budget); an arithmetic error of the draws names
// champ_des_bornes.
std::unique_ptr<TANN> construire_reseau(const plan_reseau& plan, const tenu_a_cote& a_cote = {});
