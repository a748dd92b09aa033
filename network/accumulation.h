#pragma once
// The gradient's sweep over a layer's accumulated weight changes, in a
// source of its own so that it is vectorised while propagation is not (its
// sums are in order and its loops short; see CMakeLists.txt).
#include <cstdint>

// v[i·m + k] = v[i·m + k] + deltas[i] · x[k] for the nb neurons i of a layer
// and its m inputs k; returns the marks (marque_non_fini) of the new values.
std::uint64_t ajouter_gradient(double* __restrict v, const double* __restrict x,
                               const double* __restrict deltas, int nb, int m);
