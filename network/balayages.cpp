// The sweeps of one layer: its propagation and back-propagation, compiled
// for each transfer kind and for the shapes met most, so that a layer's
// loops test neither its kind nor its counts. Sums keep the order of the
// description, so every sweep computes what a plain loop would, to the bit.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "network/balayages.h"
#include "network/transfert.h"
#include "network/verification.h"

using etage = TANN::etage;

namespace {
// Loops over a layer's inputs or the layer above run over counts known when
// compiling for the shapes met most (one input, two inputs, a single output
// above), so that they cost nothing beyond their arithmetic; 0 stands for
// any count, read from the etage.
constexpr int quelconque = 0;
template <int N>
inline int nombre(int n) { return N == quelconque ? n : N; }

// The error reaching neuron i of a layer. An output's is its target minus
// its output; a hidden neuron gathers it through the weights that leave it,
// as they stand before this example's changes: weight i of every neuron of
// the layer above (each holds one weight per neuron here), times that
// neuron's delta.
struct erreur_sortie {
    template <int>
    static double de(const etage& e, int i) { return e.cibles[i] - e.s[i]; }
};
struct erreur_cachee {
    template <int D>
    static double de(const etage& e, int i) {
        double somme = 0;
        const double* w = e.w_dessus + i;
        const std::size_t ligne = static_cast<std::size_t>(e.nb);
        const int n = nombre<D>(e.n_dessus);
        for (int j = 0; j < n; ++j, w += ligne) somme = somme + e.d_dessus[j] * *w;
        return verifier_fini(somme);
    }
};

// Potential and output of every neuron of a layer of kind K with M inputs
// each: the threshold first, then the weighted outputs of the layer below
// in order (the sum keeps this order so that every build computes the same
// value). The outputs also go to the layer's contiguous copy, which the
// next layer and back-propagation read.
//
// In a layer of four neurons or more the potentials are all summed first,
// then the outputs computed: the sums run four or two neurons side by side
// (each keeps its order) with nothing to keep across a call, and the
// outputs' exponentials have little to keep.
// A potential that is not finite stops the sums there; the neurons before
// it get their outputs and the error is raised, as if neuron after neuron.
template <int M>
int potentiels(const etage& e, double& fautif) {
    neurone* z = e.z;
    const double* __restrict x = e.x;
    const int m = nombre<M>(e.m);
    const std::size_t ligne = static_cast<std::size_t>(m);
    auto poser = [&](int n, double p) {
        if (!(std::fabs(p) <= DBL_MAX)) [[unlikely]] {
            fautif = p;
            return false;
        }
        z[n].potentiel = p;
        return true;
    };
    int n = 0;
    // Short sums gain nothing from running side by side.
    if constexpr (M == quelconque) {
        for (; n + 3 < e.nb; n += 4) {
            const double* __restrict w0 = e.w + static_cast<std::size_t>(n) * ligne;
            const double* __restrict w1 = w0 + ligne;
            const double* __restrict w2 = w1 + ligne;
            const double* __restrict w3 = w2 + ligne;
            double p0 = z[n].seuil, p1 = z[n + 1].seuil, p2 = z[n + 2].seuil, p3 = z[n + 3].seuil;
            for (int k = 0; k < m; ++k) {
                p0 = p0 + w0[k] * x[k];
                p1 = p1 + w1[k] * x[k];
                p2 = p2 + w2[k] * x[k];
                p3 = p3 + w3[k] * x[k];
            }
            if (!poser(n, p0)) return n;
            if (!poser(n + 1, p1)) return n + 1;
            if (!poser(n + 2, p2)) return n + 2;
            if (!poser(n + 3, p3)) return n + 3;
        }
        for (; n + 1 < e.nb; n += 2) {
            const double* __restrict w0 = e.w + static_cast<std::size_t>(n) * ligne;
            const double* __restrict w1 = w0 + ligne;
            double p0 = z[n].seuil, p1 = z[n + 1].seuil;
            for (int k = 0; k < m; ++k) {
                p0 = p0 + w0[k] * x[k];
                p1 = p1 + w1[k] * x[k];
            }
            if (!poser(n, p0)) return n;
            if (!poser(n + 1, p1)) return n + 1;
        }
    }
    for (; n < e.nb; ++n) {
        const double* __restrict w = e.w + static_cast<std::size_t>(n) * ligne;
        double p = z[n].seuil;
        for (int k = 0; k < m; ++k) p = p + w[k] * x[k];
        if (!poser(n, p)) return n;
    }
    return n;
}

// A sigmoid has its derivative computed with its value when back-propagation
// follows (pente): it lies in the layer's scratch e instead of e^(-p·x).
template <int K, bool pente>
constexpr bool avec_pente = pente && (K == ft::sigmoid || K == ft::sym_sigmoid);

template <int K, bool pente>
inline void sortir(const etage& e, const transfert_couche& f, int n, double p) {
    neurone& z = e.z[n];
    double y;
    if constexpr (avec_pente<K, pente>)
        y = f.valeur_et_pente<K>(p, e.e[n]);
    else
        y = f.valeur_de<K>(p, e.e[n]);
    z.sortie = y;
    e.s[n] = y;
}

// A layer of a few neurons has little to keep across a call: neuron after
// neuron (two side by side when their sums are long), its potential and at
// once its output.
template <int K, int M, bool pente>
void propager_peu(const etage& e, const transfert_couche& f) {
    neurone* z = e.z;
    const double* __restrict x = e.x;
    const int m = nombre<M>(e.m);
    const std::size_t ligne = static_cast<std::size_t>(m);
    int n = 0;
    if constexpr (M == quelconque)
        for (; n + 1 < e.nb; n += 2) {
            const double* __restrict w0 = e.w + static_cast<std::size_t>(n) * ligne;
            const double* __restrict w1 = w0 + ligne;
            double p0 = z[n].seuil, p1 = z[n + 1].seuil;
            for (int k = 0; k < m; ++k) {
                p0 = p0 + w0[k] * x[k];
                p1 = p1 + w1[k] * x[k];
            }
            z[n].potentiel = verifier_fini(p0);
            sortir<K, pente>(e, f, n, p0);
            z[n + 1].potentiel = verifier_fini(p1);
            sortir<K, pente>(e, f, n + 1, p1);
        }
    for (; n < e.nb; ++n) {
        const double* __restrict w = e.w + static_cast<std::size_t>(n) * ligne;
        double p = z[n].seuil;
        for (int k = 0; k < m; ++k) p = p + w[k] * x[k];
        z[n].potentiel = verifier_fini(p);
        sortir<K, pente>(e, f, n, p);
    }
}

template <int K, int M, bool pente>
void propager_genre(const etage& e) {
    const transfert_couche f(e.type, e.param, e.borne);
    if (e.nb < 4) {
        propager_peu<K, M, pente>(e, f);
        return;
    }
    double fautif = 0;
    const int fin = potentiels<M>(e, fautif);
    for (int n = 0; n < fin; ++n) sortir<K, pente>(e, f, n, e.z[n].potentiel);
    if (fin < e.nb) [[unlikely]]
        arith::fini(fautif);  // the overflow or the invalid operation
}

// delta = f'(potential) × the error reaching the neuron, then its share of
// the gradient: delta times each input, and a tenth of delta for the
// threshold. An overflowing sum raises the arithmetic error once the layer
// is done (the correction that would apply it raises it again, so it never
// goes on silently).
template <int K, int M, class Erreur, int D>
void retropropager_genre(const etage& e) {
    const transfert_couche f(e.type, e.param, e.borne);
    neurone* z = e.z;
    const int nb = e.nb, m = nombre<M>(e.m);
    double* __restrict deltas = e.d;
    // All the layer's deltas first: their divisions do not wait on one
    // another, and nothing below reads a delta of this layer.
    for (int i = 0; i < nb; ++i) {
        double fp;
        if constexpr (avec_pente<K, true>)
            fp = verifier_fini(e.e[i]);  // made by the propagation that came first
        else
            fp = f.derivee_de<K>(z[i].potentiel, e.e[i]);
        const double d = verifier_fini(fp * Erreur::template de<D>(e, i));
        z[i].delta = d;
        deltas[i] = d;
    }
    std::uint64_t marques = 0;
    double* __restrict v = e.v;
    const double* __restrict x = e.x;
    for (int i = 0; i < nb; ++i, v += m) {
        const double d = deltas[i];
        for (int k = 0; k < m; ++k) {
            const double t = v[k] + d * x[k];
            marques |= marque_non_fini(t);
            v[k] = t;
        }
    }
    for (int i = 0; i < nb; ++i) {
        const double t = z[i].var_seuil + deltas[i] * 0.1;
        marques |= marque_non_fini(t);
        z[i].var_seuil = t;
    }
    if (!marques_finies(marques)) [[unlikely]]
        throw erreur_arithmetique(arith::depassement);
}

// The sweeps of each kind, index kind + 1 (0 for a number that is no kind),
// for each count of inputs (index 0 any, 1, 2) and, for a hidden layer, of
// neurons above (index 0 any, 1).
using balayage = void (*)(const etage&);
using par_genre = std::array<balayage, ft::identite + 2>;
constexpr auto genres = std::make_integer_sequence<int, ft::identite + 2>{};

template <int M, bool pente, int... K>
constexpr par_genre propagations(std::integer_sequence<int, K...>) {
    return {&propager_genre<K - 1, M, pente>...};
}
template <int M, class Erreur, int D, int... K>
constexpr par_genre retros(std::integer_sequence<int, K...>) {
    return {&retropropager_genre<K - 1, M, Erreur, D>...};
}

constexpr par_genre propagation[2][3] = {
    {propagations<quelconque, false>(genres), propagations<1, false>(genres), propagations<2, false>(genres)},
    {propagations<quelconque, true>(genres), propagations<1, true>(genres), propagations<2, true>(genres)}};
constexpr par_genre retro_sortie[3] = {retros<quelconque, erreur_sortie, 1>(genres),
                                       retros<1, erreur_sortie, 1>(genres), retros<2, erreur_sortie, 1>(genres)};
constexpr par_genre retro_cachee[2][3] = {
    {retros<quelconque, erreur_cachee, quelconque>(genres), retros<1, erreur_cachee, quelconque>(genres),
     retros<2, erreur_cachee, quelconque>(genres)},
    {retros<quelconque, erreur_cachee, 1>(genres), retros<1, erreur_cachee, 1>(genres),
     retros<2, erreur_cachee, 1>(genres)}};

std::size_t indice_nombre(int n) { return n == 1 || n == 2 ? static_cast<std::size_t>(n) : 0; }
}  // namespace

void choisir_balayages(etage& e, bool sortie) {
    const std::size_t g = e.type >= ft::binaire && e.type <= ft::identite ? static_cast<std::size_t>(e.type) + 1 : 0;
    const std::size_t m = indice_nombre(e.m);
    e.propager = propagation[0][m][g];
    e.propager_pente = propagation[1][m][g];
    e.retropropager = sortie ? retro_sortie[m][g] : retro_cachee[e.n_dessus == 1 ? 1 : 0][m][g];
}
