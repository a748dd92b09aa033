#pragma once
// A run of one batch algorithm (RPROP, Levenberg–Marquardt, or Levenberg–
// Marquardt with Bayesian regularization) on a TANN, epoch by epoch, so that
// a window can run N epochs with progress and Stop:
//
//   apprentissage_lot run(reseau, exemples, algorithme_lot::rprop, true);
//   if (run.entrees_seules()) ... tell the user message_entrees_seules
//   if (just drawn) run.initialiser_a_echelle(reseau);
//   for (...) { bilan_epoque b = run.epoque(reseau); ... }
//   if (auto g = run.regularisation()) ... show g->gamma of g->valeurs
//
// The object holds the algorithm's state (RPROP's steps and last gradient,
// LM's damping, the regularization's α, β and γ) and the examples. Each
// epoch reads the network, takes one step and writes the weights and
// thresholds back, so between two calls the network works on raw values and
// may be evaluated, drawn, inspected, saved or changed by hand; the connection weights and everything of the
// described learning (var_*, prec_*, delta, eta, alpha) are left as they are.
#include <optional>

#include "network/bayes.h"
#include "network/echelle.h"
#include "network/exemples.h"
#include "network/levenberg.h"
#include "network/reseau_plat.h"
#include "network/rprop.h"

enum class algorithme_lot { rprop, levenberg_marquardt, bayesien };

class apprentissage_lot {
public:
    // The examples on raw values, as the caller built them (see exemples.h).
    // With mise_a_echelle the maps of echelle.h are taken from them.
    // Raises erreur_indice for no example, an example with too many inputs,
    // or (Levenberg–Marquardt, plain or regularized) a network above
    // levenberg_valeurs_max learned values, with the message of
    // refus_levenberg; erreur_arithmetique for a transfer parameter that
    // leaves a layer undefined. The regularized one takes lm's damping.
    apprentissage_lot(const TANN& r, const exemples& ex, algorithme_lot a, bool mise_a_echelle,
                      const reglages_rprop& rp = {}, const reglages_levenberg& lm = {});

    // With scaling: takes r's weights and thresholds as those of the network
    // on scaled values and folds them in, so that r works on raw values. For a
    // network just drawn: its weights were drawn for values about [−1, 1], and
    // on raw values (CO2 in ppm) every sigmoid would saturate. A network
    // already trained is continued as it stands, without this call: each epoch
    // unfolds it (the same function on scaled values), steps, and folds it.
    // Without scaling it does nothing.
    void initialiser_a_echelle(TANN& r);

    // One epoch on r (of the shape given at construction, else erreur_indice).
    // Returns the errors of r as it was, against the raw targets. An
    // arithmetic error leaves r as it was.
    bilan_epoque epoque(TANN& r);
    // The errors of r as it is, against the raw targets.
    bilan_epoque erreurs(const TANN& r);

    // Scaled, but only the inputs: the output layer is not linear.
    bool entrees_seules() const { return echelle_ && !echelle_->sorties; }
    const std::optional<echelle>& mise_a_echelle() const { return echelle_; }
    // Levenberg–Marquardt (plain or regularized) found no step that lowers its objective.
    bool bloque() const;
    // Levenberg–Marquardt's damping μ for the next epoch (0 for RPROP).
    double amortissement() const;
    // The regularization's α, β, γ (on scaled values when scaled) and N; empty unless bayesien.
    std::optional<etat_bayes> regularisation() const;
    // N, the weights and thresholds that learn, as the last epoch (or the construction) read them.
    int valeurs_apprises() const { return static_cast<int>(plat_.indices_appris().size()); }
    int epoques() const { return epoques_; }

private:
    void lire(const TANN& r);
    bilan_epoque en_valeurs_brutes(bilan_epoque b) const;
    reseau_plat plat_;
    lot_exemples lot_;                       // as learned: scaled when asked
    std::optional<echelle> echelle_;
    std::optional<rprop> rprop_;
    std::optional<levenberg_marquardt> lm_;
    std::optional<levenberg_bayesien> bayes_;
    int epoques_ = 0;
};
