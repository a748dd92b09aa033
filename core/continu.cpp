/*
 * Drives a training run in slices and supplies what each of its passes does. The run object knows
 * nothing of networks: it calls the function it was given, counts, reads the clock after each pass
 * and settles how the run ends, and its state feeds the pace, the redraws and the progress text.
 * The free functions turn samples into examples, build and start the batch run, and make one pass
 * by learning first and measuring afterwards. The last ones flatten the network's values into a
 * list, which serves both to restore them and to tell whether training has touched them.
 */
#include "core/continu.h"

#include <cmath>

#include "core/course_divisee.h"
#include "network/apprentissage_lot.h"
#include "network/levenberg.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "core/suivi.h"

// ---- the run ---------------------------------------------------------------------

course_continue::course_continue(const reglages_course& r, std::function<bilan_passe()> une_passe,
                                 temps maintenant)
    : reglages_(r), une_passe_(std::move(une_passe)), maintenant_(std::move(maintenant)) {
    if (!maintenant_) maintenant_ = [] { return horloge::now(); };
    // The three times start equal, so the pace reads 0 until a pass ends and the first redraw
    // falls due a full interval after the start.
    debut_ = dernier_redessin_ = dernier_temps_ = maintenant_();
    // With no pass to make, the run is born ended: tranche makes none, and redessin_du still
    // grants its one final redraw.
    if (reglages_.passes < 1) fin_ = fin_course::terminee;
}

void course_continue::tranche(horloge::duration budget, long long passes_max) {
    const horloge::time_point depart = maintenant_();
    for (long long n = 0; en_cours(); ++n) {
        // The test n > 0 guarantees progress even with a zero budget. The time compared is the one
        // read when the last pass ended, so a pass is never cut short: with a budget of 50 ms and
        // passes of 30 ms, the check goes on at 30, stops at 60, and two passes are made.
        if (n > 0 && ((passes_max > 0 && n >= passes_max) || dernier_temps_ - depart >= budget)) break;
        ++faites_;
        bilan_passe b;
        try {
            b = une_passe_();
        } catch (const travail_arrete&) {
            dernier_temps_ = maintenant_();
            // Takes back the count made before the call, since a pass given up this way left
            // nothing learned.
            --faites_;
            fin_ = fin_course::arretee;
            return;
        } catch (...) {
            dernier_temps_ = maintenant_();
            fin_ = fin_course::erreur;
            throw;
        }
        dernier_temps_ = maintenant_();
        // A pass without a measure leaves the last known error in place.
        if (b.erreur_moyenne) derniere_erreur_ = b.erreur_moyenne;
        // Stop asked while the pass went on: the pass counts, the run ends there.
        if (!en_cours()) break;
        // The order decides which reason is reported when several hold at once: a target reached
        // on the very last pass reads as target reached, not as all passes made.
        if (reglages_.cible && b.erreur_moyenne && *b.erreur_moyenne <= *reglages_.cible)
            fin_ = fin_course::cible_atteinte;
        else if (b.bloquee)
            fin_ = fin_course::bloquee;
        else if (b.arret_precoce)
            fin_ = fin_course::arret_precoce;
        else if (faites_ >= reglages_.passes)
            fin_ = fin_course::terminee;
    }
}

void course_continue::arreter() {
    // Once the run has ended, its first reason stays; a late Stop does not replace it.
    if (en_cours()) fin_ = fin_course::arretee;
}

void course_continue::echouer() {
    if (en_cours()) fin_ = fin_course::erreur;
}

double course_continue::passes_par_seconde() const {
    // Measured up to the end of the last pass rather than to now, so the pace does not sink while
    // the window is idle between passes.
    const double secondes = std::chrono::duration<double>(dernier_temps_ - debut_).count();
    return secondes > 0 ? faites_ / secondes : 0.0;
}

std::optional<double> course_continue::secondes_restantes() const {
    const double rythme = passes_par_seconde();
    if (rythme <= 0) return std::nullopt;
    // An ended run has nothing left, even when stopped early. For example, 12 passes made of 1000
    // at 4 passes/s leave 988 / 4 = 247 s.
    const long long restantes = en_cours() ? reglages_.passes - faites_ : 0;
    return restantes / rythme;
}

bool course_continue::redessin_du() {
    if (!en_cours()) {
        // The final redraw ignores the interval, so the last state is shown even if a redraw has
        // just taken place.
        if (redessin_final_fait_) return false;
        redessin_final_fait_ = true;
        return true;
    }
    const horloge::time_point t = maintenant_();
    if (t - dernier_redessin_ < intervalle_redessin) return false;
    // Counts the next interval from now, not from the time the redraw was due, so a delay is not
    // followed by a burst of redraws.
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
        case fin_course::arret_precoce: return "arrêt précoce";
    }
    return {};
}

std::string texte_fin(fin_course f, algorithme a) {
    if (f == fin_course::bloquee && a == algorithme::bayesien)
        return "la régularisation bayésienne ne trouve plus de pas qui baisse F = β·E_D + α·E_W";
    return texte_fin(f);
}

// ---- the algorithms ----------------------------------------------------------------

exemples exemples_de_serie(const TANN& reseau, const serie& s, bool prevision, bool horloge, int periode) {
    if (prevision) {
        std::vector<double> y;
        y.reserve(static_cast<std::size_t>(s.nombre()));
        // Forecasting uses only the y values, in sample order; x plays no part.
        for (const echantillon& e : s.echantillons()) y.push_back(e.y);
        return exemples_prevision(y, {reseau.nb_entrees, horloge, periode});
    }
    exemples ex;
    ex.reserve(static_cast<std::size_t>(s.nombre()));
    for (const echantillon& e : s.echantillons()) ex.push_back({{e.x}, e.y});
    return ex;
}

