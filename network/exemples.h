#pragma once
// The examples a batch algorithm learns (RPROP, Levenberg–Marquardt): pairs of
// an input vector and the target of output 0, built by the caller. The
// forecasting examples are built here, as the training pass builds them, so
// that every caller presents a series the same way.
#include <cstddef>
#include <vector>

#include "network/multilayer_network.h"

struct exemple {
    std::vector<double> entrees;  // inputs 0, 1, ...; at most the network's inputs
    double cible = 0;             // target of output 0
};
using exemples = std::vector<exemple>;

// How a series is presented to a forecasting network: its inputs, and the
// clock (phase mod periode)·3/(periode − 1) in input 0 when horloge is set.
struct forme_prevision {
    int nb_entrees = 1;
    bool horloge = false;
    int periode = 24;
};

// The example whose target is value k of the series y, presented at position
// `position` of the order (the position i = k without shuffle): input 0 the
// clock (position mod periode)·3/(periode − 1) when asked, then the values
// before k, most recent first, until the inputs are full. A window reaching
// before value 0, or k outside y, raises erreur_indice; a period of 0 or 1
// raises erreur_arithmetique (whole-number division by 0, then 0/0).
exemple exemple_prevision(const std::vector<double>& y, const forme_prevision& f, int k, int position);

// The examples of one training pass over y in order: every target k with
// nb_entrees ≤ k ≤ n − 2, at position k (the first nb_entrees values and the
// last one are never targets, with or without the clock).
exemples exemples_prevision(const std::vector<double>& y, const forme_prevision& f);

// The examples in one flat block, as the algorithms read them: row i holds
// the inputs of example i, completed, where an example gives fewer inputs
// than the network has, by the network's current inputs (as the training
// pass leaves the inputs it does not set). An example with more inputs than
// the network, or no example at all, raises erreur_indice.
struct lot_exemples {
    lot_exemples() = default;
    lot_exemples(const TANN& r, const exemples& ex);

    int nb_entrees = 0;
    std::vector<double> entrees;  // taille() rows of nb_entrees values
    std::vector<double> cibles;

    int taille() const { return static_cast<int>(cibles.size()); }
    const double* entree(int i) const { return entrees.data() + static_cast<std::size_t>(i) * nb_entrees; }
    double* entree(int i) { return entrees.data() + static_cast<std::size_t>(i) * nb_entrees; }
};
