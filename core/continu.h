#pragma once
// Continuous training: a run of N passes (or epochs of a batch algorithm)
// that the window's event loop drives in short slices, so that the window
// answers between them; its progress, its pace and when its views are
// redrawn. Also what a batch algorithm learns from the sample set, and
// whether the network is still as its creation drew it. Window-free.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/demarrage.h"
#include "core/division.h"
#include "network/exemples.h"
#include "core/historique.h"
#include "core/serie.h"

class TANN;
class apprentissage_lot;
class suivi_division;
struct etat_bayes;

// ---- the run ---------------------------------------------------------------------

struct reglages_course {
    long long passes = demarrage::passes;  // passes asked for, at least 1
    std::optional<double> cible;   // stop once "erreur moy" is at most this
};

// What one pass reports: its "erreur moy" when it was measured, whether
// the algorithm can go no further (Levenberg–Marquardt found no step), and
// whether early stopping ends the run (core/course_divisee.h).
struct bilan_passe {
    std::optional<double> erreur_moyenne;
    bool bloquee = false;
    bool arret_precoce = false;
};

enum class fin_course {
    aucune,          // still running
    terminee,        // every pass asked for was made
    cible_atteinte,  // "erreur moy" reached the target
    arretee,         // Stop
    bloquee,         // the algorithm could go no further
    erreur,          // a pass raised an error
    arret_precoce,   // the validation error stopped falling (early stopping)
};

class course_continue {
public:
    using horloge = std::chrono::steady_clock;
    using temps = std::function<horloge::time_point()>;

    // The views are redrawn at most this often while the run goes on.
    static constexpr std::chrono::milliseconds intervalle_redessin{100};

    // une_passe makes one pass; an error it raises ends the run. The clock
    // is steady_clock unless one is given.
    course_continue(const reglages_course& r, std::function<bilan_passe()> une_passe, temps maintenant = {});

    // Passes one after the other until `budget` has gone by (at least one
    // pass is made), passes_max were made (0: no limit), or the run ends. An
    // error of a pass ends the run and is raised again; the passes before it
    // stay counted, the failed one too (it had begun). A pass that stopped
    // half-way at the user's request (travail_arrete, having given back what
    // it changed) ends the run as Stop does, uncounted, and is not raised.
    void tranche(horloge::duration budget, long long passes_max = 0);
    // Stop: no further pass starts.
    void arreter();
    // An error outside the passes (a redraw) ends the run as a pass's would.
    void echouer();

    bool en_cours() const { return fin_ == fin_course::aucune; }
    fin_course fin() const { return fin_; }
    long long faites() const { return faites_; }
    long long demandees() const { return reglages_.passes; }
    std::optional<double> derniere_erreur() const { return derniere_erreur_; }

    // Passes per second since the start; 0 before the clock has moved.
    double passes_par_seconde() const;
    // Seconds the passes left would take at that pace; none before the pace is known.
    std::optional<double> secondes_restantes() const;

    // Whether the views are to be redrawn now: true when intervalle_redessin
    // has gone by since the last redraw (or the start), and once when the run
    // has ended. Each true counts as a redraw.
    bool redessin_du();

private:
    reglages_course reglages_;
    std::function<bilan_passe()> une_passe_;
    temps maintenant_;
    horloge::time_point debut_, dernier_redessin_, dernier_temps_;
    long long faites_ = 0;
    std::optional<double> derniere_erreur_;
    fin_course fin_ = fin_course::aucune;
    bool redessin_final_fait_ = false;
};

// The run's state as the window writes it: "12 / 1000 passes, 3 456 passes/s,
// reste 0,3 s" and, at the end, why it ended.
std::string texte_progression(const course_continue& c);
std::string texte_fin(fin_course f);

// ---- the algorithms ----------------------------------------------------------------

enum class algorithme { passe_decrite, rprop, levenberg_marquardt, bayesien };
// The items of the "algorithme" choice, in the order of the enumeration.
inline constexpr const char* noms_algorithmes[4] = {"apprendre série", "RPROP",
                                                     "Levenberg–Marquardt",
                                                     "Levenberg–Marquardt, régularisation bayésienne"};

// The end of a run of that algorithm: texte_fin, but "stuck" says what no
// longer falls (the error for Levenberg–Marquardt, F = β·E_D + α·E_W for its
// regularized form).
std::string texte_fin(fin_course f, algorithme a);

