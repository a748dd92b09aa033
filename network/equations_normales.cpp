#include "network/equations_normales.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <limits>

#include "network/verification.h"
#include "platform/erreurs.h"

namespace {
using matrice = Eigen::Map<Eigen::MatrixXd>;
using vecteur = Eigen::Map<Eigen::VectorXd>;
using vecteur_lu = Eigen::Map<const Eigen::VectorXd>;

// Examples whose Jacobian rows are gathered before they are added to JᵀJ in
// one symmetric rank update, which runs at matrix-product speed.
constexpr int exemples_par_bloc = 64;
// Columns of L⁻¹ computed together for the trace of the inverse.
constexpr Eigen::Index colonnes_par_bloc = 64;

matrice carree(std::vector<double>& v, std::size_t n) {
    return matrice(v.data(), static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
}

bool tout_fini(const std::vector<double>& v) {
    std::uint64_t marques = 0;
    for (double x : v) marques |= marque_non_fini(x);
    return marques_finies(marques);
}
}  // namespace

bilan_epoque equations_normales::construire(reseau_plat& p, const lot_exemples& lot) {
    const std::vector<std::size_t>& appris = p.indices_appris();
    n_ = appris.size();
    const bool toutes = n_ == p.nb_valeurs();  // then a row is written in place
    const auto n = static_cast<Eigen::Index>(n_);
    jtj_.assign(n_ * n_, 0.0);
    jtr_.assign(n_, 0.0);
    bloc_.resize(n_ * exemples_par_bloc);
    residus_.resize(exemples_par_bloc);
    ligne_.resize(p.nb_valeurs());
    matrice jtj = carree(jtj_, n_);
    vecteur jtr(jtr_.data(), n);
    double absolue = 0, carree_somme = 0;
    for (int debut = 0; debut < lot.taille(); debut += exemples_par_bloc) {
        const int k = std::min(exemples_par_bloc, lot.taille() - debut);
        for (int i = 0; i < k; ++i) {
            const int e = debut + i;
            const double r = lot.cibles[static_cast<std::size_t>(e)] - p.propager(lot.entree(e));
            absolue += std::fabs(r);
            carree_somme += r * r;
            residus_[static_cast<std::size_t>(i)] = r;
            p.retropropager(1.0);
            double* colonne = bloc_.data() + static_cast<std::size_t>(i) * n_;
            if (toutes) {
                p.deriver(colonne);
            } else {
                p.deriver(ligne_.data());
                for (std::size_t a = 0; a < n_; ++a) colonne[a] = ligne_[appris[a]];
            }
        }
        const matrice j(bloc_.data(), n, k);
        jtj.selfadjointView<Eigen::Lower>().rankUpdate(j);
        jtr.noalias() += j * vecteur_lu(residus_.data(), k);
    }
    if (!tout_fini(jtj_) || !tout_fini(jtr_)) throw erreur_arithmetique(arith::depassement);
    const int m = lot.taille();
    return {verifier_fini(absolue / m), verifier_fini(carree_somme / m)};
}

// L of k·JᵀJ + d·I, in place in facteur_ (lower triangle).
bool equations_normales::factoriser(double k, double d) {
    facteur_.resize(n_ * n_);
    matrice a = carree(facteur_, n_);
    a.triangularView<Eigen::Lower>() = k * carree(jtj_, n_);
    a.diagonal().array() += d;
    Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Lower> llt(a);
    // Eigen refuses a pivot ≤ 0; an overflow shows as a pivot that is not finite.
    return llt.info() == Eigen::Success && a.diagonal().allFinite();
}

bool equations_normales::resoudre(double k, double d, const std::vector<double>& b, std::vector<double>& pas) {
    if (!factoriser(k, d)) return false;
    const auto n = static_cast<Eigen::Index>(n_);
    pas = b;
    vecteur x(pas.data(), n);
    const auto l = carree(facteur_, n_).triangularView<Eigen::Lower>();
    l.solveInPlace(x);
    l.transpose().solveInPlace(x);
    return true;
}

// ‖L⁻¹‖², by blocks of columns: those of L⁻¹ from j on are zero above row j,
// and below it solve L[j:, j:]·X = the identity's columns j, j + 1 ... from
// row j on, which costs n³/3 operations in all rather than n³ for L⁻¹ whole.
double equations_normales::trace_inverse(double k, double d) {
    if (!factoriser(k, d)) return std::numeric_limits<double>::quiet_NaN();
    const auto n = static_cast<Eigen::Index>(n_);
    const matrice l = carree(facteur_, n_);
    inverse_.resize(n_ * colonnes_par_bloc);
    double trace = 0;
    for (Eigen::Index j = 0; j < n; j += colonnes_par_bloc) {
        const Eigen::Index largeur = std::min<Eigen::Index>(colonnes_par_bloc, n - j), hauteur = n - j;
        matrice x(inverse_.data(), hauteur, largeur);
        x.setIdentity();
        l.bottomRightCorner(hauteur, hauteur).triangularView<Eigen::Lower>().solveInPlace(x);
        trace += x.squaredNorm();
    }
    return trace;
}
