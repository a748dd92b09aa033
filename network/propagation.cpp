#include <algorithm>
#include <cmath>

#include "network/multilayer_network.h"
#include "network/transfert.h"
#include "network/verification.h"

void TANN::preparer_tampons() {
    debut_.assign(couches.size() + 1, 0);
    int plus_grande = 0;
    for (std::size_t L = 0; L < couches.size(); ++L) {
        debut_[L + 1] = debut_[L] + static_cast<std::size_t>(couches[L].nb_neurones);
        plus_grande = std::max(plus_grande, couches[L].nb_neurones);
    }
    sorties_.assign(debut_.back(), 0.0);
    deltas_.assign(debut_.back(), 0.0);
    expos_.assign(debut_.back(), 0.0);
    poids_dessus_.assign(static_cast<std::size_t>(plus_grande), nullptr);
    reglages_.assign(couches.size(), reglage_transfert{});
}

inline const TANN::reglage_transfert& TANN::reglage_de(int L) {
    reglage_transfert& r = reglages_[L];
    const couche& c = couches[L];
    if (r.type != c.type_transfert || !(r.param == c.param_transfert)) {
        const transfert_couche f(c.type_transfert, c.param_transfert);  // may raise
        r = {f.type, f.p, f.borne};
    }
    return r;
}

namespace {
// Threshold first, then the weighted outputs in order: the sum keeps this
// order so that every build computes the same value. It reads the outputs
// from the previous layer's neurons themselves: a copy made just before
// would cost more than it saves.
inline double potentiel_de(const neurone& z, const neurone* precedents, int n) {
    const double* w = z.poids.data();
    double p = z.seuil;
    for (int k = 0; k < n; ++k) p = p + w[k] * precedents[k].sortie;
    return verifier_fini(p);
}

// Potential and output of every neuron of a layer; sortie(x, e) gives the
// output of potential x and may leave in e what the derivative reuses. The
// outputs also go to the layer's contiguous copy, which back-propagation reads.
template <class Sortie>
void balayer(couche& c, const neurone* entrees, int n_entrees, double* sorties, double* expos,
             Sortie sortie) {
    for (int n = 0; n < c.nb_neurones; ++n) {
        neurone& z = c.neurones[n];
        const double x = potentiel_de(z, entrees, n_entrees);
        z.potentiel = x;
        const double s = sortie(x, expos[n]);
        z.sortie = s;
        sorties[n] = s;
    }
}

// Adds d·s[j] to v[j] for every j; an overflowing sum raises the arithmetic
// error once the neuron is done (the correction that would apply it raises
// it again, so it never goes on silently).
inline void ajouter_produits(double* __restrict v, const double* __restrict s, double d, int n) {
    std::uint64_t marques = 0;
    for (int j = 0; j < n; ++j) {
        const double t = v[j] + d * s[j];
        marques |= marque_non_fini(t);
        v[j] = t;
    }
    if (!marques_finies(marques)) [[unlikely]]
        throw erreur_arithmetique(arith::depassement);
}

// delta = f'(potential) × the error reaching the neuron, then its share of
// the gradient: delta times each input, and a tenth of delta for the threshold.
template <class Erreur, class Derivee>
void accumuler(couche& c, const double* entrees, int n_entrees, double* deltas, const double* expos,
               Erreur erreur, Derivee derivee) {
    // All the layer's deltas first: their exponentials and divisions do not
    // wait on one another, and nothing below reads a delta of this layer.
    for (int i = 0; i < c.nb_neurones; ++i) {
        neurone& z = c.neurones[i];
        const double d = verifier_fini(derivee(z.potentiel, expos[i]) * erreur(i));
        z.delta = d;
        deltas[i] = d;
    }
    for (int i = 0; i < c.nb_neurones; ++i) {
        neurone& z = c.neurones[i];
        const double d = deltas[i];
        ajouter_produits(z.var_poids.data(), entrees, d, n_entrees);
        z.var_seuil = verifier_fini(z.var_seuil + d * 0.1);
    }
}
}  // namespace

