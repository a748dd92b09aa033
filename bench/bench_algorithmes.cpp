// The batch algorithms on two real series, beside FANN's RPROP with the same
// network, data, epochs and initial weights. Quality: 500 epochs on the
// first 80 % of a series, then the one-step forecasts of the rest scored by
// their mean absolute error, against FANN and the persistence (the last
// value) and seasonal (the value one period before) baselines. One start
// decides much of where 500 epochs end (on CO2 a start's error ranges over a
// factor of five), so each figure is the mean over the same ten initial
// weights for every contender. Speed: one RPROP epoch, ours and FANN's; one
// Levenberg–Marquardt epoch, ours and the hand-written peer, and one
// regularized epoch beside it (bancs_levenberg.h). Every run scales the
// values to [-1, 1] with the maps folded into the network (raw CO2 in ppm
// saturates every sigmoid); FANN learns the same scaled examples. And the
// quality of a fit judged on a division of the series, 70/15/15 in time
// order (qualite_division.h): Levenberg–Marquardt with early stopping and
// the regularized algorithm against FANN learning the first 85 %.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "bench/bancs_levenberg.h"
#include "bench/fann_rprop.h"
#include "bench/qualite_division.h"
#include "bench/series.h"
#include "network/apprentissage_lot.h"
#include "platform/hasard.h"
#include "bench/releve.h"

