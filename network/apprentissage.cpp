#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "network/multilayer_network.h"
#include "network/verification.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {
// Plain stores for a short array, where a library call costs more than
// they do; the library's widest stores for a long one.
void mettre_a_zero(std::vector<double>& v) {
    double* p = v.data();
    const std::size_t n = v.size();
    if (n >= 16) {
        std::memset(p, 0, n * sizeof(double));  // all bits 0: +0.0
        return;
    }
    for (std::size_t k = 0; k < n; ++k) p[k] = 0;
}
}  // namespace

void TANN::effacer_couches(int derniere) {
    for (int L = 1; L <= nb_couches; ++L) {
        couche& c = couches[L];
        if (c.connection) mettre_a_zero(c.var_connection_);
        if (L > derniere) continue;
        mettre_a_zero(c.var_poids_);
        for (neurone& z : c.neurones) z.var_seuil = 0;
    }
}

void TANN::effacer_variations() { effacer_couches(nb_couches); }

namespace {
// The learned values of a neuron in their fixed order: its weights, then its
// connection weights when the layer has them, then its threshold when the
// layer learns thresholds. f(valeur, var, prec) is called for each.
template <class F>
void pour_chaque_appris(const couche& c, neurone& z, F&& f) {
    for (std::size_t k = 0; k < z.poids.size(); ++k) f(z.poids[k], z.var_poids[k], z.prec_poids[k]);
    if (c.connection)
        for (std::size_t k = 0; k < z.poids_connection.size(); ++k)
            f(z.poids_connection[k], z.var_connection[k], z.prec_connection[k]);
    if (c.seuil_actif) f(z.seuil, z.var_seuil, z.prec_seuil);
}

// S = Σ prec·m over the layer, m the change about to be made, gathered in
// single precision: its sign serves the adaptation, and its overflow (or a
// change that is not finite) is the arithmetic error, raised before the
// layer changes.
float accord_des_changements(couche& c, int n, bool inertie) {
    float S = 0;
    for (neurone& z : c.neurones)
        pour_chaque_appris(c, z, [&](double, double var, double prec) {
            const double m = (inertie ? c.alpha * prec : 0) + c.eta * var / n;
            const double somme = arith::fini(S + prec * arith::fini(m));
            if (std::fabs(somme) > FLT_MAX) throw erreur_arithmetique(arith::depassement);
            S = static_cast<float>(somme);
        });
    return S;
}

// The biased exponent of 2^k, the bound below which every term of a sum of
// `termes` terms must stay for no partial sum of S to reach FLT_MAX (2^128
// less a little): the terms add up to less than termes·2^k < 2^(124 −
// termes/2^22), and the roundings of S, at most 2^-24 each, grow that by
// less than 2^(termes/2^22 + 1), which leaves every partial sum below 2^125.
std::uint64_t exposant_sans_depassement(std::size_t termes) {
    const long long k = 125 - std::bit_width(termes) - static_cast<long long>(termes >> 22) - 1;
    return static_cast<std::uint64_t>(std::max(1LL, k + 1023));
}

// Whether S surely stays within single precision: every |prec·m| below the
// bound, m taken as |eta·var| + |alpha·prec|, which is at least |m| (eta·var
// is m's first product, before its division by n), so that neither rounding
// nor cancellation can hide a larger term. A product or a change that is
// not finite fails it, as it fails the exact sum. Reads the layer, writes
// nothing: a vectorised sweep for what the exact sum does one value after
// the other.
// Without momentum m is eta·var itself: the mark takes no sign, so the
// product needs no magnitude. Compiled twice, for the processors that have
// AVX2 and for the others, and chosen once when the program starts: marks
// are whole numbers, the same either way.
template <bool inertie>
[[gnu::always_inline]] inline std::uint64_t marques_accord_de(const double* __restrict var,
                                                              const double* __restrict prec, std::size_t n,
                                                              double eta, double a, std::uint64_t exposant) {
    std::uint64_t marques = 0;
    for (std::size_t k = 0; k < n; ++k) {
        double t;
        if constexpr (inertie)
            t = prec[k] * (std::fabs(eta * var[k]) + std::fabs(a * prec[k]));
        else
            t = prec[k] * (eta * var[k]);
        marques |= marque_au_moins(t, exposant);
    }
    return marques;
}
[[gnu::target_clones("avx2", "default")]] std::uint64_t marques_sans_inertie(const double* var, const double* prec,
                                                                           std::size_t n, double eta,
                                                                           std::uint64_t exposant) {
    return marques_accord_de<false>(var, prec, n, eta, 0, exposant);
}
[[gnu::target_clones("avx2", "default")]] std::uint64_t marques_avec_inertie(const double* var, const double* prec,
                                                                           std::size_t n, double eta, double a,
                                                                           std::uint64_t exposant) {
    return marques_accord_de<true>(var, prec, n, eta, a, exposant);
}
// A short array is marked in place: the call would cost more than its few
// values.
template <bool inertie>
[[gnu::always_inline]] inline std::uint64_t marques_accord(const double* var, const double* prec, std::size_t n,
                                                           double eta, double a, std::uint64_t exposant) {
    if (n < 8) return marques_accord_de<inertie>(var, prec, n, eta, a, exposant);
    if constexpr (inertie)
        return marques_avec_inertie(var, prec, n, eta, a, exposant);
    else
        return marques_sans_inertie(var, prec, n, eta, exposant);
}

// The layer's weights' changes (var, prec), then its connection weights'
// (var_c, prec_c), then its thresholds'.
template <bool inertie>
[[gnu::always_inline]] inline bool accord_sans_depassement(const couche& c, const std::vector<double>& var, const std::vector<double>& prec,
                             const std::vector<double>& var_c, const std::vector<double>& prec_c) {
    const double eta = c.eta, a = c.alpha;
    const std::size_t termes = var.size() + (c.connection ? var_c.size() : 0) +
                               (c.seuil_actif ? static_cast<std::size_t>(c.nb_neurones) : 0);
    const std::uint64_t exposant = exposant_sans_depassement(termes);
    std::uint64_t marques = marques_accord<inertie>(var.data(), prec.data(), var.size(), eta, a, exposant);
    if (c.connection)
        marques |= marques_accord<inertie>(var_c.data(), prec_c.data(), var_c.size(), eta, a, exposant);
    if (c.seuil_actif)
        for (const neurone& z : c.neurones) {
            double t;
            if constexpr (inertie)
                t = z.prec_seuil * (std::fabs(eta * z.var_seuil) + std::fabs(a * z.prec_seuil));
            else
                t = z.prec_seuil * (eta * z.var_seuil);
            marques |= marque_au_moins(t, exposant);
        }
    return marques_finies(marques);
}

// change = (eta/n)·var (+ alpha·prec with momentum); the value moves by it
// and it becomes both the accumulated and the previous change. An overflow
// (a non-finite new value; a non-finite change gives one too) raises the
// arithmetic error once the layer is done, so the network never goes on
// silently with an infinity: any later use of that value raises it again.
template <bool inertie>
inline double appliquer_un(double& valeur, double& var, double& prec, double taux, double a) {
    double v = taux * var;
    if constexpr (inertie) v = v + a * prec;
    const double nouvelle = valeur + v;
    valeur = nouvelle;
    var = v;
    prec = v;
    return nouvelle;
}

// The same over a layer's array of values; a call of its own, so that its
// loop is vectorised whatever calls it.
template <bool inertie>
[[gnu::noinline]] std::uint64_t appliquer(double* __restrict valeur, double* __restrict var,
                                          double* __restrict prec, std::size_t n, double taux, double a) {
    std::uint64_t marques = 0;
    for (std::size_t k = 0; k < n; ++k) {
        double v = taux * var[k];
        if constexpr (inertie) v = v + a * prec[k];
        const double nouvelle = valeur[k] + v;
        marques |= marque_non_fini(nouvelle);
        valeur[k] = nouvelle;
        var[k] = v;
        prec[k] = v;
    }
    return marques;
}

// A layer's weights in one sweep, then its connection weights, then its
// thresholds: every value moves on its own.
template <bool inertie>
std::uint64_t appliquer_couche(couche& c, std::vector<double>& poids, std::vector<double>& var,
                               std::vector<double>& prec, std::vector<double>& connection,
                               std::vector<double>& var_connection, std::vector<double>& prec_connection,
                               double taux, double a) {
    std::uint64_t m = 0;
    if (poids.size() < 4) {
        // Too few for the vectorised sweep to pay.
        for (std::size_t k = 0; k < poids.size(); ++k)
            m |= marque_non_fini(appliquer_un<inertie>(poids[k], var[k], prec[k], taux, a));
    } else {
        m = appliquer<inertie>(poids.data(), var.data(), prec.data(), poids.size(), taux, a);
    }
    if (c.connection)
        m |= appliquer<inertie>(connection.data(), var_connection.data(), prec_connection.data(),
                                connection.size(), taux, a);
    if (c.seuil_actif)
        for (neurone& z : c.neurones)
            m |= marque_non_fini(appliquer_un<inertie>(z.seuil, z.var_seuil, z.prec_seuil, taux, a));
    return m;
}
}  // namespace

