#pragma once
// The undo history of the workbench: before each change of the network, the
// state it changes (a copy of the network, the pass counter, the structure
// panel as data, the error history's side), and before each change of the
// catalogue its entries, so that Ctrl+Z can go back one change and
// Ctrl+Shift+Z forward again. Changes of the network and of the catalogue
// take their turns in the one history, as the user made them. At most 50
// steps, within a memory budget; the oldest steps go first.
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/catalogue.h"
#include "core/historique.h"

class TANN;

// One row of the layer table ("cachée1" ... "cachée3", "sortie") as it shows.
struct etat_ligne {
    std::string neurones;
    int transfert = 0;  // item index of the transfer list
    std::string parametre;
    bool seuils = false;
    std::string eta, alpha;
    bool operator==(const etat_ligne&) const = default;
};

// The structure panel as it shows: every text, box, list and the mode.
struct etat_structure {
    int mode = 0;  // 0 "régression", 1 "prévision"
    std::string borne_init, borne_init_max, couches, borne_poids, entrees;
    bool connection = false;
    bool coeffs_lies = true;  // "memes coeffs"
    std::array<etat_ligne, 4> lignes;  // cachée1, cachée2, cachée3, sortie
    bool operator==(const etat_structure&) const = default;
};

// A state the workbench can go back to, on one side of a change.
struct instantane {
    std::unique_ptr<TANN> reseau;  // none before the first creation or load
    std::string compteur;          // the caption of the pass counter
    etat_structure structure;
    trace_erreurs erreurs{};       // the error history's side of the change
    // Which state of the network this is: a network whose state is not the
    // one last written to a file has changes that are not saved.
    long long version_reseau = 0;

    // The change between this state and the other side, as the menus name
    // it ("apprendre série"); a step given back keeps the name of its change.
    std::string nom{};
    // What the change touched: the network (the fields above), the catalogue
    // (its entries and selection on this side), or both.
    bool reseau_touche = true;
    std::optional<catalogue> catalogue_garde{};
    // The change moved the selection (an entry added or deleted): giving the
    // catalogue back selects its entry again, which generates its samples.
    bool reselectionner = false;
};

// The bytes a state holds: its network's arrays (TANN::octets_pour of its
// sizes), its texts, its points of the error history and its catalogue.
double octets_de(const instantane& etat);

// The memory the main window's history may take: a quarter of what one
// network may take (budget_reseau).
double budget_annulation();

class historique_annulation {
public:
    static constexpr std::size_t pas_max_defaut = 50;

    explicit historique_annulation(double budget_octets = budget_annulation(),
                                   std::size_t pas_max = pas_max_defaut);

    // What became of a state handed to the history.
    enum class sort { garde, trop_grand };

    // The state before a change: a copy of the network (none for no network)
    // with the counter and the panel becomes the step that annuler gives
    // back; the steps that retablir would have given are forgotten. Beyond
    // pas_max steps or the budget, the oldest steps are forgotten. A state
    // larger than the whole budget is not kept, and since going back past it
    // would skip a change, the older steps are forgotten too: trop_grand.
    // A copy that fails (memory) leaves the history as it was.
    sort enregistrer(const TANN* reseau, std::string compteur, etat_structure structure);
    // The same for a state made whole by its caller but for its network,
    // which is copied from `reseau` when the change touches the network. A
    // whole error history (a creation's) that would make the state too large
    // is left out, and undoing the change then gives an empty history back.
    sort enregistrer(instantane etat, const TANN* reseau);

    // enregistrer in two steps, for a change that may be stopped half-way
    // and then leave everything as it was, this history included: the state
    // prepared (the copy made, when it fits the budget) without touching the
    // history, then handed to it once the change is made. A state prepared
    // and never handed over leaves the history as it was; so its copy is a
    // network of its own, never the oldest step's taken over (enregistrer's
    // way past pas_max), which would forget that step before the change.
    struct etape_preparee {
        instantane etat;
        bool trop_grand = false;  // larger than the whole budget: no copy was made
    };
    etape_preparee preparer(instantane etat, const TANN* reseau) const;
    etape_preparee preparer(const TANN* reseau, std::string compteur, etat_structure structure) const;
    sort ajouter(etape_preparee etape);

    bool peut_annuler() const { return !annulations_.empty(); }
    bool peut_retablir() const { return !retablissements_.empty(); }
    std::size_t nb_annulations() const { return annulations_.size(); }
    std::size_t nb_retablissements() const { return retablissements_.size(); }

    // The steps annuler and retablir would give back, or null: what their
    // change touched and its name, for the caller to hand in the current
    // state of the same parts.
    const instantane* prochaine_annulation() const;
    const instantane* prochain_retablissement() const;

    // The state before the last change, in exchange for the current one,
    // which retablir will give back (unless it is larger than the whole
    // budget: then there is nothing to redo), with the change's name and
    // what it touched. With `erreurs`, the error history of a change of the
    // network goes back with it (trace_erreurs::annuler). Raises
    // erreur_indice when there is nothing to undo.
    instantane annuler(instantane actuel, historique_erreurs* erreurs = nullptr);
    // The state the last annuler left, in exchange for the current one,
    // which annuler will give back. Raises erreur_indice when there is
    // nothing to redo.
    instantane retablir(instantane actuel, historique_erreurs* erreurs = nullptr);

    double budget() const { return budget_; }
    double octets() const { return octets_; }  // what the kept steps hold

private:
    struct pas {
        instantane etat;
        double octets = 0;
    };
    using pile = std::deque<pas>;  // back = the most recent step

    // Puts the state on top of `sur`; too large for the budget, clears `sur`
    // instead. Then trims to the budget, oldest first.
    sort empiler(pile& sur, instantane etat);
    instantane depiler(pile& de);
    void rogner();
    std::unique_ptr<TANN> copie_pour_un_pas(const TANN& reseau);
    // The state without its network, and whether it fits the budget with a
    // copy of `reseau` (which it takes when the change touches the network).
    etape_preparee jauger(instantane etat, const TANN* reseau) const;

    double budget_;
    std::size_t pas_max_;
    pile annulations_, retablissements_;
    double octets_ = 0;
};
