#pragma once
// One layer's transfer function with its bound computed once, so that a
// layer's sweep evaluates the same formulas as TANN::transfert without
// recomputing the bound for every neuron.
#include <cmath>

#include "platform/erreurs.h"

struct transfert_couche {
    // Raises erreur_arithmetique where the bound itself is undefined: 46/p
    // with p = 0 for the sigmoids, the root of 46p with p < 0 for the gaussian.
    transfert_couche(int type, double p);

    double valeur(double x) const;
    double derivee(double x) const;

    int type;
    double p;
    double borne = 0;  // saturation bound of kinds 5, 6 and 7
};
