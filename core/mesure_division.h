#pragma once
// The network measured on each subset of a division: every example's output
// against its target, and the absolute errors summed by subset. The same
// reading serves the run (its history and early stopping) and the
// diagnostics that judge a fit (core/ajustement.h). Window-free.
#include <array>
#include <functional>
#include <optional>

#include "core/division.h"
#include "core/historique.h"
#include "core/serie.h"

class TANN;

// Every example of the division, in the order of the samples: regression
// the sample's x as input 0 (the other inputs as the network holds them)
// and its y as target; forecasting one step ahead, the inputs set as the
// pass sets them at the position of the target (its clock with r.horloge and
// r.periode), as erreurs_un_pas measures them. f(subset, output 0, target).
// Measured beside the network, as the history measures it (mesure_a_cote):
// its neurons, inputs and targets stay as they are, and so does the
// program's sequence of draws (a "stochastic" layer is propagated as a copy,
// the generator's state put back after). An output that is not finite, as
// propagation would raise it, or a clock period of 0 or 1 raises.
void pour_chaque_exemple(const TANN& reseau, const serie& s, const division& d, const reglages_mesure& r,
                         const std::function<void(sous_ensemble, double sortie, double cible)>& f);

// The absolute errors |output − target| of a set of examples, raw.
struct erreurs_absolues {
    int nombre = 0;
    double somme = 0;
    double maximum = 0;
    // somme / nombre; none without an example.
    std::optional<double> moyenne() const;
};

struct mesure_division {
    std::array<erreurs_absolues, nombre_sous_ensembles> sous;
    const erreurs_absolues& operator[](sous_ensemble e) const { return sous[static_cast<std::size_t>(e)]; }
    // The three together: every example.
    erreurs_absolues ensemble() const;
};

// Each subset's errors. A sum that overflows raises erreur_arithmetique.
mesure_division mesurer_division(const TANN& reseau, const serie& s, const division& d, const reglages_mesure& r);

// What the history records of a measure: the whole set as "erreur moy" and
// "erreur max" (as mesurer gives them without a division, up to the order of
// the sums), and each subset's mean; everything divided by the amplitude. An
// amplitude of 0 raises erreur_arithmetique.
erreurs_passe erreurs_de_l_ensemble(const mesure_division& m, double amplitude);
erreurs_sous_ensembles erreurs_par_sous_ensemble(const mesure_division& m, double amplitude);
