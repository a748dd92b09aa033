#pragma once
// TANN: a multilayer perceptron trained by gradient back-propagation.
// Layer 0 holds the inputs, layer nb_couches the outputs; layers 1 to
// nb_couches compute. Fields are public: the windows read them directly.
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "network/grille.h"
#include "network/tranche.h"

class TANN;

// A neuron's arrays are views onto its layer's storage (see couche): they
// read and write like vectors of fixed length.
struct neurone {
    double potentiel = 0;               // threshold + weighted sum of the previous outputs
    double sortie = 0;                  // output; the input itself in layer 0
    tranche<double> poids;              // poids[k] weighs neuron k of the previous layer
    double seuil = 0;                   // threshold, added to the potential
    tranche<double> poids_connection;   // one per network input, output layer with connection only
    tranche<double> var_poids;          // changes accumulated for the current learning step
    double var_seuil = 0;
    tranche<double> var_connection;
    tranche<double> prec_poids;         // changes applied by the previous step (momentum memory)
    double prec_seuil = 0;
    tranche<double> prec_connection;
    double delta = 0;                   // error term of the last back-propagation
};

struct couche {
    std::vector<neurone> neurones;
    int nb_neurones = 0;
    int type_transfert = 0;      // 0 to 10, see TANN::transfert
    double param_transfert = 1.0;
    bool seuil_actif = false;    // thresholds drawn, learned and saved
    bool connection = false;     // output layer carries output-to-input connection weights
    double eta = 0.3;            // learning rate
    double alpha = 0.0;          // momentum coefficient

    couche() = default;
    // A copy holds its own values, its neurons' views onto them.
    couche(const couche& autre);
    couche& operator=(const couche& autre);
    couche(couche&&) noexcept = default;
    couche& operator=(couche&&) noexcept = default;
    // The values of a layer of the same shape, into this one's arrays.
    void reprendre(const couche& autre) noexcept;

private:
    friend class TANN;
    // The layer's values, neuron after neuron: liens_ weights per neuron
    // (one per neuron of the layer below), and connexions_ connection
    // weights per neuron (0 without the connection). Each neuron's arrays
    // are its stretch of these.
    void allouer(int nb, int liens, int connexions);
    void relier();
    int liens_ = 0, connexions_ = 0;
    std::vector<double> poids_, var_poids_, prec_poids_;
    std::vector<double> connection_, var_connection_, prec_connection_;
};

// Counts of the network of these layer sizes (layers 0 to nb_couches), as
// reals so that no product wraps: its weights (incoming links, plus the
// connection weights of the output layer) and its neurons.
double nombre_de_poids(const std::vector<int>& tailles, bool connection);
double nombre_de_neurones(const std::vector<int>& tailles);

// The most memory a network may take, in bytes: half the machine's physical
// memory, never less than 256 Mio. A network within it fits comfortably; one
// beyond it would take the machine's memory (or minutes) before failing.
double budget_reseau();
// The budget's rule, checked by the structure panel and the file reader
// before anything is allocated: raises erreur_indice, naming the memory
// asked and the budget ("Réseau trop grand : 5,2 Go demandés, 11,7 Go au
// plus."), when the network of these sizes would take more than the budget.
// a_cote is what the program holds beside the new network at the peak of
// its creation or load (the network it replaces, the values drawn ...),
// counted in the memory asked and named, as `quoi` says what it is ("...
// demandés, dont 2,6 Go pour le réseau actuel, 11,7 Go au plus.").
void verifier_budget(const std::vector<int>& tailles, bool connection, double a_cote = 0,
                     const std::string& quoi = {});
