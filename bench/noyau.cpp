/*
 * Trains a network with one hidden layer and a single linear output over flat arrays. The
 * constructor copies sizes, weights, thresholds, steepnesses and rates out of a TANN, which is not
 * consulted afterwards. retropropager runs propager itself, then adds the example's contribution
 * to the accumulated changes, and corriger turns those sums into a step. That step stays in the
 * accumulators, so effacer_variations has to run before the next accumulation begins.
 */
#include "bench/noyau.h"

#include <algorithm>
#include <cmath>

// borne1_ is where p·a reaches 46: e^-46 is about 1e-20, far below the rounding of a double near
// 1, so the sigmoid is already exactly ±1 there. It is computed from p1_, which must stay declared
// before it.
noyau::noyau(const TANN& r)
    : ne_(r.nb_entrees), nc_(r.nb_neurones(1)), p1_(r.couches[1].param_transfert),
      p2_(r.couches[2].param_transfert), borne1_(46 / p1_), eta1_(r.eta(1)), eta2_(r.eta(2)) {
    for (int n = 0; n < nc_; ++n) {
        for (int k = 0; k < ne_; ++k) w1_.push_back(r.poids(1, n, k));
        b1_.push_back(r.seuil(1, n));
        w2_.push_back(r.poids(2, 0, n));
    }
    b2_.push_back(r.seuil(2, 0));
    for (auto* v : {&vw1_, &pw1_}) v->assign(w1_.size(), 0.0);
    for (auto* v : {&vw2_, &pw2_}) v->assign(w2_.size(), 0.0);
    for (auto* v : {&vb1_, &pb1_, &a1_, &s1_, &d1_, &e1_}) v->assign(nc_, 0.0);
    for (auto* v : {&vb2_, &pb2_, &a2_, &s2_, &d2_}) v->assign(1, 0.0);
}

void noyau::propager(const double* x) {
    for (int n = 0; n < nc_; ++n) {
        // Row n of the weights starts at n·ne_: with 3 inputs, neuron 2 owns w1_[6] to w1_[8].
        const double* w = &w1_[static_cast<std::size_t>(n) * ne_];
        double a = b1_[n];
        for (int k = 0; k < ne_; ++k) a = a + w[k] * x[k];
        a1_[n] = a;
        // The two saturated branches leave e1_[n] with an older value; retropropager tests the
        // same bounds and does not read it then.
        if (a > borne1_) {
            s1_[n] = 1;
        } else if (a < -borne1_) {
            s1_[n] = -1;
        } else {
            e1_[n] = std::exp(-p1_ * a);
            s1_[n] = 2 / (e1_[n] + 1) - 1;
        }
    }
    double a = b2_[0];
    for (int k = 0; k < nc_; ++k) a = a + w2_[k] * s1_[k];
    a2_[0] = a;
    s2_[0] = p2_ * a;
}

void noyau::retropropager(const double* x, double cible) {
    propager(x);
    const double d = (cible - s2_[0]) * p2_;
    d2_[0] = d;
    for (int k = 0; k < nc_; ++k) vw2_[k] = vw2_[k] + d * s1_[k];
    // A threshold accumulates a tenth of the delta, as if it were a weight fed by a constant input
    // of 0.1.
    vb2_[0] = vb2_[0] + d * 0.1;
    for (int n = 0; n < nc_; ++n) {
        const double a = a1_[n];
        // Derivative of 2/(1 + e^(-p·a)) - 1, written with both exponentials; at a = 0 it gives
        // 2p/4 = p/2.
        const double f = a > borne1_ || a < -borne1_ ? 0 : 2 * p1_ / (e1_[n] + std::exp(p1_ * a) + 2);
        const double dn = f * (0 + d * w2_[n]);
        d1_[n] = dn;
        double* v = &vw1_[static_cast<std::size_t>(n) * ne_];
        for (int k = 0; k < ne_; ++k) v[k] = v[k] + dn * x[k];
        vb1_[n] = vb1_[n] + dn * 0.1;
    }
}

void noyau::effacer_variations() {
    for (auto* v : {&vw1_, &vb1_, &vw2_, &vb2_}) std::fill(v->begin(), v->end(), 0.0);
}

namespace {
void appliquer(std::vector<double>& w, std::vector<double>& var, std::vector<double>& prec, double taux) {
    for (std::size_t k = 0; k < w.size(); ++k) {
        const double v = taux * var[k];
        w[k] = w[k] + v;
        // The accumulator now holds the step just applied, no longer the raw sum.
        var[k] = v;
        prec[k] = v;
    }
}
}  // namespace

// Without momentum or adaptation, as the benchmark trains.
void noyau::corriger(int n) {
    // Same order as the engine: per neuron its weights, then its threshold.
    const double t1 = eta1_ / n, t2 = eta2_ / n;
    for (int j = 0; j < nc_; ++j) {
        for (int k = 0; k < ne_; ++k) {
            const std::size_t i = static_cast<std::size_t>(j) * ne_ + k;
            const double v = t1 * vw1_[i];
            w1_[i] = w1_[i] + v;
            vw1_[i] = v;
            pw1_[i] = v;
        }
        const double v = t1 * vb1_[j];
        b1_[j] = b1_[j] + v;
        vb1_[j] = v;
        pb1_[j] = v;
    }
    appliquer(w2_, vw2_, pw2_, t2);
    appliquer(b2_, vb2_, pb2_, t2);
}

// The order is that of corriger: each hidden neuron's weights followed by its threshold, then the
// output's.
std::vector<double> noyau::valeurs() const {
    std::vector<double> v;
    for (int n = 0; n < nc_; ++n) {
        for (int k = 0; k < ne_; ++k) v.push_back(w1_[static_cast<std::size_t>(n) * ne_ + k]);
        v.push_back(b1_[n]);
    }
    v.insert(v.end(), w2_.begin(), w2_.end());
    v.push_back(b2_[0]);
    return v;
}
