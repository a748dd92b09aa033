// What the continuous training window costs beside the engine it drives: on
// the default problem (the network of a new window, 1-2-1, and the 30 samples
// of the first entry of the shipped catalogue), a run of the window, shown
// and drawn offscreen, beside a loop of the bare engine making the same
// passes and computing the same statistics after each. Ends with
//   ratio continuous-default ours/engine=<x>
// x being the window's passes per second over the engine's: 1 means the
// window costs nothing beyond the engine; the goal is x ≥ 0.8.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <limits>
#include <map>

#include "expression/exp_arith.h"
#include "network/multilayer_network.h"
#include "platform/dialogues.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "gui/application.h"
#include "core/entrainement.h"
#include "core/evaluation.h"
#include "bench/releve.h"

namespace {
constexpr int passes_par_course = 100000;

// Keeps the fastest repetition of every benchmark, in wall-clock time: the
// window's run includes the drawing the event loop does between its slices.

// The coefficients a new window's edits give (eta 0.3, alpha 0.1 in every row).
coefficients_panneau coefficients_par_defaut() {
    coefficients_panneau c;
    for (coefficients& k : c) k = {0.3, 0.1};
    return c;
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    definir_separateur('.');
    construire_tables();
    definir_dossier_programme(RESSOURCES);  // the shipped catalogue, read only
    hasard_initialiser(20240611);
    fenetres f = creer_fenetres();
    TfmMain& m = *f.fmMain;
    TfmContinu& c = *f.fmContinu;
    m.btnGenererFClick();
    m.findChild<QAbstractButton*>("btnCreer")->click();
    m.show();
    c.montrer();
    c.edPasses->setText(QString::number(passes_par_course));
    std::printf("default problem: %d samples, network %d-%d-%d\n", m.serie.nombre(), m.reseau->nb_entrees,
                m.reseau->nb_neurones(1), m.reseau->nb_sorties);

    // Both start every run from the same network, so that both make exactly
    // the same passes (the cost of atan, for one, depends on its argument).
    const TANN depart = *m.reseau;
    TANN moteur = depart;
    const coefficients_panneau coefficients = coefficients_par_defaut();
    const double amplitude = amplitude_de_selection(m.catalogue);
    benchmark::RegisterBenchmark("continuous-default/ours", [&](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            *m.reseau = depart;
            m.historique_des_erreurs.vider();
            s.ResumeTiming();
            c.btnDemarrerClick();
            while (c.en_cours()) QCoreApplication::processEvents();
            QCoreApplication::processEvents();  // the last redraw painted
        }
        s.SetItemsProcessed(s.iterations() * passes_par_course);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("continuous-default/engine", [&](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            moteur = depart;
            s.ResumeTiming();
            for (int i = 0; i < passes_par_course; ++i) {
                copier_coefficients(moteur, coefficients);
                passe(moteur, m.serie, reglages_apprentissage{});
                benchmark::DoNotOptimize(statistiques_regression(moteur, m.serie, amplitude));
            }
        }
        s.SetItemsProcessed(s.iterations() * passes_par_course);
    })->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    releve rel(releve::horloge::murale);
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\n");
    // The same number of passes each: passes per second are inversely as the times.
    std::printf("ratio continuous-default ours/engine=%.3f\n",
                rel.temps("continuous-default/engine") / rel.temps("continuous-default/ours"));
    benchmark::Shutdown();
    return 0;
}
