#pragma once
// The learned values of a TANN in one flat vector, with the forward and
// backward sweeps the batch algorithms need (RPROP's gradient, the Jacobian
// of Levenberg–Marquardt). The network is read before an epoch and written
// back after it, so nothing of the described learning (var_poids, prec_poids,
// delta) is touched, and the connection weights of the output layer, which
// take no part in propagation, are neither read nor written.
//
// Only output 0 is learned: the error is E = ½ Σ (y − t)² over the examples,
// y the network's output 0 and t the example's target; the other outputs take
// no part in it.
#include <cstddef>
#include <vector>

#include "network/exemples.h"
#include "network/multilayer_network.h"
#include "network/transfert.h"

struct couche_plate {
    int n = 0;                // neurons
    int m = 0;                // inputs: the neurons of the layer below
    transfert_couche f{ft::identite, 1.0};
    bool seuil_actif = false;  // its thresholds learn
    std::size_t poids = 0;    // first weight in valeurs: n rows of m, neuron by neuron
    std::size_t seuils = 0;   // first threshold in valeurs: n values
    std::size_t neurones = 0; // first neuron of the layer in the sweeps' scratch
};

// Mean absolute and mean squared error over the examples, of the network as
// it stood when the epoch began.
struct bilan_epoque {
    double erreur_moyenne = 0;
    double erreur_quadratique = 0;
};

class reseau_plat {
public:
    // Shape, kinds and values of r; a kind whose parameter leaves it undefined
    // (a sigmoid with parameter 0 ...) raises erreur_arithmetique, as
    // propagation would.
    explicit reseau_plat(const TANN& r);

    // Values of r again; kinds and parameters are read anew. A network of
    // another shape raises erreur_indice.
    void lire(const TANN& r);
    // Writes every weight and threshold into r (a threshold of a layer that
    // does not learn them changes only if the scaling of the output scales it).
    // A value that is not finite raises erreur_arithmetique before anything
    // is written.
    void ecrire(TANN& r) const;

    int nb_couches() const { return static_cast<int>(couches_.size()) - 1; }
    int nb_entrees() const { return couches_[0].n; }
    const couche_plate& couche_de(int L) const { return couches_[static_cast<std::size_t>(L)]; }
    std::size_t nb_valeurs() const { return valeurs.size(); }
    // Whether value i learns: every weight, and the thresholds of the layers that learn them.
    bool appris(std::size_t i) const { return appris_[i] != 0; }
    // The learned values' indexes, in order.
    const std::vector<std::size_t>& indices_appris() const { return indices_appris_; }

    // Per computing layer L: weights (neuron n's m inputs), then the n thresholds.
    std::vector<double> valeurs;

    // Forward sweep of one example of nb_entrees() inputs: every potential
    // and output, the same sums in the same order as TANN::propager. Returns
    // output 0.
    double propager(const double* x);
    // After propager: every neuron's delta ∂(e·y)/∂potential for an error e
    // reaching output 0 (y its output), so e = y − t gives the deltas of
    // ½ (y − t)², and e = 1 those of the output itself.
    void retropropager(double e);
    // After retropropager: g[i] += ∂(e·y)/∂valeurs[i] for every value.
    void accumuler(double* g) const;
    // After retropropager: ligne[i] = ∂(e·y)/∂valeurs[i] for every value.
    void deriver(double* ligne) const;

private:
    void dimensionner(const TANN& r);
    void propager_couche(int L, const double* entrees);
    std::vector<couche_plate> couches_;  // 0 = inputs
    std::vector<char> appris_;
    std::vector<std::size_t> indices_appris_;
    const double* x_ = nullptr;          // inputs of the last propager
    // Per neuron of every computing layer: potential, output, delta, and
    // e^(-p·x) of the sigmoids, which the derivative uses again.
    std::vector<double> potentiels_, sorties_, deltas_, expos_, sommes_;
};

// E and ∂E/∂valeurs over the examples (g is resized and cleared first); the
// gradient of a value that does not learn is left at 0. An overflow anywhere
// raises erreur_arithmetique.
bilan_epoque passe_gradient(reseau_plat& p, const lot_exemples& lot, std::vector<double>& g);
// The errors alone.
bilan_epoque passe_erreur(reseau_plat& p, const lot_exemples& lot);
