#pragma once
// FANN's RPROP (iRprop−, FANN_TRAIN_RPROP) on a network of one hidden layer
// with the kinds, parameters, weights and thresholds of a TANN, learning a
// lot of examples: the peer of our batch algorithms.
#include "network/exemples.h"
#include "network/multilayer_network.h"

struct fann;
struct fann_train_data;

class fann_rprop {
public:
    // r: "sym_sigmoid" hidden layer, "lineaire" output, thresholds learned.
    fann_rprop(const TANN& r, const lot_exemples& lot);
    ~fann_rprop();
    fann_rprop(const fann_rprop&) = delete;
    fann_rprop& operator=(const fann_rprop&) = delete;

    void epoque();                    // fann_train_epoch
    double sortie(const double* x);   // fann_run

private:
    fann* ann_;
    fann_train_data* donnees_;
};
