/*
 * Derives affine maps from the range of the examples, applies them to the examples, and moves a
 * network between raw and scaled values by rewriting weights and thresholds. The maps must be
 * computed on the raw lot, before mettre_a_echelle changes it. deplier then prepares a raw network
 * for learning on the scaled lot, and plier brings it back.
 */
#include "network/echelle.h"

#include <algorithm>
#include <cmath>

#include "platform/erreurs.h"

namespace {
struct carte {
    double a = 1, b = 0;
};

// [lo, hi] onto [−1, 1] with an offset, or by the largest magnitude without one.
carte carte_de(double lo, double hi, bool decalage) {
    if (!decalage) {
        // [−4, 2] gives a = 0.25 and becomes [−1, 0.5]. When all values are 0, a stays 1, because
        // folding and unfolding divide by it.
        const double m = std::max(std::fabs(lo), std::fabs(hi));
        return {m > 0 ? arith::diviser(1.0, m) : 1.0, 0.0};
    }
    if (!(hi > lo)) return {1.0, -lo};
    // [10, 30] gives a = 2/20 = 0.1 and b = −40/20 = −2, so 10 becomes −1 and 30 becomes 1.
    const double etendue = arith::fini(hi - lo);
    return {arith::diviser(2.0, etendue), arith::diviser(-arith::fini(hi + lo), etendue)};
}

bool lineaire(const transfert_couche& f) {
    return f.type == ft::identite || (f.type == ft::lineaire && f.p != 0);
}

// The output's parameter p: "identite" is p = 1.
double pente(const transfert_couche& f) { return f.type == ft::identite ? 1.0 : f.p; }
}  // namespace

bool sortie_lineaire(const couche& c) {
    return c.type_transfert == ft::identite || (c.type_transfert == ft::lineaire && c.param_transfert != 0);
}

echelle echelle_des_exemples(const TANN& r, const lot_exemples& lot) {
    echelle e;
    // An input offset can only be absorbed by the thresholds of layer 1, so they decide whether
    // there is one.
    const bool decalage_entrees = r.couches[1].seuil_actif;
    for (int j = 0; j < lot.nb_entrees; ++j) {
        double lo = lot.entree(0)[j], hi = lo;
        for (int i = 1; i < lot.taille(); ++i) {
            lo = std::min(lo, lot.entree(i)[j]);
            hi = std::max(hi, lot.entree(i)[j]);
        }
        const carte k = carte_de(lo, hi, decalage_entrees);
        e.a.push_back(k.a);
        e.b.push_back(k.b);
    }
    const couche& sortie = r.couches[static_cast<std::size_t>(r.nb_couches)];
    e.sorties = sortie_lineaire(sortie);
    if (e.sorties) {
        const auto [lo, hi] = std::minmax_element(lot.cibles.begin(), lot.cibles.end());
        const carte k = carte_de(*lo, *hi, sortie.seuil_actif);
        e.c = k.a;
        e.d = k.b;
    }
    return e;
}

// Works in place, so a second call would scale twice. Unscaled targets pass through unchanged with
// c = 1 and d = 0.
void mettre_a_echelle(const echelle& e, lot_exemples& lot) {
    for (int i = 0; i < lot.taille(); ++i) {
        double* x = lot.entree(i);
        for (int j = 0; j < lot.nb_entrees; ++j) x[j] = arith::fini(e.a[j] * x[j] + e.b[j]);
    }
    for (double& t : lot.cibles) t = arith::fini(e.c * t + e.d);
}

namespace {
// Layer 1 on scaled inputs ↔ on raw inputs (see the header).
void plier_entrees(reseau_plat& p, const echelle& e, bool aller) {
    const couche_plate& c = p.couche_de(1);
    for (int n = 0; n < c.n; ++n) {
        double* w = p.valeurs.data() + c.poids + static_cast<std::size_t>(n) * c.m;
        double& s = p.valeurs[c.seuils + n];
        // The sum uses the scaled-side weights in both directions, hence before the multiplication
        // and after the division. With a = 0.1 and b = −2, w = 2 and s = 1 fold to 0.2 and 1 − 4 =
        // −3; unfolding restores 2, then −3 + 4 = 1.
        double decalage = 0;
        for (int k = 0; k < c.m; ++k) {
            if (!aller) w[k] = arith::fini(w[k] / e.a[k]);
            decalage += w[k] * e.b[k];
            if (aller) w[k] = arith::fini(w[k] * e.a[k]);
        }
        s = arith::fini(aller ? s + decalage : s - decalage);
    }
}

// Output 0 with scaled targets ↔ with raw targets (see the header).
void plier_sortie(reseau_plat& p, const echelle& e, bool aller) {
    const couche_plate& c = p.couche_de(p.nb_couches());
    if (!lineaire(c.f)) throw erreur_indice("La couche de sortie n'est plus linéaire.");
    // The threshold acts before the slope p, so a shift of d in the output is d/p in the
    // threshold.
    const double decalage = arith::diviser(e.d, pente(c.f));
    double* w = p.valeurs.data() + c.poids;
    double& s = p.valeurs[c.seuils];
    for (int k = 0; k < c.m; ++k) w[k] = arith::fini(aller ? w[k] / e.c : w[k] * e.c);
    s = arith::fini(aller ? (s - decalage) / e.c : s * e.c + decalage);
}

template <class F>
void sur_le_reseau(TANN& r, F f) {
    // f works on a flat copy, written back only once it has finished; an exception thrown by f
    // leaves r as it was.
    reseau_plat p(r);
    f(p);
    p.ecrire(r);
}
}  // namespace

void plier(reseau_plat& p, const echelle& e) {
    plier_entrees(p, e, true);
    if (e.sorties) plier_sortie(p, e, true);
}

// Undoes plier in reverse order. This matters with a single layer, where both steps change the
// same weights and threshold.
void deplier(reseau_plat& p, const echelle& e) {
    if (e.sorties) plier_sortie(p, e, false);
    plier_entrees(p, e, false);
}

void plier(TANN& r, const echelle& e) {
    sur_le_reseau(r, [&](reseau_plat& p) { plier(p, e); });
}

void deplier(TANN& r, const echelle& e) {
    sur_le_reseau(r, [&](reseau_plat& p) { deplier(p, e); });
}
