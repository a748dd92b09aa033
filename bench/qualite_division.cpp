/*
 * Compares three training methods on a series divided in time, each scored by its mean absolute
 * error on the same test block. For each seed a starting network is drawn, the blocks are built,
 * and each method trains from that same start, on its own copy or a FANN peer. The errors are
 * averaged over the seeds and set against FANN's and against the persistence baseline. Only the
 * epoch counts are written back into the shared essai_divise, so the order of the methods does not
 * change their data.
 */
#include "bench/qualite_division.h"

#include <cmath>
#include <cstdio>

#include "bench/fann_rprop.h"
#include "core/arret_precoce.h"
#include "core/continu.h"
#include "core/division.h"
#include "network/apprentissage_lot.h"
#include "network/echelle.h"

namespace {
constexpr int epoques_max = 500;

struct essai_divise {
    // appris_85 is the training block followed by the validation block, for the methods that do
    // not stop early.
    exemples apprentissage, validation, test, appris_85;
    double persistance = 0;  // mean |y(k) − y(k − 1)| over the test targets
    double lm_es = 0, br = 0, fann = 0;
    long long epoques_lm = 0, epoques_br = 0;
};

// The blocks of the division as the workbench makes them, and the
// persistence baseline on the test block.
essai_divise preparer(const serie_bench& b, const TANN& r) {
    // The rank of a value serves as its x, so the points are evenly spaced and stay in the order
    // of b.y.
    serie s;
    for (std::size_t k = 0; k < b.y.size(); ++k) s.ajouter(static_cast<double>(k), b.y[k]);
    const division d = diviser(s, {70, 15, 15}, {true, b.nb_entrees}, 0);
    const exemples tous = exemples_de_serie(r, s, true, true, b.periode);
    essai_divise e;
    e.apprentissage = exemples_du_sous_ensemble(tous, d, sous_ensemble::apprentissage);
    e.validation = exemples_du_sous_ensemble(tous, d, sous_ensemble::validation);
    e.test = exemples_du_sous_ensemble(tous, d, sous_ensemble::test);
    e.appris_85 = e.apprentissage;
    e.appris_85.insert(e.appris_85.end(), e.validation.begin(), e.validation.end());
    int n = 0;
    for (int k = 0; k < s.nombre(); ++k)
        if (d.de(k) == sous_ensemble::test) {
            // The baseline predicts the previous value: for targets 10, 12, 11 preceded by 9 it
            // errs by 1, 2 and 1, a mean of 4/3. Reading k - 1 relies on the test block not
            // holding the first point.
            e.persistance += std::fabs(s.y(k) - s.y(k - 1));
            ++n;
        }
    e.persistance /= n;
    return e;
}

// Mean absolute error in the units of the targets; ex must not be empty, since the sum is divided
// by its size. The network's inputs and outputs are overwritten, its weights are not touched.
double erreur(TANN& r, const exemples& ex) {
    double somme = 0;
    for (const exemple& x : ex) {
        for (std::size_t j = 0; j < x.entrees.size(); ++j) r.entree(static_cast<int>(j)) = x.entrees[j];
        r.propager();
        somme += std::fabs(r.sortie_reseau(0) - x.cible);
    }
    return somme / static_cast<double>(ex.size());
}

// Levenberg–Marquardt on the training block; after every epoch the
// validation error, and the best epoch's values at the end.
double lm_arret_precoce(const TANN& depart, essai_divise& e) {
    TANN r = depart;
    apprentissage_lot run(r, e.apprentissage, algorithme_lot::levenberg_marquardt, true);
    run.initialiser_a_echelle(r);
    arret_precoce a(6);
    // Ends at the first of three events: the epoch limit, the patience running out, or the
    // algorithm being unable to go on.
    for (int k = 1; k <= epoques_max && !a.atteint() && !run.bloque(); ++k) {
        run.epoque(r);
        a.noter(k, erreur(r, e.validation), r);
    }
    e.epoques_lm = a.derniere_epoque();
    // The test error must be taken after this, otherwise it would score the last epoch rather than
    // the best one on the validation block.
    a.retablir(r);
    return erreur(r, e.test);
}

double regularise(const TANN& depart, essai_divise& e) {
    TANN r = depart;
    apprentissage_lot run(r, e.appris_85, algorithme_lot::bayesien, true);
    run.initialiser_a_echelle(r);
    int k = 0;
    // There is no validation block to watch here, so only the epoch limit or a blocked run ends
    // the training.
    while (k < epoques_max && !run.bloque()) {
        run.epoque(r);
        ++k;
    }
    e.epoques_br = k;
    return erreur(r, e.test);
}

// FANN on the same 85 %, scaled by their maps, for 500 epochs.
double fann_85(const TANN& depart, const essai_divise& e) {
    lot_exemples lot(depart, e.appris_85);
    // The maps come from the learned 85 % alone, so the test values have no influence on the
    // scaling.
    const echelle ech = echelle_des_exemples(depart, lot);
    mettre_a_echelle(ech, lot);
    fann_rprop f(depart, lot);
    for (int k = 0; k < epoques_max; ++k) f.epoque();
    double somme = 0;
    for (const exemple& x : e.test) {
        std::vector<double> u(x.entrees.size());
        for (std::size_t j = 0; j < u.size(); ++j) u[j] = ech.a[j] * x.entrees[j] + ech.b[j];
        // The network answers in scaled units; undoing c·y + d gives the error in the series' own
        // units. With c = 0.5 and d = 1, an output of 3 stands for 4.
        somme += std::fabs((f.sortie(u.data()) - ech.d) / ech.c - x.cible);
    }
    return somme / static_cast<double>(e.test.size());
}
}  // namespace

std::vector<std::string> lignes_qualite_division(const serie_bench& s, tirage_reseau tirer,
                                                 const std::vector<unsigned>& graines) {
    double lm = 0, br = 0, fann = 0, persistance = 0;
    for (unsigned g : graines) {
        const TANN depart = tirer(s, g);
        essai_divise e = preparer(s, depart);
        const double l = lm_arret_precoce(depart, e), b = regularise(depart, e), f = fann_85(depart, e);
        std::printf("%s 70/15/15 start %u: test mean absolute error lm-es %.4g (%lld epochs) br %.4g (%lld epochs) "
                    "fann %.4g; %zu/%zu/%zu examples\n",
                    s.nom.c_str(), g, l, e.epoques_lm, b, e.epoques_br, f, e.apprentissage.size(),
                    e.validation.size(), e.test.size());
        std::fflush(stdout);
        const double n = static_cast<double>(graines.size());
        // Each start adds its share l / n, so the sums are already means when the loop ends.
        lm += l / n;
        br += b / n;
        fann += f / n;
        // Plain assignment is enough: the baseline depends on the series and its division, not on
        // the starting weights.
        persistance = e.persistance;
    }
    std::vector<std::string> lignes;
    // Both lines share FANN's mean and the baseline; a ratio below 1 means a smaller error than
    // the one it is divided by.
    for (auto [nom, nous] : {std::pair{"lm-es", lm}, std::pair{"br", br}}) {
        char t[400];
        std::snprintf(t, sizeof t,
                      "quality %s %s ours/fann=%.3f ours/persistence=%.3f ours=%.4g fann=%.4g persistence=%.4g "
                      "division=70/15/15%s",
                      s.nom.c_str(), nom, nous / fann, nous / persistance, nous, fann, persistance,
                      s.synthetique ? " data=synthetic" : "");
        lignes.emplace_back(t);
    }
    return lignes;
}
