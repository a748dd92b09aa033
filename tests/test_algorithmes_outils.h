#pragma once
// Helpers shared by the tests of the batch algorithms: random networks of a
// given shape and kinds, random examples, and the error as the described
// forward pass computes it.
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "network/exemples.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

struct forme_test {
    std::vector<int> tailles;  // layers 0 .. nb_couches
    int cachee = ft::sym_sigmoid;
    double p_cachee = 1;
    int sortie = ft::lineaire;
    double p_sortie = 1;
    bool seuils = true;
};
inline void PrintTo(const forme_test& f, std::ostream* os) {
    ecrire_tailles(*os, f.tailles) << " kinds " << f.cachee << "/" << f.sortie
                                   << (f.seuils ? " thresholds" : " no thresholds");
}

// Weights and thresholds drawn from a fixed seed with magnitudes in [0.1, 0.8).
inline TANN reseau_test(const forme_test& f, unsigned graine, bool connection = false) {
    hasard_initialiser(graine);
    const int nb = static_cast<int>(f.tailles.size()) - 1;
    TANN r(nb, f.tailles, connection);
    for (int k = 0; k < nb; ++k) {
        const bool sortie = k == nb - 1;
        r.definir_transfert(k, sortie ? f.sortie : f.cachee, sortie ? f.p_sortie : f.p_cachee);
        r.initialiser_couche(k, f.seuils, 0.8, 0.1);
    }
    return r;
}

// n examples of nb_entrees inputs uniform in [lo, hi] and targets in [tlo, thi].
inline exemples exemples_hasard(int n, int nb_entrees, double lo, double hi, double tlo, double thi,
                                unsigned graine) {
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> x(lo, hi), t(tlo, thi);
    exemples ex(static_cast<std::size_t>(n));
    for (exemple& e : ex) {
        for (int j = 0; j < nb_entrees; ++j) e.entrees.push_back(x(g));
        e.cible = t(g);
    }
    return ex;
}

// Output 0 of r for the inputs of e, by the described forward pass.
inline double sortie_de(TANN& r, const exemple& e) {
    for (std::size_t j = 0; j < e.entrees.size(); ++j) r.entree(static_cast<int>(j)) = e.entrees[j];
    r.propager();
    return r.sortie_reseau(0);
}

// E = ½ Σ (y − t)² over the examples, by the described forward pass.
inline double demi_somme_des_carres(TANN& r, const exemples& ex) {
    double e = 0;
    for (const exemple& x : ex) {
        const double d = sortie_de(r, x) - x.cible;
        e += 0.5 * d * d;
    }
    return e;
}

inline double erreur_absolue_moyenne(TANN& r, const exemples& ex) {
    double e = 0;
    for (const exemple& x : ex) e += std::fabs(sortie_de(r, x) - x.cible);
    return e / static_cast<double>(ex.size());
}

// A neuron's array as a vector, whatever holds it.
template <class Tableau>
std::vector<double> en_vecteur(const Tableau& t) {
    return std::vector<double>(t.begin(), t.end());
}

// Every threshold of every computing layer, layer by layer.
inline std::vector<double> tous_les_seuils(const TANN& r) {
    std::vector<double> v;
    for (int L = 1; L <= r.nb_couches; ++L)
        for (const neurone& z : r.couches[L].neurones) v.push_back(z.seuil);
    return v;
}
