#pragma once
// The error history: "erreur moy" and "erreur max" of every training pass,
// whether a click of "apprendre série" or a continuous run made it, kept
// until a network is created or loaded; and the measure it records. In
// regression the measure is the described statistics; in forecasting, where
// they show "-1", it is the error of one step ahead over the examples the
// pass learns. Window-free.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/serie.h"
#include "network/multilayer_network.h"

struct erreurs_passe {
    double moyenne = 0;
    double maximum = 0;
};

// How the network reads the samples, as the pass reads them.
struct reglages_mesure {
    bool prevision = false;  // the samples are a time series
    bool horloge = false;    // forecasting: input 0 is the clock
    int periode = 24;        // its period, read once
    double amplitude = 0;    // the errors are divided by it
};

// Forecasting: every example the pass learns (targets nb_entrees … n − 2,
// their inputs set as the pass sets them at the position of their target in
// the order 0 … n − 1), the absolute difference between output 0 and the
// target; their mean and their largest, divided by the amplitude. No example
// or an amplitude of 0 raises erreur_arithmetique, a period of 0 or 1 as the
// pass does.
erreurs_passe erreurs_un_pas(TANN& reseau, const serie& s, const reglages_mesure& r);

// The errors the history records for the network as it stands: the described
// statistics in regression (statistiques_regression, which raises as the
// evaluation does), erreurs_un_pas in forecasting.
erreurs_passe mesurer(TANN& reseau, const serie& s, const reglages_mesure& r);

// The same measure made beside the network: the same figures, the same
// errors raised, but the network's neurons, inputs and targets stay as they
// are, and so does the program's sequence of random draws. It keeps its
// scratch from one measure to the next.
class mesure_a_cote {
public:
    erreurs_passe operator()(const TANN& reseau, const serie& s, const reglages_mesure& r);

private:
    std::vector<double> entrees_, sorties_;  // a block of examples' inputs and outputs, column by column
    std::vector<double*> colonnes_entree_, colonnes_sortie_;
    TANN::tampon_lot tampon_;

    // Examples [0, nb) a block at a time: entree(q, colonnes) writes the inputs
    // of example q into row q - debut of the columns, then mesure(q, sorties)
    // takes its outputs, in the order of the examples.
    template <class Entree, class Mesure>
    void par_blocs(const TANN& reseau, int nb, Entree entree, Mesure mesure);
    erreurs_passe regression(const TANN& reseau, const serie& s, double amplitude);
    erreurs_passe un_pas(const TANN& reseau, const serie& s, const reglages_mesure& r);
};

class historique_erreurs;

// A pass just made, into the history: its errors are those given (the
// statistics the evaluation after it computed), else measured beside the
// network as `reglages` reads the settings, which leaves its neurons as they
// are. When reading the settings or measuring raises an arithmetic, index or
// conversion error, the pass counts without a point and nothing is
// returned; those errors go no further.
std::optional<erreurs_passe> noter_passe(const TANN& reseau, const serie& s, historique_erreurs& h,
                                         mesure_a_cote& mesure, const std::function<reglages_mesure()>& reglages,
                                         const std::optional<erreurs_passe>& evaluees = std::nullopt);

// The "erreur moy" of each subset of a division (training, validation,
// test), divided by the amplitude; none for a subset without an example.
using erreurs_sous_ensembles = std::array<std::optional<double>, 3>;

// One recorded pass: its number since the history began, and its errors.
struct point_historique {
    long long passe = 0;
    double moyenne = 0;
    double maximum = 0;
    // A pass of a run with a division: the errors of its subsets (bit i of
    // `mesures` set when subset i has one).
    std::array<double, 3> sous_ensembles{};
    unsigned char mesures = 0;
    bool divise() const { return mesures != 0; }
    std::optional<double> sous_ensemble(int i) const {
        if (!(mesures & (1u << i))) return std::nullopt;
        return sous_ensembles[static_cast<std::size_t>(i)];
    }
};

class historique_erreurs {
public:
    // The most points kept. Past it, every other point is dropped and from
    // then on one pass in two (then four, ...) is recorded, so that a run of
    // any length keeps a history of bounded size over its whole length.
    static constexpr std::size_t points_max = 1000000;

    // A network created or loaded: a new history.
    void vider();
    // One pass made; its errors when they could be measured. A pass without
    // errors counts but leaves no point.
    void noter(const std::optional<erreurs_passe>& e);
    // One pass of a run with a division: its errors over every example and
    // those of its subsets.
    void noter(const erreurs_passe& e, const erreurs_sous_ensembles& sous);
    // Runs with a validation set: the pass of each run's best validation
    // error, in the order of the runs. A run's first mark is a new one; its
    // later ones move it.
    void marquer_meilleure_validation(long long passe, bool nouvelle_course);
    const std::vector<long long>& meilleures_validations() const { return meilleures_; }

    long long passes() const { return passes_; }
    const std::vector<point_historique>& points() const { return points_; }
    // Changes whenever points already recorded are dropped or replaced, so
    // that a view that drew part of them knows to start again; new points
    // added after the others leave it as it is.
    long long version() const { return version_; }
    // One pass in `pas()` is recorded.
    long long pas() const { return pas_; }

    // Undo of passes: the history as it stood after its first `passes`
    // passes (fewer than it holds), the points of the later ones taken out
    // and returned. The thinning those passes caused stays.
    std::vector<point_historique> couper(long long passes);
    // Redo: the passes taken out by couper given back, the history counting
    // `passes` again; the points its thinning leaves out are not kept.
    void recoller(long long passes, std::vector<point_historique> points);

private:
    friend struct trace_erreurs;
    void eclaircir();
    void renouveler_version();
    void ajouter(const point_historique& p);
    std::vector<point_historique> points_;
    std::vector<long long> meilleures_;
    long long passes_ = 0;
    long long pas_ = 1;
    long long version_ = 0;
};

// What a step of undo keeps of the error history, so that undoing a change
// takes its passes out of the history and redoing it puts them back. On the
// undo side of a step: the passes the history held before the change, or,
// for a change that began a new history (a creation, a load), the history
// before it, whole. On the redo side: the passes the change added and their
// points, or the history it began, whole.
struct trace_erreurs {
    std::optional<historique_erreurs> entier;
    long long passes = 0;
    std::vector<point_historique> points;

    // The history before a change that keeps it, or that begins a new one:
    // `h` is then moved into the trace and left empty.
    static trace_erreurs avant_suite(const historique_erreurs& h);
    static trace_erreurs avant_nouveau(historique_erreurs& h);
    // The bytes the trace holds.
    double octets() const;
    // Undo: `h` becomes the history of the undo side `avant`; the redo side
    // of the change is returned. Redo: the reverse, from the redo side
    // `apres`. Every exchange gives `h` a version it never had, so that a
    // view of it starts again.
    static trace_erreurs annuler(historique_erreurs& h, trace_erreurs avant);
    static trace_erreurs retablir(historique_erreurs& h, trace_erreurs apres);
};
