#include <cmath>

#include "network/multilayer_network.h"
#include "network/transfert.h"
#include "platform/erreurs.h"

void TANN::preparer_tampons() {
    debut_.assign(couches.size() + 1, 0);
    for (std::size_t L = 0; L < couches.size(); ++L)
        debut_[L + 1] = debut_[L] + static_cast<std::size_t>(couches[L].nb_neurones);
    sorties_.assign(debut_.back(), 0.0);
    deltas_.assign(debut_.back(), 0.0);
}

namespace {
// Adds d·s[j] to v[j] for every j. A sum that would overflow is not stored,
// so no accumulation ever holds an infinity; the caller raises the error.
bool ajouter_produits(double* v, const double* s, double d, int n) {
    bool fini = true;
    for (int j = 0; j < n; ++j) {
        const double t = v[j] + d * s[j];
        const bool ok = std::fabs(t) <= 1.7976931348623157e308;
        fini &= ok;
        v[j] = ok ? t : v[j];
    }
    return fini;
}

void ajouter_ou_lever(double* v, const double* s, double d, int n) {
    if (!ajouter_produits(v, s, d, n)) throw erreur_arithmetique(arith::depassement);
}

// Threshold first, then the weighted outputs in order: the potential's sum
// keeps this order so that every build computes the same value.
double potentiel_de(const neurone& z, const double* entrees, int n) {
    const double* w = z.poids.data();
    double p = z.seuil;
    for (int k = 0; k < n; ++k) p = p + w[k] * entrees[k];
    return arith::fini(p);
}
}  // namespace

void TANN::propager_couche(int L) {
    couche& c = couches[L];
    const transfert_couche f(c.type_transfert, c.param_transfert);
    const double* entrees = sorties_de(L - 1);
    double* sorties = sorties_de(L);
    const int n_entrees = couches[L - 1].nb_neurones;
    for (int n = 0; n < c.nb_neurones; ++n) {
        neurone& z = c.neurones[n];
        z.potentiel = potentiel_de(z, entrees, n_entrees);
        z.sortie = f.valeur(z.potentiel);
        sorties[n] = z.sortie;
    }
}

double TANN::propager() {
    double* s0 = sorties_de(0);
    for (int i = 0; i < nb_entrees; ++i) s0[i] = couches[0].neurones[i].sortie;
    for (int L = 1; L <= nb_couches; ++L) propager_couche(L);
    double erreur = 0;
    const double* s = sorties_de(nb_couches);
    for (int i = 0; i < nb_sorties; ++i) erreur = erreur + std::fabs(sorties_theoriques[i] - s[i]);
    return arith::fini(erreur / nb_sorties);
}

void TANN::retropropager_sortie() {
    couche& c = couches[nb_couches];
    const transfert_couche f(c.type_transfert, c.param_transfert);
    const double* entrees = sorties_de(nb_couches - 1);
    double* deltas = deltas_de(nb_couches);
    const int n_entrees = couches[nb_couches - 1].nb_neurones;
    for (int i = 0; i < c.nb_neurones; ++i) {
        neurone& z = c.neurones[i];
        const double d = arith::fini((sorties_theoriques[i] - z.sortie) * f.derivee(z.potentiel));
        z.delta = d;
        deltas[i] = d;
        ajouter_ou_lever(z.var_poids.data(), entrees, d, n_entrees);
        z.var_seuil = arith::fini(z.var_seuil + d * 0.1);  // a tenth of the delta
    }
}

// The error of a hidden neuron is gathered through the weights that leave
// it, as they stand before this example's changes.
void TANN::retropropager_cachee(int H) {
    couche& c = couches[H];
    const couche& dessus = couches[H + 1];
    const transfert_couche f(c.type_transfert, c.param_transfert);
    const double* entrees = sorties_de(H - 1);
    const double* deltas_dessus = deltas_de(H + 1);
    double* deltas = deltas_de(H);
    const int n_entrees = couches[H - 1].nb_neurones;
    for (int i = 0; i < c.nb_neurones; ++i) {
        double somme = 0;
        for (int j = 0; j < dessus.nb_neurones; ++j)
            somme = somme + deltas_dessus[j] * dessus.neurones[j].poids[i];
        neurone& z = c.neurones[i];
        const double d = arith::fini(f.derivee(z.potentiel) * arith::fini(somme));
        z.delta = d;
        deltas[i] = d;
        ajouter_ou_lever(z.var_poids.data(), entrees, d, n_entrees);
        z.var_seuil = arith::fini(z.var_seuil + d * 0.1);
    }
}

void TANN::retropropager() {
    propager();
    retropropager_sortie();
    for (int H = nb_couches - 1; H >= 1; --H) retropropager_cachee(H);
}
