// "Proposer un réseau" on the shipped series, as the window runs it with its
// defaults (the windows of the clock's period, hidden sizes 2, 4, 8, 16,
// three starts, at most 500 epochs of Levenberg–Marquardt with early
// stopping, 70/15/15): the proposed network (the best validation error) is
// scored on the test block alone, beside the persistence (the value before)
// and seasonal (the value one period before) baselines on the same test
// targets; nothing is chosen by the test block. And the speed of the pool:
// one search of 32 candidates on one thread, then on every thread the
// machine has, by the wall clock, the best of two runs each; the tables of
// the two must be the same to the bit.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/series.h"
#include "core/ouvriers.h"
#include "core/proposition.h"

namespace {
serie serie_de(const serie_bench& b) {
    serie s;
    for (std::size_t k = 0; k < b.y.size(); ++k) s.ajouter(static_cast<double>(k), b.y[k]);
    return s;
}

reglages_proposition reglages_de(const serie_bench& b) {
    reglages_proposition r;
    r.prevision = true;
    r.horloge = true;
    r.periode = b.periode;
    r.fenetres = fenetres_par_defaut(true, b.periode);
    r.graine = 2004;
    return r;
}

double secondes_de(const std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

struct fin_recherche {
    std::vector<resultat_candidat> resultats;
    double secondes = 0;
};

fin_recherche chercher(const serie& s, const reglages_proposition& r, int fils) {
    const auto debut = std::chrono::steady_clock::now();
    recherche_reseau rr(s, r, fils);
    rr.attendre();
    fin_recherche f;
    f.secondes = secondes_de(debut);
    for (int i = 0; i < static_cast<int>(rr.candidats().size()); ++i) f.resultats.push_back(rr.resultat(i));
    return f;
}

// Mean |y(k) − y(k − retard)| over the test targets of that candidate's division.
double erreur_retard(const serie& s, const division& d, int retard) {
    double somme = 0;
    int n = 0;
    for (int k = 0; k < s.nombre(); ++k)
        if (d.de(k) == sous_ensemble::test) {
            somme += std::fabs(s.y(k) - s.y(k - retard));
            ++n;
        }
    return somme / n;
}

std::string ligne_qualite(const serie_bench& b) {
    const serie s = serie_de(b);
    const reglages_proposition r = reglages_de(b);
    const fin_recherche f = chercher(s, r, 0);
    std::printf("%s: search of %zu candidates, %d starts each, on %d threads: %.1f s\n", b.nom.c_str(),
                f.resultats.size(), r.departs, ouvriers::nombre_par_defaut(), f.secondes);
    for (int i : ordre_par_validation(f.resultats)) {
        const resultat_candidat& c = f.resultats[static_cast<std::size_t>(i)];
        std::printf("  window %2d hidden %2d: %4d values, validation %.5g test %.5g, %lld epochs, %.1f s%s\n",
                    c.c.fenetre, c.c.cachees, c.valeurs_apprises, c.validation.value_or(NAN), c.test.value_or(NAN),
                    c.epoques, c.secondes, c.refuse() ? " refused" : "");
    }
    std::fflush(stdout);
    const resultat_candidat& meilleur = f.resultats[static_cast<std::size_t>(ordre_par_validation(f.resultats)[0])];
    const division d = division_du_candidat(meilleur.c, r, s);
    const double persistance = erreur_retard(s, d, 1), saison = erreur_retard(s, d, b.periode), nous = *meilleur.test;
    char t[400];
    std::snprintf(t, sizeof t,
                  "quality %s search ours/persistence=%.3f ours/seasonal=%.3f ours=%.4g persistence=%.4g seasonal=%.4g "
                  "window=%d hidden=%d division=70/15/15%s",
                  b.nom.c_str(), nous / persistance, nous / saison, nous, persistance, saison, meilleur.c.fenetre,
                  meilleur.c.cachees, b.synthetique ? " data=synthetic" : "");
    return t;
}

bool memes_tables(const std::vector<resultat_candidat>& a, const std::vector<resultat_candidat>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].validation != b[i].validation || a[i].test != b[i].test || a[i].epoques != b[i].epoques ||
            a[i].valeurs != b[i].valeurs)
            return false;
    return true;
}

// The default search's 32 candidates, three starts each as in the window,
// at most 40 epochs, so that the serial run stays within a minute or so.
// Its largest candidate (48 values and the clock, 16 hidden: 817 values for
// Levenberg–Marquardt) weighs a good part of the whole, and no thread can
// share one start; beside it ("-balanced"), the same windows with hidden
// sizes 2, 3, 4, 6, where no start dominates.
std::string ligne_vitesse(const serie_bench& b, const std::vector<int>& cachees, const std::string& cas) {
    const serie s = serie_de(b);
    reglages_proposition r = reglages_de(b);
    r.epoques = 40;
    r.cachees = cachees;
    const int coeurs = ouvriers::nombre_par_defaut();
    double seul = 1e300, tous = 1e300;
    std::vector<resultat_candidat> a, c;
    for (int essai = 0; essai < 2; ++essai) {
        fin_recherche f1 = chercher(s, r, 1);
        fin_recherche fn = chercher(s, r, coeurs);
        std::printf("%s: %zu candidates, serial %.2f s, %d threads %.2f s\n", cas.c_str(), f1.resultats.size(),
                    f1.secondes, coeurs, fn.secondes);
        std::fflush(stdout);
        seul = std::min(seul, f1.secondes);
        tous = std::min(tous, fn.secondes);
        a = std::move(f1.resultats);
        c = std::move(fn.resultats);
    }
    const double but = 1 / (0.7 * std::min(coeurs, 8));
    char t[300];
    std::snprintf(t, sizeof t, "ratio %s threads/serial=%.3f cores=%d goal=%.3f candidates=%zu same-table=%s",
                  cas.c_str(), tous / seul, coeurs, but, a.size(), memes_tables(a, c) ? "yes" : "NO");
    return t;
}
}  // namespace

// "qualite" or "vitesse" runs only that part; bench/run's options for
// Google Benchmark are left aside.
int main(int argc, char** argv) {
    const std::string partie = argc > 1 && std::string(argv[1]).rfind("--", 0) != 0 ? argv[1] : "";
    std::printf("cores: %d (std::thread::hardware_concurrency)\n", ouvriers::nombre_par_defaut());
    std::vector<std::string> lignes;
    const serie_bench seattle = serie_seattle(), co2 = serie_co2();
    if (partie != "vitesse") {
        lignes.push_back(ligne_qualite(seattle));
        lignes.push_back(ligne_qualite(co2));
    }
    if (partie != "qualite") {
        lignes.push_back(ligne_vitesse(seattle, {2, 4, 8, 16}, "search-seattle"));
        lignes.push_back(ligne_vitesse(seattle, {2, 3, 4, 6}, "search-seattle-balanced"));
    }
    std::printf("\n");
    for (const std::string& l : lignes) std::printf("%s\n", l.c_str());
    return 0;
}
