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
#include "platform/erreurs.h"

using etage = TANN::etage;

namespace {
// Loops over a layer's neurons, its inputs or the layer above run over
// counts known when compiling for the shapes met most (layers of one or two
// neurons, one or two inputs, a single output above), so that they cost
// nothing beyond their arithmetic; 0 stands for any count, read from the
// etage.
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
//
// With copie, the layer's inputs are read from the input neurons
// (e.entrees) as the first sums go, and each is written to the layer's
// contiguous copy of them (e.x), which back-propagation reads: the copy
// costs no loop of its own. Every input is copied before any potential is
// checked, as when the copy comes first.
template <int K, int N, int M, bool pente, bool copie = false>
void propager_peu(const etage& e, const transfert_couche& f) {
    neurone* z = e.z;
    const double* __restrict x = e.x;
    const int nb = nombre<N>(e.nb), m = nombre<M>(e.m);
    const std::size_t ligne = static_cast<std::size_t>(m);
    [[maybe_unused]] const neurone* __restrict source = e.entrees;
    [[maybe_unused]] double* __restrict copie_x = const_cast<double*>(e.x);
    int n = 0;
    if constexpr (M == quelconque)
        for (; n + 1 < nb; n += 2) {
            const double* __restrict w0 = e.w + static_cast<std::size_t>(n) * ligne;
            const double* __restrict w1 = w0 + ligne;
            double p0 = z[n].seuil, p1 = z[n + 1].seuil;
            if (copie && n == 0) {
                #pragma GCC ivdep  // the neurons, the copy and the rows never overlap
                for (int k = 0; k < m; ++k) {
                    const double xk = source[k].sortie;
                    copie_x[k] = xk;
                    p0 = p0 + w0[k] * xk;
                    p1 = p1 + w1[k] * xk;
                }
            } else {
                for (int k = 0; k < m; ++k) {
                    p0 = p0 + w0[k] * x[k];
                    p1 = p1 + w1[k] * x[k];
                }
            }
            z[n].potentiel = verifier_fini(p0);
            sortir<K, pente>(e, f, n, p0);
            z[n + 1].potentiel = verifier_fini(p1);
            sortir<K, pente>(e, f, n + 1, p1);
        }
    for (; n < nb; ++n) {
        const double* __restrict w = e.w + static_cast<std::size_t>(n) * ligne;
        double p = z[n].seuil;
        if (copie && n == 0) {
            #pragma GCC ivdep  // the neurons, the copy and the row never overlap
            for (int k = 0; k < m; ++k) {
                const double xk = source[k].sortie;
                copie_x[k] = xk;
                p = p + w[k] * xk;
            }
        } else {
            for (int k = 0; k < m; ++k) p = p + w[k] * x[k];
        }
        z[n].potentiel = verifier_fini(p);
        sortir<K, pente>(e, f, n, p);
    }
}

template <int K, int N, int M, bool pente, bool copie = false>
void propager_genre(const etage& e) {
    const transfert_couche f(e.type, e.param, e.borne);
    if (N != quelconque || e.nb < 4) {
        propager_peu<K, N, M, pente, copie>(e, f);
        return;
    }
    if constexpr (copie) {
        double* __restrict x = const_cast<double*>(e.x);
        const neurone* __restrict source = e.entrees;
        #pragma GCC ivdep  // the neurons and the copy never overlap
        for (int k = 0; k < e.m; ++k) x[k] = source[k].sortie;
    }
    double fautif = 0;
    const int fin = potentiels<M>(e, fautif);
    for (int n = 0; n < fin; ++n) sortir<K, pente>(e, f, n, e.z[n].potentiel);
    if (fin < e.nb) [[unlikely]]
        arith::fini(fautif);  // the overflow or the invalid operation
}

// An accumulated change plus its share of this example: the sum since the
// last clearing (cumul), or, for the online step whose changes were just
// cleared, 0 plus the share, without reading what the last step left there.
template <bool cumul>
inline double accumuler(const double& v, double part) {
    if constexpr (cumul)
        return v + part;
    else
        return 0.0 + part;  // not part itself: 0 + (-0) is +0, as after a clearing
}

// delta = f'(potential) × the error reaching the neuron, then its share of
// the gradient: delta times each input, and a tenth of delta for the
// threshold. An error in a delta is raised at once; an overflowing sum is
// told by the result (false) once the whole layer is accumulated, and the
// caller raises it (the correction that would apply it raises it again, so
// it never goes on silently).
template <int K, int N, int M, class Erreur, int D, bool cumul>
bool retropropager_genre(const etage& e) {
    const transfert_couche f(e.type, e.param, e.borne);
    neurone* z = e.z;
    const int nb = nombre<N>(e.nb), m = nombre<M>(e.m);
    const std::size_t ligne = static_cast<std::size_t>(m);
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
    const double* __restrict x = e.x;
    int i = 0;
    // Two rows at a time, each input read once for both.
    for (; i + 1 < nb; i += 2) {
        double* __restrict v0 = e.v + static_cast<std::size_t>(i) * ligne;
        double* __restrict v1 = v0 + ligne;
        const double d0 = deltas[i], d1 = deltas[i + 1];
        #pragma GCC ivdep  // the rows, the inputs and the deltas never overlap
        for (int k = 0; k < m; ++k) {
            const double t0 = accumuler<cumul>(v0[k], d0 * x[k]);
            const double t1 = accumuler<cumul>(v1[k], d1 * x[k]);
            marques |= marque_non_fini(t0) | marque_non_fini(t1);
            v0[k] = t0;
            v1[k] = t1;
        }
    }
    if (i < nb) {
        double* __restrict v = e.v + static_cast<std::size_t>(i) * ligne;
        const double d = deltas[i];
        #pragma GCC ivdep  // the rows, the inputs and the deltas never overlap
        for (int k = 0; k < m; ++k) {
            const double t = accumuler<cumul>(v[k], d * x[k]);
            marques |= marque_non_fini(t);
            v[k] = t;
        }
    }
    for (int j = 0; j < nb; ++j) {
        const double t = accumuler<cumul>(z[j].var_seuil, deltas[j] * 0.1);
        marques |= marque_non_fini(t);
        z[j].var_seuil = t;
    }
    return marques_finies(marques);
}

// The sweeps, by transfer kind (index kind + 1, 0 for a number that is no
// kind), by count of neurons and of inputs (index 0 any, 1, 2) and, for a
// hidden layer, of neurons above (index 0 any, 1). Kinds whose derivative is
// 0 everywhere pass no error back and learn nothing: their layers take the
// sweeps of any shape.
using propagation_t = void (*)(const etage&);
using retro_t = bool (*)(const etage&);
constexpr int nb_genres = ft::identite + 2;
constexpr bool genre_plat(int g) {
    const int K = g - 1;
    return K == ft::binaire || K == ft::sym_binaire || K == ft::stochastic || K < 0;
}

template <class T>
using par_forme = std::array<std::array<std::array<T, 3>, 3>, nb_genres>;  // [kind][neurons][inputs]

template <bool pente, int g, int n, int m>
constexpr propagation_t une_propagation() {
    if constexpr (genre_plat(g) && (n != 0 || m != 0))
        return &propager_genre<g - 1, quelconque, quelconque, pente>;
    else
        return &propager_genre<g - 1, n, m, pente>;
}
template <class Erreur, int D, bool cumul, int g, int n, int m>
constexpr retro_t une_retro() {
    if constexpr (genre_plat(g) && (n != 0 || m != 0))
        return &retropropager_genre<g - 1, quelconque, quelconque, Erreur, D, cumul>;
    else
        return &retropropager_genre<g - 1, n, m, Erreur, D, cumul>;
}

template <bool pente, int g>
constexpr std::array<std::array<propagation_t, 3>, 3> propagations_genre() {
    return {{{une_propagation<pente, g, 0, 0>(), une_propagation<pente, g, 0, 1>(), une_propagation<pente, g, 0, 2>()},
             {une_propagation<pente, g, 1, 0>(), une_propagation<pente, g, 1, 1>(), une_propagation<pente, g, 1, 2>()},
             {une_propagation<pente, g, 2, 0>(), une_propagation<pente, g, 2, 1>(), une_propagation<pente, g, 2, 2>()}}};
}
template <class Erreur, int D, bool cumul, int g>
constexpr std::array<std::array<retro_t, 3>, 3> retros_genre() {
    return {{{une_retro<Erreur, D, cumul, g, 0, 0>(), une_retro<Erreur, D, cumul, g, 0, 1>(),
              une_retro<Erreur, D, cumul, g, 0, 2>()},
             {une_retro<Erreur, D, cumul, g, 1, 0>(), une_retro<Erreur, D, cumul, g, 1, 1>(),
              une_retro<Erreur, D, cumul, g, 1, 2>()},
             {une_retro<Erreur, D, cumul, g, 2, 0>(), une_retro<Erreur, D, cumul, g, 2, 1>(),
              une_retro<Erreur, D, cumul, g, 2, 2>()}}};
}

template <bool pente, int... g>
constexpr par_forme<propagation_t> propagations(std::integer_sequence<int, g...>) {
    return {propagations_genre<pente, g>()...};
}
template <class Erreur, int D, bool cumul, int... g>
constexpr par_forme<retro_t> retros(std::integer_sequence<int, g...>) {
    return {retros_genre<Erreur, D, cumul, g>()...};
}

constexpr auto genres = std::make_integer_sequence<int, nb_genres>{};
constexpr par_forme<propagation_t> propagation[2] = {propagations<false>(genres), propagations<true>(genres)};
// [cumul] for the output layer, [cumul][one neuron above] for a hidden one.
constexpr par_forme<retro_t> retro_sortie[2] = {retros<erreur_sortie, 1, false>(genres),
                                                retros<erreur_sortie, 1, true>(genres)};
constexpr par_forme<retro_t> retro_cachee[2][2] = {
    {retros<erreur_cachee, quelconque, false>(genres), retros<erreur_cachee, 1, false>(genres)},
    {retros<erreur_cachee, quelconque, true>(genres), retros<erreur_cachee, 1, true>(genres)}};

std::size_t indice_nombre(int n) { return n == 1 || n == 2 ? static_cast<std::size_t>(n) : 0; }

// The network met most: one hidden layer of kind K (N neurons of M inputs),
// one "lineaire" output neuron. Its back-propagation is the layers' sweeps
// above in the order of one call per layer (propagation up, the error sum
// of the single output, then back down), inlined into one function, so that
// a small network pays no call and no set-up per layer and direction.
template <int K, int N, int M, bool premier>
[[gnu::flatten]] void retropropager_deux(etage* e, int* restantes) {
    constexpr bool cumul = !premier;
    propager_genre<K, N, M, true, true>(e[1]);  // the inputs copied as they are read
    propager_genre<ft::lineaire, 1, N, true>(e[2]);
    verifier_fini(std::fabs(e[2].cibles[0] - e[2].s[0]));  // the error sum of propager: 0 + |t - s|
    const bool sortie_finie = retropropager_genre<ft::lineaire, 1, N, erreur_sortie, 1, cumul>(e[2]);
    if constexpr (premier) *restantes = 1;
    if (!sortie_finie) [[unlikely]]
        throw erreur_arithmetique(arith::depassement);
    const bool cachee_finie = retropropager_genre<K, N, M, erreur_cachee, 1, cumul>(e[1]);
    if constexpr (premier) *restantes = 0;
    if (!cachee_finie) [[unlikely]]
        throw erreur_arithmetique(arith::depassement);
}

using reseau_t = void (*)(etage*, int*);
template <int K, bool premier>
constexpr std::array<std::array<reseau_t, 3>, 3> reseaux_genre() {
    return {{{&retropropager_deux<K, 0, 0, premier>, &retropropager_deux<K, 0, 1, premier>,
              &retropropager_deux<K, 0, 2, premier>},
             {&retropropager_deux<K, 1, 0, premier>, &retropropager_deux<K, 1, 1, premier>,
              &retropropager_deux<K, 1, 2, premier>},
             {&retropropager_deux<K, 2, 0, premier>, &retropropager_deux<K, 2, 1, premier>,
              &retropropager_deux<K, 2, 2, premier>}}};
}
// [premier][hidden kind: lineaire, sigmoid, sym_sigmoid][neurons][inputs]
constexpr std::array<std::array<reseau_t, 3>, 3> reseaux_deux[2][3] = {
    {reseaux_genre<ft::lineaire, false>(), reseaux_genre<ft::sigmoid, false>(),
     reseaux_genre<ft::sym_sigmoid, false>()},
    {reseaux_genre<ft::lineaire, true>(), reseaux_genre<ft::sigmoid, true>(),
     reseaux_genre<ft::sym_sigmoid, true>()}};
}  // namespace

