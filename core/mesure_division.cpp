/*
 * Runs a network over the examples of a division and sums the absolute errors by subset.
 * pour_chaque_exemple takes one of two paths: blocks computed with the network read only or, when
 * a layer is stochastic, a copy propagated one example at a time. Both hand the subset, output 0
 * and the target to a callback, in ascending order of the samples. mesurer_division passes a
 * callback that fills one accumulator per subset, and the last two functions divide those raw sums
 * by the amplitude.
 */
#include "core/mesure_division.h"

#include <algorithm>
#include <cmath>

#include "core/entrainement.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {
// Examples of one block of the measure.
constexpr int bloc_mesure = 256;

// The samples that are the targets of examples, in their order.
std::vector<int> cibles_de(const division& d) {
    std::vector<int> k;
    for (int i = 0; i < static_cast<int>(d.echantillons.size()); ++i)
        if (d.de(i) != sous_ensemble::aucun) k.push_back(i);
    return k;
}

// The outputs of a block at a time, the network read only (TANN::sorties_lot).
void par_blocs(const TANN& reseau, const serie& s, const division& d, const reglages_mesure& r,
               const std::function<void(sous_ensemble, double, double)>& f) {
    const std::vector<echantillon>& e = s.echantillons();
    const std::vector<int> cibles = cibles_de(d);
    const auto nIn = static_cast<std::size_t>(reseau.nb_entrees), nOut = static_cast<std::size_t>(reseau.nb_sorties);
    // One column per input: input j of example q sits at entrees[j * 256 + q], so input 2 starts
    // at 512. The pointer tables stay valid because neither buffer is resized afterwards.
    std::vector<double> entrees(nIn * bloc_mesure), sorties(nOut * bloc_mesure);
    std::vector<double*> colonnes_entree(nIn), colonnes_sortie(nOut);
    for (std::size_t j = 0; j < nIn; ++j) colonnes_entree[j] = entrees.data() + j * bloc_mesure;
    for (std::size_t o = 0; o < nOut; ++o) colonnes_sortie[o] = sorties.data() + o * bloc_mesure;
    auto y = [&e](int k) { return e[static_cast<std::size_t>(k)].y; };
    TANN::tampon_lot tampon;
    for (std::size_t debut = 0; debut < cibles.size(); debut += bloc_mesure) {
        // The last block may be short: 600 targets give blocks of 256, 256 and 88. Only the first
        // m rows of each column are then filled and read.
        const std::size_t m = std::min<std::size_t>(bloc_mesure, cibles.size() - debut);
        for (std::size_t q = 0; q < m; ++q) {
            const int k = cibles[debut + q];
            if (!d.forme.prevision) {
                colonnes_entree[0][q] = e[static_cast<std::size_t>(k)].x;
                for (std::size_t j = 1; j < nIn; ++j) colonnes_entree[j][q] = reseau.entree(static_cast<int>(j));
            } else if (r.horloge) {
                // With the clock, four inputs for target 10 are the clock at 10, then y(9), y(8),
                // y(7); without it they are y(9) down to y(6). A target therefore needs that many
                // samples before it.
                colonnes_entree[0][q] = horloge(k, r.periode);
                for (std::size_t j = 1; j < nIn; ++j) colonnes_entree[j][q] = y(k - static_cast<int>(j));
            } else {
                for (std::size_t j = 0; j < nIn; ++j) colonnes_entree[j][q] = y(k - 1 - static_cast<int>(j));
            }
        }
        reseau.sorties_lot(colonnes_entree.data(), m, colonnes_sortie.data(), tampon);
        for (std::size_t q = 0; q < m; ++q) {
            // Every output is checked though only output 0 is handed on, so a bad value in another
            // output raises too. By then f has already received the rows before the failing one.
            for (std::size_t o = 0; o < nOut; ++o) arith::fini(colonnes_sortie[o][q]);  // raises as propager
            const int k = cibles[debut + q];
            f(d.de(k), colonnes_sortie[0][q], y(k));
        }
    }
}

