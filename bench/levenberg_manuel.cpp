#include "bench/levenberg_manuel.h"

#include <algorithm>
#include <cmath>

#include "network/verification.h"
#include "platform/erreurs.h"

namespace {
// Σ a[k]·b[k] in four interleaved sums, which the compiler may vectorise.
double produit_scalaire(const double* a, const double* b, std::size_t n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
    }
    for (; k < n; ++k) s0 += a[k] * b[k];
    return (s0 + s1) + (s2 + s3);
}

// In place, the lower triangle of the symmetric n × n matrix m becomes L with
// m = L·Lᵀ. False when m is not positive definite (to rounding).
bool cholesky(std::vector<double>& m, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        double* lj = &m[j * n];
        const double d = lj[j] - produit_scalaire(lj, lj, j);
        if (!(d > 0) || !std::isfinite(d)) return false;
        const double racine = std::sqrt(d);
        lj[j] = racine;
        for (std::size_t i = j + 1; i < n; ++i) {
            double* li = &m[i * n];
            li[j] = (li[j] - produit_scalaire(li, lj, j)) / racine;
        }
    }
    return true;
}

// x = (L·Lᵀ)⁻¹·b, L the lower triangle of l.
void resoudre(const std::vector<double>& l, std::size_t n, const std::vector<double>& b, std::vector<double>& x) {
    x = b;
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = (x[i] - produit_scalaire(&l[i * n], x.data(), i)) / l[i * n + i];
    }
    for (std::size_t i = n; i-- > 0;) {
        double s = x[i];
        for (std::size_t k = i + 1; k < n; ++k) s -= l[k * n + i] * x[k];
        x[i] = s / l[i * n + i];
    }
}
}  // namespace

// JᵀJ and Jᵀr over the lot, and the errors as they are.
bilan_epoque levenberg_manuel::systeme(reseau_plat& p, const lot_exemples& lot) {
    const std::vector<std::size_t>& appris = p.indices_appris();
    n_ = appris.size();
    jtj_.assign(n_ * n_, 0.0);
    jtr_.assign(n_, 0.0);
    ligne_.assign(p.nb_valeurs(), 0.0);
    ligne_apprise_.assign(n_, 0.0);
    double absolue = 0, carree = 0;
    for (int i = 0; i < lot.taille(); ++i) {
        const double r = lot.cibles[static_cast<std::size_t>(i)] - p.propager(lot.entree(i));
        absolue += std::fabs(r);
        carree += r * r;
        p.retropropager(1.0);
        p.deriver(ligne_.data());
        double* j = ligne_apprise_.data();
        for (std::size_t a = 0; a < n_; ++a) j[a] = ligne_[appris[a]];
        for (std::size_t a = 0; a < n_; ++a) {
            const double ja = j[a];
            if (ja == 0) continue;
            jtr_[a] += ja * r;
            double* rangee = &jtj_[a * n_];
            for (std::size_t b = a; b < n_; ++b) rangee[b] += ja * j[b];
        }
    }
    std::uint64_t marques = 0;
    for (double v : jtj_) marques |= marque_non_fini(v);
    for (double v : jtr_) marques |= marque_non_fini(v);
    if (!marques_finies(marques)) throw erreur_arithmetique(arith::depassement);
    const int n = lot.taille();
    return {verifier_fini(absolue / n), verifier_fini(carree / n)};
}

// The step of damping μ from the values depart_: kept when it lowers the error.
bool levenberg_manuel::essayer(reseau_plat& p, const lot_exemples& lot, double erreur_depart) {
    facteur_.assign(n_ * n_, 0.0);
    for (std::size_t a = 0; a < n_; ++a)
        for (std::size_t b = a; b < n_; ++b) facteur_[b * n_ + a] = jtj_[a * n_ + b];
    for (std::size_t a = 0; a < n_; ++a) facteur_[a * n_ + a] += mu_;
    if (!cholesky(facteur_, n_)) return false;
    resoudre(facteur_, n_, jtr_, pas_);
    const std::vector<std::size_t>& appris = p.indices_appris();
    for (std::size_t a = 0; a < n_; ++a) {
        const double v = depart_[appris[a]] + pas_[a];
        if (!std::isfinite(v)) return false;
        p.valeurs[appris[a]] = v;
    }
    try {
        return passe_erreur(p, lot).erreur_quadratique < erreur_depart;
    } catch (const erreur_arithmetique&) {
        return false;  // a step so large that the network overflows
    }
}

bilan_epoque levenberg_manuel::epoque(reseau_plat& p, const lot_exemples& lot) {
    const bilan_epoque b = systeme(p, lot);
    depart_ = p.valeurs;
    for (;;) {
        if (essayer(p, lot, b.erreur_quadratique)) {
            mu_ = std::max(mu_ / r_.facteur, r_.mu_min);
            return b;
        }
        p.valeurs = depart_;
        if (mu_ * r_.facteur > r_.mu_max) {
            return b;
        }
        mu_ *= r_.facteur;
    }
}
