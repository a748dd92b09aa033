// What the wait of a long action costs a pass: the main window's pass of a
// new window's network (1-2-1) over 10^6 samples, made on its own thread with
// its progress reported and the progress window shown and redrawn offscreen
// from the start (as a pass of a large network shows it), beside the same
// pass made by the bare engine on this thread. Ends with
//   ratio pass-progress ours/bare=<x>
// x being the times' ratio, wall clock: the goal is x ≤ 1.05.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>

#include "expression/exp_arith.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "core/entrainement.h"
#include "gui/application.h"
#include "gui/main/main.h"
#include "gui/widgets/attente.h"
#include "bench/releve.h"

namespace {
constexpr int echantillons = 1000000;
// More than bench/run asks: two threads on a busy machine vary more than one.
constexpr int repetitions = 15;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    definir_separateur('.');
    construire_tables();
    hasard_initialiser(20240611);
    fenetres f = creer_fenetres();
    TfmMain& m = *f.fmMain;
    m.findChild<QAbstractButton*>("btnCreer")->click();
    m.serie.vider();
    m.serie.reserver(echantillons);
    for (int i = 0; i < echantillons; ++i) {
        const double x = -0.75 + i * (1.5 / (echantillons - 1));
        m.serie.ajouter(x, 16.72 * x * x - 0.075);
    }
    m.show();
    std::printf("pass of %d samples, network %d-%d-%d\n", m.serie.nombre(), m.reseau->nb_entrees,
                m.reseau->nb_neurones(1), m.reseau->nb_sorties);

    // The window from the first instant, as for a pass of a large network.
    reglages_attente& r = reglages_des_attentes();
    r.operations_min = 0;
    r.delai_curseur = std::chrono::milliseconds(0);
    r.delai_fenetre = std::chrono::milliseconds(0);

    // Both start every pass from the same network; the window's first
    // showing (its fonts, its style) is not the wait's cost.
    const TANN depart = *m.reseau;
    m.apprendre_serie();
    QCoreApplication::processEvents();
    TANN moteur = depart;
    coefficients_panneau coefficients;
    coefficients.fill({demarrage::eta, demarrage::alpha});
    benchmark::RegisterBenchmark("pass-progress/ours", [&](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            *m.reseau = depart;
            QCoreApplication::processEvents();  // the last window taken away
            s.ResumeTiming();
            m.apprendre_serie();
        }
        s.SetItemsProcessed(s.iterations() * echantillons);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(repetitions);
    benchmark::RegisterBenchmark("pass-progress/bare", [&](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            moteur = depart;
            s.ResumeTiming();
            copier_coefficients(moteur, coefficients);
            passe(moteur, m.serie, reglages_apprentissage{});
        }
        s.SetItemsProcessed(s.iterations() * echantillons);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(repetitions);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel(releve::horloge::murale);
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\n");
    if (depart.couches.size() != moteur.couches.size()) return 1;
    std::printf("ratio pass-progress ours/bare=%.3f\n", rel.temps("pass-progress/ours") / rel.temps("pass-progress/bare"));
    benchmark::Shutdown();
    return 0;
}
