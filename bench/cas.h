#pragma once
// The benchmark cases: a topology, its samples and its initial weights,
// shared by the three implementations measured side by side.
#include <string>
#include <vector>

#include "network/multilayer_network.h"

struct cas_bench {
    std::string nom;                      // "1-20-1"
    int entrees, cachees;                 // one hidden layer, one output
    std::vector<std::vector<double>> x;   // inputs of each sample
    std::vector<double> y;                // target of each sample
    double p_cachee = 1.0, p_sortie = 1.0;  // "sym_sigmoid" hidden, "lineaire" output
    double eta = 0.1;
};

// The four cases: 1-2-1 × 30, 1-20-1 × 1000, 10-20-1 × 10000, 10-2-1 × 100.
std::vector<cas_bench> les_cas();

// Our network for a case, initial weights drawn from a fixed seed.
TANN reseau_initial(const cas_bench& c);
