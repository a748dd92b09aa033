/*
 * Builds a FANN network and data set equivalent to a benchmark case, then trains or sweeps it. The
 * constructor sets the activations, the rate and zero momentum, overwrites FANN's own initial
 * weights with those of the TANN, and copies the samples into FANN's storage. The passes then work
 * on that copy and on the same network, so each training epoch continues from the weights the
 * previous one left.
 */
#include "bench/pair_fann.h"

#include <doublefann.h>

#include <stdexcept>
#include <vector>

namespace {
// FANN numbers its neurons layer after layer, each layer followed by its bias
// neuron; a connection from the bias carries our threshold.
void copier_poids(fann* ann, const TANN& r) {
    const int ne = r.nb_entrees, nc = r.nb_neurones(1);
    const unsigned total = fann_get_total_connections(ann);
    std::vector<fann_connection> liens(total);
    fann_get_connection_array(ann, liens.data());
    // With 10 inputs and 5 hidden neurons: inputs are 0 to 9, their bias 10, hidden neurons 11 to
    // 15, their bias 16, and the output 17.
    const int debut_cachee = ne + 1, debut_sortie = ne + 1 + nc + 1;
    for (fann_connection& l : liens) {
        const int de = static_cast<int>(l.from_neuron), vers = static_cast<int>(l.to_neuron);
        if (vers >= debut_sortie) {
            // The neuron just before the output is the hidden layer's bias, so its link takes the
            // threshold; the others are shifted back to a hidden index from 0.
            l.weight = de == debut_sortie - 1 ? r.seuil(2, 0) : r.poids(2, 0, de - debut_cachee);
        } else {
            const int n = vers - debut_cachee;
            l.weight = de == ne ? r.seuil(1, n) : r.poids(1, n, de);
        }
    }
    fann_set_weight_array(ann, liens.data(), total);
}
}  // namespace

pair_fann::pair_fann(const cas_bench& c, const TANN& r) {
    ann_ = fann_create_standard(3, c.entrees, c.cachees, 1);
    if (!ann_) throw std::runtime_error("fann_create_standard");
    // FANN's symmetric sigmoid is 2/(1 + e^(-2sx)) - 1: steepness p/2 gives ours.
    fann_set_activation_function_hidden(ann_, FANN_SIGMOID_SYMMETRIC);
    fann_set_activation_steepness_hidden(ann_, c.p_cachee / 2);
    fann_set_activation_function_output(ann_, FANN_LINEAR);
    // FANN multiplies the sum by the steepness before a linear activation, which yields p·a.
    fann_set_activation_steepness_output(ann_, c.p_sortie);
    fann_set_train_error_function(ann_, FANN_ERRORFUNC_LINEAR);
    fann_set_learning_rate(ann_, static_cast<float>(c.eta));
    fann_set_learning_momentum(ann_, 0);
    copier_poids(ann_, r);
    const auto n = static_cast<unsigned>(c.y.size());
    donnees_ = fann_create_train(n, static_cast<unsigned>(c.entrees), 1);
    for (unsigned i = 0; i < n; ++i) {
        for (int k = 0; k < c.entrees; ++k) donnees_->input[i][k] = c.x[i][static_cast<std::size_t>(k)];
        donnees_->output[i][0] = c.y[i];
    }
}

pair_fann::~pair_fann() {
    fann_destroy_train(donnees_);
    fann_destroy(ann_);
}

void pair_fann::passe_lot() {
    // Both kinds of pass share ann_, so each selects its algorithm anew and they can be called in
    // any order.
    fann_set_training_algorithm(ann_, FANN_TRAIN_BATCH);
    fann_train_epoch(ann_, donnees_);
}

void pair_fann::passe_en_ligne() {
    fann_set_training_algorithm(ann_, FANN_TRAIN_INCREMENTAL);
    fann_train_epoch(ann_, donnees_);
}

double pair_fann::balayage() {
    double somme = 0;
    // fann_run returns a pointer to the network's own output array, so the value is added before
    // the next run overwrites it.
    for (unsigned i = 0; i < donnees_->num_data; ++i) somme += fann_run(ann_, donnees_->input[i])[0];
    return somme;
}
