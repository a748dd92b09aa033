#include "core/mesure_division.h"

#include <cmath>

#include "core/entrainement.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {
void parcourir(TANN& reseau, const serie& s, const division& d, const reglages_mesure& r,
               const std::function<void(sous_ensemble, double, double)>& f) {
    const std::vector<echantillon>& e = s.echantillons();
    reglages_apprentissage pas;
    pas.prevision = true;
    pas.horloge = r.horloge;
    const int periode = r.periode;
    pas.periode = [periode] { return periode; };
    for (int k = 0; k < s.nombre(); ++k) {
        const sous_ensemble sous = d.de(k);
        if (sous == sous_ensemble::aucun) continue;
        if (d.forme.prevision)
            entrees_de_prevision(reseau, e, k, k, pas);
        else
            reseau.entree(0) = e[static_cast<std::size_t>(k)].x;
        reseau.propager();
        f(sous, reseau.sortie_reseau(0), e[static_cast<std::size_t>(k)].y);
    }
}
}  // namespace

void pour_chaque_exemple(TANN& reseau, const serie& s, const division& d, const reglages_mesure& r,
                         const std::function<void(sous_ensemble, double sortie, double cible)>& f) {
    if (!reseau.a_couche_stochastique()) {
        parcourir(reseau, s, d, r, f);
        return;
    }
    const etat_hasard avant = hasard_etat();
    try {
        parcourir(reseau, s, d, r, f);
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
        t.nombre += e.nombre;
        t.somme = arith::fini(t.somme + e.somme);
        if (e.maximum > t.maximum) t.maximum = e.maximum;
    }
    return t;
}

mesure_division mesurer_division(TANN& reseau, const serie& s, const division& d, const reglages_mesure& r) {
    mesure_division m;
    pour_chaque_exemple(reseau, s, d, r, [&m](sous_ensemble sous, double sortie, double cible) {
        erreurs_absolues& e = m.sous[static_cast<std::size_t>(sous)];
        const double erreur = std::fabs(sortie - cible);
        e.somme = arith::fini(e.somme + erreur);
        if (erreur > e.maximum) e.maximum = erreur;
        ++e.nombre;
    });
    return m;
}

erreurs_passe erreurs_de_l_ensemble(const mesure_division& m, double amplitude) {
    const erreurs_absolues t = m.ensemble();
    return {arith::diviser(t.somme, t.nombre * amplitude), arith::diviser(t.maximum, amplitude)};
}

erreurs_sous_ensembles erreurs_par_sous_ensemble(const mesure_division& m, double amplitude) {
    erreurs_sous_ensembles e;
    for (std::size_t i = 0; i < m.sous.size(); ++i)
        if (m.sous[i].nombre > 0) e[i] = arith::diviser(m.sous[i].somme, m.sous[i].nombre * amplitude);
    return e;
}
