/*
 * Measures a network's mean and largest error over the series after a training pass, and keeps
 * those figures as a bounded list of points that undo can cut and redo can put back. noter_passe
 * takes the errors it is given or asks mesure_a_cote for them, then counts the pass in the
 * history. The measure runs in blocks on a const network, or through mesurer on a copy when a
 * layer draws at random. Points stay in ascending pass order and on multiples of the current step;
 * ajouter, couper and recoller all rely on this. trace_erreurs moves points or a whole history
 * between the history and the undo and redo sides.
 */
#include "core/historique.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "core/entrainement.h"
#include "core/evaluation.h"

erreurs_passe erreurs_un_pas(TANN& reseau, const serie& s, const reglages_mesure& r) {
    const std::vector<echantillon>& e = s.echantillons();
    const int n = s.nombre();
    reglages_apprentissage pas;
    pas.prevision = true;
    pas.horloge = r.horloge;
    const int periode = r.periode;
    // The settings take the period as a function; this one hands back the value already read, so
    // every example uses the same period.
    pas.periode = [periode] { return periode; };
    double somme = 0, maximum = 0;
    int exemples = 0;
    for (int k = 0; k < n; ++k) {
        // With 3 inputs and 10 samples, the targets are k = 3 to 8, so 6 examples.
        if (!cible_de_prevision(k, n, reseau.nb_entrees)) continue;
        entrees_de_prevision(reseau, e, k, k, pas);
        reseau.propager();
        // Only output 0 counts here, compared with the sample itself; the value propager returns
        // is not used.
        const double erreur = std::fabs(reseau.sortie_reseau(0) - e[static_cast<std::size_t>(k)].y);
        somme = arith::fini(somme + erreur);
        if (erreur > maximum) maximum = erreur;
        ++exemples;
    }
    // A sum of 6 over 4 examples with an amplitude of 2 gives 6 / 8 = 0.75. Without an example the
    // divisor is 0, which raises.
    const double moyenne = arith::diviser(somme, exemples * r.amplitude);
    return {moyenne, arith::diviser(maximum, r.amplitude)};
}

erreurs_passe mesurer(TANN& reseau, const serie& s, const reglages_mesure& r) {
    if (r.prevision) return erreurs_un_pas(reseau, s, r);
    const erreurs_regression e = statistiques_regression(reseau, s, r.amplitude);
    return {e.moyenne, e.maximum};
}

namespace {
// Examples of one block of the measure beside the network.
constexpr int bloc_mesure = 256;

// v when finite, else the arithmetic error, with no call on the way.
inline double fini(double v) {
    // Written as a negated comparison so that NaN, which fails every comparison, takes the branch
    // along with the infinities.
    if (!(std::fabs(v) <= DBL_MAX)) [[unlikely]]
        arith::fini(v);
    return v;
}

// What propager returns for an example whose outputs are sorties[o][q]: the
// mean absolute difference to the targets (cible0 for output 0, the
// network's own for the others), raising where propager raises.
double erreur_propagee(const TANN& reseau, double cible0, const std::vector<double*>& sorties, int q) {
    double erreur = 0;
    for (int o = 0; o < reseau.nb_sorties; ++o) {
        const double cible = o == 0 ? cible0 : reseau.sorties_theoriques[static_cast<std::size_t>(o)];
        erreur = erreur + std::fabs(cible - sorties[static_cast<std::size_t>(o)][q]);
    }
    // One check at the end is enough: the terms are absolute values, so an infinity cannot cancel
    // out and a NaN persists through the sum. Differences of 0.2 and 0.4 on two outputs give 0.3.
    return fini(reseau.nb_sorties == 1 ? erreur : erreur / reseau.nb_sorties);
}
}  // namespace

