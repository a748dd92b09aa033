/*
 * Drives one of three batch algorithms over a flat working copy of the caller's network. The
 * constructor fills one optional with the chosen algorithm and, when asked, scales the examples
 * once. Each epoch then loads the network, unfolds it to scaled values, steps, folds it back and
 * writes it out, and errors are converted to raw units on return.
 */
#include "network/apprentissage_lot.h"

#include "network/verification.h"

apprentissage_lot::apprentissage_lot(const TANN& r, const exemples& ex, algorithme_lot a,
                                     bool mise_a_echelle, const reglages_rprop& rp,
                                     const reglages_levenberg& lm)
    : plat_(r), lot_(r, ex) {
    switch (a) {  // LM and the regularized one may refuse
    case algorithme_lot::rprop: rprop_.emplace(plat_, rp); break;
    case algorithme_lot::levenberg_marquardt: lm_.emplace(plat_, lm); break;
    case algorithme_lot::bayesien: bayes_.emplace(plat_, lm); break;
    }
    if (mise_a_echelle) {
        // The maps are taken while lot_ still holds raw values; the next call overwrites them.
        echelle_ = echelle_des_exemples(r, lot_);
        mettre_a_echelle(*echelle_, lot_);
    }
}

// r's values, on scaled values when the run scales them.
void apprentissage_lot::lire(const TANN& r) {
    plat_.lire(r);
    if (echelle_) deplier(plat_, *echelle_);
}

// Errors of scaled targets c·t + d are c times those of the raw targets.
bilan_epoque apprentissage_lot::en_valeurs_brutes(bilan_epoque b) const {
    if (!echelle_) return b;
    const double c = echelle_->c;
    // With c = 0.5, scaled errors of 1 and 1 come back as 2 and 4.
    return {verifier_fini(b.erreur_moyenne / c), verifier_fini(b.erreur_quadratique / (c * c))};
}

void apprentissage_lot::initialiser_a_echelle(TANN& r) {
    if (echelle_) plier(r, *echelle_);
}

bilan_epoque apprentissage_lot::epoque(TANN& r) {
    lire(r);
    const bilan_epoque b = lm_      ? lm_->epoque(plat_, lot_)
                           : bayes_ ? bayes_->epoque(plat_, lot_)
                                    : rprop_->epoque(plat_, lot_);
    // The stepped weights fit scaled values, so they must be folded before ecrire copies them to
    // r.
    if (echelle_) plier(plat_, *echelle_);
    plat_.ecrire(r);
    ++epoques_;
    return en_valeurs_brutes(b);
}

bilan_epoque apprentissage_lot::erreurs(const TANN& r) {
    lire(r);
    return en_valeurs_brutes(passe_erreur(plat_, lot_));
}

bool apprentissage_lot::bloque() const {
    return (lm_ && lm_->bloque()) || (bayes_ && bayes_->bloque());
}

double apprentissage_lot::amortissement() const {
    return lm_ ? lm_->mu() : bayes_ ? bayes_->mu() : 0.0;
}

std::optional<etat_bayes> apprentissage_lot::regularisation() const {
    if (!bayes_) return std::nullopt;
    return bayes_->etat();
}
