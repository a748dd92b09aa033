/*
 * Keeps samples in ascending x, sorting only when they are read. Adding tracks how long the sorted
 * prefix is; the first read after an out-of-order addition sorts the tail and merges it in, so
 * even a const read may reorder the storage.
 */
#include "core/serie.h"

#include <algorithm>
#include <cmath>

#include "platform/erreurs.h"

void serie::vider() {
    echantillons_.clear();
    tries_ = 0;
}

void serie::ajouter(double x, double y) {
    // Adding x = 1, 3, 2 leaves tries_ at 2, and a later 5 does not extend it, since the 2 is
    // still misplaced.
    const bool en_ordre =
        tries_ == echantillons_.size() && (echantillons_.empty() || echantillons_.back().x <= x);
    echantillons_.push_back({x, y});
    if (en_ordre) tries_ = echantillons_.size();
}

const std::vector<echantillon>& serie::echantillons() const {
    if (tries_ < echantillons_.size()) {
        auto par_x = [](const echantillon& a, const echantillon& b) { return a.x < b.x; };
        const auto milieu = echantillons_.begin() + static_cast<std::ptrdiff_t>(tries_);
        // Both steps are stable, so samples of equal x stay in the order they were added.
        std::stable_sort(milieu, echantillons_.end(), par_x);
        std::inplace_merge(echantillons_.begin(), milieu, echantillons_.end(), par_x);
        tries_ = echantillons_.size();
    }
    return echantillons_;
}

const echantillon& serie::operator[](int k) const {
    if (k < 0 || k >= nombre())
        throw erreur_indice("Indice d'échantillon hors de la série : " + std::to_string(k) +
                            " (la série en compte " + std::to_string(nombre()) + ").");
    return echantillons()[static_cast<std::size_t>(k)];
}

bool x_reguliers(const serie& s) {
    const std::vector<echantillon>& e = s.echantillons();
    if (e.size() < 2) return true;
    const double premier = e.front().x, dernier = e.back().x;
    const double pas = (dernier - premier) / static_cast<double>(e.size() - 1);
    if (!(pas > 0)) return false;  // every x the same
    // For x from 0 to 10 this is about 0.00001; the quarter-step cap matters when x is large
    // beside its step.
    const double tolerance = std::min(std::ldexp(std::max(std::fabs(premier), std::fabs(dernier)), -20), pas / 4);
    for (std::size_t i = 1; i < e.size(); ++i)
        if (!(std::fabs(e[i].x - e[i - 1].x - pas) <= tolerance)) return false;
    return true;
}
