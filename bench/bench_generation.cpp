// Generation from a values file of 10^6 records in descending x (the worst
// order for insertion from the end) beside std::stable_sort of the same
// pairs. Ends with the line
//   ratio generation-1e6 ours/stable_sort=<x>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "core/generation.h"
#include "core/serie.h"
#include "bench/releve.h"

namespace {
constexpr int nombre = 1000000;

struct donnees {
    std::string chemin;
    std::vector<echantillon> paires;  // as the file holds them, descending x
};

void poser(octets& o, float v) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) o.push_back(static_cast<std::uint8_t>(b >> (8 * k)));
}

donnees& les_donnees() {
    static donnees d = [] {
        donnees r;
        r.chemin = "/tmp/bench_generation_" + std::to_string(::getpid()) + ".prv";
        octets o;
        o.reserve(8 * nombre);
        for (int i = 0; i < nombre; ++i) {
            // Descending x with runs of equal x, so that stability matters.
            const float x = static_cast<float>((nombre - i) / 4);
            const float y = static_cast<float>(i % 1000) * 0.5f;
            poser(o, x);
            poser(o, y);
            r.paires.push_back({x, y});
        }
        ecrire_fichier(r.chemin, o);
        return r;
    }();
    return d;
}

bool par_x(const echantillon& a, const echantillon& b) { return a.x < b.x; }

void generation_ours(benchmark::State& etat) {
    const donnees& d = les_donnees();
    for (auto _ : etat) {
        serie s;
        generer_valeurs(d.chemin, s);
        benchmark::DoNotOptimize(s.echantillons().data());
    }
}

void generation_stable_sort(benchmark::State& etat) {
    const donnees& d = les_donnees();
    for (auto _ : etat) {
        std::vector<echantillon> v = d.paires;
        std::stable_sort(v.begin(), v.end(), par_x);
        benchmark::DoNotOptimize(v.data());
    }
}

BENCHMARK(generation_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(generation_stable_sort)->Unit(benchmark::kMillisecond);

// Both give the same order, equal x in the order of the file.
bool meme_ordre() {
    const donnees& d = les_donnees();
    serie s;
    generer_valeurs(d.chemin, s);
    std::vector<echantillon> v = d.paires;
    std::stable_sort(v.begin(), v.end(), par_x);
    const std::vector<echantillon>& e = s.echantillons();
    return e.size() == v.size() && std::equal(e.begin(), e.end(), v.begin(), [](auto a, auto b) {
               return a.x == b.x && a.y == b.y;
           });
}

}  // namespace

int main(int argc, char** argv) {
    if (!meme_ordre()) {
        std::fprintf(stderr, "generation does not give the order of std::stable_sort\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel(releve::horloge::murale);
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\nratio generation-1e6 ours/stable_sort=%.3f\n",
                rel.meilleur["generation_ours"] / rel.meilleur["generation_stable_sort"]);
    ::unlink(les_donnees().chemin.c_str());
    benchmark::Shutdown();
    return 0;
}
