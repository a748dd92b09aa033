// The import of a CSV table of 10^6 rows and 6 columns (detection, decoding,
// libcsv's split, two columns read as x and y, the samples into a serie)
// beside a plain read of all its numbers with std::from_chars over the same
// bytes in memory. Ends with the line
//   ratio import-csv-1e6 ours/from_chars=<x>
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>

#include "bench/releve.h"
#include "core/serie.h"
#include "core/tableau.h"
#include "core/tableau_detection.h"

namespace {
constexpr int rangees = 1000000;
constexpr int colonnes = 6;

// A weather-like table: the hour, then five measures with one to three
// decimals.
const std::string& le_tableau() {
    static const std::string t = [] {
        std::string s = "heure,temperature,pression,humidite,vent,pluie\n";
        s.reserve(48u * rangees);
        std::mt19937 g(1);
        std::uniform_int_distribution<int> mesure(-50000, 150000);
        char tampon[32];
        for (int i = 0; i < rangees; ++i) {
            s += std::to_string(i);
            for (int j = 1; j < colonnes; ++j) {
                const auto [fin, e] = std::to_chars(tampon, tampon + sizeof tampon, mesure(g) / std::pow(10.0, j % 3 + 1),
                                                    std::chars_format::fixed, j % 3 + 1);
                s += ',';
                s.append(tampon, fin);
            }
            s += '\n';
        }
        return s;
    }();
    return t;
}

std::span<const std::uint8_t> octets() {
    const std::string& t = le_tableau();
    return {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()};
}

void import_ours(benchmark::State& etat) {
    for (auto _ : etat) {
        serie s;
        const reglages_tableau r = detecter_tableau(octets(), "meteo.csv");
        const lecture_tableau l = lire_tableau(octets(), r, s);
        benchmark::DoNotOptimize(s.echantillons().data());
        benchmark::DoNotOptimize(l.amplitude);
    }
}

// Every number of the table after its header, each field read by
// std::from_chars and the separator after it stepped over.
void import_from_chars(benchmark::State& etat) {
    const std::string& t = le_tableau();
    for (auto _ : etat) {
        const char* p = t.data() + t.find('\n') + 1;
        const char* const fin = t.data() + t.size();
        double somme = 0;
        while (p < fin) {
            double v;
            p = std::from_chars(p, fin, v).ptr + 1;
            somme += v;
        }
        benchmark::DoNotOptimize(somme);
    }
}

BENCHMARK(import_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(import_from_chars)->Unit(benchmark::kMillisecond);

// The import reads the rows whole and in order.
bool import_complet() {
    serie s;
    const reglages_tableau r = detecter_tableau(octets(), "meteo.csv");
    const lecture_tableau l = lire_tableau(octets(), r, s);
    return r.x.nom == "heure" && r.y.nom == "temperature" && !r.x_date && l.ignorees == 0 &&
           s.nombre() == rangees && s.x(rangees - 1) == rangees - 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!import_complet()) {
        std::fprintf(stderr, "the import does not give one sample per row\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel;
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\nratio import-csv-1e6 ours/from_chars=%.3f\n",
                rel.meilleur["import_ours"] / rel.meilleur["import_from_chars"]);
    benchmark::Shutdown();
    return 0;
}
