#pragma once
// What the network computes, shown by the evaluation: the regression curve
// over an x range, the errors over the sample set, one sample's output, and
// the forecasts run forward from every point of a time series. Window-free.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/serie.h"

class TANN;
class suivi_travail;
struct catalogue;

// ---- regression ---------------------------------------------------------------

// The amplitude of the selected catalogue entry, which the errors are divided
// by; no selected entry raises erreur_indice.
double amplitude_de_selection(const catalogue& c);

// The range of a regression curve, as the "EVALUATION" edits give it.
struct plage_courbe {
    double xmin = 0, xmax = 0;
    int m = 0;  // number of points
};

// The network's curve: m points from xmin with the step (xmax − xmin)/(m − 1),
// each given to `point` as soon as it is computed (so that an error leaves the
// points before it). m = 1 divides by zero (erreur_arithmetique); m ≤ 0 gives
// no point.
void courbe_regression(TANN& reseau, double xmin, double xmax, int m,
                       const std::function<void(double x, double y)>& point);
// The same points, the same errors raised after the same points, the
// network left where courbe_regression leaves it; but the points are
// computed a block at a time before they are given, so `point` must not look
// at the network: it is on the block's last point.
// With a suivi, a unit is reported for each point every so often (its
// caller begins the stage).
void points_regression(TANN& reseau, double xmin, double xmax, int m,
                       const std::function<void(double x, double y)>& point, suivi_travail* suivi = nullptr);
// The step both compute first, (xmax − xmin)/(m − 1): a difference that
// overflows raises erreur_arithmetique, and so does m = 1, whose division by
// zero names the field champ_m of the count (none when it is empty).
double pas_de_courbe(double xmin, double xmax, int m, const std::string& champ_m = {});

// The mean and the largest error of the network over the samples (each the
// mean absolute error of one propagation), divided by the amplitude. Leaves
// the network on the last sample. An empty set or an amplitude of 0 raises
// erreur_arithmetique.
struct erreurs_regression {
    double moyenne = 0;
    double maximum = 0;
};
// With a suivi, a unit is reported for each sample every so often.
erreurs_regression statistiques_regression(TANN& reseau, const serie& s, double amplitude,
                                           suivi_travail* suivi = nullptr);

// Sample k through the network ("eval. index"): its output and the target,
// which is the sample's y. k outside the sample set raises erreur_indice.
struct resultat_index {
    double sortie = 0;
    double theorique = 0;
};
resultat_index evaluer_index(TANN& reseau, const serie& s, int k);

// "bruiter (%)": every weight multiplied by its own factor within
// pourcentage % of 1.
void bruiter_pourcentage(TANN& reseau, double pourcentage);

// ---- forecasting ----------------------------------------------------------------

struct reglages_prevision {
    int horizon = 0;       // H: the steps predicted from each starting point
    bool horloge = false;  // input 0 is the clock
    // The clock's period, read once before the first forecast.
    std::function<int()> periode;
    // The field the period comes from, named by the clock's arithmetic error
    // (a period of 0 or 1); empty names none.
    std::string champ_periode;
};

// The most points one forecasting evaluation makes (starting points × H);
// beyond it the evaluation is refused before anything is computed, as the
// chart could not hold them.
inline constexpr double points_max_prevision = 1e7;

// The forecasts of one evaluation. From each starting point t (premier_depart
// ≤ t < premier_depart + nb_departs) the network predicts the H values that
// follow, each from its own earlier predictions and the samples before; the
// prediction h + 1 steps after t lies at x0 + (t + h + 1)·dx, with green
// ⌊255·h/H⌋.
class nuage_prevision {
public:
    double x0 = 0, dx = 0;
    int premier_depart = 0;
    int nb_departs = 0;
    int horizon = 0;

    // The prediction h + 1 steps after starting point t.
    double valeur(int t, int h) const { return valeurs_[indice(t, h)]; }
    double& valeur(int t, int h) { return valeurs_[indice(t, h)]; }
    // Whether it was computed: all are, unless an error stopped the
    // evaluation, which leaves those computed before it, starting point by
    // starting point.
    bool calculee(int t, int h) const { return t < t_arret_ || (t == t_arret_ && h < h_arret_); }
    std::size_t nombre() const;

    // Every computed point in ascending x as f(x, y, h); points of equal x
    // in the order of their starting points (the larger h first).
    template <class F>
    void pour_chaque_point(F&& f) const;

    void preparer(int premier, int departs, int H);
    void arreter_a(int t, int h) {
        t_arret_ = t;
        h_arret_ = h;
    }

private:
    std::size_t indice(int t, int h) const {
        return static_cast<std::size_t>(h) * static_cast<std::size_t>(nb_departs) +
               static_cast<std::size_t>(t - premier_depart);
    }
    // Step by step, all starting points of step h together; a value is read
    // only once computed, so none is set beforehand. A copy of the cloud
    // shares them: the evaluation writes none once it has shown its points,
    // so the copy kept with the chart costs nothing.
    std::shared_ptr<double[]> valeurs_;
    int t_arret_ = 0, h_arret_ = 0;
};

// The green of a prediction h + 1 steps ahead out of H: ⌊255·h/H⌋.
int vert_de_prevision(int h, int H);

