#include "platform/qt/groupes_marqueurs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {
// Each colour's rank in a turn: by the mean rank of its markers among the
// points of their x, ties in the order the colours first come.
std::unordered_map<QRgb, long long> ordre_des_couleurs(const marqueurs_a_grouper& m) {
    std::vector<QRgb> vues;
    std::unordered_map<QRgb, std::pair<double, double>> sommes;  // sum of ranks, count
    for (std::size_t k = 0; k < m.couleurs.size(); ++k) {
        auto [s, nouveau] = sommes.try_emplace(m.couleurs[k], 0.0, 0.0);
        if (nouveau) vues.push_back(m.couleurs[k]);
        s->second.first += static_cast<double>(m.rangs[k]);
        s->second.second += 1;
    }
    auto moyenne = [&](QRgb c) { return sommes[c].first / sommes[c].second; };
    std::stable_sort(vues.begin(), vues.end(), [&](QRgb a, QRgb b) { return moyenne(a) < moyenne(b); });
    std::unordered_map<QRgb, long long> rang;
    for (std::size_t i = 0; i < vues.size(); ++i) rang[vues[i]] = static_cast<long long>(i);
    return rang;
}

// The groups of the places taken (turn × colours + the colour's rank), drawn
// in the order of their places.
class places {
public:
    void ajouter(long long place, QRgb couleur, std::size_t marqueur) {
        auto [g, nouveau] = groupe_de_.try_emplace(place, groupes_.size());
        if (nouveau) groupes_.push_back({place, {couleur, {}}});
        groupes_[g->second].second.marqueurs.push_back(marqueur);
    }
    std::size_t nombre() const { return groupes_.size(); }
    std::vector<groupe_marqueurs> en_ordre() && {
        std::sort(groupes_.begin(), groupes_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<groupe_marqueurs> r;
        r.reserve(groupes_.size());
        for (auto& g : groupes_) r.push_back(std::move(g.second));
        return r;
    }

private:
    std::vector<std::pair<long long, groupe_marqueurs>> groupes_;
    std::unordered_map<long long, std::size_t> groupe_de_;
};

// The last places taken in a cell of the plane: the latest, with its colour,
// and the latest of another colour than that one.
struct cellule {
    long long derniere = -1;
    long long couleur = -1;
    long long autre = -1;

    long long derniere_autre(long long c) const { return c == couleur ? autre : derniere; }
    void noter(long long place, long long c) {
        if (c == couleur) {
            derniere = std::max(derniere, place);
        } else if (place > derniere) {
            autre = derniere;
            derniere = place;
            couleur = c;
        } else {
            autre = std::max(autre, place);
        }
    }
};

// The exact order, or nothing once it takes more than groupes_exacts_max
// groups. A marker looks for the markers it must cover in the 3 × 3 cells of
// size `voisinage` around its own, which holds every marker that touches it
// (and a few that do not, which only costs a turn).
std::optional<std::vector<groupe_marqueurs>> grouper_exactement(const marqueurs_a_grouper& m, QSizeF voisinage,
                                                               const std::unordered_map<QRgb, long long>& rang) {
    const long long n = static_cast<long long>(rang.size());
    auto cle = [](long long x, long long y) { return x * 4000037 + y; };  // cells are within ±10^5 pixels
    std::unordered_map<long long, cellule> cellules;
    places p;
    for (std::size_t k = 0; k < m.centres.size(); ++k) {
        const long long cx = static_cast<long long>(std::floor(m.centres[k].x() / voisinage.width()));
        const long long cy = static_cast<long long>(std::floor(m.centres[k].y() / voisinage.height()));
        const long long c = rang.at(m.couleurs[k]);
        long long dessous = -1;  // the latest place of another colour it must cover
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = cellules.find(cle(cx + dx, cy + dy));
                if (it != cellules.end()) dessous = std::max(dessous, it->second.derniere_autre(c));
            }
        const long long tour = dessous < c ? 0 : (dessous - c) / n + 1;
        cellules[cle(cx, cy)].noter(tour * n + c, c);
        p.ajouter(tour * n + c, m.couleurs[k], k);
        if (p.nombre() > groupes_exacts_max) return std::nullopt;
    }
    return std::move(p).en_ordre();
}

// A well-mixed 64-bit value of k (splitmix64's finaliser).
std::uint64_t melange(std::uint64_t k) {
    std::uint64_t z = (k + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<groupe_marqueurs> grouper_par_tours(const marqueurs_a_grouper& m,
                                                const std::unordered_map<QRgb, long long>& rang) {
    const long long n = static_cast<long long>(rang.size());
    places p;
    for (std::size_t k = 0; k < m.centres.size(); ++k) {
        const long long tour = static_cast<long long>(melange(k) % tours_melanges);
        p.ajouter(tour * n + rang.at(m.couleurs[k]), m.couleurs[k], k);
    }
    return std::move(p).en_ordre();
}
}  // namespace

std::vector<groupe_marqueurs> grouper_marqueurs(const marqueurs_a_grouper& m, QSizeF voisinage) {
    const std::unordered_map<QRgb, long long> rang = ordre_des_couleurs(m);
    if (auto exact = grouper_exactement(m, voisinage, rang)) return std::move(*exact);
    return grouper_par_tours(m, rang);
}