std::string refus_algorithme(const TANN& reseau, algorithme a) {
    return a == algorithme::levenberg_marquardt || a == algorithme::bayesien ? refus_levenberg(reseau)
                                                                              : std::string();
}

parts_division division_par_defaut(algorithme a) {
    switch (a) {
        case algorithme::passe_decrite: return {100, 0, 0};
        case algorithme::rprop:
        case algorithme::levenberg_marquardt: return {70, 15, 15};
        case algorithme::bayesien: return {85, 0, 15};
    }
    return {};
}

std::string texte_regularisation(const etat_bayes& e) {
    return "γ = " + formater("0.0", e.gamma) + " sur " + entier_texte(e.valeurs) + " valeurs apprises";
}

namespace {
algorithme_lot algorithme_du_lot(algorithme a) {
    switch (a) {
        case algorithme::rprop: return algorithme_lot::rprop;
        case algorithme::bayesien: return algorithme_lot::bayesien;
        // Also takes in the described pass, which preparer_lot turns away before coming here.
        default: return algorithme_lot::levenberg_marquardt;
    }
}
}  // namespace

std::unique_ptr<apprentissage_lot> preparer_lot(const TANN& reseau, const serie& s, algorithme a, bool echelle,
                                                const lecture_serie& l, const division* d) {
    if (a == algorithme::passe_decrite) return nullptr;
    // Only the clocks can fail here, and only by their period.
    exemples ex =
        en_nommant(l.champ_periode, [&] { return exemples_de_serie(reseau, s, l.prevision, l.horloge, l.periode); });
    // The subset is drawn from the examples, after they are built: in forecasting a training
    // example may thus have inputs that belong to other subsets' targets.
    if (d && !d->entiere()) ex = exemples_du_sous_ensemble(ex, *d, sous_ensemble::apprentissage);
    return std::make_unique<apprentissage_lot>(reseau, ex, algorithme_du_lot(a), echelle);
}

void commencer_lot(apprentissage_lot& lot, TANN& reseau, bool echelle, const std::vector<double>& tirees) {
    // Must run before the first epoch, which changes the weights and would make the comparison
    // with the drawn values fail.
    if (echelle && tel_que_tire(reseau, tirees)) lot.initialiser_a_echelle(reseau);
}

bilan_passe passe_de_course(TANN& reseau, const serie& s, apprentissage_lot* lot, historique_erreurs& h,
                            const etapes_passe& etapes, suivi_division* d) {
    if (lot)
        lot->epoque(reseau);
    else
        etapes.passe_decrite(d ? d->serie_apprise() : s);
    // Comes after the learning step, so the errors noted are those of the network as this pass
    // leaves it.
    const std::optional<erreurs_passe> e =
        d ? d->noter(reseau, s, h, etapes.mesure) : noter_passe(reseau, s, h, etapes.a_cote, etapes.mesure);
    // A stochastic network takes this branch whether or not the measure succeeded, so
    // mesure_echouee is not called for it.
    if (reseau.a_couche_stochastique())
        etapes.calculs_evaluation();
    else if (!e && !etapes.prevision)
        etapes.mesure_echouee();
    bilan_passe b;
    if (e) b.erreur_moyenne = e->moyenne;
    b.bloquee = lot && lot->bloque();
    b.arret_precoce = d && d->arret();
    return b;
}

// ---- the network as drawn ------------------------------------------------------------

std::vector<double> valeurs_du_reseau(const TANN& reseau) {
    std::vector<double> v;
    std::vector<int> tailles;
    for (const couche& c : reseau.couches) tailles.push_back(c.nb_neurones);
    // Exactly as many as it holds: no growth holds two buffers at once.
    v.reserve(static_cast<std::size_t>(nombre_de_valeurs(tailles, reseau.couches[reseau.nb_couches].connection)));
    // Layers count from 1 to nb_couches inclusive; layer 0 is skipped here though its size enters
    // the count above. Each neuron gives its weights, its threshold, then its connection weights.
    for (int L = 1; L <= reseau.nb_couches; ++L)
        for (const neurone& z : reseau.couches[L].neurones) {
            v.insert(v.end(), z.poids.begin(), z.poids.end());
            v.push_back(z.seuil);
            v.insert(v.end(), z.poids_connection.begin(), z.poids_connection.end());
        }
    return v;
}

void poser_valeurs_du_reseau(TANN& reseau, const std::vector<double>& valeurs) {
    if (valeurs.size() != valeurs_du_reseau(reseau).size())
        throw erreur_indice("Les valeurs rendues au réseau ne sont pas de sa forme.");
    // One index runs through the whole list, so this walk must keep the same order as
    // valeurs_du_reseau; a change to one needs the same change in the other.
    std::size_t i = 0;
    auto poser = [&](auto&& v) {
        for (double& w : v) w = valeurs[i++];
    };
    for (int L = 1; L <= reseau.nb_couches; ++L)
        for (neurone& z : reseau.couches[L].neurones) {
            poser(z.poids);
            z.seuil = valeurs[i++];
            poser(z.poids_connection);
        }
}

bool tel_que_tire(const TANN& reseau, const std::vector<double>& tirees) {
    // The comparison is exact, without tolerance: one value changed in its last bit is enough for
    // the network to count as trained.
    return !tirees.empty() && valeurs_du_reseau(reseau) == tirees;
}
