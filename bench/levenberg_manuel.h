#pragma once
// The peer of our Levenberg–Marquardt epoch: the same epoch with the
// normal equations written by hand as the engine had them before it moved
// them onto Eigen (JᵀJ by one rank-1 update of its upper triangle per
// example, a Cholesky factorization of dot products, two triangular solves),
// kept here only to be measured beside the engine's.
#include <cstddef>
#include <vector>

#include "network/exemples.h"
#include "network/levenberg.h"
#include "network/reseau_plat.h"

class levenberg_manuel {
public:
    explicit levenberg_manuel(const reglages_levenberg& reglages = {}) : r_(reglages), mu_(reglages.mu_initial) {}
    // One epoch, as levenberg_marquardt::epoque.
    bilan_epoque epoque(reseau_plat& p, const lot_exemples& lot);
    double mu() const { return mu_; }

private:
    bilan_epoque systeme(reseau_plat& p, const lot_exemples& lot);
    bool essayer(reseau_plat& p, const lot_exemples& lot, double erreur_depart);
    reglages_levenberg r_;
    double mu_;
    std::size_t n_ = 0;                      // learned values
    std::vector<double> jtj_, jtr_;          // JᵀJ (upper triangle, n × n), Jᵀr
    std::vector<double> facteur_, pas_;      // Cholesky factor of JᵀJ + μI, the step δ
    std::vector<double> ligne_, ligne_apprise_, depart_;
};
