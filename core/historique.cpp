#include "core/historique.h"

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

void historique_erreurs::vider() {
    points_.clear();
    meilleures_.clear();
    passes_ = 0;
    pas_ = 1;
    ++version_;
}

void historique_erreurs::noter(const std::optional<erreurs_passe>& e) {
    ++passes_;
    if (e) ajouter({passes_, e->moyenne, e->maximum});
}

void historique_erreurs::noter(const erreurs_passe& e, const erreurs_sous_ensembles& sous) {
    ++passes_;
    point_historique p{passes_, e.moyenne, e.maximum};
    for (std::size_t i = 0; i < sous.size(); ++i)
        if (sous[i]) {
            p.sous_ensembles[i] = *sous[i];
            p.mesures = static_cast<unsigned char>(p.mesures | (1u << i));
        }
    ajouter(p);
}

// The point of the pass just counted, when its pass is one the step keeps.
void historique_erreurs::ajouter(const point_historique& p) {
    if (passes_ % pas_ != 0) return;
    if (points_.size() >= points_max) eclaircir();
    if (passes_ % pas_ != 0) return;
    points_.push_back(p);
}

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
    ++version_;
}
