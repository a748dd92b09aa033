/*
 * Copies a network's weights and thresholds into one contiguous array and runs forward and
 * backward sweeps over it, so that a gradient is a plain array with the same layout. A sweep
 * follows a fixed order: propager fills the potentials, outputs and exponentials, retropropager
 * turns them into deltas, then accumuler or deriver combines those deltas with the inputs of that
 * same example. Each step reads what the previous one left in the object, so one object handles
 * one example at a time. The network itself changes only through ecrire.
 */
#include "network/reseau_plat.h"

#include <cmath>
#include <string>

#include "network/verification.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"

reseau_plat::reseau_plat(const TANN& r) {
    dimensionner(r);
    lire(r);
}

// Layout and scratch for r's shape: per layer its weights then its thresholds.
void reseau_plat::dimensionner(const TANN& r) {
    // Entry 0 stands for the inputs and carries only their count; computed layers start at 1.
    couches_.assign(static_cast<std::size_t>(r.nb_couches) + 1, couche_plate{});
    couches_[0].n = r.nb_entrees;
    std::size_t total = 0, neurones = 0;
    for (int L = 1; L <= r.nb_couches; ++L) {
        couche_plate& c = couches_[static_cast<std::size_t>(L)];
        c.n = r.nb_neurones(L);
        c.m = r.nb_neurones(L - 1);
        // With 2 inputs, 3 hidden neurons and 1 output: layer 1 has weights at 0 to 5 and
        // thresholds at 6 to 8, layer 2 has weights at 9 to 11 and its threshold at 12, 13 values
        // in all. The neuron offsets are 0 and 3.
        c.poids = total;
        c.seuils = total + static_cast<std::size_t>(c.n) * c.m;
        c.neurones = neurones;
        total = c.seuils + c.n;
        neurones += c.n;
    }
    valeurs.assign(total, 0.0);
    appris_.assign(total, 0);
    for (auto* v : {&potentiels_, &sorties_, &deltas_, &expos_, &sommes_}) v->assign(neurones, 0.0);
}

void reseau_plat::lire(const TANN& r) {
    // The offsets were fixed by dimensionner, so a later call accepts only the same shape. The
    // loop stops at the first difference, and a different layer count keeps it from starting, so
    // couche_de is not asked for a layer that does not exist.
    bool meme_forme = r.nb_couches == nb_couches() && r.nb_entrees == nb_entrees();
    for (int L = 1; meme_forme && L <= r.nb_couches; ++L) meme_forme = r.nb_neurones(L) == couche_de(L).n;
    if (!meme_forme) throw erreur_indice("Le réseau n'a plus la forme de l'apprentissage en cours.");
    indices_appris_.clear();
    for (int L = 1; L <= r.nb_couches; ++L) {
        const couche& source = r.couches[static_cast<std::size_t>(L)];
        couche_plate& c = couches_[static_cast<std::size_t>(L)];
        c.f = transfert_couche(source.type_transfert, source.param_transfert);  // may raise
        c.seuil_actif = source.seuil_actif;
        for (int n = 0; n < c.n; ++n) {
            const neurone& z = source.neurones[static_cast<std::size_t>(n)];
            if (static_cast<int>(z.poids.size()) != c.m)
                throw erreur_indice("La couche " + entier_texte(L) + " n'a pas autant de poids que d'entrées.");
            const std::size_t debut = c.poids + static_cast<std::size_t>(n) * c.m;
            for (int k = 0; k < c.m; ++k) {
                valeurs[debut + k] = z.poids[static_cast<std::size_t>(k)];
                appris_[debut + k] = 1;
            }
            valeurs[c.seuils + n] = z.seuil;
            appris_[c.seuils + n] = c.seuil_actif;
        }
    }
    // Positions come out in increasing order; the threshold of a layer whose seuil_actif is off
    // keeps its value in valeurs but is left out here.
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        if (appris_[i]) indices_appris_.push_back(i);
}

