// Training pass and forward sweep of our engine beside FANN and a flat-array
// reference kernel, on the same topologies, data and initial weights. Ends
// with one ratio line per case and mode.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/cas.h"
#include "bench/noyau.h"
#include "bench/pair_fann.h"
#include "bench/passes.h"
#include "bench/releve.h"

namespace {
struct banc {
    cas_bench c;
    std::unique_ptr<TANN> nous;
    std::unique_ptr<pair_fann> fann;
    std::unique_ptr<noyau> ref;
};

// Each banc sits behind a pointer, so its address holds as the vector grows; the registered
// closures keep references into it.
std::vector<std::unique_ptr<banc>>& bancs() {
    static std::vector<std::unique_ptr<banc>> b;
    return b;
}

// The kernel must be the same computation: after a batch and an online pass
// from the same start, every weight and threshold agrees to the bit.
bool meme_calcul(const cas_bench& c) {
    TANN r = reseau_initial(c);
    // The kernel takes its start from r before any pass has run. The online passes then go on from
    // what the batch passes left, so a difference in either mode shows in the single comparison at
    // the end.
    noyau k(r);
    passe_lot(r, c);
    passe_lot(k, c);
    passe_en_ligne(r, c);
    passe_en_ligne(k, c);
    std::vector<double> v;
    for (int L = 1; L <= 2; ++L)
        for (const neurone& z : r.couches[L].neurones) {
            // Each neuron gives its weights and then its threshold, hidden layer first, and
            // valeurs() has to list them in the same order. A 1-2-1 network gives 2 × (1 + 1) + (2
            // + 1) = 7 values.
            v.insert(v.end(), z.poids.begin(), z.poids.end());
            v.push_back(z.seuil);
        }
    return v == k.valeurs();
}

template <class F>
void enregistrer(const std::string& nom, F f) {
    benchmark::RegisterBenchmark(nom.c_str(), [f](benchmark::State& s) {
        for (auto _ : s) f();
    })->Unit(benchmark::kMicrosecond);
}

// The names are the keys by which imprimer_rapports finds the times again, so
// mode/case/implementation must change in both places. Nothing resets the networks between
// iterations or benchmarks: each pass takes them as the earlier ones left them.
void enregistrer_banc(banc& b) {
    const std::string n = b.c.nom;
    enregistrer("batch/" + n + "/ours", [&b] { passe_lot(*b.nous, b.c); });
    enregistrer("batch/" + n + "/fann", [&b] { b.fann->passe_lot(); });
    enregistrer("batch/" + n + "/kernel", [&b] { passe_lot(*b.ref, b.c); });
    enregistrer("online/" + n + "/ours", [&b] { passe_en_ligne(*b.nous, b.c); });
    enregistrer("online/" + n + "/fann", [&b] { b.fann->passe_en_ligne(); });
    enregistrer("online/" + n + "/kernel", [&b] { passe_en_ligne(*b.ref, b.c); });
    // DoNotOptimize keeps the compiler from dropping a sweep whose result nobody reads.
    enregistrer("forward/" + n + "/ours", [&b] { benchmark::DoNotOptimize(balayage(*b.nous, b.c)); });
    enregistrer("forward/" + n + "/fann", [&b] { benchmark::DoNotOptimize(b.fann->balayage()); });
    enregistrer("forward/" + n + "/kernel", [&b] { benchmark::DoNotOptimize(balayage(*b.ref, b.c)); });
}

void imprimer_rapports(const releve& rel) {
    auto temps = [&](const std::string& nom) { return rel.temps(nom); };
    auto ligne = [&](const char* entete, const std::string& mode, const std::string& cas) {
        const std::string base = mode + "/" + cas + "/";
        const double nous = temps(base + "ours");
        // Our time is the numerator: 50 µs against 100 µs prints 0.500, and a value below 1 means
        // ours is faster.
        std::printf("%s %s %s ours/fann=%.3f ours/kernel=%.3f\n", entete, cas.c_str(), mode.c_str(),
                    nous / temps(base + "fann"), nous / temps(base + "kernel"));
    };
    std::printf("\n");
    for (const auto& b : bancs()) ligne("sweep", "forward", b->c.nom);
    for (const auto& b : bancs())
        for (const char* mode : {"batch", "online"}) ligne("ratio", mode, b->c.nom);
}
}  // namespace

int main(int argc, char** argv) {
    for (cas_bench& c : les_cas()) {
        // The check comes before the move below, while c still holds its samples and its name.
        if (!meme_calcul(c)) {
            std::fprintf(stderr, "%s: the reference kernel does not compute what the engine does\n",
                         c.nom.c_str());
            return 1;
        }
        auto b = std::make_unique<banc>();
        b->c = std::move(c);
        // From here on the case is read through b->c, since c has been moved from. Our network
        // comes first because the other two are built from it.
        b->nous = std::make_unique<TANN>(reseau_initial(b->c));
        b->fann = std::make_unique<pair_fann>(b->c, *b->nous);
        b->ref = std::make_unique<noyau>(*b->nous);
        bancs().push_back(std::move(b));
    }
    for (auto& b : bancs()) enregistrer_banc(*b);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel;
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    imprimer_rapports(rel);
    benchmark::Shutdown();
    return 0;
}
