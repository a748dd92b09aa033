#include "core/annulation.h"

#include <utility>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"

namespace {
double octets_textes(const instantane& e) {
    const etat_structure& s = e.structure;
    double n = static_cast<double>(e.compteur.size() + s.borne_init.size() + s.borne_init_max.size() +
                                   s.couches.size() + s.borne_poids.size() + s.entrees.size());
    for (const etat_ligne& l : s.lignes)
        n += static_cast<double>(l.neurones.size() + l.parametre.size() + l.eta.size() + l.alpha.size());
    return n;
}

double octets_reseau(const TANN& r) {
    std::vector<int> tailles;
    for (const couche& c : r.couches) tailles.push_back(c.nb_neurones);
    return TANN::octets_pour(tailles, r.couches[static_cast<std::size_t>(r.nb_couches)].connection) + sizeof(TANN);
}
}  // namespace

double octets_de(const instantane& etat) {
    const double reseau = etat.reseau ? octets_reseau(*etat.reseau) : 0;
    return static_cast<double>(sizeof(instantane)) + octets_textes(etat) + reseau;
}

double budget_annulation() { return budget_reseau() / 4; }

historique_annulation::historique_annulation(double budget_octets, std::size_t pas_max)
    : budget_(budget_octets), pas_max_(pas_max) {}

historique_annulation::sort historique_annulation::enregistrer(const TANN* reseau, std::string compteur,
                                                               etat_structure structure) {
    return ajouter(preparer(reseau, std::move(compteur), std::move(structure)));
}

historique_annulation::etape_preparee historique_annulation::preparer(const TANN* reseau, std::string compteur,
                                                                     etat_structure structure) const {
    etape_preparee etape{{nullptr, std::move(compteur), std::move(structure)}};
    // The size first, so that a network too large is never copied.
    const double octets = octets_de(etape.etat) + (reseau ? octets_reseau(*reseau) : 0);
    if (octets > budget_)
        etape.trop_grand = true;
    else if (reseau)
        etape.etat.reseau = std::make_unique<TANN>(*reseau);
    return etape;
}

historique_annulation::sort historique_annulation::ajouter(etape_preparee etape) {
    if (etape.trop_grand) {
        while (!retablissements_.empty()) depiler(retablissements_);
        while (!annulations_.empty()) depiler(annulations_);
        return sort::trop_grand;
    }
    while (!retablissements_.empty()) depiler(retablissements_);
    return empiler(annulations_, std::move(etape.etat));
}

instantane historique_annulation::annuler(instantane actuel) {
    if (annulations_.empty()) throw erreur_indice("Rien à annuler");
    instantane avant = depiler(annulations_);
    empiler(retablissements_, std::move(actuel));
    return avant;
}

instantane historique_annulation::retablir(instantane actuel) {
    if (retablissements_.empty()) throw erreur_indice("Rien à rétablir");
    instantane apres = depiler(retablissements_);
    empiler(annulations_, std::move(actuel));
    return apres;
}

historique_annulation::sort historique_annulation::empiler(pile& sur, instantane etat) {
    const double octets = octets_de(etat);
    if (octets > budget_) {
        while (!sur.empty()) depiler(sur);
        return sort::trop_grand;
    }
    sur.push_back({std::move(etat), octets});
    octets_ += octets;
    rogner();
    return sort::garde;
}

instantane historique_annulation::depiler(pile& de) {
    instantane etat = std::move(de.back().etat);
    octets_ -= de.back().octets;
    de.pop_back();
    return etat;
}

// The oldest steps first: the bottom of the undo stack, then, when it is
// empty, the bottom of the redo stack (the step farthest ahead), so that
// what is left still leads step by step from the current state.
void historique_annulation::rogner() {
    auto oublier_plus_ancien = [this](pile& p) {
        octets_ -= p.front().octets;
        p.pop_front();
    };
    while (annulations_.size() > pas_max_) oublier_plus_ancien(annulations_);
    while (retablissements_.size() > pas_max_) oublier_plus_ancien(retablissements_);
    while (octets_ > budget_ && !annulations_.empty()) oublier_plus_ancien(annulations_);
    while (octets_ > budget_ && !retablissements_.empty()) oublier_plus_ancien(retablissements_);
}
