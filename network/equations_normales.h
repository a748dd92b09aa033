#pragma once
// The normal equations of Levenberg–Marquardt and of its Bayesian
// regularization. With J the Jacobian of output 0 with respect to the learned
// values (one row per example, one column per value) and r = t − y the
// residuals, an epoch gathers JᵀJ and Jᵀr once, then solves damped systems
// A·δ = b with A = k·JᵀJ + d·I (k ≥ 0, d > 0) and, for the regularization,
// takes the trace of A⁻¹. A is symmetric positive definite for d > 0, so
// every solve is a Cholesky factorization A = L·Lᵀ; tr(A⁻¹) = ‖L⁻¹‖²
// (Frobenius), since A⁻¹ = L⁻ᵀ·L⁻¹.
//
// Memory: JᵀJ and one factor of N × N values each (N learned values), and
// blocks of a few dozen columns: of J (one per example) and of L⁻¹.
#include <cstddef>
#include <vector>

#include "network/exemples.h"
#include "network/reseau_plat.h"

class equations_normales {
public:
    // JᵀJ and Jᵀr over the lot at p's values. Returns the errors of p as it
    // is. An overflow raises erreur_arithmetique.
    bilan_epoque construire(reseau_plat& p, const lot_exemples& lot);

    // N, the learned values of the last construire.
    std::size_t taille() const { return n_; }
    // Jᵀr of the last construire.
    const std::vector<double>& jtr() const { return jtr_; }

    // δ with (k·JᵀJ + d·I)·δ = b (b of taille() values). False when that
    // matrix is not positive definite to rounding; pas is then unspecified.
    bool resoudre(double k, double d, const std::vector<double>& b, std::vector<double>& pas);
    // tr((k·JᵀJ + d·I)⁻¹); NaN when the matrix is not positive definite.
    double trace_inverse(double k, double d);

private:
    bool factoriser(double k, double d);
    std::size_t n_ = 0;
    std::vector<double> jtj_;      // JᵀJ, lower triangle, column by column
    std::vector<double> jtr_;
    std::vector<double> facteur_;  // L of the last factorization
    std::vector<double> inverse_;  // columns of L⁻¹, for the trace
    std::vector<double> bloc_;     // J of a block of examples, one column per example
    std::vector<double> residus_;  // r of the block
    std::vector<double> ligne_;    // ∂y/∂ every value, of one example
};
