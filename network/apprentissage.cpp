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
// single precision; only its sign is used.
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

// With adaptation, S decides before the layer changes: changes that reverse
// (S < 0) restart the layer at eta 0.1, alpha 0 for this very step; otherwise
// both rise by 0.01 once the layer has changed. S serves nothing else, so it
// is only gathered when adaptation is on. Every value of the layer moves on
// its own, so the layer's weights go in one sweep, then its connection
// weights, then its thresholds; an overflow raises the arithmetic error once
// the layer is done.
[[gnu::always_inline]] inline void TANN::corriger_couche(couche& c, int n, bool inertie, bool adaptation) {
    const bool adapter = inertie && adaptation;
    const float S = adapter ? accord_des_changements(c, n, inertie) : 0.0f;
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