// A "stochastic" layer draws: a copy of the network propagates each example
// in the order of the samples, as the pass presents it.
void par_copie(const TANN& reseau, const serie& s, const division& d, const reglages_mesure& r,
               const std::function<void(sous_ensemble, double, double)>& f) {
    TANN copie = reseau;
    const std::vector<echantillon>& e = s.echantillons();
    reglages_apprentissage pas;
    // These settings only carry the clock to entrees_de_prevision; the regression branch does not
    // read them.
    pas.prevision = true;
    pas.horloge = r.horloge;
    const int periode = r.periode;
    pas.periode = [periode] { return periode; };
    for (int k : cibles_de(d)) {
        if (d.forme.prevision)
            entrees_de_prevision(copie, e, k, k, pas);
        else
            copie.entree(0) = e[static_cast<std::size_t>(k)].x;
        copie.propager();
        f(d.de(k), copie.sortie_reseau(0), e[static_cast<std::size_t>(k)].y);
    }
}
}  // namespace

void pour_chaque_exemple(const TANN& reseau, const serie& s, const division& d, const reglages_mesure& r,
                         const std::function<void(sous_ensemble, double sortie, double cible)>& f) {
    if (!reseau.a_couche_stochastique()) {
        par_blocs(reseau, s, d, r, f);
        return;
    }
    // Saved before the first draw and put back on both ways out, which covers an exception thrown
    // by f as well.
    const etat_hasard avant = hasard_etat();
    try {
        par_copie(reseau, s, d, r, f);
    } catch (...) {
        hasard_retablir(avant);
        throw;
    }
    hasard_retablir(avant);
}

std::optional<double> erreurs_absolues::moyenne() const {
    if (nombre == 0) return std::nullopt;
    return somme / nombre;
}

erreurs_absolues mesure_division::ensemble() const {
    erreurs_absolues t;
    for (const erreurs_absolues& e : sous) {
        // Counts and sums are added rather than means, so a subset of 90 examples weighs nine
        // times one of 10.
        t.nombre += e.nombre;
        t.somme = arith::fini(t.somme + e.somme);
        if (e.maximum > t.maximum) t.maximum = e.maximum;
    }
    return t;
}

mesure_division mesurer_division(const TANN& reseau, const serie& s, const division& d, const reglages_mesure& r) {
    mesure_division m;
    pour_chaque_exemple(reseau, s, d, r, [&m](sous_ensemble sous, double sortie, double cible) {
        // The subset can serve as an index because cibles_de has dropped the samples marked aucun
        // on both paths.
        erreurs_absolues& e = m.sous[static_cast<std::size_t>(sous)];
        const double erreur = std::fabs(sortie - cible);
        e.somme = arith::fini(e.somme + erreur);
        if (erreur > e.maximum) e.maximum = erreur;
        ++e.nombre;
    });
    return m;
}

erreurs_passe erreurs_de_l_ensemble(const mesure_division& m, double amplitude) {
    // Four examples whose errors add up to 2, with an amplitude of 10, give a mean of 2 / 40 =
    // 0.05. A measure without an example makes that divisor 0, just as an amplitude of 0 does.
    const erreurs_absolues t = m.ensemble();
    return {arith::diviser(t.somme, t.nombre * amplitude), arith::diviser(t.maximum, amplitude)};
}

erreurs_sous_ensembles erreurs_par_sous_ensemble(const mesure_division& m, double amplitude) {
    erreurs_sous_ensembles e;
    // A subset without an example is passed over, so its entry keeps its initial value and no
    // division by a count of 0 takes place.
    for (std::size_t i = 0; i < m.sous.size(); ++i)
        if (m.sous[i].nombre > 0) e[i] = arith::diviser(m.sous[i].somme, m.sous[i].nombre * amplitude);
    return e;
}
