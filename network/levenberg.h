#pragma once
// Levenberg–Marquardt over the whole batch. With J the Jacobian of output 0
// with respect to the learned values (one row per example) and r = t − y the
// residuals (see equations_normales.h), an epoch solves (JᵀJ + μI)·δ = Jᵀr and takes the values + δ if
// that lowers E = ½ Σ r²; then μ is divided by 10 for the next epoch.
// Otherwise μ is multiplied by 10 and the epoch tries again, until μ passes
// μmax: the values then stay as they were and the run is stuck (bloque()).
//
// The system has one row per learned value, so its memory grows as their
// square and an epoch costs about (examples + values)·values²/2 operations:
// networks of more than levenberg_valeurs_max learned values are refused.
#include <cstddef>
#include <string>
#include <vector>

#include "network/equations_normales.h"
#include "network/exemples.h"
#include "network/reseau_plat.h"

inline constexpr int levenberg_valeurs_max = 2000;

// Weights and thresholds that learn: every incoming weight of every
// computing layer, and the thresholds of the layers that learn them.
double nombre_de_valeurs_apprises(const TANN& r);
// Empty when Levenberg–Marquardt accepts r; otherwise the French message
// that says why not.
std::string refus_levenberg(const TANN& r);

// Raises erreur_indice, with the message of refus_levenberg, above the limit.
void verifier_taille_levenberg(const reseau_plat& p);
// The learned values of p become depart + pas (pas: one value per learned
// value, in order); false, with p partly changed, when one would not be finite.
bool poser_pas(reseau_plat& p, const std::vector<double>& depart, const std::vector<double>& pas);

struct reglages_levenberg {
    double mu_initial = 1e-3;
    double facteur = 10;
    double mu_max = 1e10;
    double mu_min = 1e-15;
};

class levenberg_marquardt {
public:
    // Raises erreur_indice, with the message of refus_levenberg, above the limit.
    explicit levenberg_marquardt(const reseau_plat& p, const reglages_levenberg& reglages = {});

    // One epoch (see above). Returns the errors of the values as they were.
    // A trial step that overflows is refused like one that raises the error;
    // an overflow of the values themselves raises erreur_arithmetique before
    // any value changes.
    bilan_epoque epoque(reseau_plat& p, const lot_exemples& lot);

    double mu() const { return mu_; }
    // The last epoch found no step that lowers the error, even at μmax.
    bool bloque() const { return bloque_; }

private:
    bool essayer(reseau_plat& p, const lot_exemples& lot, double erreur_depart);
    reglages_levenberg r_;
    double mu_;
    bool bloque_ = false;
    equations_normales eq_;
    std::vector<double> pas_, depart_;       // the step δ, the values before it
};
