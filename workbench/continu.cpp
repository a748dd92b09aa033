/*
 * Drives a run of passes in slices: tranche calls the supplied pass function until the budget is
 * spent or an end reason is set in fin_, and the rate and remaining time come from the pass count
 * and two time stamps. redessin_du paces the redraws, with one more after the end. The other
 * functions turn a series into examples and flatten a network's weights and thresholds, so that
 * tel_que_tire can tell whether they still equal a saved copy.
 */
#include "workbench/continu.h"

#include <cmath>

#include "network/multilayer_network.h"
#include "platform/nombres.h"

// ---- the run ---------------------------------------------------------------------

course_continue::course_continue(const reglages_course& r, std::function<bilan_passe()> une_passe,
                                 temps maintenant)
    : reglages_(r), une_passe_(std::move(une_passe)), maintenant_(std::move(maintenant)) {
    if (!maintenant_) maintenant_ = [] { return horloge::now(); };
    debut_ = dernier_redessin_ = dernier_temps_ = maintenant_();
    // A request for less than one pass is finished from the start, so tranche then runs nothing.
    if (reglages_.passes < 1) fin_ = fin_course::terminee;
}

void course_continue::tranche(horloge::duration budget, long long passes_max) {
    const horloge::time_point depart = maintenant_();
    for (long long n = 0; en_cours(); ++n) {
        // The test on n lets one pass run even with a zero budget, so a call on an open run makes
        // progress. Time is checked only between passes, so a long pass can overrun the budget; a
        // passes_max of 0 or less sets no limit.
        if (n > 0 && ((passes_max > 0 && n >= passes_max) || dernier_temps_ - depart >= budget)) break;
        ++faites_;
        bilan_passe b;
        try {
            b = une_passe_();
        } catch (...) {
            // The failed pass stays counted in faites_, and the run is closed before the exception
            // reaches the caller.
            dernier_temps_ = maintenant_();
            fin_ = fin_course::erreur;
            throw;
        }
        dernier_temps_ = maintenant_();
        if (b.erreur_moyenne) derniere_erreur_ = b.erreur_moyenne;
        // The target is tested first: a last pass that also meets it ends as cible_atteinte, not
        // terminee.
        if (reglages_.cible && b.erreur_moyenne && *b.erreur_moyenne <= *reglages_.cible)
            fin_ = fin_course::cible_atteinte;
        else if (b.bloquee)
            fin_ = fin_course::bloquee;
        else if (faites_ >= reglages_.passes)
            fin_ = fin_course::terminee;
    }
}

void course_continue::arreter() {
    if (en_cours()) fin_ = fin_course::arretee;
}

void course_continue::echouer() {
    if (en_cours()) fin_ = fin_course::erreur;
}

// Measured up to the end of the last pass, not to the present, so the rate stays put once the run
// is over.
double course_continue::passes_par_seconde() const {
    const double secondes = std::chrono::duration<double>(dernier_temps_ - debut_).count();
    return secondes > 0 ? faites_ / secondes : 0.0;
}

// With 20 of 100 passes done in 4 s the rate is 5, so 80 / 5 = 16 s remain; without a rate there
// is no estimate.
std::optional<double> course_continue::secondes_restantes() const {
    const double rythme = passes_par_seconde();
    if (rythme <= 0) return std::nullopt;
    const long long restantes = en_cours() ? reglages_.passes - faites_ : 0;
    return restantes / rythme;
}

// Asking changes the state: a true answer restarts the interval or uses up the single final
// redraw.
bool course_continue::redessin_du() {
    if (!en_cours()) {
        if (redessin_final_fait_) return false;
        redessin_final_fait_ = true;
        return true;
    }
    const horloge::time_point t = maintenant_();
    if (t - dernier_redessin_ < intervalle_redessin) return false;
    dernier_redessin_ = t;
    return true;
}

std::string texte_progression(const course_continue& c) {
    std::string t = entier_texte(c.faites()) + " / " + entier_texte(c.demandees()) + " passes";
    const double rythme = c.passes_par_seconde();
    if (rythme > 0) t += ", " + formater("0", rythme) + " passes/s";
    if (const auto reste = c.secondes_restantes(); reste && c.en_cours()) t += ", reste " + formater("0.#", *reste) + " s";
    return t;
}

std::string texte_fin(fin_course f) {
    switch (f) {
        case fin_course::aucune: return "en cours";
        case fin_course::terminee: return "terminé";
        case fin_course::cible_atteinte: return "erreur moy visée atteinte";
        case fin_course::arretee: return "arrêté";
        case fin_course::bloquee: return "Levenberg–Marquardt ne trouve plus de pas qui baisse l'erreur";
        case fin_course::erreur: return "arrêté par une erreur";
    }
    return {};
}

// ---- the algorithms ----------------------------------------------------------------

exemples exemples_de_serie(const TANN& reseau, const serie& s, bool prevision, bool horloge, int periode) {
    if (prevision) {
        std::vector<double> y;
        y.reserve(static_cast<std::size_t>(s.nombre()));
        for (const echantillon& e : s.echantillons()) y.push_back(e.y);
        return exemples_prevision(y, {reseau.nb_entrees, horloge, periode});
    }
    exemples ex;
    ex.reserve(static_cast<std::size_t>(s.nombre()));
    for (const echantillon& e : s.echantillons()) ex.push_back({{e.x}, e.y});
    return ex;
}

// ---- the network as drawn ------------------------------------------------------------

std::vector<double> valeurs_du_reseau(const TANN& reseau) {
    std::vector<double> v;
    std::vector<int> tailles;
    for (const couche& c : reseau.couches) tailles.push_back(c.nb_neurones);
    // Exactly as many as it holds: no growth holds two buffers at once.
    v.reserve(static_cast<std::size_t>(nombre_de_valeurs(tailles, reseau.couches[reseau.nb_couches].connection)));
    // Layer 0 is skipped. The copy given to tel_que_tire must follow this same order: layer,
    // neuron, then weights, threshold and connection weights.
    for (int L = 1; L <= reseau.nb_couches; ++L)
        for (const neurone& z : reseau.couches[L].neurones) {
            v.insert(v.end(), z.poids.begin(), z.poids.end());
            v.push_back(z.seuil);
            v.insert(v.end(), z.poids_connection.begin(), z.poids_connection.end());
        }
    return v;
}

// The comparison is exact, with no tolerance; an empty copy gives false.
bool tel_que_tire(const TANN& reseau, const std::vector<double>& tirees) {
    return !tirees.empty() && valeurs_du_reseau(reseau) == tirees;
}