// Forecasts the series forward from every starting point (the first whose
// window of earlier values is full, to the last sample) and hands the points
// to `montrer`. With fewer than two samples or H < 0 there is no forecast and
// `montrer` is not called. An error (an unreadable period, a period of 0 or
// 1, an arithmetic error of the network) stops the evaluation at the point
// where it occurs: `montrer` first receives the points computed before it,
// then the error is raised again.
// With a suivi, a stage of (starting points × H) units, one per prediction,
// is begun once the cloud is prepared (and again if a batch computation has
// to be made again one prediction at a time).
void prevoir(TANN& reseau, const serie& s, const reglages_prevision& r,
             const std::function<void(const nuage_prevision&)>& montrer, suivi_travail* suivi = nullptr);

// What the window says, once, when a sample set whose x are not evenly
// spaced (x_reguliers of core/serie.h) comes into forecasting: by a switch
// to "prévision", or generated in that mode. Not at every evaluation.
inline constexpr const char* message_x_irreguliers =
    "les x ne sont pas régulièrement espacés : les prévisions sont placées au pas de la série";

// ---- the computations alone --------------------------------------------------

// An evaluation's computations with nothing shown: the same propagations in
// the same order, the same errors raised where a shown evaluation raises
// them (a point the chart would refuse included), the network left as it
// leaves it. A network with a "stochastic" layer draws as it propagates, so
// a run that makes them after each pass makes the draws of a click's
// evaluation.
//
// Regression: the curve over the range (points_regression), then the
// amplitude read, then the statistics, which are returned.
erreurs_regression calculs_regression(TANN& reseau, const serie& s, const plage_courbe& plage,
                                      const std::function<double()>& amplitude);
// Forecasting: every forecast of prevoir.
void calculs_prevision(TANN& reseau, const serie& s, const reglages_prevision& r);

// ---- computed first, shown afterwards ----------------------------------------

// An evaluation's computations in its order, for a front end that shows
// their results only once they are all made (they may then run on another
// thread than the one that shows). An error ends them where the evaluation
// ends: it is kept in the result, not raised, so that the front end shows
// what came before it and raises it then. With a suivi they may stop between
// two examples when asked: the network's values and the generator are then
// given back as they were (reprise_reseau::des_valeurs), nothing is handed
// on, and travail_arrete is raised.
//
// Regression: the curve's points given to `point`, which raises what the
// chart raises for a point it refuses; then the amplitude read; then the
// statistics. A stage of m + n units, the points then the samples.
struct regression_calculee {
    bool courbe_entiere = false;  // every point was given (an error came after the curve)
    std::optional<erreurs_regression> erreurs;
    std::exception_ptr erreur;
};
regression_calculee calculer_regression(TANN& reseau, const serie& s, const plage_courbe& plage,
                                        const std::function<double()>& amplitude,
                                        const std::function<void(double x, double y)>& point,
                                        suivi_travail* suivi = nullptr);
// Forecasting: prevoir, `montrer` receiving the cloud as prevoir hands it
// (stopped, it receives nothing); the error that ended it, if any.
std::exception_ptr calculer_prevision(TANN& reseau, const serie& s, const reglages_prevision& r,
                                      const std::function<void(const nuage_prevision&)>& montrer,
                                      suivi_travail* suivi = nullptr);

template <class F>
void nuage_prevision::pour_chaque_point(F&& f) const {
    const int H = horizon;
    const long long premier = premier_depart, dernier = premier_depart + nb_departs - 1;
    const bool toutes = t_arret_ > dernier;
    // The values are stored step by step: with every point computed and a
    // horizon of reasonable length, a block of positions first reads each
    // step's values in a row into a small table, so that the points, which go
    // position by position, do not jump across the steps' rows.
    constexpr long long bloc = 64;
    constexpr int horizon_en_table = 256;
    const bool en_table = toutes && H <= horizon_en_table;
    std::vector<double> table(en_table ? static_cast<std::size_t>(bloc * H) : 0);
    for (long long p0 = premier + 1; p0 <= dernier + H; p0 += bloc) {
        const long long p1 = std::min(p0 + bloc, dernier + H + 1);  // the block [p0, p1)
        if (en_table)
            for (long long h = 0; h < H; ++h) {
                // Starting point t = p − 1 − h within [premier, dernier].
                const long long debut = std::max(p0, premier + 1 + h), fin = std::min(p1, dernier + 2 + h);
                const long long decalage = h * nb_departs - premier - 1 - h;  // of valeur(p − 1 − h, h)
                for (long long p = debut; p < fin; ++p)
                    table[static_cast<std::size_t>((p - p0) * H + h)] = valeurs_[decalage + p];
            }
        for (long long p = p0; p < p1; ++p) {
            const double x = x0 + static_cast<double>(p) * dx;
            // Starting point t = p − 1 − h, from the earliest to the latest.
            const long long h_haut = std::min<long long>(H - 1, p - 1 - premier);
            const long long h_bas = std::max<long long>(0, p - 1 - dernier);
            for (long long h = h_haut; h >= h_bas; --h) {
                const int t = static_cast<int>(p - 1 - h), hh = static_cast<int>(h);
                if (en_table)
                    f(x, table[static_cast<std::size_t>((p - p0) * H + h)], hh);
                else if (toutes || calculee(t, hh))
                    f(x, valeur(t, hh), hh);
            }
        }
    }
}
