#pragma once
// Levenberg–Marquardt with Bayesian regularization over the whole batch.
// It minimizes F = β·E_D + α·E_W, with E_D = Σ r² the sum of the squared
// errors (r = t − y) and E_W = Σ w² that of the squared learned values, and
// re-estimates α and β after every epoch by MacKay's evidence approximation
// with the Gauss–Newton Hessian H = 2β·JᵀJ + 2α·I:
//
//   γ = N − 2α·tr(H⁻¹) = N − α·tr((β·JᵀJ + α·I)⁻¹)   effective parameters
//   α = γ / (2·E_W),   β = (n − γ) / (2·E_D)
//
// N the learned values, n the examples, JᵀJ that of the epoch's start, E_D
// and E_W those of the values the epoch ends with. An epoch is a step of
// Levenberg–Marquardt on F: (β·JᵀJ + (α + μ)·I)·δ = β·Jᵀr − α·w, taken if it
// lowers F, μ then divided by 10; otherwise μ is multiplied by 10 and the
// epoch tries again, until μ passes μmax: the values, α and β then stay as
// they were and the run is stuck (bloque()).
//
// The run starts at α = 0, β = 1 (its first step is that of plain
// Levenberg–Marquardt), and with α = 0 the estimate is γ = N. A re-estimate
// that is not finite and positive (β when γ reaches n, either when its sum of
// squares is 0) is not taken: that coefficient keeps its value.
//
// Same limits and refusals as Levenberg–Marquardt (levenberg_valeurs_max,
// refus_levenberg), on which it stands.
#include <vector>

#include "network/equations_normales.h"
#include "network/exemples.h"
#include "network/levenberg.h"
#include "network/reseau_plat.h"

// The regularization as it stands, for a window to show.
struct etat_bayes {
    double alpha = 0;  // coefficient of E_W
    double beta = 1;   // coefficient of E_D
    double gamma = 0;  // effective parameters γ of the last epoch (N before the first)
    int valeurs = 0;   // learned values N
};

// Σ w² over p's learned values.
double somme_des_carres_apprises(const reseau_plat& p);

class levenberg_bayesien {
public:
    // Raises erreur_indice, with the message of refus_levenberg, above the limit.
    explicit levenberg_bayesien(const reseau_plat& p, const reglages_levenberg& reglages = {});

    // One epoch (see above). Returns the errors of the values as they were.
    // A trial step that overflows is refused like one that raises F; an
    // overflow of the values themselves raises erreur_arithmetique before any
    // value changes.
    bilan_epoque epoque(reseau_plat& p, const lot_exemples& lot);

    const etat_bayes& etat() const { return etat_; }
    double mu() const { return mu_; }
    // The last epoch found no step that lowers F, even at μmax.
    bool bloque() const { return bloque_; }

private:
    bool essayer(reseau_plat& p, const lot_exemples& lot, double f_depart);
    void reestimer(double e_d, double e_w, int n);
    reglages_levenberg r_;
    double mu_;
    bool bloque_ = false;
    etat_bayes etat_;
    equations_normales eq_;
    std::vector<double> depart_, second_membre_, pas_;
    double e_d_ = 0, e_w_ = 0;  // of the values the last trial took
};
