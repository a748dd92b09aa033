/*
 * Prepares warmed-up training states and registers timed epochs that each restart from them, so
 * that a measurement does not depend on how many iterations came before. Registration does the
 * warm-up at once and keeps the results on the heap; the benchmark bodies hold references to them
 * and run later, when the library is told to run. The object must therefore outlive that run.
 * Afterwards the printing step looks the times up under the same names and turns them into ratios.
 */
#include "bench/bancs_levenberg.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/levenberg_manuel.h"
#include "network/apprentissage_lot.h"
#include "network/echelle.h"

namespace {
constexpr int epoques_avant = 10;

// The examples as the learning sees them, scaled.
lot_exemples lot_a_echelle(const TANN& r, const exemples& ex) {
    lot_exemples lot(r, ex);
    mettre_a_echelle(echelle_des_exemples(r, lot), lot);
    return lot;
}

// An algorithm and the values it has reached, to start every timed epoch from.
template <class Algorithme>
struct depart_plat {
    std::vector<double> valeurs;
    Algorithme algo;
};

// The network comes in by value, so the caller's copy keeps its initial values and the next
// algorithm warms up from the same start. The algorithm is returned with whatever state ten epochs
// left in it.
template <class Algorithme>
depart_plat<Algorithme> apres_epoques(reseau_plat p, const lot_exemples& lot, Algorithme a) {
    for (int e = 0; e < epoques_avant; ++e) a.epoque(p, lot);
    return {p.valeurs, a};
}

template <class Algorithme>
void une_epoque_plate(benchmark::State& s, reseau_plat& p, const lot_exemples& lot, const depart_plat<Algorithme>& d) {
    for (auto _ : s) {
        s.PauseTiming();
        // Values and algorithm are both restored with the clock stopped: without this, iteration 2
        // would time epoch 12 instead of epoch 11 again.
        p.valeurs = d.valeurs;
        Algorithme a = d.algo;
        s.ResumeTiming();
        a.epoque(p, lot);
    }
}

struct depart_lot {
    TANN r;
    apprentissage_lot run;
};

depart_lot apres_epoques(const TANN& r0, const exemples& ex, algorithme_lot a) {
    depart_lot d{r0, apprentissage_lot(r0, ex, a, true)};
    d.run.initialiser_a_echelle(d.r);
    for (int e = 0; e < epoques_avant; ++e) d.run.epoque(d.r);
    return d;
}

void une_epoque_lot(benchmark::State& s, const depart_lot& d) {
    for (auto _ : s) {
        s.PauseTiming();
        TANN r = d.r;
        apprentissage_lot run = d.run;
        s.ResumeTiming();
        run.epoque(r);
    }
}
}  // namespace

struct banc_levenberg {
    std::string nom;
    lot_exemples lot;
    reseau_plat p;
    depart_plat<levenberg_marquardt> eigen;
    depart_plat<levenberg_manuel> manuel;
    std::unique_ptr<depart_lot> br, lm;
};

bancs_levenberg::bancs_levenberg() = default;
// Defined here, where banc_levenberg is complete, because destroying the unique_ptr elements needs
// the full type.
bancs_levenberg::~bancs_levenberg() = default;

void bancs_levenberg::enregistrer(const std::string& nom, const TANN& r, const exemples& ex, bool regularise) {
    lot_exemples lot = lot_a_echelle(r, ex);
    reseau_plat p(r);
    auto b = std::make_unique<banc_levenberg>(banc_levenberg{
        nom, lot, p, apres_epoques(p, lot, levenberg_marquardt(p)), apres_epoques(p, lot, levenberg_manuel()),
        nullptr, nullptr});
    // The same path to rounding: the two end the warm-up on the same values.
    double ecart = 0;
    // Keeps the largest absolute gap: differences of 1e-12 and -3e-12 give 3e-12. It is only
    // printed; a large one stops nothing.
    for (std::size_t i = 0; i < p.valeurs.size(); ++i)
        ecart = std::max(ecart, std::fabs(b->eigen.valeurs[i] - b->manuel.valeurs[i]));
    std::printf("lm-%s: %zu learned values, %d examples; Eigen and hand-written values %d epochs on differ by %.2g\n",
                nom.c_str(), p.indices_appris().size(), lot.taille(), epoques_avant, ecart);
    // Refers to the heap object, not to b, so the captured reference stays valid when b is moved
    // into bancs_ and when that vector grows.
    banc_levenberg& k = *b;
    benchmark::RegisterBenchmark(("lm/" + nom + "/eigen").c_str(), [&k](benchmark::State& s) {
        une_epoque_plate(s, k.p, k.lot, k.eigen);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("lm/" + nom + "/manuel").c_str(), [&k](benchmark::State& s) {
        une_epoque_plate(s, k.p, k.lot, k.manuel);
    })->Unit(benchmark::kMillisecond);
    if (regularise) {
        // These runs take the unscaled ex, unlike the flat ones above, which share the scaled lot.
        k.br = std::make_unique<depart_lot>(apres_epoques(r, ex, algorithme_lot::bayesien));
        k.lm = std::make_unique<depart_lot>(apres_epoques(r, ex, algorithme_lot::levenberg_marquardt));
        const etat_bayes e = *k.br->run.regularisation();
        std::printf("br-%s after %d epochs: gamma %.3g of %d, alpha %.3g, beta %.3g\n", nom.c_str(), epoques_avant,
                    e.gamma, e.valeurs, e.alpha, e.beta);
        benchmark::RegisterBenchmark(("br/" + nom + "/ours").c_str(), [&k](benchmark::State& s) {
            une_epoque_lot(s, *k.br);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("br/" + nom + "/lm").c_str(), [&k](benchmark::State& s) {
            une_epoque_lot(s, *k.lm);
        })->Unit(benchmark::kMillisecond);
    }
    bancs_.push_back(std::move(b));
}

void bancs_levenberg::imprimer(const releve& rel) const {
    for (const auto& b : bancs_) {
        const std::string n = b->nom;
        // Times of 2 ms and 4 ms give 0.500; below 1, Eigen is the faster.
        std::printf("ratio lm-%s eigen/manual=%.3f\n", n.c_str(),
                    rel.temps("lm/" + n + "/eigen") / rel.temps("lm/" + n + "/manuel"));
        // br and lm are filled together, so testing br covers both; it stays null without
        // regularise.
        if (b->br)
            std::printf("ratio br-%s ours/lm=%.3f\n", n.c_str(), rel.temps("br/" + n + "/ours") / rel.temps("br/" + n + "/lm"));
    }
}