// S is gathered for every layer before it changes, whatever the options:
// its overflow stops a diverging run there, the layers below already
// changed. With adaptation its sign decides too: changes that reverse
// (S < 0) restart the layer at eta 0.1, alpha 0 for this very step;
// otherwise both rise by 0.01 once the layer has changed. Without
// adaptation only its overflow matters, so the exact sum is made only where
// a bound of its terms does not rule the overflow out. Every value of the
// layer moves on its own, so the layer's weights go in one sweep, then its
// connection weights, then its thresholds; an overflow of a value raises
// the arithmetic error once the layer is done.
[[gnu::always_inline]] inline void TANN::corriger_couche(couche& c, int n, bool inertie, bool adaptation) {
    const bool adapter = inertie && adaptation;
    float S = 0;
    auto sans_depassement = [&] {
        return inertie
                   ? accord_sans_depassement<true>(c, c.var_poids_, c.prec_poids_, c.var_connection_, c.prec_connection_)
                   : accord_sans_depassement<false>(c, c.var_poids_, c.prec_poids_, c.var_connection_,
                                                    c.prec_connection_);
    };
    if (adapter || !sans_depassement()) [[unlikely]]
        S = accord_des_changements(c, n, inertie);
    if (adapter && S < 0) {
        c.eta = 0.1;
        c.alpha = 0;
    }
    const double taux = n == 1 ? c.eta : c.eta / n;  // x / 1 is x: online steps need no division
    const double a = c.alpha;
    const std::uint64_t marques =
        inertie ? appliquer_couche<true>(c, c.poids_, c.var_poids_, c.prec_poids_, c.connection_,
                                         c.var_connection_, c.prec_connection_, taux, a)
                : appliquer_couche<false>(c, c.poids_, c.var_poids_, c.prec_poids_, c.connection_,
                                          c.var_connection_, c.prec_connection_, taux, a);
    if (!marques_finies(marques)) [[unlikely]]
        throw erreur_arithmetique(arith::depassement);
    if (adapter && S >= 0) {
        c.eta = c.eta + 0.01;
        c.alpha = c.alpha + 0.01;
    }
}

void TANN::corriger(int n, bool inertie, bool adaptation) {
    if (n == 0) throw erreur_arithmetique(arith::division_par_zero);
    // The flags chosen once for all the layers, each layer's sweep compiled for them.
    auto couches_avec = [&](auto i, auto a) {
        for (int L = 1; L <= nb_couches; ++L) corriger_couche(couches[L], n, i, a);
    };
    using non = std::false_type;
    using oui = std::true_type;
    if (!inertie)
        couches_avec(non{}, non{});  // adaptation acts only with momentum
    else if (!adaptation)
        couches_avec(oui{}, non{});
    else
        couches_avec(oui{}, oui{});
}

void TANN::bruiter(double r) {
    for (int L = 1; L <= nb_couches; ++L)
        for (neurone& z : couches[L].neurones)
            for (double& w : z.poids) w = arith::fini(w * (1 + hasard_sym(r)));
}

void TANN::melanger(int* indices, int n) {
    for (int i = 0; i < n; ++i) {
        const int j = hasard_entier(n - i);
        std::swap(indices[n - 1 - i], indices[j]);
    }
}
