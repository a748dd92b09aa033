/*
 * Takes Levenberg–Marquardt steps that lower F = β·E_D + α·E_W, squared errors plus a penalty on
 * squared learned values. An epoch builds its equations once, tries steps under growing damping
 * until F falls, then re-estimates α and β. These and the damping carry over to the next epoch.
 */
#include "network/bayes.h"

#include <algorithm>
#include <cmath>

double somme_des_carres_apprises(const reseau_plat& p) {
    double s = 0;
    for (std::size_t i : p.indices_appris()) s += p.valeurs[i] * p.valeurs[i];
    return s;
}

levenberg_bayesien::levenberg_bayesien(const reseau_plat& p, const reglages_levenberg& reglages)
    : r_(reglages), mu_(reglages.mu_initial) {
    verifier_taille_levenberg(p);
    etat_.valeurs = static_cast<int>(p.indices_appris().size());
    etat_.gamma = etat_.valeurs;
}

// The step of damping μ from the values depart_: kept when it lowers F.
bool levenberg_bayesien::essayer(reseau_plat& p, const lot_exemples& lot, double f_depart) {
    if (!eq_.resoudre(etat_.beta, etat_.alpha + mu_, second_membre_, pas_) || !poser_pas(p, depart_, pas_))
        return false;
    try {
        // The product turns the per-example error into the sum E_D, which reestimer receives if
        // the step is kept.
        e_d_ = passe_erreur(p, lot).erreur_quadratique * lot.taille();
    } catch (const erreur_arithmetique&) {
        return false;  // a step so large that the network overflows
    }
    e_w_ = somme_des_carres_apprises(p);
    const double f = etat_.beta * e_d_ + etat_.alpha * e_w_;
    return std::isfinite(f) && f < f_depart;
}

// γ from the JᵀJ of the step, then α and β from the sums where the step ended.
void levenberg_bayesien::reestimer(double e_d, double e_w, int n) {
    const double a = etat_.alpha, b = etat_.beta;
    const double gamma = a > 0 ? etat_.valeurs - a * eq_.trace_inverse(b, a) : etat_.valeurs;
    if (!std::isfinite(gamma)) return;
    etat_.gamma = gamma;
    // With γ = 4, n = 20, e_w = 2 and e_d = 0.5, α becomes 1 and β 16. A zero sum, or γ reaching
    // n, gives a value the tests below reject, so the old one stays.
    const double alpha = gamma / (2 * e_w), beta = (n - gamma) / (2 * e_d);
    if (std::isfinite(alpha) && alpha > 0) etat_.alpha = alpha;
    if (std::isfinite(beta) && beta > 0) etat_.beta = beta;
}

bilan_epoque levenberg_bayesien::epoque(reseau_plat& p, const lot_exemples& lot) {
    verifier_taille_levenberg(p);
    const bilan_epoque b = eq_.construire(p, lot);
    depart_ = p.valeurs;
    const std::vector<std::size_t>& appris = p.indices_appris();
    etat_.valeurs = static_cast<int>(appris.size());  // a layer may have started or stopped learning thresholds
    second_membre_.resize(appris.size());
    // Half the downhill gradient of F; it does not depend on mu_, so one vector serves every try.
    for (std::size_t a = 0; a < appris.size(); ++a)
        second_membre_[a] = etat_.beta * eq_.jtr()[a] - etat_.alpha * depart_[appris[a]];
    const double f_depart =
        etat_.beta * b.erreur_quadratique * lot.taille() + etat_.alpha * somme_des_carres_apprises(p);
    for (;;) {
        if (essayer(p, lot, f_depart)) {
            mu_ = std::max(mu_ / r_.facteur, r_.mu_min);
            bloque_ = false;
            reestimer(e_d_, e_w_, lot.taille());
            return b;
        }
        // A refused try may have moved the values, so they are restored before a retry or a
        // blocked return.
        p.valeurs = depart_;
        if (mu_ * r_.facteur > r_.mu_max) {
            bloque_ = true;
            return b;
        }
        mu_ *= r_.facteur;
    }
}
