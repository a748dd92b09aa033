#pragma once
// "Proposer un réseau": a search over the input windows (forecasting) and
// the hidden sizes of a network of one "sym_sigmoid" hidden layer and a
// "lineaire" output, each candidate trained from a few starts by the
// continuous training window's run of Levenberg–Marquardt (or its
// regularized form) on a division of the samples, with early stopping and
// "mettre à l'échelle", and judged by its best validation error; its test
// error beside it. The starts run on a pool of threads (core/ouvriers.h):
// each start draws its network from a generator stream of its own, derived
// from the search's seed, the candidate and the start's number, and learns
// its own examples, so that the results do not depend on the number of
// threads or on the order in which the starts finish. Window-free.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/continu.h"
#include "core/course_divisee.h"
#include "core/creation.h"
#include "core/demarrage.h"
#include "core/division.h"
#include "core/serie.h"
#include "network/multilayer_network.h"

class ouvriers;

// One network to try.
struct candidat {
    int fenetre = 0;  // forecasting: the values before the target it reads; 0 in regression
    int cachees = 2;  // neurons of its hidden layer
    bool operator==(const candidat&) const = default;
};

struct reglages_proposition {
    bool prevision = false;
    bool horloge = false;  // forecasting: input 0 is the clock of period `periode`
    int periode = demarrage::periode;
    std::vector<int> fenetres;  // forecasting only
    std::vector<int> cachees = {2, 4, 8, 16};
    algorithme algo = algorithme::levenberg_marquardt;  // or algorithme::bayesien
    parts_division parts = {70, 15, 15};
    int patience = patience_par_defaut;
    int departs = 3;     // starts per candidate
    int epoques = 500;   // epochs at most per start
    unsigned graine = 0;  // the starts' streams and, in regression, the division
    double borne_min = demarrage::borne_init_min, borne_max = demarrage::borne_init_max;
};

// The windows tried unless told: 1 to 3, P/2, P, P + 1, P + 2 and 2P with the
// clock of period P; otherwise 1 to 12 and 24. Ascending, each once.
std::vector<int> fenetres_par_defaut(bool horloge, int periode);

// A list of whole numbers as a user writes it: "1-3, 12, 24-26" (commas,
// semicolons or spaces between them, a range a-b for every number from a to
// b). None for a text that is not one, an empty one, a range that falls,
// or more than 10000 numbers.
std::optional<std::vector<int>> lire_liste_entiers(const std::string& texte);
// The list back as text, runs of three or more written a-b: "1-3, 12, 24-26".
std::string texte_liste_entiers(const std::vector<int>& v);

// The network's inputs for a candidate: the window, and the clock before it
// when asked; 1 in regression.
int entrees_du_candidat(const candidat& c, const reglages_proposition& r);

// Why the search cannot run on these samples (a division the shares do not
// make, no validation share to judge the candidates by, fewer than one start
// or epoch, an algorithm other than the two, a clock period below 2, no
// hidden size, no window); empty when it can.
std::string refus_proposition(const reglages_proposition& r, const serie& s);

// Every window × every hidden size, windows outer (in regression the sizes
// alone), each list ascending and without repeats; the windows below 1 and
// those whose division of the samples leaves too few examples (refus_division
// with early stopping) left out, and the sizes below 1.
std::vector<candidat> candidats_de(const reglages_proposition& r, const serie& s);

// The network of a candidate: its inputs, its hidden layer of "sym_sigmoid"
// (parameter 1) and one "lineaire" output (parameter 1), thresholds in both,
// the bounds of the settings.
plan_reseau plan_du_candidat(const candidat& c, const reglages_proposition& r);

// The division of the samples for a candidate (its inputs set where the
// examples begin), as the continuous window divides them.
division division_du_candidat(const candidat& c, const reglages_proposition& r, const serie& s);

// The generator of start `depart` of a candidate: seeded from the seed, the
// candidate and the start alone, so that a candidate's starts are the same
// whatever else the search tries.
std::mt19937 flux_du_depart(unsigned graine, const candidat& c, int depart);

// What one start gave.
struct resultat_depart {
    bool fait = false;   // it ran (it may have been stopped)
    std::string erreur;  // the error that ended it, if one did
    fin_course fin = fin_course::aucune;
    long long epoques = 0;           // epochs made
    long long meilleure_epoque = 0;  // its best validation epoch
    // Raw mean absolute errors (in the samples' unit) at its end, on the
    // best validation epoch's values.
    std::optional<double> validation, test;
    double secondes = 0;
    std::vector<double> valeurs;  // the network's weights and thresholds at its end (valeurs_du_reseau)
};

