/*
 * Moves each learned value once per epoch by its own step, first adjusted by the sign of the
 * current gradient times the remembered one.
 */
#include "network/rprop.h"

#include <algorithm>

rprop::rprop(const reseau_plat& p, const reglages_rprop& reglages)
    : r_(reglages), pas_(p.nb_valeurs(), reglages.delta_initial), gradient_prec_(p.nb_valeurs(), 0.0) {}

bilan_epoque rprop::epoque(reseau_plat& p, const lot_exemples& lot) {
    const bilan_epoque b = passe_gradient(p, lot, gradient_);
    double* w = p.valeurs.data();
    for (std::size_t i : p.indices_appris()) {
        double g = gradient_[i];
        const double produit = g * gradient_prec_[i];
        if (produit > 0) {
            pas_[i] = std::min(pas_[i] * r_.eta_plus, r_.delta_max);
        } else if (produit < 0) {
            pas_[i] = std::max(pas_[i] * r_.eta_moins, r_.delta_min);
            g = 0;
        }
        if (g > 0) w[i] -= pas_[i];
        else if (g < 0) w[i] += pas_[i];
        // After a sign change this stores 0, so the next product is 0 and a step halved from 0.1
        // to 0.05 is used as it stands.
        gradient_prec_[i] = g;
    }
    return b;
}
