/*
 * Gathers a network's outputs and targets by subset and measures how well they agree, as a
 * correlation coefficient or a histogram of errors. calculer_sorties_et_cibles builds the pairs
 * that calculer_histogramme reads, while coefficient_r works on two plain series.
 */
#include "core/ajustement.h"

#include <algorithm>
#include <cmath>

#include "core/mesure_division.h"
#include "platform/erreurs.h"

int sorties_et_cibles::nombre() const {
    int n = 0;
    for (const sorties_sous_ensemble& e : sous) n += static_cast<int>(e.cibles.size());
    return n;
}

sorties_et_cibles calculer_sorties_et_cibles(const TANN& reseau, const serie& s, const division& d,
                                             const reglages_mesure& r) {
    sorties_et_cibles p;
    pour_chaque_exemple(reseau, s, d, r, [&p](sous_ensemble e, double sortie, double cible) {
        sorties_sous_ensemble& q = p.sous[static_cast<std::size_t>(e)];
        // Both vectors grow together, so an index pairs a target with its output;
        // calculer_histogramme relies on it.
        q.cibles.push_back(cible);
        q.sorties.push_back(arith::fini(sortie));
    });
    return p;
}

std::optional<double> coefficient_r(const std::vector<double>& a, const std::vector<double>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 2) return std::nullopt;
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= static_cast<double>(n);
    mb /= static_cast<double>(n);
    double saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double da = a[i] - ma, db = b[i] - mb;
        saa += da * da;
        sbb += db * db;
        sab += da * db;
    }
    // Written as negations so that NaN is refused too. A constant series has a zero sum and would
    // divide by zero.
    if (!(saa > 0) || !(sbb > 0)) return std::nullopt;
    const double r = sab / std::sqrt(saa * sbb);
    if (!std::isfinite(r)) return std::nullopt;
    // Rounding can carry the quotient slightly past 1 in magnitude.
    return std::clamp(r, -1.0, 1.0);
}

int histogramme_erreurs::total(int i) const {
    int t = 0;
    for (const std::vector<int>& c : comptes) t += c[static_cast<std::size_t>(i)];
    return t;
}

histogramme_erreurs calculer_histogramme(const sorties_et_cibles& p, int classes) {
    histogramme_erreurs h;
    if (p.nombre() == 0 || classes < 1) return h;
    double bas = HUGE_VAL, haut = -HUGE_VAL;
    for (const sorties_sous_ensemble& e : p.sous)
        for (std::size_t i = 0; i < e.cibles.size(); ++i) {
            const double erreur = e.cibles[i] - e.sorties[i];
            bas = std::min(bas, erreur);
            haut = std::max(haut, erreur);
        }
    h.largeur = (haut - bas) / classes;
    h.debut = bas;
    // Equal errors give a zero width. With 10 classes and every error at 2, the width becomes 1
    // and the start -3, so they all fall in class 5, near the middle.
    if (!(h.largeur > 0) || !std::isfinite(h.largeur)) {
        h.largeur = 1;
        h.debut = bas - 0.5 * classes;
    }
    for (std::vector<int>& c : h.comptes) c.assign(static_cast<std::size_t>(classes), 0);
    for (std::size_t k = 0; k < p.sous.size(); ++k) {
        const sorties_sous_ensemble& e = p.sous[k];
        for (std::size_t i = 0; i < e.cibles.size(); ++i) {
            const double erreur = e.cibles[i] - e.sorties[i];
            // The largest error comes out at about classes, one past the last index; the clamp
            // puts it in the last class.
            const int b = std::clamp(static_cast<int>(std::floor((erreur - h.debut) / h.largeur)), 0, classes - 1);
            ++h.comptes[k][static_cast<std::size_t>(b)];
        }
    }
    return h;
}
