// What a click costs beside the drawing it causes: one "apprendre série" on
// the default problem and one forecasting evaluation of the hourly Seattle
// series, each with its replot, beside a replot of the same chart with the
// same points already in place; and the chart adapter's 210 000 coloured
// markers beside QCustomPlot's own scatter graphs drawing the same points.
// Everything is drawn offscreen. Ends with one ratio line per case.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <memory>

#include "bench/releve.h"
#include "expression/exp_arith.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "gui/application.h"
#include "core/generation.h"

namespace {
void traiter_evenements() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The sample set and the chart's sample series together, and the selected
// catalogue entry with the amplitude of the generation, as a selection of
// the catalogue leaves them.
void montrer_serie(TfmMain& f, float amplitude) {
    f.Series1->vider();
    for (const echantillon& e : f.serie.echantillons()) f.Series1->ajouter(e.x, e.y);
    f.catalogue.nombre = std::max(f.catalogue.nombre, 1);
    f.catalogue.selection = 0;
    f.catalogue.fonctions[0].amplitude = amplitude;
}

// The default entry: 30 samples of 16.72·x² − 0.075 on −0.75 … 0.75 with 2 %
// relative noise.
void probleme_par_defaut(TfmMain& f) {
    f.serie.vider();
    arbre a("16.72*x^2 - 0.075");
    montrer_serie(f, generer_expression(a, {-0.75, 0.75, 30, 0.02}, f.serie));
}

// The hourly Seattle temperatures, or, without the file, a daily cycle of
// the same length.
bool serie_de_seattle(TfmMain& f) {
    f.serie.vider();
    const std::string chemin = RESSOURCES "/seattle_temperature_horaire.prv";
    if (QFile::exists(QString::fromStdString(chemin))) {
        const std::optional<float> amplitude = generer_valeurs(chemin, f.serie);
        if (amplitude && f.serie.nombre() > 0) {
            montrer_serie(f, *amplitude);
            return true;
        }
    }
    f.serie.vider();
    for (int i = 1; i <= 8759; ++i)
        f.serie.ajouter(i, 8 + 5 * std::sin(i * 2 * M_PI / 24) + 4 * std::sin(i * 2 * M_PI / 8760));
    montrer_serie(f, 18);
    return false;
}

struct banc {
    fenetres f;
    TfmMain* m = nullptr;
    template <class T = QWidget>
    T* ctl(const char* nom) const { return m->findChild<T*>(nom); }
    void taper(const char* nom, const char* texte) const { ctl<QLineEdit>(nom)->setText(texte); }
    void cliquer(const char* nom) const { ctl<QAbstractButton>(nom)->click(); }
};

std::unique_ptr<banc> fenetre_par_defaut() {
    auto b = std::make_unique<banc>();
    b->f = creer_fenetres();
    b->m = b->f.fmMain.get();
    hasard_initialiser(20240611);
    b->m->show();
    probleme_par_defaut(*b->m);
    b->cliquer("btnCreer");
    b->cliquer("btnApprendre");
    traiter_evenements();
    return b;
}

std::unique_ptr<banc> fenetre_de_prevision(bool& reelle) {
    auto b = std::make_unique<banc>();
    b->f = creer_fenetres();
    b->m = b->f.fmMain.get();
    hasard_initialiser(20240611);
    b->m->show();
    b->m->choisir_mode(1);  // edNNE 10
    reelle = serie_de_seattle(*b->m);
    b->cliquer("btnCreer");
    b->ctl<QCheckBox>("cbHorl")->setChecked(true);
    b->taper("edPer", "24");
    b->taper("edEtenduePrev", "24");
    b->cliquer("btnEvaluer");
    traiter_evenements();
    return b;
}

void rejouer(graphique* g) {
    g->replot(QCustomPlot::rpQueuedReplot);
    traiter_evenements();
}

// The chart adapter and QCustomPlot's scatter graphs, the same points in
// the same colours, each on a chart of the main chart's size.
struct dessins {
    std::unique_ptr<graphique> nous;
    std::unique_ptr<QCustomPlot> qcp;
};

dessins dessins_de(const courbe& source, QSize taille) {
    dessins d;
    d.nous = std::make_unique<graphique>();
    d.qcp = std::make_unique<QCustomPlot>();
    courbe* c = d.nous->ajouter_courbe("Series3", source.aspect());
    std::map<QRgb, QCPGraph*> graphes;
    for (int i = 0; i < source.nombre(); ++i) {
        const QRgb rgb = source.couleur(i).rgba();
        c->ajouter(source.x(i), source.y(i), QColor::fromRgba(rgb));
        QCPGraph*& g = graphes[rgb];
        if (!g) {
            g = d.qcp->addGraph();
            g->setLineStyle(QCPGraph::lsNone);
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor::fromRgba(rgb), QColor::fromRgba(rgb),
                                               source.aspect().largeur));
        }
        g->addData(source.x(i), source.y(i));
    }
    d.qcp->rescaleAxes();
    for (QWidget* w : {static_cast<QWidget*>(d.nous.get()), static_cast<QWidget*>(d.qcp.get())}) {
        w->resize(taille);
        w->show();
    }
    traiter_evenements();
    return d;
}

template <class F>
void enregistrer(const char* nom, F f) {
    benchmark::RegisterBenchmark(nom, [f](benchmark::State& s) {
        for (auto _ : s) f();
    })->Unit(benchmark::kMillisecond);
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    definir_separateur('.');
    bool reelle = false;
    auto defaut = fenetre_par_defaut();
    auto prevision = fenetre_de_prevision(reelle);
    const courbe& previsions = *prevision->m->Series3;
    std::printf("forecast: %d points of the %s series\n", previsions.nombre(),
                reelle ? "hourly Seattle" : "synthetic daily-cycle");
    dessins d = dessins_de(previsions, prevision->m->Chart1->size());

    QAbstractButton* apprendre = defaut->ctl<QAbstractButton>("btnApprendre");
    QAbstractButton* evaluer = prevision->ctl<QAbstractButton>("btnEvaluer");
    enregistrer("click-default/ours", [&] {
        apprendre->click();
        traiter_evenements();
    });
    enregistrer("click-default/replot", [&] { rejouer(defaut->m->Chart1); });
    enregistrer("forecast-seattle/ours", [&] {
        evaluer->click();
        traiter_evenements();
    });
    enregistrer("forecast-seattle/replot", [&] { rejouer(prevision->m->Chart1); });
    enregistrer("forecast-draw/ours", [&] { d.nous->replot(QCustomPlot::rpImmediateRefresh); });
    enregistrer("forecast-draw/qcp", [&] { d.qcp->replot(QCustomPlot::rpImmediateRefresh); });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The wall clock: the forecasts are computed on several threads, whose
    // time the measuring thread's processor time would leave out.
    releve rel(releve::horloge::murale);
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\n");
    std::printf("ratio click-default ours/replot=%.3f\n", rel.temps("click-default/ours") / rel.temps("click-default/replot"));
    std::printf("ratio forecast-seattle ours/replot=%.3f\n",
                rel.temps("forecast-seattle/ours") / rel.temps("forecast-seattle/replot"));
    std::printf("ratio forecast-draw ours/qcp=%.3f\n", rel.temps("forecast-draw/ours") / rel.temps("forecast-draw/qcp"));
    benchmark::Shutdown();
    return 0;
}
