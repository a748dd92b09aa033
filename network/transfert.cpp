#include "network/transfert.h"

#include "platform/hasard.h"

// Draw count n = 1 + e^(-x/p) of the stochastic kind, output 1 with chance
// 1/n. When n no longer fits a 32-bit integer (-x/p above about 21.5) that
// chance is below 5e-10 and the output is 0, without a draw and without an
// error; so is an infinite -x/p. Only p = 0 is an error.
double transfert_stochastique(double p, double x) {
    if (p == 0) arith::diviser(-x, p);  // 0/0 or x/0: the arithmetic error
    const double n = 1 + std::exp(-x / p);
    if (!(n < 2147483648.0)) return 0;
    return hasard_entier(static_cast<int>(n)) == 0 ? 1 : 0;
}

double TANN::transfert(int type, double param, double x) {
    return transfert_couche(type, param).valeur(x);
}

double TANN::derivee(int type, double param, double x) {
    return transfert_couche(type, param).derivee(x);
}