// One start: a copy of `forme` (a network of the candidate's plan) drawn
// again from `flux` (tirer_reseau), then the continuous training window's run
// of the algorithm with "mettre à l'échelle" on the division d: after every
// epoch the network measured on each subset, early stopping with the
// patience of r, at most r.epoques epochs, and the best validation epoch's
// values at the end. Stop (arret, read between epochs) ends it as the
// window's Stop does, on its best values. An error is returned, not raised.
resultat_depart courir_depart(const TANN& forme, const plan_reseau& plan, const serie& s, const division& d,
                              const reglages_proposition& r, std::mt19937 flux,
                              const std::atomic<bool>* arret = nullptr, std::atomic<long long>* epoques = nullptr);

// What a candidate gave: its best start, the one of the smallest validation
// error (the first of equal ones).
struct resultat_candidat {
    candidat c;
    int entrees = 0;
    int valeurs_apprises = 0;
    std::string refus;  // the algorithm refuses the network: why; it has no start
    int departs_faits = 0;
    int meilleur = -1;  // the best start, -1 when none gave a validation error
    std::optional<double> validation, test;
    long long epoques = 0;  // the best start's
    double secondes = 0;    // every start's together
    std::string erreur;     // the first error of a start, when one ended by it
    bool arrete = false;    // Stop ended one of its starts, or kept some from beginning
    std::vector<double> valeurs;  // the best start's
    bool refuse() const { return !refus.empty(); }
};

// The starts of a candidate, in the order of their numbers, made into its result.
resultat_candidat resultat_des_departs(candidat c, int entrees, int valeurs_apprises,
                                       const std::vector<resultat_depart>& departs);

// The order of the rows: by validation error, smallest first (equal ones in
// the order given); the candidates without one after them, the refused ones last.
std::vector<int> ordre_par_validation(const std::vector<resultat_candidat>& r);

// The search itself: started by its construction, on `fils` threads (0:
// as many as the machine runs at once), polled from the caller's thread.
class recherche_reseau {
public:
    // Copies the samples and the settings, which must be accepted by
    // refus_proposition (else erreur_indice with its message). Each
    // candidate's network shape is built here, the program's sequence of
    // draws left as it was.
    recherche_reseau(const serie& s, const reglages_proposition& r, int fils = 0);
    ~recherche_reseau();

    const std::vector<candidat>& candidats() const { return candidats_; }
    const reglages_proposition& reglages() const { return reglages_; }
    int fils() const;
    // Starts to make (the refused candidates have none), and made.
    int total() const { return static_cast<int>(taches_.size()); }
    int faits() const;
    // Epochs made so far by every start together.
    long long epoques_faites() const { return epoques_; }
    // No start runs any more: all made, or Stop and those under way ended.
    bool termine() const;
    void arreter();
    bool arret_demande() const;
    void attendre();

    double secondes() const;
    // An estimate: each start weighed by its size, the seconds a unit of
    // weight took in the starts ended so far, the starts under way counted
    // for what they have taken already, the work left shared by the threads
    // but never ending before the longest start under way would; none
    // before a start has ended.
    std::optional<double> secondes_restantes() const;

    // The candidates that have ended since the last call (every start made,
    // refused at once, or, once the search has ended after Stop, those with
    // some starts made), in the order they ended. Their results no longer change.
    std::vector<int> nouveaux_termines();
    resultat_candidat resultat(int i) const;
    // A candidate's network: its shape, with its best start's values.
    std::unique_ptr<TANN> reseau(int i) const;
    const plan_reseau& plan(int i) const { return plans_[static_cast<std::size_t>(i)]; }

private:
    struct tache {
        int candidat = 0, depart = 0;
        double poids = 0;
    };
    void courir(int t);
    void conclure_candidat(int i);  // under verrou_

    serie serie_;
    reglages_proposition reglages_;
    std::vector<candidat> candidats_;
    std::vector<plan_reseau> plans_;
    std::vector<TANN> formes_;
    std::vector<division> divisions_;
    std::vector<tache> taches_;
    double poids_total_ = 0;
    std::chrono::steady_clock::time_point debut_;

    mutable std::mutex verrou_;
    std::vector<std::vector<resultat_depart>> departs_;  // by candidate, by start
    std::vector<int> restants_;                          // starts of a candidate not yet ended
    std::vector<resultat_candidat> resultats_;
    std::vector<bool> termines_;
    std::vector<int> a_annoncer_;
    double poids_faits_ = 0, secondes_faites_ = 0;  // of the starts ended
    std::vector<double> debuts_;                    // by task: when it began (seconds), -1 before
    std::vector<bool> finies_;                      // by task
    // Stop, read by the starts under way (the pool's own flag keeps the others from beginning).
    std::atomic<bool> arret_{false};
    std::atomic<long long> epoques_{0};
    std::unique_ptr<ouvriers> ouvriers_;  // last: its threads end before the rest goes
};
