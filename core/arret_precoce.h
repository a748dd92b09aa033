#pragma once
// Early stopping ("arrêt précoce"): a run stops once its validation error
// has not fallen below its best for `patience` epochs in a row, and the
// network gets back the weights and thresholds of its best validation epoch.
// Window-free; the run gives it each epoch's error (smaller is better).
#include <vector>

class TANN;

class arret_precoce {
public:
    // patience: at least 1 epoch.
    explicit arret_precoce(int patience);

    // Epoch `epoque` of the run (1, 2, ...) ended with this validation
    // error; the network as it left it. An error below the best makes that
    // epoch the best and keeps its values; an equal one does not.
    void noter(long long epoque, double erreur, const TANN& reseau);
    // `patience` epochs have gone by since the best.
    bool atteint() const { return meilleure_ > 0 && derniere_ - meilleure_ >= patience_; }

    int patience() const { return patience_; }
    long long meilleure_epoque() const { return meilleure_; }  // 0 before the first epoch
    double meilleure_erreur() const { return meilleure_erreur_; }
    long long derniere_epoque() const { return derniere_; }

    // The best epoch's weights and thresholds (and output-to-input
    // connection weights) back into the network, of the same shape; nothing
    // before the first epoch. Everything else of the network stays.
    void retablir(TANN& reseau) const;

private:
    int patience_;
    long long meilleure_ = 0, derniere_ = 0;
    double meilleure_erreur_ = 0;
    std::vector<double> valeurs_;  // valeurs_du_reseau at the best epoch
};