// Runs the examples through sorties_lot in blocks of 256: 600 examples make blocks of 256, 256 and
// 88. Both callbacks receive the example's number over the whole run and its row in the block.
// Value j of row q lies at j * 256 + q. Results are handed over in example order, so sums
// accumulate as they would one example at a time.
template <class Entree, class Mesure>
void mesure_a_cote::par_blocs(const TANN& reseau, int nb, Entree entree, Mesure mesure) {
    const auto nIn = static_cast<std::size_t>(reseau.nb_entrees), nOut = static_cast<std::size_t>(reseau.nb_sorties);
    entrees_.resize(nIn * bloc_mesure);
    sorties_.resize(nOut * bloc_mesure);
    colonnes_entree_.resize(nIn);
    colonnes_sortie_.resize(nOut);
    // The column pointers are set again at each measure because the resize above may have moved
    // the buffers.
    for (std::size_t j = 0; j < nIn; ++j) colonnes_entree_[j] = entrees_.data() + j * bloc_mesure;
    for (std::size_t o = 0; o < nOut; ++o) colonnes_sortie_[o] = sorties_.data() + o * bloc_mesure;
    for (int debut = 0; debut < nb; debut += bloc_mesure) {
        const int m = std::min(bloc_mesure, nb - debut);
        for (int q = 0; q < m; ++q) entree(debut + q, q, colonnes_entree_);
        reseau.sorties_lot(colonnes_entree_.data(), static_cast<std::size_t>(m), colonnes_sortie_.data(), tampon_);
        for (int q = 0; q < m; ++q) mesure(debut + q, q, colonnes_sortie_);
    }
}

// As statistiques_regression: input 0 the sample's x, the other inputs as
// the network holds them, the sample's y as target of output 0.
erreurs_passe mesure_a_cote::regression(const TANN& reseau, const serie& s, double amplitude) {
    const std::vector<echantillon>& e = s.echantillons();
    double somme = 0, maximum = -1e24;
    par_blocs(
        reseau, s.nombre(),
        [&](int k, int q, const std::vector<double*>& entrees) {
            entrees[0][q] = e[static_cast<std::size_t>(k)].x;
            // These inputs hold the same value in every row, but the block reads only its own
            // columns, so they have to be copied into each one.
            for (int j = 1; j < reseau.nb_entrees; ++j) entrees[static_cast<std::size_t>(j)][q] = reseau.entree(j);
        },
        [&](int k, int q, const std::vector<double*>& sorties) {
            const double erreur = erreur_propagee(reseau, e[static_cast<std::size_t>(k)].y, sorties, q);
            somme = fini(somme + erreur);
            if (erreur > maximum) maximum = erreur;
        });
    // The mean is divided first: for an empty series its divisor is 0 and it raises, so the
    // starting maximum of -1e24 is never returned.
    const double moyenne = arith::diviser(somme, s.nombre() * amplitude);
    return {moyenne, arith::diviser(maximum, amplitude)};
}

// As erreurs_un_pas: the examples of the targets the pass learns, in order.
erreurs_passe mesure_a_cote::un_pas(const TANN& reseau, const serie& s, const reglages_mesure& r) {
    const std::vector<echantillon>& e = s.echantillons();
    const int n = s.nombre(), nIn = reseau.nb_entrees;
    const int premiere = nIn, derniere = n - 2;  // the targets, as cible_de_prevision tells them
    // The clamp keeps a short series an error: with 3 inputs and 3 samples the bare count would be
    // -1, and the division below would no longer see a zero divisor.
    const int nb = std::max(0, derniere - premiere + 1);
    auto y = [&e](int k) { return e[static_cast<std::size_t>(k)].y; };
    double somme = 0, maximum = 0;
    par_blocs(
        reseau, nb,
        [&](int x, int q, const std::vector<double*>& entrees) {
            const int k = premiere + x;
            if (r.horloge) {
                // For target 10 with 3 inputs, the clock gives horloge(10), y9, y8; without it the
                // inputs are y9, y8, y7. The first target is nb_entrees, so no index falls below
                // 0.
                entrees[0][q] = horloge(k, r.periode);
                for (int j = 1; j < nIn; ++j) entrees[static_cast<std::size_t>(j)][q] = y(k - j);
            } else {
                for (int j = 0; j < nIn; ++j) entrees[static_cast<std::size_t>(j)][q] = y(k - 1 - j);
            }
        },
        [&](int x, int q, const std::vector<double*>& sorties) {
            erreur_propagee(reseau, reseau.sorties_theoriques[0], sorties, q);  // raises as propager
            const double erreur = std::fabs(sorties[0][q] - y(premiere + x));
            somme = fini(somme + erreur);
            if (erreur > maximum) maximum = erreur;
        });
    const double moyenne = arith::diviser(somme, nb * r.amplitude);
    return {moyenne, arith::diviser(maximum, r.amplitude)};
}

