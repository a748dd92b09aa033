#include "core/historique.h"

#include <algorithm>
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
    pas.periode = [periode] { return periode; };
    double somme = 0, maximum = 0;
    int exemples = 0;
    for (int k = 0; k < n; ++k) {
        if (!cible_de_prevision(k, n, reseau.nb_entrees)) continue;
        entrees_de_prevision(reseau, e, k, k, pas);
        reseau.propager();
        const double erreur = std::fabs(reseau.sortie_reseau(0) - e[static_cast<std::size_t>(k)].y);
        somme = arith::fini(somme + erreur);
        if (erreur > maximum) maximum = erreur;
        ++exemples;
    }
    const double moyenne = arith::diviser(somme, exemples * r.amplitude);
    return {moyenne, arith::diviser(maximum, r.amplitude)};
}

erreurs_passe mesurer(TANN& reseau, const serie& s, const reglages_mesure& r) {
    if (r.prevision) return erreurs_un_pas(reseau, s, r);
    const erreurs_regression e = statistiques_regression(reseau, s, r.amplitude);
    return {e.moyenne, e.maximum};
}

erreurs_passe mesurer_sans_tirage(TANN& reseau, const serie& s, const reglages_mesure& r) {
    if (!reseau.a_couche_stochastique()) return mesurer(reseau, s, r);
    const etat_hasard avant = hasard_etat();
    try {
        const erreurs_passe e = mesurer(reseau, s, r);
        hasard_retablir(avant);
        return e;
    } catch (...) {
        hasard_retablir(avant);
        throw;
    }
}

std::optional<erreurs_passe> noter_passe(TANN& reseau, const serie& s, historique_erreurs& h,
                                         const std::function<reglages_mesure()>& reglages) {
    std::optional<erreurs_passe> e;
    try {
        e = mesurer_sans_tirage(reseau, s, reglages());
    } catch (const erreur_arithmetique&) {
    } catch (const erreur_indice&) {
    } catch (const erreur_conversion&) {
    }
    h.noter(e);
    return e;
}

namespace {
// Versions are drawn from one sequence for every history, so that a history
// put back by undo never shows a version a view saw on another.
long long nouvelle_version() {
    static long long derniere = 0;
    return ++derniere;
}
}  // namespace

void historique_erreurs::renouveler_version() { version_ = nouvelle_version(); }

void historique_erreurs::vider() {
    points_.clear();
    passes_ = 0;
    pas_ = 1;
    renouveler_version();
}

void historique_erreurs::noter(const std::optional<erreurs_passe>& e) {
    ++passes_;
    if (!e || passes_ % pas_ != 0) return;
    if (points_.size() >= points_max) eclaircir();
    if (passes_ % pas_ != 0) return;
    points_.push_back({passes_, e->moyenne, e->maximum});
}

// Keeps the points of the passes that are multiples of twice the step.
void historique_erreurs::eclaircir() {
    pas_ *= 2;
    std::erase_if(points_, [this](const point_historique& p) { return p.passe % pas_ != 0; });
    renouveler_version();
}

std::vector<point_historique> historique_erreurs::couper(long long passes) {
    std::vector<point_historique> apres;
    if (passes >= passes_) return apres;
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
        if (p.passe <= passes_ || p.passe > passes || p.passe % pas_ != 0) continue;
        if (points_.size() >= points_max) eclaircir();
        if (p.passe % pas_ == 0) points_.push_back(p);
    }
    passes_ = std::max(passes_, passes);
}

trace_erreurs trace_erreurs::avant_suite(const historique_erreurs& h) {
    trace_erreurs t;
    t.passes = h.passes();
    return t;
}

trace_erreurs trace_erreurs::avant_nouveau(historique_erreurs& h) {
    trace_erreurs t;
    t.entier = std::move(h);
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
        apres.entier = std::move(h);
        h = std::move(*avant.entier);
        h.renouveler_version();
        return apres;
    }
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
    avant.passes = h.passes();
    h.recoller(apres.passes, std::move(apres.points));
    return avant;
}
