#pragma once
// Reference kernel: the same training pass as TANN for one "sym_sigmoid"
// hidden layer and a "lineaire" output with thresholds, over flat arrays and
// without any error checks, reusing e^(-p·x) of the forward pass in the
// derivative as the engine does. It is the practical limit the engine is held to.
#include <vector>

#include "network/multilayer_network.h"

class noyau {
public:
    explicit noyau(const TANN& depart);  // same sizes, weights, thresholds, kinds, eta

    void propager(const double* x);
    void retropropager(const double* x, double cible);
    void effacer_variations();
    void corriger(int n);
    double sortie() const { return s2_[0]; }

    // Weights and thresholds, layer by layer, neuron by neuron, as TANN holds them.
    std::vector<double> valeurs() const;

private:
    int ne_, nc_;
    double p1_, p2_, borne1_, eta1_, eta2_;
    std::vector<double> w1_, b1_, w2_, b2_;            // weights [neuron × input], thresholds
    std::vector<double> vw1_, vb1_, vw2_, vb2_;        // accumulated changes
    std::vector<double> pw1_, pb1_, pw2_, pb2_;        // previous changes
    std::vector<double> a1_, s1_, d1_, a2_, s2_, d2_;  // potentials, outputs, deltas
    std::vector<double> e1_;                           // e^(-p·x) of each hidden neuron, reused
};