// The bytes a network holds: TANN::octets_pour of its own sizes.
double octets_du_reseau(const TANN& r);
// The number of values a network of these sizes learns and draws: every
// weight (the connection weights included) and every threshold.
double nombre_de_valeurs(const std::vector<int>& tailles, bool connection);
// A size in bytes for people: "512 octets", "1,5 Ko", "3,2 Go" (units of 1024).
std::string texte_octets(double octets);
// Two sizes as texte_octets writes them, with the decimals it takes for two
// different sizes to read differently: "2,001 Go" beside "2 Go", not "2 Go"
// twice.
std::pair<std::string, std::string> textes_octets(double a, double b);

// Transfer-function kinds, in the order of the transfer lists.
namespace ft {
enum : int {
    binaire, sym_binaire, lineaire, sat_lineaire, sym_sat_lineaire, sigmoid,
    sym_sigmoid, gaussienne, stochastic, arctan, identite
};
}  // namespace ft

class TANN {
public:
    std::vector<couche> couches;             // nb_couches + 1 layers, 0 = input
    int nb_couches = 0;                      // computing layers = index of the output layer
    std::vector<double> sorties_theoriques;  // targets of the current example
    int nb_entrees = 0;
    int nb_sorties = 0;
    int couche_sortie = 0;                   // the output layer's index again

    // Layers 0 to nb_couches get tailles[0..nb_couches] neurons (extra entries
    // are ignored); weights drawn with hasard_sym(0.1) layer by layer, neuron
    // by neuron, each output neuron's connection weights after its weights.
    // nb_couches outside 1 to 4, a short list or a size below 1 raises erreur_indice.
    TANN(int nb_couches, const std::vector<int>& tailles, bool connection);
    // The bytes that the network of these sizes (each at least 1) takes:
    // every array the constructor allocates for it, its scratch included. A
    // real, so that no product wraps.
    static double octets_pour(const std::vector<int>& tailles, bool connection);
    // When autre has this network's shape (the same layer sizes and
    // connection), every value of autre into this network's own arrays, as
    // a copy would hold them, allocating nothing, and true; otherwise
    // nothing changes and false. Never raises.
    bool reprendre(const TANN& autre) noexcept;

    // Both act on computing layer k + 1, k clamped to 0 .. nb_couches - 1.
    void definir_transfert(int k, int type, double param);
    // Stores seuil_actif, then per neuron: threshold hasard_borne(min, max)
    // (0 without thresholds), then its weights hasard_borne(min, max).
    void initialiser_couche(int k, bool seuil_actif, double borne_max, double borne_min);

    // Clamped accessors: too large an index gives the last, a negative one the first.
    double& entree(int i) { return couches[0].neurones[borne(i, nb_entrees)].sortie; }
    double entree(int i) const { return couches[0].neurones[borne(i, nb_entrees)].sortie; }
    double sortie_reseau(int i) const { return couches[nb_couches].neurones[borne(i, nb_sorties)].sortie; }
    double& sortie_theorique(int i) { return sorties_theoriques[borne(i, nb_sorties)]; }
    double sortie_theorique(int i) const { return sorties_theoriques[borne(i, nb_sorties)]; }
    // Unchecked accessors of layer c, neuron n (weight k).
    int nb_neurones(int c) const { return couches[c].nb_neurones; }
    double& poids(int c, int n, int k) { return couches[c].neurones[n].poids[k]; }
    double poids(int c, int n, int k) const { return couches[c].neurones[n].poids[k]; }
    double& seuil(int c, int n) { return couches[c].neurones[n].seuil; }
    double seuil(int c, int n) const { return couches[c].neurones[n].seuil; }
    double& eta(int c) { return couches[c].eta; }
    double eta(int c) const { return couches[c].eta; }
    double& alpha(int c) { return couches[c].alpha; }
    double alpha(int c) const { return couches[c].alpha; }

    // Value and derivative of transfer kind `type` with parameter `param` at
    // potential x; any other kind gives 0. Undefined cases (sigmoid with
    // parameter 0, ...) raise erreur_arithmetique.
    static double transfert(int type, double param, double x);
    static double derivee(int type, double param, double x);

