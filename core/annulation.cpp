/*
 * Keeps two stacks of states, one to undo and one to redo, under a shared byte total and a step
 * limit for each stack. Recording a change measures the state with jauger, copies the network if
 * the change touches it, then hands the step to ajouter, which drops the redo stack and pushes.
 * Undoing and redoing pop a state from one stack and push the caller's current state on the other,
 * so networks are moved and not copied again. octets_ rises in empiler and falls wherever a step
 * is removed, which keeps it equal to the sum of the stored steps' sizes.
 */
#include "core/annulation.h"

#include <utility>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"

namespace {
// Counts the characters in use, not the capacity reserved for them, so the weight is an estimate.
// It is a double like the other sizes, which are added up and compared with the budget in that
// type.
double octets_textes(const instantane& e) {
    const etat_structure& s = e.structure;
    double n = static_cast<double>(e.compteur.size() + e.nom.size() + s.borne_init.size() +
                                   s.borne_init_max.size() + s.couches.size() + s.borne_poids.size() +
                                   s.entrees.size());
    for (const etat_ligne& l : s.lignes)
        n += static_cast<double>(l.neurones.size() + l.parametre.size() + l.eta.size() + l.alpha.size());
    return n;
}

double octets_catalogue(const catalogue& c) {
    double n = sizeof(catalogue);
    for (const fonction& f : c.fonctions) n += static_cast<double>(f.expr.size());
    return n;
}

// What a step given back passes on to the state that takes its place.
void heriter(instantane& actuel, const instantane& pas) {
    actuel.nom = pas.nom;
    actuel.reseau_touche = pas.reseau_touche;
    actuel.reselectionner = pas.reselectionner;
}

double octets_reseau(const TANN& r) { return octets_du_reseau(r) + sizeof(TANN); }
}  // namespace

double octets_de(const instantane& etat) {
    const double reseau = etat.reseau ? octets_reseau(*etat.reseau) : 0;
    const double catalogue = etat.catalogue_garde ? octets_catalogue(*etat.catalogue_garde) : 0;
    return static_cast<double>(sizeof(instantane)) + octets_textes(etat) + reseau + etat.erreurs.octets() + catalogue;
}

double budget_annulation() { return budget_reseau() / 4; }

historique_annulation::historique_annulation(double budget_octets, std::size_t pas_max)
    : budget_(budget_octets), pas_max_(pas_max) {}

historique_annulation::sort historique_annulation::enregistrer(const TANN* reseau, std::string compteur,
                                                               etat_structure structure) {
    instantane etat;
    etat.compteur = std::move(compteur);
    etat.structure = std::move(structure);
    return enregistrer(std::move(etat), reseau);
}

historique_annulation::sort historique_annulation::enregistrer(instantane etat, const TANN* reseau) {
    etape_preparee etape = jauger(std::move(etat), reseau);
    // A state marked trop_grand goes on without a network, since ajouter will drop it anyway. The
    // copy comes before ajouter touches either stack.
    if (!etape.trop_grand && reseau && etape.etat.reseau_touche) etape.etat.reseau = copie_pour_un_pas(*reseau);
    return ajouter(std::move(etape));
}

historique_annulation::etape_preparee historique_annulation::preparer(instantane etat, const TANN* reseau) const {
    etape_preparee etape = jauger(std::move(etat), reseau);
    if (!etape.trop_grand && reseau && etape.etat.reseau_touche) etape.etat.reseau = std::make_unique<TANN>(*reseau);
    return etape;
}

historique_annulation::etape_preparee historique_annulation::preparer(const TANN* reseau, std::string compteur,
                                                                     etat_structure structure) const {
    instantane etat;
    etat.compteur = std::move(compteur);
    etat.structure = std::move(structure);
    return preparer(std::move(etat), reseau);
}

// The size first, so that a network too large is never copied.
historique_annulation::etape_preparee historique_annulation::jauger(instantane etat, const TANN* reseau) const {
    etape_preparee etape{std::move(etat)};
    // A network left in the state by the caller is released first; otherwise octets_de would count
    // it on top of reseau_octets below.
    etape.etat.reseau.reset();
    // A change of the catalogue alone copies no network, so none is weighed.
    if (!etape.etat.reseau_touche) reseau = nullptr;
    const double reseau_octets = reseau ? octets_reseau(*reseau) : 0;
    // emplace() without arguments leaves an empty history in place, not an absent one, so the step
    // still replaces the whole history when it is undone. The size is then measured again, and
    // only that second result decides trop_grand.
    if (etape.etat.erreurs.entier && octets_de(etape.etat) + reseau_octets > budget_)
        etape.etat.erreurs.entier.emplace();
    etape.trop_grand = octets_de(etape.etat) + reseau_octets > budget_;
    return etape;
}