void reseau_plat::ecrire(TANN& r) const {
    // Everything is checked before the first write, so an overflow leaves r with its previous
    // weights. The shape is not compared here: r must still have the one that was read.
    std::uint64_t marques = 0;
    for (double v : valeurs) marques |= marque_non_fini(v);
    if (!marques_finies(marques)) throw erreur_arithmetique(arith::depassement);
    for (int L = 1; L <= nb_couches(); ++L) {
        const couche_plate& c = couche_de(L);
        for (int n = 0; n < c.n; ++n) {
            neurone& z = r.couches[static_cast<std::size_t>(L)].neurones[static_cast<std::size_t>(n)];
            const double* w = valeurs.data() + c.poids + static_cast<std::size_t>(n) * c.m;
            for (int k = 0; k < c.m; ++k) z.poids[static_cast<std::size_t>(k)] = w[k];
            z.seuil = valeurs[c.seuils + n];
        }
    }
}

// Threshold first, then the weighted inputs in order, as TANN::propager sums.
void reseau_plat::propager_couche(int L, const double* entrees) {
    const couche_plate& c = couche_de(L);
    const transfert_couche& f = c.f;
    const double* w = valeurs.data() + c.poids;
    const double* s = valeurs.data() + c.seuils;
    double* pot = potentiels_.data() + c.neurones;
    double* out = sorties_.data() + c.neurones;
    double* e = expos_.data() + c.neurones;
    for (int n = 0; n < c.n; ++n, w += c.m) {
        double a = s[n];
        for (int k = 0; k < c.m; ++k) a = a + w[k] * entrees[k];
        a = verifier_fini(a);
        pot[n] = a;
        switch (f.type) {
        case ft::sigmoid:
            // Beyond the bounds no exponential is stored and e[n] keeps an older value; derivee_de
            // returns 0 there without using it. A potential equal to the bound still takes the
            // formula.
            if (a > f.borne) out[n] = 1;
            else if (a < -f.borne) out[n] = 0;
            else out[n] = f.sigmoide(e[n] = std::exp(-f.p * a));
            break;
        case ft::sym_sigmoid:
            if (a > f.borne) out[n] = 1;
            else if (a < -f.borne) out[n] = -1;
            else out[n] = f.sigmoide_sym(e[n] = std::exp(-f.p * a));
            break;
        default: out[n] = f.valeur(a);
        }
    }
}

double reseau_plat::propager(const double* x) {
    // Only the pointer is kept: x must stay alive and unchanged until accumuler or deriver has
    // read it.
    x_ = x;
    const double* entrees = x;
    for (int L = 1; L <= nb_couches(); ++L) {
        propager_couche(L, entrees);
        entrees = sorties_.data() + couche_de(L).neurones;
    }
    return sorties_[couche_de(nb_couches()).neurones];
}

namespace {
// The derivative the described learning uses, from the potential and, for
// the sigmoids, the exponential of the forward sweep.
inline double derivee_de(const transfert_couche& f, double a, double e) {
    if (f.type == ft::sigmoid || f.type == ft::sym_sigmoid)
        return f.dehors(a) ? 0.0 : f.derivee_sigmoide(e, a);
    return f.derivee(a);
}
}  // namespace

// Output 0 gets the error e, the other outputs none; a hidden neuron gathers
// the deltas above it through the weights that leave it.
void reseau_plat::retropropager(double e) {
    const int O = nb_couches();
    {
        const couche_plate& c = couche_de(O);
        double* d = deltas_.data() + c.neurones;
        const std::size_t i0 = c.neurones;
        d[0] = verifier_fini(derivee_de(c.f, potentiels_[i0], expos_[i0]) * e);
        for (int i = 1; i < c.n; ++i) d[i] = 0;
    }
    for (int L = O - 1; L >= 1; --L) {
        const couche_plate& c = couche_de(L);
        const couche_plate& dessus = couche_de(L + 1);
        double* somme = sommes_.data() + c.neurones;
        // The sums are built row by row over the upper layer's weights, which reads them
        // contiguously; each row adds one upper neuron's share to every neuron below.
        for (int i = 0; i < c.n; ++i) somme[i] = 0;
        const double* d_dessus = deltas_.data() + dessus.neurones;
        const double* w = valeurs.data() + dessus.poids;
        for (int j = 0; j < dessus.n; ++j, w += dessus.m) {
            const double dj = d_dessus[j];
            if (dj == 0) continue;
            for (int i = 0; i < c.n; ++i) somme[i] += dj * w[i];
        }
        double* d = deltas_.data() + c.neurones;
        for (int i = 0; i < c.n; ++i) {
            const std::size_t z = c.neurones + static_cast<std::size_t>(i);
            d[i] = verifier_fini(derivee_de(c.f, potentiels_[z], expos_[z]) * somme[i]);
        }
    }
}

