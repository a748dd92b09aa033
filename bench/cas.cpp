#include "bench/cas.h"

#include <cmath>

#include "platform/hasard.h"

namespace {
// One input: a regular grid over [-1, 1] and a smooth target.
cas_bench regression(int cachees, int n) {
    cas_bench c{"1-" + std::to_string(cachees) + "-1", 1, cachees, {}, {}};
    for (int i = 0; i < n; ++i) {
        const double x = -1 + 2.0 * i / (n - 1);
        c.x.push_back({x});
        c.y.push_back(0.8 * std::sin(3 * x) - 0.2 * x * x);
    }
    return c;
}

// Ten inputs: each sample predicts a value of a series from the ten before it.
cas_bench prevision(int cachees, int n) {
    cas_bench c{"10-" + std::to_string(cachees) + "-1", 10, cachees, {}, {}};
    auto serie = [](int t) { return 0.6 * std::sin(0.1 * t) + 0.3 * std::sin(0.37 * t + 1); };
    for (int i = 0; i < n; ++i) {
        std::vector<double> fenetre;
        for (int k = 1; k <= 10; ++k) fenetre.push_back(serie(i + 10 - k));
        c.x.push_back(fenetre);
        c.y.push_back(serie(i + 10));
    }
    return c;
}
}  // namespace

std::vector<cas_bench> les_cas() {
    return {regression(2, 30), regression(20, 1000), prevision(20, 10000), prevision(2, 100)};
}

TANN reseau_initial(const cas_bench& c) {
    hasard_initialiser(2004);
    TANN r(2, {c.entrees, c.cachees, 1}, false);
    r.definir_transfert(0, ft::sym_sigmoid, c.p_cachee);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, c.p_sortie);
    r.initialiser_couche(1, true, 1, 0.1);
    // Weights of the size a training run leaves, so no hidden neuron starts saturated.
    for (int L = 1; L <= 2; ++L)
        for (neurone& z : r.couches[L].neurones)
            for (double& w : z.poids) w *= 0.5;
    r.eta(1) = r.eta(2) = c.eta;
    return r;
}
