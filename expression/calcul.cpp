#include "expression/calcul.h"

#include <cmath>
#include <cstdint>

#include "expression/exp_arith.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {

[[noreturn]] void invalide() { throw erreur_arithmetique(arith::operation_invalide); }

// The result r of an operation on g and d: from two finite operands an
// infinity is an overflow; a not-a-number from operands that were none is
// an invalid operation (inf - inf, 0 * inf, inf / inf).
double controler(double r, double g, double d) {
    if (std::isfinite(g) && std::isfinite(d)) return arith::fini(r);
    if (std::isnan(r) && !std::isnan(g) && !std::isnan(d)) invalide();
    return r;
}

double diviser(double g, double d) {
    if (std::isfinite(g) && std::isfinite(d)) return arith::diviser(g, d);
    return controler(g / d, g, d);
}

double puissance_entiere(double b, long long p) {
    unsigned long long reste = p < 0 ? static_cast<unsigned long long>(-p) : p;
    double r = 1;
    double facteur = b;
    while (reste != 0) {
        if (reste & 1) r = controler(r * facteur, r, facteur);
        reste >>= 1;
        if (reste != 0) facteur = controler(facteur * facteur, facteur, facteur);
    }
    return p < 0 ? diviser(1, r) : r;
}

// exp(p ln b): the logarithm of a negative base is an invalid operation and
// that of 0 a division by zero, as the unit reports them.
double exp_log(double b, double p) {
    if (std::isnan(b) || std::isnan(p)) return b + p;
    if (b < 0) invalide();
    if (b == 0) throw erreur_arithmetique(arith::division_par_zero);
    const double l = std::log(b);
    const double produit = controler(p * l, p, l);
    const double r = std::exp(produit);
    if (std::isinf(r) && std::isfinite(produit)) throw erreur_arithmetique(arith::depassement);
    return r;
}

// Truncation toward zero to a 32-bit signed integer; a value outside that
// range (or not a number) is an invalid operation.
std::int32_t tronquer(double a) {
    if (!(a > -2147483649.0 && a < 2147483648.0)) invalide();
    return static_cast<std::int32_t>(std::trunc(a));
}

// The result is a 32-bit integer too: round(2147483647.5) would be 2^31,
// which does not fit, the same invalid operation as an argument outside.
double arrondir(double a) {
    const std::int32_t t = tronquer(a);
    if (a - t < 0.5) return t;
    if (t == INT32_MAX) invalide();
    return t + 1;
}

// A function's result from its argument a: from a finite argument an
// infinity is an overflow (exp, cosh, sinh); an infinity or a not-a-number
// given as the argument travels on.
double controler_fonction(double r, double a) {
    if (std::isinf(r) && std::isfinite(a)) throw erreur_arithmetique(arith::depassement);
    return r;
}

// The product wraps modulo 2^32 like a 32-bit integer; from 34 on it holds
// 2^32 as a factor and stays 0, so the loop stops there.
double factorielle(double a) {
    const std::int32_t t = tronquer(a);
    std::uint32_t produit = 1;
    for (std::int32_t i = 2; i <= t && produit != 0; ++i) produit *= static_cast<std::uint32_t>(i);
    return static_cast<std::int32_t>(produit);
}

}  // namespace

double puissance(double g, double d) {
    if (d == 0) return 1;
    if (g == 0 && d > 0) return 0;
    if (std::trunc(d) == d && std::fabs(d) <= 2147483647.0)
        return puissance_entiere(g, static_cast<long long>(d));
    return exp_log(g, d);
}

double operer(int code, double g, double d) {
    switch (code) {
        case op_moins: return controler(g - d, g, d);
        case op_plus: return controler(g + d, g, d);
        case op_fois: return controler(g * d, g, d);
        case op_divise: return diviser(g, d);
        case op_puissance: return puissance(g, d);
        default: invalide();
    }
}

double appliquer_fonction(int code, double a) {
    switch (code) {
        case fn_moins: return -a;
        case fn_ln: return std::log(a);
        case fn_log: return std::log10(a);
        case fn_exp: return controler_fonction(std::exp(a), a);
        case fn_cos: return std::cos(a);
        case fn_sin: return std::sin(a);
        case fn_tan: return std::tan(a);
        case fn_acos: return std::acos(a);
        case fn_asin: return std::asin(a);
        case fn_atan: return std::atan(a);
        case fn_sqrt: return std::sqrt(a);
        case fn_fabs: return std::fabs(a);
        case fn_cosh: return controler_fonction(std::cosh(a), a);
        case fn_sinh: return controler_fonction(std::sinh(a), a);
        case fn_tanh: return std::tanh(a);
        case fn_round: return arrondir(a);
        case fn_random: return hasard_entier(tronquer(a));
        case fn_fact: return factorielle(a);
        default: invalide();
    }
}