// A "stochastic" layer draws: its network is measured as a copy, the draws
// undone after.
erreurs_passe mesure_a_cote::operator()(const TANN& reseau, const serie& s, const reglages_mesure& r) {
    if (reseau.a_couche_stochastique()) {
        TANN copie = reseau;
        const etat_hasard avant = hasard_etat();
        try {
            const erreurs_passe e = mesurer(copie, s, r);
            hasard_retablir(avant);
            return e;
        } catch (...) {
            // The draws are undone on failure too, because noter_passe absorbs some of these
            // errors and the program then goes on drawing.
            hasard_retablir(avant);
            throw;
        }
    }
    return r.prevision ? un_pas(reseau, s, r) : regression(reseau, s, r.amplitude);
}

std::optional<erreurs_passe> noter_passe(const TANN& reseau, const serie& s, historique_erreurs& h,
                                         mesure_a_cote& mesure, const std::function<reglages_mesure()>& reglages,
                                         const std::optional<erreurs_passe>& evaluees) {
    std::optional<erreurs_passe> e = evaluees;
    // When the errors are given, the settings are not read at all. When the measure raises, e
    // stays empty.
    if (!e) try {
            e = mesure(reseau, s, reglages());
        } catch (const erreur_arithmetique&) {
        } catch (const erreur_indice&) {
        } catch (const erreur_conversion&) {
        }
    // Reached after a caught error as well, so pass numbers keep step with the passes made. Any
    // other exception leaves before this and the pass is not counted.
    h.noter(e);
    return e;
}

namespace {
// Versions are drawn from one sequence for every history, so that a history
// put back by undo never shows a version a view saw on another.
long long nouvelle_version() {
    // The first version drawn is 1; 0 belongs to a history that has not drawn one yet.
    static long long derniere = 0;
    return ++derniere;
}
}  // namespace

void historique_erreurs::renouveler_version() { version_ = nouvelle_version(); }

void historique_erreurs::vider() {
    points_.clear();
    meilleures_.clear();
    passes_ = 0;
    pas_ = 1;
    renouveler_version();
}

void historique_erreurs::noter(const std::optional<erreurs_passe>& e) {
    // Counted before the point is made, so passes are numbered from 1.
    ++passes_;
    if (e) ajouter({passes_, e->moyenne, e->maximum});
}

void historique_erreurs::noter(const erreurs_passe& e, const erreurs_sous_ensembles& sous) {
    ++passes_;
    point_historique p{passes_, e.moyenne, e.maximum};
    for (std::size_t i = 0; i < sous.size(); ++i)
        if (sous[i]) {
            p.sous_ensembles[i] = *sous[i];
            // Subsets 0 and 2 measured give 1 | 4 = 5.
            p.mesures = static_cast<unsigned char>(p.mesures | (1u << i));
        }
    ajouter(p);
}

// The point of the pass just counted, when its pass is one the step keeps.
void historique_erreurs::ajouter(const point_historique& p) {
    if (passes_ % pas_ != 0) return;
    if (points_.size() >= points_max) eclaircir();
    // Tested again because eclaircir has doubled the step. With the list full at step 1, pass
    // 1000001 triggers the thinning to step 2 and is itself left out; pass 1000002 is the next one
    // kept.
    if (passes_ % pas_ != 0) return;
    points_.push_back(p);
}

