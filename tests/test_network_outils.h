#pragma once
// Small helpers shared by the network tests.
#include <ostream>
#include <vector>

#include "network/multilayer_network.h"

// Every weight of every computing layer, layer by layer, neuron by neuron.
inline std::vector<double> tous_les_poids(const TANN& r) {
    std::vector<double> v;
    for (int L = 1; L <= r.nb_couches; ++L)
        for (const neurone& z : r.couches[L].neurones) v.insert(v.end(), z.poids.begin(), z.poids.end());
    return v;
}

// A 1-1 network of one kind with one weight and one threshold.
inline TANN un_un(int type, double param, double poids, double seuil, bool seuil_actif = false) {
    TANN r(1, {1, 1}, false);
    r.definir_transfert(0, type, param);
    r.couches[1].seuil_actif = seuil_actif;
    r.poids(1, 0, 0) = poids;
    r.seuil(1, 0) = seuil;
    return r;
}

// Readable test names: the sizes, joined by "-".
inline std::ostream& ecrire_tailles(std::ostream& os, const std::vector<int>& t) {
    for (std::size_t i = 0; i < t.size(); ++i) os << (i ? "-" : "") << t[i];
    return os;
}
