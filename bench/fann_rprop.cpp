/*
 * Trains a FANN network by RPROP from the same starting point as a given TANN. The constructor
 * does all the preparation: it creates the network, sets its activations and training parameters,
 * copies the weights and turns the examples into FANN's training data. After that, epoque and
 * sortie only pass the two owned handles to FANN, and the destructor frees both.
 */
#include "bench/fann_rprop.h"

#include <doublefann.h>

#include <stdexcept>
#include <vector>

namespace {
// FANN numbers its neurons layer after layer, each layer followed by a bias
// neuron whose connection carries our threshold.
void copier_poids(fann* ann, const TANN& r) {
    const int ne = r.nb_entrees, nc = r.nb_neurones(1);
    std::vector<fann_connection> liens(fann_get_total_connections(ann));
    fann_get_connection_array(ann, liens.data());
    // For 1-2-1 the input is 0, its bias 1, the hidden neurons 2 and 3, their bias 4 and the
    // output 5, so cachee = 2 and sortie = 5. Connection 4→5 then takes seuil(2, 0), and 3→5 takes
    // poids(2, 0, 1).
    const int cachee = ne + 1, sortie = ne + 1 + nc + 1;
    for (fann_connection& l : liens) {
        const int de = static_cast<int>(l.from_neuron), vers = static_cast<int>(l.to_neuron);
        if (vers >= sortie)
            l.weight = de == sortie - 1 ? r.seuil(2, 0) : r.poids(2, 0, de - cachee);
        else
            l.weight = de == ne ? r.seuil(1, vers - cachee) : r.poids(1, vers - cachee, de);
    }
    fann_set_weight_array(ann, liens.data(), static_cast<unsigned>(liens.size()));
}
}  // namespace

fann_rprop::fann_rprop(const TANN& r, const lot_exemples& lot) {
    ann_ = fann_create_standard(3, r.nb_entrees, r.nb_neurones(1), 1);
    if (!ann_) throw std::runtime_error("fann_create_standard");
    // FANN's symmetric sigmoid is 2/(1 + e^(-2sx)) - 1: steepness p/2 gives ours.
    fann_set_activation_function_hidden(ann_, FANN_SIGMOID_SYMMETRIC);
    fann_set_activation_steepness_hidden(ann_, r.couches[1].param_transfert / 2);
    fann_set_activation_function_output(ann_, FANN_LINEAR);
    fann_set_activation_steepness_output(ann_, r.couches[2].param_transfert);
    // The same objective as ours: the plain squared error.
    fann_set_train_error_function(ann_, FANN_ERRORFUNC_LINEAR);
    fann_set_training_algorithm(ann_, FANN_TRAIN_RPROP);
    fann_set_rprop_increase_factor(ann_, 1.2f);
    fann_set_rprop_decrease_factor(ann_, 0.5f);
    fann_set_rprop_delta_zero(ann_, 0.1f);
    fann_set_rprop_delta_max(ann_, 50.0f);
    fann_set_rprop_delta_min(ann_, 1e-6f);
    copier_poids(ann_, r);
    const auto n = static_cast<unsigned>(lot.taille());
    donnees_ = fann_create_train(n, static_cast<unsigned>(lot.nb_entrees), 1);
    for (unsigned i = 0; i < n; ++i) {
        // The values are copied into FANN's own arrays, so training does not read the lot again.
        for (int k = 0; k < lot.nb_entrees; ++k) donnees_->input[i][k] = lot.entree(static_cast<int>(i))[k];
        donnees_->output[i][0] = lot.cibles[i];
    }
}

fann_rprop::~fann_rprop() {
    fann_destroy_train(donnees_);
    fann_destroy(ann_);
}

void fann_rprop::epoque() { fann_train_epoch(ann_, donnees_); }

double fann_rprop::sortie(const double* x) {
    // fann_run takes a non-const pointer but only reads the inputs. It returns the network's own
    // output buffer, which the next run overwrites, so the value is copied out here.
    return fann_run(ann_, const_cast<fann_type*>(x))[0];
}
