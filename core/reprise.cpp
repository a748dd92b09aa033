/*
 * Records a network's state with the random generator's, then puts both back. For a pass the
 * record is the first that applies of a borrowed pointer, an owned copy, or bare neuron values
 * with layer coefficients; the restoring side tests the pointers in that same order.
 */
#include "core/reprise.h"

#include <utility>

#include "network/multilayer_network.h"

// Defaulted here, where TANN is a complete type, as unique_ptr needs to delete the copy.
reprise_reseau::reprise_reseau(reprise_reseau&&) noexcept = default;
reprise_reseau& reprise_reseau::operator=(reprise_reseau&&) noexcept = default;
reprise_reseau::~reprise_reseau() = default;

reprise_reseau reprise_reseau::des_valeurs(const TANN& reseau) {
    reprise_reseau r;
    r.garder_valeurs(reseau);
    return r;
}

std::optional<reprise_reseau> reprise_reseau::pour_passe(const TANN& reseau, bool stochastic, const TANN* copie,
                                                         double budget_copie) {
    reprise_reseau r;
    r.hasard_ = hasard_etat();
    if (copie) {
        r.copie_empruntee_ = copie;
        return r;
    }
    if (octets_du_reseau(reseau) <= budget_copie) {
        r.copie_ = std::make_unique<TANN>(reseau);
        return r;
    }
    // The reduced record holds no weights, so it cannot undo a pass that changes them example by
    // example.
    if (stochastic) return std::nullopt;
    r.garder_valeurs(reseau);
    for (const couche& c : reseau.couches) r.coefficients_.push_back({c.eta, c.alpha});
    return r;
}

void reprise_reseau::garder_valeurs(const TANN& reseau) {
    hasard_ = hasard_etat();
    for (const couche& c : reseau.couches)
        for (const neurone& z : c.neurones) neurones_.push_back({z.potentiel, z.sortie, z.delta, z.var_seuil});
    cibles_ = reseau.sorties_theoriques;
}

void reprise_reseau::rendre_valeurs(TANN& reseau) const {
    std::size_t i = 0;
    for (couche& c : reseau.couches)
        for (neurone& z : c.neurones) {
            // Values are matched by position alone: the network must still have the layers and
            // neurons it had when saved.
            const valeurs_neurone& v = neurones_[i++];
            z.potentiel = v.potentiel;
            z.sortie = v.sortie;
            z.delta = v.delta;
            z.var_seuil = v.var_seuil;
        }
    reseau.sorties_theoriques = cibles_;
    for (std::size_t L = 0; L < coefficients_.size(); ++L) {
        reseau.couches[L].eta = coefficients_[L].eta;
        reseau.couches[L].alpha = coefficients_[L].alpha;
    }
}

// Moving the owned copy out leaves copie_ null, so the reprise has nothing more to give.
void reprise_reseau::rendre(TANN& reseau) {
    if (copie_empruntee_)
        reseau = *copie_empruntee_;
    else if (copie_)
        reseau = std::move(*std::exchange(copie_, nullptr));
    else
        rendre_valeurs(reseau);
    hasard_retablir(hasard_);
}
