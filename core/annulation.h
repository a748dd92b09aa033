#pragma once
// The undo history of the workbench: before each change of the network, the
// state it changes (a copy of the network, the pass counter, the structure
// panel as data), so that Ctrl+Z can go back one change and Ctrl+Shift+Z
// forward again. At most 50 steps, within a memory budget; the oldest steps
// go first.
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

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

// A state the workbench can go back to.
struct instantane {
    std::unique_ptr<TANN> reseau;  // none before the first creation or load
    std::string compteur;          // the caption of the pass counter
    etat_structure structure;
};

// The bytes a state holds: its network's arrays (TANN::octets_pour of its
// sizes) and its texts.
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

    // enregistrer in two steps, for a change that may be stopped half-way
    // and then leave everything as it was, this history included: the state
    // prepared (the copy made, when it fits the budget) without touching the
    // history, then handed to it once the change is made. A state prepared
    // and never handed over leaves the history as it was.
    struct etape_preparee {
        instantane etat;
        bool trop_grand = false;  // larger than the whole budget: no copy was made
    };
    etape_preparee preparer(const TANN* reseau, std::string compteur, etat_structure structure) const;
    sort ajouter(etape_preparee etape);

    bool peut_annuler() const { return !annulations_.empty(); }
    bool peut_retablir() const { return !retablissements_.empty(); }
    std::size_t nb_annulations() const { return annulations_.size(); }
    std::size_t nb_retablissements() const { return retablissements_.size(); }

    // The state before the last change, in exchange for the current one,
    // which retablir will give back (unless it is larger than the whole
    // budget: then there is nothing to redo). Raises erreur_indice when
    // there is nothing to undo.
    instantane annuler(instantane actuel);
    // The state the last annuler left, in exchange for the current one,
    // which annuler will give back. Raises erreur_indice when there is
    // nothing to redo.
    instantane retablir(instantane actuel);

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

    double budget_;
    std::size_t pas_max_;
    pile annulations_, retablissements_;
    double octets_ = 0;
};
