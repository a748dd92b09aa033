/*
 * Adds one example's gradient to a layer's weight changes, row by row.
 */
#include "network/accumulation.h"

#include "network/verification.h"

std::uint64_t ajouter_gradient(double* __restrict v, const double* __restrict x,
                               const double* __restrict deltas, int nb, int m) {
    std::uint64_t marques = 0;
    for (int i = 0; i < nb; ++i, v += m) {
        const double d = deltas[i];
        for (int k = 0; k < m; ++k) {
            const double t = v[k] + d * x[k];
            // Marks are gathered without a branch, so a non-finite value does not stop the sweep.
            marques |= marque_non_fini(t);
            v[k] = t;
        }
    }
    return marques;
}