    // Computes every potential and output; returns the mean absolute error
    // against sorties_theoriques.
    double propager();
    // Propagates nb examples at once: input i of example r is entrees[i][r],
    // output o of example r goes to sorties[o][r]. Every output is the one
    // propager gives for that example, bit for bit, and the network is left
    // as propager leaves it after the last example (a "stochastic" layer
    // draws in the order of nb calls of propager). An arithmetic error does
    // not tell which example raised it: a caller that needs the exact point
    // of failure propagates the examples one by one.
    void propager_lot(const double* const* entrees, std::size_t nb, double* const* sorties);
    // The scratch of one caller of sorties_lot.
    struct tampon_lot {
        std::vector<double> couches;        // each layer's outputs for a block of examples
        std::vector<const double*> entrees;  // the previous layer's columns
    };
    // The outputs propager_lot gives, bit for bit, leaving the network as it
    // is: several threads may call it at once on one network, each with its
    // own tampon. Only for a network without a "stochastic" layer.
    void sorties_lot(const double* const* entrees, std::size_t nb, double* const* sorties, tampon_lot& t) const;
    // Whether a computing layer is of the "stochastic" kind, whose outputs
    // are random draws.
    bool a_couche_stochastique() const;
    // propager, then adds this example's gradient to var_poids and var_seuil.
    void retropropager();
    // var_poids, var_seuil and var_connection back to 0.
    void effacer_variations();
    // One online learning step: effacer_variations, retropropager and
    // corriger(1, inertie, adaptation), to the bit, raising the same errors
    // at the same points and leaving the network as those three calls
    // leave it; only quicker, since it clears nothing it then overwrites.
    void apprendre_exemple(bool inertie, bool adaptation);
    // Applies the accumulated changes of n examples, layer by layer, with
    // momentum (inertie) and automatic adaptation of eta and alpha (adaptation,
    // only together with inertie). n = 0 raises erreur_arithmetique.
    void corriger(int n, bool inertie, bool adaptation);
    // Multiplies every weight by its own factor 1 + hasard_sym(r).
    void bruiter(double r);
    // Shuffles indices[0..n-1] in place, from the end, one draw per element.
    static void melanger(int* indices, int n);

    // Writes the weight inspector's grid: per neuron its output, potential,
    // threshold and delta ("#.##") beside its incoming weights ("0.00"),
    // values above 10^15 in magnitude in the exponent form
    // (formater_ou_exposant).
    void remplir_grille(grille& g) const;
    // The size of that grid: 3 columns per computing layer, and one block of
    // B + 1 rows per neuron of the widest layer, B the larger of the input
    // count and that width, at least 4. A grid of more than 2^31 - 1 rows
    // cannot be made: remplir_grille raises erreur_indice for it.
    int colonnes_grille() const { return 3 * nb_couches; }
    long long lignes_grille() const;

private:
    static int borne(int i, int n) { return i < 0 ? 0 : i >= n ? n - 1 : i; }