historique_annulation::sort historique_annulation::ajouter(etape_preparee etape) {
    if (etape.trop_grand) {
        while (!retablissements_.empty()) depiler(retablissements_);
        while (!annulations_.empty()) depiler(annulations_);
        return sort::trop_grand;
    }
    while (!retablissements_.empty()) depiler(retablissements_);
    // empiler weighs the state afresh, this time with the network copy inside it.
    return empiler(annulations_, std::move(etape.etat));
}

// A step that pushes the oldest one out by number: that step's network, of
// the same shape, takes the copy in place, which saves releasing one network
// and allocating another (a pass after a pass, the usual case); the oldest
// step goes a moment earlier than it would have.
std::unique_ptr<TANN> historique_annulation::copie_pour_un_pas(const TANN& reseau) {
    // With 50 steps kept and pas_max_ at 50, the coming push would make 51 and rogner would drop
    // the front one; its network can therefore be reused now. When reprendre returns false, a new
    // copy is made below.
    if (!annulations_.empty() && annulations_.size() >= pas_max_) {
        std::unique_ptr<TANN>& ancien = annulations_.front().etat.reseau;
        if (ancien && ancien->reprendre(reseau)) {
            std::unique_ptr<TANN> repris = std::move(ancien);
            // The front step's network now holds the new values, so the step has to leave the
            // stack at once. The weight noted when it was pushed is subtracted, because measuring
            // it again would miss the network just moved out.
            octets_ -= annulations_.front().octets;
            annulations_.pop_front();
            return repris;
        }
    }
    return std::make_unique<TANN>(reseau);
}

const instantane* historique_annulation::prochaine_annulation() const {
    return annulations_.empty() ? nullptr : &annulations_.back().etat;
}

const instantane* historique_annulation::prochain_retablissement() const {
    return retablissements_.empty() ? nullptr : &retablissements_.back().etat;
}

instantane historique_annulation::annuler(instantane actuel, historique_erreurs* erreurs) {
    if (annulations_.empty()) throw erreur_indice("Rien à annuler");
    instantane avant = depiler(annulations_);
    // Must come before the push, which moves actuel away. The name and the parts touched belong to
    // the change itself, so they are the same on both sides of it.
    heriter(actuel, avant);
    // The trace is moved out of avant here, so when erreurs is given the caller must not rely on
    // the erreurs of the state it gets back.
    if (erreurs && avant.reseau_touche) actuel.erreurs = trace_erreurs::annuler(*erreurs, std::move(avant.erreurs));
    // If actuel is over the budget, the redo stack is emptied but avant is still returned. If it
    // is merely heavier than the step popped, the oldest undo steps may go.
    empiler(retablissements_, std::move(actuel));
    return avant;
}

instantane historique_annulation::retablir(instantane actuel, historique_erreurs* erreurs) {
    if (retablissements_.empty()) throw erreur_indice("Rien à rétablir");
    instantane apres = depiler(retablissements_);
    heriter(actuel, apres);
    if (erreurs && apres.reseau_touche) actuel.erreurs = trace_erreurs::retablir(*erreurs, std::move(apres.erreurs));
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

// The stack must not be empty: every caller tests it first. The weight subtracted is the one
// stored with the step, the same number that empiler added.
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
    // With a budget of 100, undo steps of 30 and 30 and a redo step of 50, the total of 110 loses
    // the oldest undo step and stops at 80.
    auto oublier_plus_ancien = [this](pile& p) {
        octets_ -= p.front().octets;
        p.pop_front();
    };
    while (annulations_.size() > pas_max_) oublier_plus_ancien(annulations_);
    while (retablissements_.size() > pas_max_) oublier_plus_ancien(retablissements_);
    while (octets_ > budget_ && !annulations_.empty()) oublier_plus_ancien(annulations_);
    while (octets_ > budget_ && !retablissements_.empty()) oublier_plus_ancien(retablissements_);
}
