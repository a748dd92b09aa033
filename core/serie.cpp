#include "core/serie.h"

#include <algorithm>

#include "platform/erreurs.h"

void serie::vider() {
    echantillons_.clear();
    tries_ = 0;
}

void serie::ajouter(double x, double y) {
    const bool en_ordre =
        tries_ == echantillons_.size() && (echantillons_.empty() || echantillons_.back().x <= x);
    echantillons_.push_back({x, y});
    if (en_ordre) tries_ = echantillons_.size();
}

const std::vector<echantillon>& serie::echantillons() const {
    if (tries_ < echantillons_.size()) {
        auto par_x = [](const echantillon& a, const echantillon& b) { return a.x < b.x; };
        const auto milieu = echantillons_.begin() + static_cast<std::ptrdiff_t>(tries_);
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
