#pragma once
// Small independent references for the tests of Levenberg–Marquardt and its
// regularization: the learned values of a TANN, the Jacobian by central
// differences of the described forward pass, and dense solves and inverses
// by Gaussian elimination with partial pivoting.
#include <cmath>
#include <utility>
#include <vector>

#include "test_algorithmes_outils.h"

using matrice_ref = std::vector<std::vector<double>>;

// Every learned value of r in the engine's order: per layer, per neuron its
// weights then its threshold when the layer learns them.
inline std::vector<double*> valeurs_apprises(TANN& r) {
    std::vector<double*> v;
    for (int L = 1; L <= r.nb_couches; ++L) {
        for (neurone& z : r.couches[L].neurones)
            for (double& w : z.poids) v.push_back(&w);
        if (r.couches[L].seuil_actif)
            for (neurone& z : r.couches[L].neurones) v.push_back(&z.seuil);
    }
    return v;
}

// JᵀJ and Jᵀr over the examples, J = ∂y/∂v by central differences and r = t − y.
struct systeme_ref {
    matrice_ref jtj;
    std::vector<double> jtr;
};
inline systeme_ref systeme_de(TANN& r, const exemples& ex) {
    const std::vector<double*> v = valeurs_apprises(r);
    const std::size_t n = v.size();
    systeme_ref s{matrice_ref(n, std::vector<double>(n, 0.0)), std::vector<double>(n, 0.0)};
    for (const exemple& e : ex) {
        const double residu = e.cible - sortie_de(r, e);
        std::vector<double> j(n);
        for (std::size_t a = 0; a < n; ++a) {
            const double h = 1e-6, x = *v[a];
            *v[a] = x + h;
            const double plus = sortie_de(r, e);
            *v[a] = x - h;
            j[a] = (plus - sortie_de(r, e)) / (2 * h);
            *v[a] = x;
        }
        for (std::size_t a = 0; a < n; ++a) {
            s.jtr[a] += j[a] * residu;
            for (std::size_t b = 0; b < n; ++b) s.jtj[a][b] += j[a] * j[b];
        }
    }
    return s;
}

// k·a + d·I.
inline matrice_ref amortie(matrice_ref a, double k, double d) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (double& x : a[i]) x *= k;
        a[i][i] += d;
    }
    return a;
}

// The columns of x with a·x = b (b: as many columns as wanted), by Gaussian
// elimination with partial pivoting.
inline matrice_ref resoudre_colonnes(matrice_ref a, matrice_ref b) {
    const std::size_t n = a.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t i = c + 1; i < n; ++i)
            if (std::fabs(a[i][c]) > std::fabs(a[pivot][c])) pivot = i;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t i = c + 1; i < n; ++i) {
            const double f = a[i][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[i][k] -= f * a[c][k];
            for (std::size_t k = 0; k < b[i].size(); ++k) b[i][k] -= f * b[c][k];
        }
    }
    matrice_ref x(n, std::vector<double>(b.empty() ? 0 : b[0].size()));
    for (std::size_t k = 0; k < x[0].size(); ++k)
        for (std::size_t i = n; i-- > 0;) {
            double s = b[i][k];
            for (std::size_t j = i + 1; j < n; ++j) s -= a[i][j] * x[j][k];
            x[i][k] = s / a[i][i];
        }
    return x;
}

// x with a·x = b.
inline std::vector<double> resoudre_ref(const matrice_ref& a, const std::vector<double>& b) {
    matrice_ref colonne;
    for (double v : b) colonne.push_back({v});
    std::vector<double> x;
    for (const auto& ligne : resoudre_colonnes(a, colonne)) x.push_back(ligne[0]);
    return x;
}

// x with (a + mu·I)·x = b.
inline std::vector<double> resoudre(const matrice_ref& a, const std::vector<double>& b, double mu) {
    return resoudre_ref(amortie(a, 1, mu), b);
}

// tr(a⁻¹), the inverse as the solution of a·X = I.
inline double trace_de_l_inverse(const matrice_ref& a) {
    matrice_ref identite(a.size(), std::vector<double>(a.size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i) identite[i][i] = 1;
    const matrice_ref inverse = resoudre_colonnes(a, identite);
    double t = 0;
    for (std::size_t i = 0; i < a.size(); ++i) t += inverse[i][i];
    return t;
}
