#include "bench/series.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <stdexcept>

#include "platform/fichiers.h"

namespace {
float float_le(const std::uint8_t* p) {
    const std::uint32_t b = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return std::bit_cast<float>(b);
}

// The y of the file's records in ascending x (equal x in file order); empty
// when the file is missing.
std::vector<double> lire_valeurs(const std::string& chemin) {
    const auto octets = lire_fichier(chemin);
    if (!octets) return {};
    if (octets->size() % 8 != 0) throw std::runtime_error(chemin + ": not a whole number of records");
    std::vector<std::pair<double, double>> xy;
    for (std::size_t i = 0; i + 8 <= octets->size(); i += 8)
        xy.emplace_back(float_le(octets->data() + i), float_le(octets->data() + i + 4));
    std::stable_sort(xy.begin(), xy.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<double> y;
    for (const auto& [x, v] : xy) y.push_back(v);
    return y;
}

// A year of hourly normals: a seasonal swing, a daily cycle wider in summer.
std::vector<double> seattle_synthetique() {
    std::mt19937 g(24);
    std::normal_distribution<double> bruit(0, 0.05);
    std::vector<double> y;
    const double pi = std::numbers::pi;
    for (int t = 0; t < 8760; ++t) {
        const double saison = -std::cos(2 * pi * (t - 400) / 8760.0);
        y.push_back(11.5 + 6 * saison + (3 + 1.5 * saison) * -std::cos(2 * pi * (t - 15) / 24.0) + bruit(g));
    }
    return y;
}

// Sixty years of monthly means: a quickening rise from 315 to 416 ppm and a yearly swing.
std::vector<double> co2_synthetique() {
    std::mt19937 g(12);
    std::normal_distribution<double> bruit(0, 0.2);
    std::vector<double> y;
    const double pi = std::numbers::pi;
    for (int t = 0; t < 730; ++t)
        y.push_back(315 + 0.06 * t + 1.07e-4 * t * t + 3 * std::sin(2 * pi * (t - 1) / 12.0) + bruit(g));
    return y;
}

serie_bench serie(const char* nom, const char* fichier, int nb_entrees, int periode,
                  std::vector<double> (*synthetique)()) {
    serie_bench s{nom, lire_valeurs(std::string(WORKBENCH_RESOURCES) + "/" + fichier), nb_entrees, periode, false};
    if (s.y.empty()) {
        s.y = synthetique();
        s.synthetique = true;
    }
    return s;
}
}  // namespace

serie_bench serie_seattle() {
    return serie("seattle", "seattle_temperature_horaire.prv", 10, 24, seattle_synthetique);
}

serie_bench serie_co2() { return serie("co2", "co2_mauna_loa.prv", 12, 12, co2_synthetique); }
