#pragma once
// The FANN peer: the same topology, data and initial weights in FANN's
// double-precision build.
#include "bench/cas.h"

struct fann;
struct fann_train_data;

class pair_fann {
public:
    pair_fann(const cas_bench& c, const TANN& depart);
    ~pair_fann();
    pair_fann(const pair_fann&) = delete;
    pair_fann& operator=(const pair_fann&) = delete;

    void passe_lot();       // FANN_TRAIN_BATCH epoch
    void passe_en_ligne();  // FANN_TRAIN_INCREMENTAL epoch
    double balayage();      // fann_run over every sample

private:
    fann* ann_;
    fann_train_data* donnees_;
};