void choisir_reseau(const etage* e, int nb_couches, TANN::pas_reseau reseau[2]) {
    reseau[0] = reseau[1] = nullptr;
    const etage& sortie = e[nb_couches];
    if (nb_couches != 2 || sortie.nb != 1 || sortie.type != ft::lineaire) return;
    const etage& cachee = e[1];
    int g;
    switch (cachee.type) {
    case ft::lineaire: g = 0; break;
    case ft::sigmoid: g = 1; break;
    case ft::sym_sigmoid: g = 2; break;
    default: return;
    }
    // Both layers set for their kinds: the etage of a layer not yet set has no sweep.
    if (!cachee.propager || !sortie.propager) return;
    const std::size_t n = indice_nombre(cachee.nb), m = indice_nombre(cachee.m);
    for (std::size_t premier = 0; premier < 2; ++premier)
        reseau[premier] = reseaux_deux[premier][g][n][m];
}

void choisir_balayages(etage& e, bool sortie) {
    const std::size_t g = e.type >= ft::binaire && e.type <= ft::identite ? static_cast<std::size_t>(e.type) + 1 : 0;
    const std::size_t n = indice_nombre(e.nb), m = indice_nombre(e.m);  // an index is also the count
    e.propager = propagation[0][g][n][m];
    e.propager_pente = propagation[1][g][n][m];
    const std::size_t dessus = e.n_dessus == 1 ? 1 : 0;
    for (std::size_t cumul = 0; cumul < 2; ++cumul) {
        const retro_t r = sortie ? retro_sortie[cumul][g][n][m] : retro_cachee[cumul][dessus][g][n][m];
        (cumul ? e.retropropager : e.retropropager_premier) = r;
    }
}