inline void TANN::propager_couche(int L) {
    couche& c = couches[L];
    const reglage_transfert& r = reglage_de(L);
    const transfert_couche f(r.type, r.param, r.borne);
    const neurone* entrees = couches[L - 1].neurones.data();
    const int n_entrees = couches[L - 1].nb_neurones;
    double* sorties = sorties_de(L);
    double* expos = expos_de(L);
    switch (f.type) {
    case ft::sigmoid:
        balayer(c, entrees, n_entrees, sorties, expos, [&f](double x, double& e) {
            if (x > f.borne) return 1.0;
            if (x < -f.borne) return 0.0;
            e = std::exp(-f.p * x);
            return f.sigmoide(e);
        });
        break;
    case ft::sym_sigmoid:
        balayer(c, entrees, n_entrees, sorties, expos, [&f](double x, double& e) {
            if (x > f.borne) return 1.0;
            if (x < -f.borne) return -1.0;
            e = std::exp(-f.p * x);
            return f.sigmoide_sym(e);
        });
        break;
    default:
        balayer(c, entrees, n_entrees, sorties, expos, [&f](double x, double&) { return f.valeur(x); });
    }
}

void TANN::propager_sans_erreur() {
    double* s0 = sorties_de(0);
    const neurone* entrees = couches[0].neurones.data();
    for (int i = 0; i < nb_entrees; ++i) s0[i] = entrees[i].sortie;
    for (int L = 1; L <= nb_couches; ++L) propager_couche(L);
}

double TANN::propager() {
    propager_sans_erreur();
    double erreur = 0;
    const double* s = sorties_de(nb_couches);
    for (int i = 0; i < nb_sorties; ++i) erreur = erreur + std::fabs(sorties_theoriques[i] - s[i]);
    // x / 1 is x: the usual single output needs no division.
    return verifier_fini(nb_sorties == 1 ? erreur : erreur / nb_sorties);
}

// The error reaching an output is its target minus its output; a hidden
// neuron gathers it through the weights that leave it, as they stand before
// this example's changes.
void TANN::retropropager_couche(int L) {
    couche& c = couches[L];
    const reglage_transfert& r = reglage_de(L);
    const transfert_couche f(r.type, r.param, r.borne);
    const double* entrees = sorties_de(L - 1);
    const int n_entrees = couches[L - 1].nb_neurones;
    double* deltas = deltas_de(L);
    const double* expos = expos_de(L);

    auto avec_derivee = [&](auto erreur) {
        if (f.type == ft::sigmoid || f.type == ft::sym_sigmoid)
            accumuler(c, entrees, n_entrees, deltas, expos, erreur, [&f](double x, double e) {
                return f.dehors(x) ? 0.0 : f.derivee_sigmoide(e, x);
            });
        else
            accumuler(c, entrees, n_entrees, deltas, expos, erreur,
                      [&f](double x, double) { return f.derivee(x); });
    };

    if (L == nb_couches) {
        const double* cibles = sorties_theoriques.data();
        const double* sorties = sorties_de(L);
        avec_derivee([=](int i) { return cibles[i] - sorties[i]; });
        return;
    }
    const couche& dessus = couches[L + 1];
    const int n_dessus = dessus.nb_neurones;
    const double* deltas_dessus = deltas_de(L + 1);
    const double** poids = poids_dessus_.data();
    for (int j = 0; j < n_dessus; ++j) poids[j] = dessus.neurones[j].poids.data();
    avec_derivee([=](int i) {
        double somme = 0;
        for (int j = 0; j < n_dessus; ++j) somme = somme + deltas_dessus[j] * poids[j][i];
        return verifier_fini(somme);
    });
}

// A whole propagation first, its error sum included: the value is not used,
// but an overflow of it raises the same error as propager, before anything
// is accumulated.
void TANN::retropropager() {
    propager();
    for (int L = nb_couches; L >= 1; --L) retropropager_couche(L);
}