namespace {
constexpr int epoques = 500;
constexpr unsigned graines[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

struct essai {
    serie_bench s;
    exemples appris, test;  // targets in the first 80 %, then the rest
    std::unique_ptr<TANN> depart;  // initial weights, drawn for scaled values
};

// nb_entrees inputs (the clock and the window), 5 "sym_sigmoid" (or cachees),
// a "lineaire" output, thresholds, weights drawn as the workbench draws them
// by default.
TANN reseau_de(const serie_bench& s, unsigned graine, int cachees) {
    hasard_initialiser(graine);
    TANN r(2, {s.nb_entrees, cachees, 1}, false);
    r.definir_transfert(0, ft::sym_sigmoid, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    return r;
}

essai preparer(serie_bench s, unsigned graine) {
    essai e;
    const forme_prevision f{s.nb_entrees, true, s.periode};
    const int n = static_cast<int>(s.y.size()), appris = n * 8 / 10;
    e.appris = exemples_prevision(std::vector<double>(s.y.begin(), s.y.begin() + appris), f);
    for (int k = appris; k < n; ++k) e.test.push_back(exemple_prevision(s.y, f, k, k));
    e.depart = std::make_unique<TANN>(reseau_de(s, graine, 5));
    e.s = std::move(s);
    return e;
}

double erreur_test(TANN& r, const exemples& test) {
    double somme = 0;
    for (const exemple& x : test) {
        for (std::size_t j = 0; j < x.entrees.size(); ++j) r.entree(static_cast<int>(j)) = x.entrees[j];
        r.propager();
        somme += std::fabs(r.sortie_reseau(0) - x.cible);
    }
    return somme / static_cast<double>(test.size());
}

double erreur_nous(const essai& e, algorithme_lot a) {
    TANN r = *e.depart;
    apprentissage_lot run(r, e.appris, a, true);
    run.initialiser_a_echelle(r);
    for (int k = 0; k < epoques; ++k) run.epoque(r);
    return erreur_test(r, e.test);
}

// FANN on the examples scaled by the same maps; its forecasts mapped back.
struct fann_a_echelle {
    echelle ech;
    std::unique_ptr<fann_rprop> f;
    explicit fann_a_echelle(const essai& e) {
        lot_exemples lot(*e.depart, e.appris);
        ech = echelle_des_exemples(*e.depart, lot);
        mettre_a_echelle(ech, lot);
        f = std::make_unique<fann_rprop>(*e.depart, lot);
    }
    double prevoir(const exemple& x) {
        std::vector<double> u(x.entrees.size());
        for (std::size_t j = 0; j < u.size(); ++j) u[j] = ech.a[j] * x.entrees[j] + ech.b[j];
        return (f->sortie(u.data()) - ech.d) / ech.c;
    }
};

double erreur_fann(const essai& e) {
    fann_a_echelle p(e);
    for (int k = 0; k < epoques; ++k) p.f->epoque();
    double somme = 0;
    for (const exemple& x : e.test) somme += std::fabs(p.prevoir(x) - x.cible);
    return somme / static_cast<double>(e.test.size());
}

// Mean |y(k) − y(k − retard)| over the forecast targets.
double erreur_retard(const essai& e, int retard) {
    const int n = static_cast<int>(e.s.y.size()), debut = n * 8 / 10;
    double somme = 0;
    for (int k = debut; k < n; ++k) somme += std::fabs(e.s.y[k] - e.s.y[k - retard]);
    return somme / (n - debut);
}

struct moyennes {
    double rprop = 0, lm = 0, fann = 0;
};

// The test errors of the three contenders from each start, and their means.
moyennes erreurs_moyennes(const serie_bench& s) {
    moyennes m;
    for (unsigned g : graines) {
        const essai e = preparer(s, g);
        const double f = erreur_fann(e), r = erreur_nous(e, algorithme_lot::rprop),
                     l = erreur_nous(e, algorithme_lot::levenberg_marquardt);
        std::printf("%s start %u: test mean absolute error rprop %.4g lm %.4g fann %.4g\n", s.nom.c_str(), g,
                    r, l, f);
        std::fflush(stdout);
        m.rprop += r / std::size(graines);
        m.lm += l / std::size(graines);
        m.fann += f / std::size(graines);
    }
    return m;
}

std::vector<std::string> lignes_qualite(const essai& e) {
    std::vector<std::string> lignes;
    const moyennes m = erreurs_moyennes(e.s);
    const double persistance = erreur_retard(e, 1), saison = erreur_retard(e, e.s.periode);
    for (auto [nom, nous] : {std::pair{"rprop", m.rprop}, std::pair{"lm", m.lm}}) {
        char t[400];
        std::snprintf(t, sizeof t,
                      "quality %s %s ours/fann=%.3f ours/persistence=%.3f ours/seasonal=%.3f ours=%.4g "
                      "fann=%.4g persistence=%.4g seasonal=%.4g%s",
                      e.s.nom.c_str(), nom, nous / m.fann, nous / persistance, nous / saison, nous, m.fann,
                      persistance, saison, e.s.synthetique ? " data=synthetic" : "");
        lignes.emplace_back(t);
    }
    return lignes;
}

// The speed cases: one RPROP epoch each, from the same start.
struct banc {
    const essai* e;
    TANN r;
    std::unique_ptr<apprentissage_lot> nous;
    std::unique_ptr<fann_a_echelle> fann;
};

void enregistrer(banc& b) {
    const std::string n = "rprop/" + b.e->s.nom + "/";
    benchmark::RegisterBenchmark((n + "ours").c_str(), [&b](benchmark::State& s) {
        for (auto _ : s) b.nous->epoque(b.r);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((n + "fann").c_str(), [&b](benchmark::State& s) {
        for (auto _ : s) b.fann->f->epoque();
    })->Unit(benchmark::kMicrosecond);
}

// Keeps the fastest repetition of every benchmark.
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<std::unique_ptr<essai>> essais;
    essais.push_back(std::make_unique<essai>(preparer(serie_seattle(), 2004)));
    essais.push_back(std::make_unique<essai>(preparer(serie_co2(), 2004)));
    std::vector<std::string> qualite;
    for (const auto& e : essais)
        for (std::string& l : lignes_qualite(*e)) qualite.push_back(std::move(l));
    const std::vector<unsigned> departs(std::begin(graines), std::end(graines));
    for (const auto& e : essais)
        for (std::string& l : lignes_qualite_division(e->s, [](const serie_bench& s, unsigned g) { return reseau_de(s, g, 5); }, departs))
            qualite.push_back(std::move(l));

    std::vector<std::unique_ptr<banc>> bancs;
    for (const auto& e : essais) {
        auto b = std::make_unique<banc>(banc{e.get(), *e->depart, nullptr, nullptr});
        b->nous = std::make_unique<apprentissage_lot>(b->r, e->appris, algorithme_lot::rprop, true);
        b->nous->initialiser_a_echelle(b->r);
        b->fann = std::make_unique<fann_a_echelle>(*e);
        enregistrer(*b);
        bancs.push_back(std::move(b));
    }
    bancs_levenberg lm;
    lm.enregistrer("seattle", *essais[0]->depart, essais[0]->appris, true);
    lm.enregistrer("co2", *essais[1]->depart, essais[1]->appris, false);
    // Where the factorization weighs: 721 learned values (60 hidden) on 2000 examples.
    const exemples debut(essais[0]->appris.begin(), essais[0]->appris.begin() + 2000);
    lm.enregistrer("seattle60", reseau_de(essais[0]->s, 2004, 60), debut, true);
    releve rel;
    benchmark::RunSpecifiedBenchmarks(&rel);
    std::fflush(stdout);
    std::printf("\n");
    for (const std::string& l : qualite) std::printf("%s\n", l.c_str());
    for (const auto& b : bancs) {
        const std::string n = "rprop/" + b->e->s.nom + "/";
        std::printf("ratio rprop-%s ours/fann=%.3f\n", b->e->s.nom.c_str(),
                    rel.meilleur[n + "ours"] / rel.meilleur[n + "fann"]);
    }
    lm.imprimer(rel);
    benchmark::Shutdown();
    return 0;
}
