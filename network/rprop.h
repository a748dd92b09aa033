#pragma once
// RPROP, the iRprop− variant, over the whole batch: every learned value has
// its own step Δ; when the gradient keeps its sign the step grows by η+ (up
// to Δmax), when it changes sign the step shrinks by η− (down to Δmin) and
// the value does not move this epoch (its gradient is then taken as 0, so
// the next epoch neither grows nor shrinks it); the value moves by −sign(g)·Δ.
// A value whose gradient is 0 (below a layer of derivative 0) does not move.
#include <vector>

#include "network/exemples.h"
#include "network/reseau_plat.h"

struct reglages_rprop {
    double eta_plus = 1.2;
    double eta_moins = 0.5;
    double delta_initial = 0.1;
    double delta_max = 50;
    double delta_min = 1e-6;
};

class rprop {
public:
    // Steps Δ0 and no previous gradient, for p's values.
    explicit rprop(const reseau_plat& p, const reglages_rprop& reglages = {});

    // One epoch: the gradient of E over the lot, then every learned value
    // moved. Returns the errors of the values as they were. An overflow
    // raises erreur_arithmetique before any value changes.
    bilan_epoque epoque(reseau_plat& p, const lot_exemples& lot);

    const std::vector<double>& pas() const { return pas_; }

private:
    reglages_rprop r_;
    std::vector<double> pas_, gradient_prec_, gradient_;
};
