// What undo adds to a pass: the step the history keeps before it (a copy of
// the network with the counter and the panel, the oldest step dropped once
// 50 are kept), beside the batch pass it precedes, on three cases: the
// default 1-2-1 network on 30 samples, a wide 1-100-100-1 network on the same
// 30 samples (the most weights for the least work), and a 1-20-1 network on
// 1000 samples. Ends with one line per case:
//   ratio undo-<case> step/pass=<x>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "core/annulation.h"
#include "core/entrainement.h"
#include "core/serie.h"
#include "bench/releve.h"

namespace {
struct cas {
    const char* nom;
    std::vector<int> tailles;
    int echantillons;
};

const cas les_cas[] = {
    {"default", {1, 2, 1}, 30},
    {"wide", {1, 100, 100, 1}, 30},
    {"long", {1, 20, 1}, 1000},
};

// Arctan hidden layers and a linear output, thresholds on, as the panel
// builds them by default.
std::unique_ptr<TANN> reseau_de(const cas& c) {
    const int n = static_cast<int>(c.tailles.size()) - 1;
    auto r = std::make_unique<TANN>(n, c.tailles, false);
    for (int k = 0; k < n; ++k) {
        r->definir_transfert(k, k == n - 1 ? ft::lineaire : ft::arctan, 1);
        r->initialiser_couche(k, true, 1, 0.1);
    }
    return r;
}

serie parabole(int n) {
    serie s;
    for (int i = 0; i < n; ++i) {
        const double x = -0.75 + i * (1.5 / (n - 1));
        s.ajouter(x, 16.72 * x * x - 0.075);
    }
    return s;
}

// The panel's texts at start-up, so that the step holds what the window's do.
etat_structure panneau_de_depart() {
    const etat_ligne ligne{"2", 0, "1", true, "0.3", "0.1"};
    return {.mode = 0,
            .borne_init = "0.1",
            .borne_init_max = "1",
            .couches = "2",
            .borne_poids = "0.1",
            .entrees = "1",
            .connection = false,
            .coeffs_lies = true,
            .lignes = {ligne, ligne, ligne, ligne}};
}


void enregistrer_cas(const cas& c) {
    const std::string nom = c.nom;
    benchmark::RegisterBenchmark(("undo-" + nom + "/step").c_str(), [c](benchmark::State& etat) {
        hasard_initialiser(11);
        const std::unique_ptr<TANN> r = reseau_de(c);
        historique_annulation h(1e12);
        const etat_structure panneau = panneau_de_depart();
        for (auto _ : etat) h.enregistrer(r.get(), "12", panneau);
        benchmark::DoNotOptimize(h.octets());
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo-" + nom + "/pass").c_str(), [c](benchmark::State& etat) {
        hasard_initialiser(11);
        const std::unique_ptr<TANN> r = reseau_de(c);
        // eta 0: the pass does all its work and leaves the weights where they
        // are, so that thousands of passes cannot diverge.
        for (int L = 1; L <= r->nb_couches; ++L) r->eta(L) = 0;
        const serie s = parabole(c.echantillons);
        reglages_apprentissage reglages;
        for (auto _ : etat) passe(*r, s, reglages);
        benchmark::DoNotOptimize(r->poids(1, 0, 0));
    })->Unit(benchmark::kMicrosecond);
}
}  // namespace

int main(int argc, char** argv) {
    for (const cas& c : les_cas) enregistrer_cas(c);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel;
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\n");
    for (const cas& c : les_cas) {
        const std::string n = std::string("undo-") + c.nom;
        std::printf("ratio %s step/pass=%.3f\n", n.c_str(), rel.temps(n + "/step") / rel.temps(n + "/pass"));
    }
    benchmark::Shutdown();
    return 0;
}