    // Scratch of one propagation, so that the sweeps read contiguous arrays:
    // every layer's outputs, deltas and, for the sigmoids, the e^(-p·x) that
    // the derivative needs again; layer after layer.
    void preparer_tampons();
    double* sorties_de(int L) { return &sorties_[debut_[L]]; }
    double* deltas_de(int L) { return &deltas_[debut_[L]]; }
    double* expos_de(int L) { return &expos_[debut_[L]]; }
    std::vector<std::size_t> debut_;
    std::vector<double> sorties_, deltas_, expos_;

public:
    // One computing layer as the sweeps see it: where its arrays and its
    // scratch lie, its transfer kind with the bound that kind implies, and
    // the sweeps of that kind. Internal to the engine, public only so that
    // its sweeps, free functions, can take it.
    struct etage {
        neurone* z = nullptr;
        int nb = 0, m = 0;  // neurons, and inputs of each
        double *w = nullptr, *v = nullptr, *prec = nullptr;  // weights and their changes, row after row
        const double* x = nullptr;                           // the outputs of the layer below
        const neurone* entrees = nullptr;  // the input neurons, for the first layer of the network's one call
        double *s = nullptr, *d = nullptr, *e = nullptr;     // its outputs, deltas, e^(-p·x) or derivatives
        const double* cibles = nullptr;                      // the output layer's targets, set by each back-propagation
        const double *w_dessus = nullptr, *d_dessus = nullptr;  // a hidden layer's layer above
        int n_dessus = 0;
        int type = 0;
        double param = std::numeric_limits<double>::quiet_NaN();  // no kind yet: equal to no parameter
        double borne = 0;
        void (*propager)(const etage&) = nullptr;
        void (*propager_pente)(const etage&) = nullptr;  // the same, and the sigmoids' derivatives
        // Back-propagation: the deltas, then this example's share added to
        // the accumulated changes; false when a sum overflowed (the caller
        // raises it). retropropager_premier writes the shares of an example
        // whose accumulations were just cleared, without reading them.
        bool (*retropropager)(const etage&) = nullptr;
        bool (*retropropager_premier)(const etage&) = nullptr;
    };
    // The whole back-propagation of a network whose layers' kinds and shapes
    // were compiled together, its propagation included, in one call instead
    // of one per layer and direction. It raises what the layers' sweeps
    // raise; the online one leaves *restantes as retropropager_couches
    // leaves it, the other takes no restantes.
    using pas_reseau = void (*)(etage* etages, int* restantes);

private:
    // The layers' etages, index 1 to nb_couches. They point into this
    // network's own arrays, so a copy starts without them and builds its own.
    struct plan_etages {
        std::vector<etage> etages;
        // That call for these etages ([premier]), null for the other networks;
        // valid only while every layer's etage is set for its kind.
        pas_reseau reseau[2] = {nullptr, nullptr};
        plan_etages() = default;
        plan_etages(const plan_etages&) {}
        plan_etages& operator=(const plan_etages&) {
            etages.clear();
            reseau[0] = reseau[1] = nullptr;
            return *this;
        }
        plan_etages(plan_etages&&) noexcept = default;
        plan_etages& operator=(plan_etages&&) noexcept = default;
    };
    // The etages, rebuilt first when they do not point into this network.
    etage* etages() {
        etage* e = plan_.etages.data();
        if (plan_.etages.size() != couches.size() || !etages_en_place(e)) [[unlikely]]
            return relier_etages();
        return e;
    }
    bool etages_en_place(const etage* e) const {
        for (int L = 1; L <= nb_couches; ++L)
            if (e[L].w != couches[L].poids_.data() || e[L].z != couches[L].neurones.data()) return false;
        return true;
    }
    etage* relier_etages();
    // Gives an etage whose layer's kind or parameter has changed its bound
    // and sweeps; an undefined bound (a sigmoid of parameter 0) raises.
    void regler(etage& e, const couche& c);
    template <bool pente>
    void propager_sans_erreur(etage* etages);
    // The network's one call, when it has one and its etages need nothing
    // (else null), and that call.
    template <bool premier>
    pas_reseau reseau_pret() const;
    void retropropager_reseau(pas_reseau pas, int* restantes);
    void retropropager_couche_a_couche();  // retropropager without the network's one call
    void propager_sorties();  // every potential and output, without the error sum
    double erreur_moyenne();
    void corriger_couche(couche& c, int n, bool inertie, bool adaptation);
    template <bool premier>
    void retropropager_couches(etage* etages, int& restantes);
    // Clears the accumulations of layers 1 to derniere, and every layer's
    // connection changes.
    void effacer_couches(int derniere);
    plan_etages plan_;

    // propager_lot's scratch, sized at its first call.
    void propager_couche_lot(int L, const double* const* entrees, std::size_t m, double* sorties) const;
    tampon_lot lot_;
};