// Marks at 12 then 20 in one run, then 31 in a new run, leave 20 and 31. An empty list takes the
// mark as a new one whatever the flag says.
void historique_erreurs::marquer_meilleure_validation(long long passe, bool nouvelle_course) {
    if (nouvelle_course || meilleures_.empty())
        meilleures_.push_back(passe);
    else
        meilleures_.back() = passe;
}

// Keeps the points of the passes that are multiples of twice the step.
void historique_erreurs::eclaircir() {
    pas_ *= 2;
    std::erase_if(points_, [this](const point_historique& p) { return p.passe % pas_ != 0; });
    // Points a view may already have drawn are gone, so it must see a new version.
    renouveler_version();
}

std::vector<point_historique> historique_erreurs::couper(long long passes) {
    std::vector<point_historique> apres;
    if (passes >= passes_) return apres;
    // Ascending order makes one search enough. With points 2, 4, 6, 8, cutting at 5 keeps 2 and 4,
    // returns 6 and 8, and the next pass is numbered 6.
    const auto premier = std::find_if(points_.begin(), points_.end(),
                                      [passes](const point_historique& p) { return p.passe > passes; });
    apres.assign(premier, points_.end());
    points_.erase(premier, points_.end());
    passes_ = std::max(passes, 0LL);
    renouveler_version();
    return apres;
}

void historique_erreurs::recoller(long long passes, std::vector<point_historique> points) {
    for (const point_historique& p : points) {
        // Skips passes the history already counts, which would break the ascending order, those
        // past the count being restored, and those off the current step, which may grow during
        // this loop.
        if (p.passe <= passes_ || p.passe > passes || p.passe % pas_ != 0) continue;
        if (points_.size() >= points_max) eclaircir();
        if (p.passe % pas_ == 0) points_.push_back(p);
    }
    // Passes that left no point are counted again too, and the count never goes down.
    passes_ = std::max(passes_, passes);
}

trace_erreurs trace_erreurs::avant_suite(const historique_erreurs& h) {
    trace_erreurs t;
    // The count alone is enough: couper can later find the added points from it.
    t.passes = h.passes();
    return t;
}

trace_erreurs trace_erreurs::avant_nouveau(historique_erreurs& h) {
    trace_erreurs t;
    t.entier = std::move(h);
    // A move leaves the pass count and the step in h as they were, so a fresh history is assigned
    // to bring them back to 0 and 1.
    h = historique_erreurs{};
    h.renouveler_version();
    return t;
}

double trace_erreurs::octets() const {
    const std::size_t n = points.size() + (entier ? entier->points().size() : 0);
    return static_cast<double>(n * sizeof(point_historique));
}

trace_erreurs trace_erreurs::annuler(historique_erreurs& h, trace_erreurs avant) {
    trace_erreurs apres;
    if (avant.entier) {
        // The current history must be moved out before it is overwritten, since it becomes the
        // redo side.
        apres.entier = std::move(h);
        h = std::move(*avant.entier);
        // The history put back still carries its old version, which a view may have seen, so it
        // draws a new one.
        h.renouveler_version();
        return apres;
    }
    // Read before couper lowers it: redo needs the count from before the cut.
    apres.passes = h.passes();
    apres.points = h.couper(avant.passes);
    return apres;
}

trace_erreurs trace_erreurs::retablir(historique_erreurs& h, trace_erreurs apres) {
    trace_erreurs avant;
    if (apres.entier) {
        avant.entier = std::move(h);
        h = std::move(*apres.entier);
        h.renouveler_version();
        return avant;
    }
    // Read before recoller raises it. No points are stored, since another undo takes them out of h
    // again.
    avant.passes = h.passes();
    h.recoller(apres.passes, std::move(apres.points));
    return avant;
}
