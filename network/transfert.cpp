#include "network/transfert.h"

#include <climits>

#include "network/multilayer_network.h"
#include "platform/hasard.h"

// Kinds 5 and 6 saturate outside ±46/p, kind 7 outside ±√(46p): inside these
// bounds no exponential exceeds e^46; outside, the value is the limit and the
// derivative exactly 0. The comparisons are strict, so the bound itself is inside.

transfert_couche::transfert_couche(int type_, double p_) : type(type_), p(p_) {
    if (type == ft::sigmoid || type == ft::sym_sigmoid) {
        borne = arith::diviser(46.0, p);
    } else if (type == ft::gaussienne) {
        if (p < 0) throw erreur_arithmetique(arith::operation_invalide);
        borne = std::sqrt(46.0 * p);
    }
}

namespace {
bool dehors(double x, double borne) { return x > borne || x < -borne; }

// Draw count 1 + e^(-x/p) of the stochastic kind. When it no longer fits a
// 32-bit integer the chance 1/n of an output of 1 is below 5e-10 and the
// output is 0, without a draw and without an error.
double stochastique(double p, double x) {
    if (p == 0) arith::diviser(-x, p);  // 0/0 or x/0: the arithmetic error
    const double n = 1 + std::exp(-x / p);
    if (!(n < 2147483648.0)) return 0;
    return hasard_entier(static_cast<int>(n)) == 0 ? 1 : 0;
}
}  // namespace

double transfert_couche::valeur(double x) const {
    switch (type) {
    case ft::binaire: return x >= 0 ? 1 : 0;
    case ft::sym_binaire: return x >= 0 ? 1 : -1;
    case ft::lineaire: return arith::fini(p * x);
    case ft::sat_lineaire: {
        const double px = arith::fini(p * x);
        return px < 0 ? 0 : px > 1 ? 1 : px;
    }
    case ft::sym_sat_lineaire: {
        const double px = arith::fini(p * x);
        return px < -1 ? -1 : px > 1 ? 1 : px;
    }
    case ft::sigmoid:
        if (x > borne) return 1;
        if (x < -borne) return 0;
        return arith::fini(1 / (std::exp(-p * x) + 1));
    case ft::sym_sigmoid:
        if (x > borne) return 1;
        if (x < -borne) return -1;
        return arith::fini(2 / (std::exp(-p * x) + 1) - 1);
    case ft::gaussienne:
        if (dehors(x, borne)) return 0;
        return std::exp(arith::diviser(-x * x, p));
    case ft::stochastic: return stochastique(p, x);
    case ft::arctan: return std::atan(x);
    case ft::identite: return x;
    default: return 0;
    }
}

double transfert_couche::derivee(double x) const {
    switch (type) {
    case ft::lineaire: return p;
    case ft::sat_lineaire: {
        const double px = arith::fini(p * x);
        return px < 0 || px > 1 ? 0 : p;
    }
    case ft::sym_sat_lineaire: {
        const double px = arith::fini(p * x);
        return px < -1 || px > 1 ? 0 : p;
    }
    case ft::sigmoid:
        if (dehors(x, borne)) return 0;
        return arith::fini(p / (std::exp(-p * x) + std::exp(p * x) + 2));
    case ft::sym_sigmoid:
        if (dehors(x, borne)) return 0;
        return arith::fini(2 * p / (std::exp(-p * x) + std::exp(p * x) + 2));
    case ft::gaussienne:
        if (dehors(x, borne)) return 0;
        return arith::fini(std::exp(arith::diviser(-x * x, p)) * (-2 * x) / p);
    case ft::arctan: return 1 / (arith::fini(x * x) + 1);
    case ft::identite: return 1;
    default: return 0;  // binaire, sym_binaire, stochastic and unknown kinds
    }
}

double TANN::transfert(int type, double param, double x) {
    return transfert_couche(type, param).valeur(x);
}

double TANN::derivee(int type, double param, double x) {
    return transfert_couche(type, param).derivee(x);
}