// The division a run of the algorithm starts from: 70/15/15 for RPROP and
// Levenberg–Marquardt, 85/0/15 for the regularized one (which needs no
// validation set), 100/0/0 for the described pass (whose runs stay N clicks).
parts_division division_par_defaut(algorithme a);

// "γ = 23,4 sur 61 valeurs apprises": the regularization's effective
// parameters and the learned values.
std::string texte_regularisation(const etat_bayes& e);

// What a batch algorithm learns from the sample set, as the pass presents it:
// in regression every sample (its x as input 0, its y as target); in
// forecasting the examples of exemples_prevision (the targets nb_entrees …
// n − 2, the clock of their position when asked).
exemples exemples_de_serie(const TANN& reseau, const serie& s, bool prevision, bool horloge, int periode);

// Why the algorithm cannot train the network (Levenberg–Marquardt, plain or
// regularized, beyond its size: refus_levenberg); empty when it can.
std::string refus_algorithme(const TANN& reseau, algorithme a);

// How a run presents the samples: as the pass does, in forecasting with the
// clock of that period when asked.
struct lecture_serie {
    bool prevision = false;
    bool horloge = false;
    int periode = demarrage::periode;
    // The field of the period, named by an arithmetic error of the clocks;
    // empty names none.
    std::string champ_periode;
};

// The run of a batch algorithm on the examples of the samples
// (exemples_de_serie), with or without scaling; null for the described
// pass. With a division, on its training examples alone (the scaling maps
// taken from them). Nothing changes yet. Raises as apprentissage_lot does.
std::unique_ptr<apprentissage_lot> preparer_lot(const TANN& reseau, const serie& s, algorithme a, bool echelle,
                                                const lecture_serie& l, const division* d = nullptr);

// The start of a batch run: with scaling, a network still as its creation
// drew it (`tirees`, see tel_que_tire) starts from its weights read as those
// of the scaled problem; any other network is continued as it stands.
void commencer_lot(apprentissage_lot& lot, TANN& reseau, bool echelle, const std::vector<double>& tirees);

// What one pass of a run calls on its front end.
struct etapes_passe {
    // The described pass over these samples, as "apprendre série" makes it
    // without its evaluation (the coefficients in, the pass, the
    // coefficients back): the sample set, or its training part.
    std::function<void(const serie&)> passe_decrite;
    // How the history measures the network, read at every pass.
    std::function<reglages_mesure()> mesure;
    // The evaluation's computations with nothing shown (calculs_regression,
    // calculs_prevision as the evaluation's settings read).
    std::function<void()> calculs_evaluation;
    // Regression: what reports a measure that failed, as the evaluation
    // after a click would (an evaluation, which raises it).
    std::function<void()> mesure_echouee;
    bool prevision = false;
    // The history's measure beside the network, its scratch kept from one
    // pass to the next.
    mutable mesure_a_cote a_cote;
};

// One pass of a run: an epoch of the batch run `lot`, or the described pass
// when there is none; then its errors into the history (noter_passe). With
// a division `d`, the described pass learns its training samples, and the
// pass is measured and noted by d (suivi_division::noter), which may end the
// run by early stopping. A
// network with a "stochastic" layer draws from the generator as it
// propagates: the evaluation's computations follow every pass, as they
// follow a click, so that the run makes the draws the clicks would. In
// regression a measure that failed goes to mesure_echouee. An error of any
// step ends the pass there and is raised.
bilan_passe passe_de_course(TANN& reseau, const serie& s, apprentissage_lot* lot, historique_erreurs& h,
                            const etapes_passe& etapes, suivi_division* d = nullptr);

// ---- the network as drawn ------------------------------------------------------------

// Every weight and threshold of the network, in order: what its creation drew.
std::vector<double> valeurs_du_reseau(const TANN& reseau);
// The values valeurs_du_reseau gave back into a network of the same shape
// (another size raises erreur_indice, nothing changed).
void poser_valeurs_du_reseau(TANN& reseau, const std::vector<double>& valeurs);
// Whether the network still holds exactly the values its creation drew (an
// empty `tirees`, as after a load, never matches).
bool tel_que_tire(const TANN& reseau, const std::vector<double>& tirees);
