/*
 * Trains a network by damped steps over a whole batch. Each epoch builds its equations once, then
 * essayer solves them and tries the step through poser_pas, with a larger μ after each refusal. μ
 * carries over from one epoch to the next. The size limit is checked before any equation is built.
 */
#include "network/levenberg.h"

#include <algorithm>
#include <cmath>

#include "platform/erreurs.h"
#include "platform/nombres.h"

double nombre_de_valeurs_apprises(const TANN& r) {
    double n = 0;
    // The 1 is the neuron's threshold: sizes 2, 3, 1 with thresholds learned give 3·(2 + 1) + 1·(3
    // + 1) = 13.
    for (int L = 1; L <= r.nb_couches; ++L)
        n += static_cast<double>(r.nb_neurones(L)) * (r.nb_neurones(L - 1) + (r.couches[L].seuil_actif ? 1 : 0));
    return n;
}

namespace {
std::string message_refus(double n) {
    return "Réseau trop grand pour Levenberg-Marquardt : " + entier_texte(static_cast<long long>(n)) +
           " poids et seuils à apprendre, " + entier_texte(levenberg_valeurs_max) + " au plus.";
}
}  // namespace

std::string refus_levenberg(const TANN& r) {
    const double n = nombre_de_valeurs_apprises(r);
    return n > levenberg_valeurs_max ? message_refus(n) : std::string();
}

void verifier_taille_levenberg(const reseau_plat& p) {
    const double n = static_cast<double>(p.indices_appris().size());
    if (n > levenberg_valeurs_max) throw erreur_indice(message_refus(n));
}

bool poser_pas(reseau_plat& p, const std::vector<double>& depart, const std::vector<double>& pas) {
    const std::vector<std::size_t>& appris = p.indices_appris();
    for (std::size_t a = 0; a < appris.size(); ++a) {
        // depart is indexed like p.valeurs, pas by rank among the learned values. Adding to depart
        // rather than to p keeps refused steps from piling up.
        const double v = depart[appris[a]] + pas[a];
        if (!std::isfinite(v)) return false;
        p.valeurs[appris[a]] = v;
    }
    return true;
}

levenberg_marquardt::levenberg_marquardt(const reseau_plat& p, const reglages_levenberg& reglages)
    : r_(reglages), mu_(reglages.mu_initial) {
    verifier_taille_levenberg(p);
}

// The step of damping μ from the values depart_: kept when it lowers the error.
bool levenberg_marquardt::essayer(reseau_plat& p, const lot_exemples& lot, double erreur_depart) {
    if (!eq_.resoudre(1.0, mu_, eq_.jtr(), pas_) || !poser_pas(p, depart_, pas_)) return false;
    try {
        // The comparison is strict, so a step that leaves the error equal is refused too.
        return passe_erreur(p, lot).erreur_quadratique < erreur_depart;
    } catch (const erreur_arithmetique&) {
        return false;  // a step so large that the network overflows
    }
}

bilan_epoque levenberg_marquardt::epoque(reseau_plat& p, const lot_exemples& lot) {
    verifier_taille_levenberg(p);
    const bilan_epoque b = eq_.construire(p, lot);
    depart_ = p.valeurs;
    for (;;) {
        if (essayer(p, lot, b.erreur_quadratique)) {
            mu_ = std::max(mu_ / r_.facteur, r_.mu_min);
            bloque_ = false;
            return b;
        }
        // A refused trial leaves p holding all or part of its step.
        p.valeurs = depart_;
        // Tested before μ grows, so a stuck epoch leaves μ at the last damping tried and the next
        // one starts there.
        if (mu_ * r_.facteur > r_.mu_max) {
            bloque_ = true;
            return b;
        }
        mu_ *= r_.facteur;
    }
}