void reseau_plat::accumuler(double* g) const {
    const double* entrees = x_;
    for (int L = 1; L <= nb_couches(); ++L) {
        const couche_plate& c = couche_de(L);
        const double* d = deltas_.data() + c.neurones;
        double* gw = g + c.poids;
        for (int n = 0; n < c.n; ++n, gw += c.m) {
            const double dn = d[n];
            // A zero delta would add nothing to finite inputs. The caller clears g, since shares
            // are added to what it already holds.
            if (dn == 0) continue;
            for (int k = 0; k < c.m; ++k) gw[k] += dn * entrees[k];
            if (c.seuil_actif) g[c.seuils + n] += dn;
        }
        entrees = sorties_.data() + c.neurones;
    }
}

void reseau_plat::deriver(double* ligne) const {
    const double* entrees = x_;
    for (int L = 1; L <= nb_couches(); ++L) {
        const couche_plate& c = couche_de(L);
        const double* d = deltas_.data() + c.neurones;
        double* lw = ligne + c.poids;
        for (int n = 0; n < c.n; ++n, lw += c.m) {
            const double dn = d[n];
            // Assigned, not added: a zero delta must still write its zeros, or the row would keep
            // values from an earlier example.
            for (int k = 0; k < c.m; ++k) lw[k] = dn * entrees[k];
            // A fixed threshold gets an explicit 0 so that the whole row is defined.
            ligne[c.seuils + n] = c.seuil_actif ? dn : 0.0;
        }
        entrees = sorties_.data() + c.neurones;
    }
}

namespace {
// Errors of 0.5 and -1.5 sum to 2 and 2.5, giving means of 1 and 1.25 for n = 2. With n = 0 the
// division gives NaN, which verifier_fini refuses.
struct sommes_erreur {
    double absolue = 0, carree = 0;
    void ajouter(double r) {
        absolue += std::fabs(r);
        carree += r * r;
    }
    bilan_epoque bilan(int n) const {
        return {verifier_fini(absolue / n), verifier_fini(carree / n)};
    }
};
}  // namespace

// g receives the sum over the examples, not the mean, while the returned errors are means. Since r
// is output minus target, g points towards growing error and a descent step subtracts it. Only
// output 0 is compared with the target.
bilan_epoque passe_gradient(reseau_plat& p, const lot_exemples& lot, std::vector<double>& g) {
    g.assign(p.nb_valeurs(), 0.0);
    sommes_erreur s;
    for (int i = 0; i < lot.taille(); ++i) {
        const double r = p.propager(lot.entree(i)) - lot.cibles[static_cast<std::size_t>(i)];
        s.ajouter(r);
        p.retropropager(r);
        p.accumuler(g.data());
    }
    // One check after the loop is enough: a running sum that has become infinite or NaN cannot
    // become finite again by further additions.
    std::uint64_t marques = 0;
    for (double v : g) marques |= marque_non_fini(v);
    if (!marques_finies(marques)) throw erreur_arithmetique(arith::depassement);
    return s.bilan(lot.taille());
}

// Forward sweeps only, with the weights as they stand; the deltas keep the values of the last
// back-propagation.
bilan_epoque passe_erreur(reseau_plat& p, const lot_exemples& lot) {
    sommes_erreur s;
    for (int i = 0; i < lot.taille(); ++i)
        s.ajouter(p.propager(lot.entree(i)) - lot.cibles[static_cast<std::size_t>(i)]);
    return s.bilan(lot.taille());
}
