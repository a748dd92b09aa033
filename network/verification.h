#pragma once
// The finiteness check of the hot loops: inline and branch-predicted, the
// error itself raised by the platform's helper.
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>

#include "platform/erreurs.h"

// v when finite; otherwise the arithmetic error (overflow or invalid operation).
inline double verifier_fini(double v) {
    if (!(std::fabs(v) <= DBL_MAX)) [[unlikely]]
        arith::fini(v);
    return v;
}

// A mark whose bit 63 is set exactly when x is infinite or NaN (all its
// exponent bits set): OR-ed over a loop it tells whether every value was
// finite, in integer operations that vectorise.
inline std::uint64_t marque_non_fini(double x) {
    return (std::bit_cast<std::uint64_t>(x) & 0x7ff0000000000000ull) + 0x0010000000000000ull;
}
inline bool marques_finies(std::uint64_t marques) { return (marques >> 63) == 0; }

// A mark whose bit 63 is set exactly when |x| ≥ 2^(exposant − 1023), or x is
// infinite or NaN (exposant the biased exponent, 1 to 2047): the same
// integer operations as marque_non_fini, for a bound below infinity.
inline std::uint64_t marque_au_moins(double x, std::uint64_t exposant) {
    return (std::bit_cast<std::uint64_t>(x) & 0x7ff0000000000000ull) + ((0x800ull - exposant) << 52);
}
