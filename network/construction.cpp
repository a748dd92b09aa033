/*
 * Builds a layered network, copies it and predicts its memory. Each layer owns flat arrays of
 * weights, changes and previous changes, one row per neuron, and its neurons hold only views into
 * those rows, so whatever allocates or copies the arrays must end with relier. The TANN
 * constructor checks the shape, allocates layer by layer, draws the weights, then prepares the
 * working buffers. Two ways of copying exist: the copy constructor makes new arrays, while
 * reprendre overwrites existing ones of the same shape. The counting functions at the end work
 * from the sizes alone, before anything is allocated.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/nombres.h"

namespace {
// The structure panel and the file reader refuse these shapes before they
// get here; a caller that does not is told which value is wrong.
void verifier_structure(int nb_couches, const std::vector<int>& tailles) {
    if (nb_couches < 1 || nb_couches > 4)
        throw erreur_indice("Nombre de couches invalide : " + entier_texte(nb_couches) +
                            " (de 1 à 4).");
    // Checked before the loop below, which reads tailles[nb_couches]. The sizes include the
    // inputs, so 2 layers need 3 sizes; extra ones are accepted and the constructor ignores them.
    if (tailles.size() < static_cast<std::size_t>(nb_couches) + 1)
        throw erreur_indice("Il faut " + entier_texte(nb_couches + 1) +
                            " tailles de couches, " + entier_texte(static_cast<long long>(tailles.size())) +
                            " données.");
    for (int l = 0; l <= nb_couches; ++l)
        if (tailles[l] < 1)
            throw erreur_indice("La couche " + entier_texte(l) + " doit avoir au moins un neurone (" +
                                entier_texte(tailles[l]) + " demandé).");
}

// Brings an index into 0..n − 1, for n ≥ 1. With 2 layers, k = 5 gives 1 and k = −1 gives 0, so
// the callers' + 1 lands on layer 2 or 1 and never on the input layer.
int borner(int i, int n) { return std::clamp(i, 0, n - 1); }
}  // namespace

// Row n of each array starts at n·liens: 3 neurons of 2 links take 6 values, those of neuron 2 at
// 4 and 5. relier comes last because assign and resize can move the storage the views refer to.
void couche::allouer(int nb, int liens, int connexions) {
    const auto n = static_cast<std::size_t>(nb);
    liens_ = liens;
    connexions_ = connexions;
    neurones.resize(n);
    for (auto* v : {&poids_, &var_poids_, &prec_poids_}) v->assign(n * static_cast<std::size_t>(liens), 0.0);
    for (auto* v : {&connection_, &var_connection_, &prec_connection_})
        v->assign(n * static_cast<std::size_t>(connexions), 0.0);
    relier();
}

// Depends on liens_, connexions_ and the array sizes agreeing, as allouer leaves them. A layer
// without links, such as layer 0, gets views of length 0.
void couche::relier() {
    const auto l = static_cast<std::size_t>(liens_), c = static_cast<std::size_t>(connexions_);
    for (std::size_t n = 0; n < neurones.size(); ++n) {
        neurone& z = neurones[n];
        z.poids.montrer(poids_.data() + n * l, l);
        z.var_poids.montrer(var_poids_.data() + n * l, l);
        z.prec_poids.montrer(prec_poids_.data() + n * l, l);
        z.poids_connection.montrer(connection_.data() + n * c, c);
        z.var_connection.montrer(var_connection_.data() + n * c, c);
        z.prec_connection.montrer(prec_connection_.data() + n * c, c);
    }
}

// The neurons' scalars are copied one by one and the views are left out, since they must refer to
// this layer's arrays and not to a's. A new field of neurone has to be added both here and in
// reprendre.
couche::couche(const couche& a)
    : nb_neurones(a.nb_neurones), type_transfert(a.type_transfert), param_transfert(a.param_transfert),
      seuil_actif(a.seuil_actif), connection(a.connection), eta(a.eta), alpha(a.alpha), liens_(a.liens_),
      connexions_(a.connexions_), poids_(a.poids_), var_poids_(a.var_poids_), prec_poids_(a.prec_poids_),
      connection_(a.connection_), var_connection_(a.var_connection_), prec_connection_(a.prec_connection_) {
    neurones.resize(a.neurones.size());
    for (std::size_t n = 0; n < neurones.size(); ++n) {
        neurone& z = neurones[n];
        const neurone& y = a.neurones[n];
        z.potentiel = y.potentiel;
        z.sortie = y.sortie;
        z.seuil = y.seuil;
        z.var_seuil = y.var_seuil;
        z.prec_seuil = y.prec_seuil;
        z.delta = y.delta;
    }
    relier();
}

// The copy is complete before this layer changes, so a failed allocation leaves it as it was. The
// temporary selects the move assignment; without one, this operator would call itself endlessly.
couche& couche::operator=(const couche& a) {
    if (this != &a) *this = couche(a);
    return *this;
}

// Allocates nothing, which is what allows noexcept. The copies check no bounds: the caller must
// have found the shapes equal, as TANN::reprendre does.
void couche::reprendre(const couche& a) noexcept {
    type_transfert = a.type_transfert;
    param_transfert = a.param_transfert;
    seuil_actif = a.seuil_actif;
    connection = a.connection;
    eta = a.eta;
    alpha = a.alpha;
    for (auto [de, vers] : {std::pair{&a.poids_, &poids_}, {&a.var_poids_, &var_poids_}, {&a.prec_poids_, &prec_poids_},
                            {&a.connection_, &connection_}, {&a.var_connection_, &var_connection_},
                            {&a.prec_connection_, &prec_connection_}})
        std::copy(de->begin(), de->end(), vers->begin());
    for (std::size_t n = 0; n < neurones.size(); ++n) {
        neurone& z = neurones[n];
        const neurone& y = a.neurones[n];
        z.potentiel = y.potentiel;
        z.sortie = y.sortie;
        z.seuil = y.seuil;
        z.var_seuil = y.var_seuil;
        z.prec_seuil = y.prec_seuil;
        z.delta = y.delta;
    }
}

// The layers' arrays keep their places, so the etages that point into them
// stay; each etage notices a change of kind or parameter as it does after
// definir_transfert.
bool TANN::reprendre(const TANN& a) noexcept {
    if (&a == this) return true;
    if (a.couches.size() != couches.size() || a.sorties_.size() != sorties_.size()) return false;
    // Every layer is compared before the first one is written, so a return of false leaves this
    // network untouched.
    for (std::size_t L = 0; L < couches.size(); ++L) {
        const couche &c = couches[L], &d = a.couches[L];
        if (c.nb_neurones != d.nb_neurones || c.liens_ != d.liens_ || c.connexions_ != d.connexions_ ||
            c.poids_.size() != d.poids_.size() || c.connection_.size() != d.connection_.size() ||
            c.neurones.size() != d.neurones.size())
            return false;
    }
    for (std::size_t L = 0; L < couches.size(); ++L) couches[L].reprendre(a.couches[L]);
    std::copy(a.sorties_theoriques.begin(), a.sorties_theoriques.end(), sorties_theoriques.begin());
    std::copy(a.sorties_.begin(), a.sorties_.end(), sorties_.begin());
    std::copy(a.deltas_.begin(), a.deltas_.end(), deltas_.begin());
    std::copy(a.expos_.begin(), a.expos_.end(), expos_.begin());
    return true;
}

// The shape is checked first because the next lines index tailles[0] and tailles[nb].
TANN::TANN(int nb, const std::vector<int>& tailles, bool connection) {
    verifier_structure(nb, tailles);
    couches.resize(static_cast<std::size_t>(nb) + 1);
    sorties_theoriques.assign(static_cast<std::size_t>(tailles[nb]), 0.0);
    nb_couches = nb;
    couche_sortie = nb;
    nb_entrees = tailles[0];
    nb_sorties = tailles[nb];

    couches[0].nb_neurones = tailles[0];
    couches[0].allouer(tailles[0], 0, 0);
    for (int L = 1; L <= nb; ++L) {
        couche& c = couches[L];
        c.nb_neurones = tailles[L];
        // Only the output layer can have direct links from the inputs. Sizes 3, 5, 2 give it 2·5 =
        // 10 weights, plus 2·3 = 6 connection weights.
        c.connection = connection && L == nb;
        c.allouer(tailles[L], tailles[L - 1], c.connection ? nb_entrees : 0);
        // Weights drawn in [-0.1, 0.1], neuron by neuron, each neuron's
        // connection weights after its weights; the changes start at 0.
        for (neurone& z : c.neurones) {
            for (double& w : z.poids) w = hasard_sym(0.1);
            for (double& w : z.poids_connection) w = hasard_sym(0.1);
        }
    }
    // Runs once the layers' arrays have their final places, since the etages point into them.
    preparer_tampons();
}

// k counts from 0 at the first layer after the inputs, and an index out of range is brought to the
// nearest layer instead of being refused.
void TANN::definir_transfert(int k, int type, double param) {
    couche& c = couches[borner(k, nb_couches) + 1];
    c.type_transfert = type;
    c.param_transfert = param;
}

// Mind the order of the bounds: the maximum comes before the minimum here, the reverse of
// hasard_borne. An inactive threshold is set to 0 without a draw, so the flag also shifts which
// random numbers the weights receive. Connection weights keep their values.
void TANN::initialiser_couche(int k, bool seuil_actif, double borne_max, double borne_min) {
    const int L = borner(k, nb_couches) + 1;
    couche& c = couches[L];
    c.seuil_actif = seuil_actif;
    for (neurone& n : c.neurones) {
        n.seuil = seuil_actif ? hasard_borne(borne_min, borne_max) : 0;
        for (double& w : n.poids) w = hasard_borne(borne_min, borne_max);
    }
}


// Counts in double because a product of two sizes can exceed an int: 50000·50000 is 2.5e9. Sizes
// 3, 5, 2 give 15 + 10 = 25 weights, or 31 with the connection.
double nombre_de_poids(const std::vector<int>& tailles, bool connection) {
    double n = 0;
    for (std::size_t l = 1; l < tailles.size(); ++l)
        n += static_cast<double>(tailles[l]) * tailles[l - 1];
    if (connection && tailles.size() >= 2)
        n += static_cast<double>(tailles.back()) * tailles.front();
    return n;
}

double nombre_de_neurones(const std::vector<int>& tailles) {
    double n = 0;
    for (int t : tailles) n += t;
    return n;
}

// What the constructor and preparer_tampons allocate, array by array, each
// array with the allocator's bookkeeping; an empty array allocates nothing.
double TANN::octets_pour(const std::vector<int>& tailles, bool connection) {
    constexpr double tenue = 16;  // the allocator's header and rounding, per array
    // Ten doubles of 8 bytes count as 10·8 + 16 = 96 bytes, and no elements as 0, without the
    // bookkeeping.
    auto tableau = [&](double elements, double taille) { return elements > 0 ? elements * taille + tenue : 0; };
    const double couches_n = static_cast<double>(tailles.size());
    const double neurones = nombre_de_neurones(tailles);
    double total = tableau(1, sizeof(TANN)) + tableau(couches_n, sizeof(couche)) +
                   tableau(tailles.empty() ? 0 : tailles.back(), sizeof(double));
    for (std::size_t L = 0; L < tailles.size(); ++L) {
        total += tableau(tailles[L], sizeof(neurone));
        // Layer 0 has neurons but no incoming weights; skipping it also keeps tailles[L - 1] in
        // range.
        if (L == 0) continue;
        // The layer's weights, their changes and previous changes; the
        // connection weights likewise.
        total += 3 * tableau(static_cast<double>(tailles[L]) * tailles[L - 1], sizeof(double));
        if (connection && L + 1 == tailles.size())
            total += 3 * tableau(static_cast<double>(tailles[L]) * tailles[0], sizeof(double));
    }
    // The working buffers: one index per layer plus one, three doubles per neuron and one etage
    // per layer. A change to the buffers must be carried over here, or the budget check will rest
    // on a wrong size.
    total += tableau(couches_n + 1, sizeof(std::size_t)) + 3 * tableau(neurones, sizeof(double)) +
             tableau(couches_n, sizeof(etage));
    return total;
}
