#include <cfloat>
#include <cmath>
#include <utility>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

void TANN::effacer_variations() {
    for (int L = 1; L <= nb_couches; ++L)
        for (neurone& z : couches[L].neurones) {
            std::fill(z.var_poids.begin(), z.var_poids.end(), 0.0);
            if (couches[L].connection)
                std::fill(z.var_connection.begin(), z.var_connection.end(), 0.0);
            z.var_seuil = 0;
        }
}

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
// and it becomes both the accumulated and the previous change. A step that
// would overflow is not stored; the error is raised at the end of the neuron.
void corriger_neurone(const couche& c, neurone& z, double taux, bool inertie) {
    const double a = c.alpha;
    bool fini = true;
    auto appliquer = [&](double& valeur, double& var, double& prec) {
        double v = taux * var;
        if (inertie) v = v + a * prec;
        const double nouvelle = valeur + v;
        const bool ok = std::fabs(nouvelle) <= DBL_MAX && std::fabs(v) <= DBL_MAX;
        fini &= ok;
        if (!ok) return;
        valeur = nouvelle;
        var = v;
        prec = v;
    };
    const std::size_t nb = z.poids.size();
    double* w = z.poids.data();
    double* var = z.var_poids.data();
    double* prec = z.prec_poids.data();
    for (std::size_t k = 0; k < nb; ++k) appliquer(w[k], var[k], prec[k]);
    if (c.connection)
        for (std::size_t k = 0; k < z.poids_connection.size(); ++k)
            appliquer(z.poids_connection[k], z.var_connection[k], z.prec_connection[k]);
    if (c.seuil_actif) appliquer(z.seuil, z.var_seuil, z.prec_seuil);
    if (!fini) throw erreur_arithmetique(arith::depassement);
}
}  // namespace

// With adaptation, S decides before the layer changes: changes that reverse
// (S < 0) restart the layer at eta 0.1, alpha 0 for this very step; otherwise
// both rise by 0.01 once the layer has changed. S serves nothing else, so it
// is only gathered when adaptation is on.
void TANN::corriger_couche(couche& c, int n, bool inertie, bool adaptation) {
    const bool adapter = inertie && adaptation;
    const float S = adapter ? accord_des_changements(c, n, inertie) : 0.0f;
    if (adapter && S < 0) {
        c.eta = 0.1;
        c.alpha = 0;
    }
    const double taux = c.eta / n;
    for (neurone& z : c.neurones) corriger_neurone(c, z, taux, inertie);
    if (adapter && S >= 0) {
        c.eta = c.eta + 0.01;
        c.alpha = c.alpha + 0.01;
    }
}

void TANN::corriger(int n, bool inertie, bool adaptation) {
    if (n == 0) throw erreur_arithmetique(arith::division_par_zero);
    for (int L = 1; L <= nb_couches; ++L) corriger_couche(couches[L], n, inertie, adaptation);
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
