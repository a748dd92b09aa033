// "Calculer"'s seven sweeps of 1001 points over a series of 8 759 samples
// (the Seattle hourly temperatures when the file is there, a synthetic
// series of that size otherwise), beside the same sweeps written as a plain
// loop over flat arrays: the formula as it reads, and the same loop that
// computes a hidden output only when the sweep moves it. Ends with
//   ratio manual-sweep ours/loop=<x>
//   ratio manual-sweep-hoisted ours/loop=<x>
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/fichiers.h"
#include "core/manuel.h"
#include "core/serie.h"
#include "bench/releve.h"

namespace {
constexpr int taille_seattle = 8759;

struct donnees {
    serie s;
    std::vector<double> x, y;  // the same samples, flat
    std::string origine;
};

// Records of two little-endian float32, x then y.
bool lire_prv(const std::string& chemin, donnees& d) {
    const auto octets = lire_fichier(chemin);
    if (!octets || octets->size() < 8) return false;
    auto reel = [&](std::size_t pos) {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{(*octets)[pos + i]} << (8 * i);
        return static_cast<double>(std::bit_cast<float>(u));
    };
    for (std::size_t pos = 0; pos + 8 <= octets->size(); pos += 8) d.s.ajouter(reel(pos), reel(pos + 4));
    const std::size_t barre = chemin.find_last_of('/');
    d.origine = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    return true;
}

// An hourly year: a daily and a yearly cycle around 11 degrees.
void synthetique(donnees& d) {
    for (int h = 0; h < taille_seattle; ++h) {
        const double t = 11 - 6 * std::cos(2 * M_PI * h / 8760.0) - 4 * std::cos(2 * M_PI * h / 24.0);
        d.s.ajouter(h, t + 0.5 * std::sin(h * 0.37));
    }
    d.origine = "synthetic series of " + std::to_string(taille_seattle) + " samples";
}

donnees& les_donnees() {
    static donnees d = [] {
        donnees r;
        if (!lire_prv(SERIE_SEATTLE, r)) synthetique(r);
        for (const echantillon& e : r.s.echantillons()) {
            r.x.push_back(e.x);
            r.y.push_back(e.y);
        }
        return r;
    }();
    return d;
}

// The window's values for a 1-2-1 network with an arctan hidden layer (the
// start-up kind) and a linear output.
const valeurs_manuelles valeurs = {0.02, -0.3, -0.01, 0.2, 7, -5, 11};

double limiter(double s) { return s > 2 ? 2 : s; }

// The formula as it reads: both hidden outputs for every sample and point.
std::vector<double> boucle(const donnees& d, double a, double b) {
    std::vector<double> erreurs;
    erreurs.reserve(7 * 1001);
    const double pas = (b - a) * 0.001;
    const std::size_t n = d.x.size();
    const double* x = d.x.data();
    const double* y = d.y.data();
    for (int i = 0; i < 7; ++i) {
        double w[7];
        for (int k = 0; k < 7; ++k) w[k] = valeurs[k];
        for (int j = 0; j < 1001; ++j) {
            w[i] = j * pas + a;
            double s = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const double h0 = std::atan(w[0] * x[k] + w[1]);
                const double h1 = std::atan(w[2] * x[k] + w[3]);
                const double e = w[4] * h0 + w[6] + w[5] * h1 - y[k];
                s += e * e;
            }
            erreurs.push_back(limiter(s));
        }
    }
    return erreurs;
}

// The same loop, each hidden output computed once when the sweep does not move it.
std::vector<double> boucle_epargnee(const donnees& d, double a, double b) {
    std::vector<double> erreurs;
    erreurs.reserve(7 * 1001);
    const double pas = (b - a) * 0.001;
    const std::size_t n = d.x.size();
    const double* x = d.x.data();
    const double* y = d.y.data();
    std::vector<double> c0(n), c1(n);
    for (std::size_t k = 0; k < n; ++k) {
        c0[k] = std::atan(valeurs[0] * x[k] + valeurs[1]);
        c1[k] = std::atan(valeurs[2] * x[k] + valeurs[3]);
    }
    for (int i = 0; i < 7; ++i) {
        double w[7];
        for (int k = 0; k < 7; ++k) w[k] = valeurs[k];
        for (int j = 0; j < 1001; ++j) {
            w[i] = j * pas + a;
            double s = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const double h0 = i < 2 ? std::atan(w[0] * x[k] + w[1]) : c0[k];
                const double h1 = i == 2 || i == 3 ? std::atan(w[2] * x[k] + w[3]) : c1[k];
                const double e = w[4] * h0 + w[6] + w[5] * h1 - y[k];
                s += e * e;
            }
            erreurs.push_back(limiter(s));
        }
    }
    return erreurs;
}

// Ours, as "Calculer" calls it; its errors in the loops' order (the sweep
// upwards keeps the points in the order they were computed).
std::vector<double> nous(const donnees& d, double a, double b) {
    const auto courbes = balayer(valeurs, ft::arctan, 1, d.s, a, b);
    std::vector<double> erreurs;
    for (const courbe_balayage& c : courbes)
        for (const point_balayage& p : c.points) erreurs.push_back(p.erreur);
    return erreurs;
}


template <class F>
void enregistrer(const char* nom, F f) {
    benchmark::RegisterBenchmark(nom, [f](benchmark::State& s) {
        for (auto _ : s) benchmark::DoNotOptimize(f(les_donnees(), -10, 10));
    })->Unit(benchmark::kMillisecond);
}
}  // namespace

int main(int argc, char** argv) {
    const donnees& d = les_donnees();
    std::printf("manual sweep over %s (%zu samples)\n", d.origine.c_str(), d.x.size());
    std::fflush(stdout);
    const std::vector<double> a = nous(d, -10, 10);
    if (a != boucle(d, -10, 10) || a != boucle_epargnee(d, -10, 10)) {
        std::fprintf(stderr, "the plain loops do not compute what the window does\n");
        return 1;
    }
    enregistrer("manual-sweep/ours", nous);
    enregistrer("manual-sweep/loop", boucle);
    enregistrer("manual-sweep/loop-hoisted", boucle_epargnee);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel;
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    auto temps = [&](const char* nom) {
        const auto it = rel.meilleur.find(nom);
        return it == rel.meilleur.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    };
    const double t = temps("manual-sweep/ours");
    std::printf("\nratio manual-sweep ours/loop=%.3f\n", t / temps("manual-sweep/loop"));
    std::printf("ratio manual-sweep-hoisted ours/loop=%.3f\n", t / temps("manual-sweep/loop-hoisted"));
    benchmark::Shutdown();
    return 0;
}
