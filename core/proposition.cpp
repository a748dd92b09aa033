/*
 * Looks for a network by training the combinations of input window and hidden size that the
 * samples allow, each from several random starts, and keeping each one's start of smallest
 * validation error. The settings are checked, then turned into candidates with a plan, a network
 * shape and a division. recherche_reseau cuts these into tasks, heaviest first, and worker threads
 * run courir_depart on them. Results are stored under one mutex, and the thread that stores a
 * candidate's last start concludes it. The caller polls nouveaux_termines, then asks for resultat
 * or reseau.
 */
#include "core/proposition.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/historique.h"
#include "core/mesure_division.h"
#include "core/ouvriers.h"
#include "network/apprentissage_lot.h"
#include "network/levenberg.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/nombres.h"

// ---- the candidates ----------------------------------------------------------------

std::vector<int> fenetres_par_defaut(bool horloge, int periode) {
    std::set<int> f;
    if (horloge && periode >= 2) {
        // The set sorts the windows and drops repeats: a period of 4 gives 1, 2, 3, 4, 5, 6, 8,
        // since half the period is already there.
        f = {1, 2, 3, periode / 2, periode, periode + 1, periode + 2, 2 * periode};
    } else {
        for (int k = 1; k <= 12; ++k) f.insert(k);
        f.insert(24);
    }
    return {f.begin(), f.end()};
}

namespace {
constexpr std::size_t nombres_max = 10000;

// The cast is needed because std::isspace is undefined for negative values, which accented bytes
// are where char is signed.
bool separateur(char c) { return c == ',' || c == ';' || std::isspace(static_cast<unsigned char>(c)); }

// A whole number without sign at t[i…], moved past; none when there is none
// or it passes 9 digits.
std::optional<int> nombre_a(const std::string& t, std::size_t& i) {
    const std::size_t debut = i;
    long long v = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - debut < 9) v = v * 10 + (t[i++] - '0');
    // Nine digits keep the value within an int; a tenth refuses the number instead of cutting it
    // in two. The position may have moved on a refusal, which does not matter to
    // lire_liste_entiers since it gives up then.
    if (i == debut || (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))) return std::nullopt;
    return static_cast<int>(v);
}

void sauter_espaces(const std::string& t, std::size_t& i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
}
}  // namespace

// Each turn skips separators, reads a number and, when '-' follows, the end of a range: "1-3, 8"
// gives 1, 2, 3, 8. Order and repeats stay as typed. A text without a number, a range that goes
// down or a stray character gives none.
std::optional<std::vector<int>> lire_liste_entiers(const std::string& t) {
    std::vector<int> v;
    std::size_t i = 0;
    for (;;) {
        while (i < t.size() && separateur(t[i])) ++i;
        if (i == t.size()) break;
        const std::optional<int> a = nombre_a(t, i);
        if (!a) return std::nullopt;
        // The search for '-' moves a copy of the position. In "3 5" only j passes the space, so i
        // still stands on a separator and the check after the range accepts the 3.
        std::size_t j = i;
        sauter_espaces(t, j);
        int b = *a;
        if (j < t.size() && t[j] == '-') {
            sauter_espaces(t, ++j);
            const std::optional<int> fin = nombre_a(t, j);
            if (!fin || *fin < *a) return std::nullopt;
            b = *fin;
            i = j;
        }
        if (i < t.size() && !separateur(t[i])) return std::nullopt;
        // Checked before the range is expanded, so "1-999999999" is refused without storing a
        // value; a list of exactly 10000 numbers passes.
        if (static_cast<long long>(b) - *a + 1 + static_cast<long long>(v.size()) > static_cast<long long>(nombres_max))
            return std::nullopt;
        for (int k = *a; k <= b; ++k) v.push_back(k);
    }
    if (v.empty()) return std::nullopt;
    return v;
}

std::string texte_liste_entiers(const std::vector<int>& v) {
    std::string t;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i;
        while (j + 1 < v.size() && v[j + 1] == v[j] + 1) ++j;
        if (!t.empty()) t += ", ";
        // Only three or more consecutive numbers become a range: 1, 2, 3, 5, 6 is written "1-3, 5,
        // 6".
        if (j >= i + 2) {
            t += entier_texte(v[i]) + "-" + entier_texte(v[j]);
            i = j + 1;
        } else {
            t += entier_texte(v[i]);
            ++i;
        }
    }
    return t;
}

int entrees_du_candidat(const candidat& c, const reglages_proposition& r) {
    // A window of 12 with the clock makes 13 inputs. Outside forecasting the only input is x and
    // the window is not read.
    return r.prevision ? c.fenetre + (r.horloge ? 1 : 0) : 1;
}

namespace {
reglages_division reglages_de_division(const reglages_proposition& r) { return {r.parts, true, r.patience}; }

forme_exemples forme_du_candidat(const candidat& c, const reglages_proposition& r) {
    return {r.prevision, entrees_du_candidat(c, r)};
}

// Whether the samples give this candidate a division a run with early stopping accepts.
bool division_possible(const candidat& c, const reglages_proposition& r, const serie& s) {
    // The division is only counted here: which sample goes to which subset is left unset, as the
    // test concerns the sizes.
    division d;
    d.parts = r.parts;
    d.forme = forme_du_candidat(c, r);
    d.comptes = compter(nombre_exemples(s.nombre(), d.forme), r.parts);
    return refus_division(d, reglages_de_division(r)).empty();
}

// Ascending, without repeats or values below 1: {8, 0, 4, 8} becomes {4, 8}. The sort must come
// first, because unique removes neighbours only and lower_bound searches an ordered range.
std::vector<int> croissants(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    v.erase(v.begin(), std::lower_bound(v.begin(), v.end(), 1));
    return v;
}
}  // namespace

// Returns the first reason that applies, or an empty text when the search can start. The
// candidates are tried last because that test uses the parts, the period and the lists examined
// before it.
std::string refus_proposition(const reglages_proposition& r, const serie& s) {
    if (r.algo != algorithme::levenberg_marquardt && r.algo != algorithme::bayesien)
        return "Proposer un réseau essaie Levenberg–Marquardt ou sa régularisation bayésienne.";
    if (const std::string refus = refus_parts(r.parts); !refus.empty()) return refus;
    if (r.parts.validation == 0)
        return "Les candidats sont comparés sur leur erreur de validation : donnez une part à la validation.";
    if (r.departs < 1) return "Il faut au moins un départ par candidat (départs).";
    if (r.epoques < 1) return "Il faut au moins une époque (époques au plus).";
    if (r.patience < 1) return "La patience de l'arrêt précoce est d'au moins 1 époque.";
    if (r.prevision && r.horloge && r.periode < 2) return "La période de l'horloge est d'au moins 2.";
    if (croissants(r.cachees).empty()) return "Donnez au moins une taille de couche cachée d'un neurone ou plus.";
    if (r.prevision && croissants(r.fenetres).empty()) return "Donnez au moins une fenêtre d'entrée d'une valeur ou plus.";
    if (candidats_de(r, s).empty())
        return "Les " + entier_texte(s.nombre()) +
               " échantillons ne donnent assez d'exemples à aucun candidat pour cette division.";
    return {};
}

std::vector<candidat> candidats_de(const reglages_proposition& r, const serie& s) {
    std::vector<candidat> c;
    const std::vector<int> tailles = croissants(r.cachees);
    // Outside forecasting a single window of 0 lets the same loop run once.
    const std::vector<int> fenetres = r.prevision ? croissants(r.fenetres) : std::vector<int>{0};
    for (int f : fenetres) {
        // The hidden size plays no part in the form of the examples, so one trial with size 1
        // answers for all sizes of this window.
        if (!division_possible({f, 1}, r, s)) continue;
        for (int h : tailles) c.push_back({f, h});
    }
    return c;
}

plan_reseau plan_du_candidat(const candidat& c, const reglages_proposition& r) {
    plan_reseau p;
    p.tailles = {entrees_du_candidat(c, r), c.cachees, 1};
    p.reglages = {{ft::sym_sigmoid, 1.0, true}, {ft::lineaire, 1.0, true}};
    p.borne_min = r.borne_min;
    p.borne_max = r.borne_max;
    return p;
}

division division_du_candidat(const candidat& c, const reglages_proposition& r, const serie& s) {
    // Nothing passed here depends on the hidden size, so candidates with the same window are
    // divided from the same form and seed.
    return diviser(s, r.parts, forme_du_candidat(c, r), r.graine);
}

// The stream depends only on the seed, the candidate and the start's number. A start therefore
// draws the same values whichever thread runs it and in whatever order.
std::mt19937 flux_du_depart(unsigned graine, const candidat& c, int depart) {
    // A salt of its own, so that no stream is the program's generator seeded alike.
    std::seed_seq germe{graine, static_cast<unsigned>(c.fenetre), static_cast<unsigned>(c.cachees),
                        static_cast<unsigned>(depart), 0x70726f70u};
    return std::mt19937(germe);
}

// ---- one start -----------------------------------------------------------------------

namespace {
using horloge_course = std::chrono::steady_clock;

double secondes_depuis(horloge_course::time_point t) {
    return std::chrono::duration<double>(horloge_course::now() - t).count();
}

// The errors a run's history divides by the amplitude are thrown away: 1 keeps them raw.
reglages_mesure mesure_de(const reglages_proposition& r) { return {r.prevision, r.horloge, r.periode, 1.0}; }

// Keeps the validation error, by which starts and candidates are compared, and the test error,
// which is only reported. A subset without an example leaves its field empty.
void mesurer_fin(resultat_depart& res, const TANN& reseau, const serie& s, const division& d,
                 const reglages_proposition& r) {
    const mesure_division m = mesurer_division(reseau, s, d, mesure_de(r));
    res.validation = m[sous_ensemble::validation].moyenne();
    res.test = m[sous_ensemble::test].moyenne();
}
}  // namespace

// Trains one start from its random draw to its final measure. It works on its own copy of forme,
// so several threads can share the shape, plan, samples and division. A std::exception ends up as
// text in the result instead of leaving the task, and a stop after at least one epoch still gives
// a measured, usable network.
resultat_depart courir_depart(const TANN& forme, const plan_reseau& plan, const serie& s, const division& d,
                              const reglages_proposition& r, std::mt19937 flux, const std::atomic<bool>* arret,
                              std::atomic<long long>* epoques) {
    resultat_depart res;
    const horloge_course::time_point debut = horloge_course::now();
    try {
        TANN reseau = forme;
        tirer_reseau(reseau, plan, flux);
        lecture_serie l;
        l.prevision = r.prevision;
        l.horloge = r.horloge;
        l.periode = r.periode;
        std::unique_ptr<apprentissage_lot> lot = preparer_lot(reseau, s, r.algo, true, l, &d);
        // The lot begins from the values the network holds now, so tirer_reseau has to come
        // before.
        commencer_lot(*lot, reseau, true, valeurs_du_reseau(reseau));
        suivi_division suivi(d, s, reglages_de_division(r));
        historique_erreurs h;
        etapes_passe etapes;
        etapes.mesure = [&r] { return mesure_de(r); };
        etapes.calculs_evaluation = [] {};  // no "stochastic" layer
        etapes.mesure_echouee = [] {};
        etapes.prevision = r.prevision;
        course_continue course({r.epoques, std::nullopt},
                               [&] { return passe_de_course(reseau, s, lot.get(), h, etapes, &suivi); });
        res.fait = true;
        while (course.en_cours()) {
            // Stop is looked at between slices, so a run ends after the slice under way and not in
            // the middle of it.
            if (arret && *arret) {
                course.arreter();
                break;
            }
            course.tranche(horloge_course::duration::zero(), 1);
            // Relaxed order is enough: this is a running total that no other data depends on.
            if (epoques) epoques->fetch_add(1, std::memory_order_relaxed);
        }
        if (course.faites() == 0) {  // stopped before its first epoch: not made
            res.fait = false;
            res.secondes = secondes_depuis(debut);
            return res;
        }
        // The measure and the copy of the values come after conclure, so both describe the network
        // as it leaves it.
        suivi.conclure(reseau, course.fin());
        res.fin = course.fin();
        res.epoques = course.faites();
        res.meilleure_epoque = suivi.meilleure_validation();
        mesurer_fin(res, reseau, s, d, r);
        res.valeurs = valeurs_du_reseau(reseau);
    } catch (const std::exception& e) {
        res.erreur = e.what();
        res.fin = fin_course::erreur;
        // The failure may come after the measure. Clearing the errors keeps this start from being
        // chosen, as resultat_des_departs passes over a start without a validation error.
        res.validation.reset();
        res.test.reset();
    }
    res.secondes = secondes_depuis(debut);
    return res;
}

// Reduces a candidate's starts to the one of smallest validation error. The test error goes along
// with the chosen start and takes no part in the choice.
resultat_candidat resultat_des_departs(candidat c, int entrees, int valeurs_apprises,
                                       const std::vector<resultat_depart>& departs) {
    resultat_candidat res;
    res.c = c;
    res.entrees = entrees;
    res.valeurs_apprises = valeurs_apprises;
    for (std::size_t k = 0; k < departs.size(); ++k) {
        const resultat_depart& d = departs[k];
        // A run stopped midway marks the candidate as interrupted but still competes; a start that
        // was not made marks it and is then skipped.
        if (d.fin == fin_course::arretee || !d.fait) res.arrete = true;
        if (!d.fait) continue;
        ++res.departs_faits;
        res.secondes += d.secondes;
        if (!d.erreur.empty() && res.erreur.empty()) res.erreur = d.erreur;
        // The comparison is strict, so the earlier start wins a tie: errors of 0.30, none, 0.20,
        // 0.20 choose start 2.
        if (!d.validation || (res.validation && !(*d.validation < *res.validation))) continue;
        res.meilleur = static_cast<int>(k);
        res.validation = d.validation;
        res.test = d.test;
        res.epoques = d.epoques;
        res.valeurs = d.valeurs;
    }
    return res;
}

std::vector<int> ordre_par_validation(const std::vector<resultat_candidat>& r) {
    std::vector<int> ordre(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) ordre[i] = static_cast<int>(i);
    // Rank 0: a validation error; 1: none; 2: refused.
    auto rang = [&](int i) { return r[static_cast<std::size_t>(i)].refuse() ? 2 : r[static_cast<std::size_t>(i)].validation ? 0 : 1; };
    // Ranks are compared first, so the errors are read only when both candidates have one.
    // Candidates with errors 0.4, none, refused, 0.1 come out as 3, 0, 1, 2; equal ones keep their
    // order.
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        if (rang(a) != rang(b)) return rang(a) < rang(b);
        return rang(a) == 0 && *r[static_cast<std::size_t>(a)].validation < *r[static_cast<std::size_t>(b)].validation;
    });
    return ordre;
}

// ---- the search ----------------------------------------------------------------------

namespace {
// A start's size for the time left and the order of the starts: what one
// epoch of the algorithm costs, (examples + values) · values², and the
// measure of every example.
double poids_du_depart(const division& d, double valeurs, int entrees) {
    const double exemples = d.comptes[sous_ensemble::apprentissage] + d.comptes[sous_ensemble::validation] +
                            d.comptes[sous_ensemble::test];
    // With 100 training examples, 20 others, 10 values and 3 inputs this gives 110 × 100 + 120 ×
    // 40 + 3 = 15803. The unit has no meaning of its own: weights are only compared with each
    // other or scaled by a measured time.
    return (d.comptes[sous_ensemble::apprentissage] + valeurs) * valeurs * valeurs + exemples * valeurs * 4.0 +
           entrees;
}

// A network of the plan, its layers set as the plan sets them: built with
// the program's generator (the constructor draws its weights), which is put
// back as it was; the values drawn do not matter, every start draws its own.
TANN forme_de(const plan_reseau& p) {
    const etat_hasard avant = hasard_etat();
    TANN r(static_cast<int>(p.tailles.size()) - 1, p.tailles, p.connection);
    hasard_retablir(avant);
    std::mt19937 g;
    tirer_reseau(r, p, g);
    return r;
}
}  // namespace

// Prepares everything the threads read, then starts them on the last line, since a task can begin
// before the constructor returns. Plans, shapes, divisions and results share the candidate's
// index; debuts_ and finies_ follow that of taches_, so they are sized once the sort is done.
recherche_reseau::recherche_reseau(const serie& s, const reglages_proposition& r, int fils)
    : serie_(s), reglages_(r), debut_(horloge_course::now()) {
    if (const std::string refus = refus_proposition(r, s); !refus.empty()) throw erreur_indice(refus);
    // The samples merged in order now: the threads then only read them.
    serie_.echantillons();
    candidats_ = candidats_de(r, s);
    const std::size_t n = candidats_.size();
    departs_.resize(n);
    restants_.assign(n, 0);
    resultats_.resize(n);
    termines_.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        plans_.push_back(plan_du_candidat(candidats_[i], r));
        formes_.push_back(forme_de(plans_[i]));
        divisions_.push_back(division_du_candidat(candidats_[i], r, s));
        const TANN& f = formes_[i];
        resultat_candidat& res = resultats_[i];
        res.c = candidats_[i];
        res.entrees = f.nb_entrees;
        res.valeurs_apprises = static_cast<int>(nombre_de_valeurs_apprises(f));
        res.refus = refus_algorithme(f, r.algo);
        if (res.refuse()) {
            // A refused candidate gets no task. It counts as finished at once and waits to be
            // announced with the others.
            termines_[i] = true;
            a_annoncer_.push_back(static_cast<int>(i));
            continue;
        }
        departs_[i].resize(static_cast<std::size_t>(r.departs));
        restants_[i] = r.departs;
        const double poids = poids_du_depart(divisions_[i], res.valeurs_apprises, f.nb_entrees);
        for (int k = 0; k < r.departs; ++k) taches_.push_back({static_cast<int>(i), k, poids});
    }
    // The largest first, so that no large start is left alone at the end.
    std::stable_sort(taches_.begin(), taches_.end(), [](const tache& a, const tache& b) { return a.poids > b.poids; });
    for (const tache& t : taches_) poids_total_ += t.poids;
    // A start time is never negative, so −1 marks a task not yet begun; secondes_restantes relies
    // on it.
    debuts_.assign(taches_.size(), -1.0);
    finies_.assign(taches_.size(), false);
    ouvriers_ = std::make_unique<ouvriers>(total(), fils, [this](int t) { courir(t); });
}

recherche_reseau::~recherche_reseau() {
    arreter();
    // The pool goes first: its destructor joins the threads while the members that courir uses
    // still exist. Stop is set before, so that runs under way end early.
    ouvriers_.reset();
}

// Runs on a worker thread. The mutex is held to note the beginning and to store the result, not
// during the training, which would otherwise run one start at a time.
void recherche_reseau::courir(int t) {
    const tache& k = taches_[static_cast<std::size_t>(t)];
    const std::size_t i = static_cast<std::size_t>(k.candidat);
    {
        std::lock_guard<std::mutex> garde(verrou_);
        debuts_[static_cast<std::size_t>(t)] = secondes();
    }
    resultat_depart d = courir_depart(formes_[i], plans_[i], serie_, divisions_[i], reglages_,
                                      flux_du_depart(reglages_.graine, candidats_[i], k.depart), &arret_, &epoques_);
    std::lock_guard<std::mutex> garde(verrou_);
    poids_faits_ += k.poids;
    secondes_faites_ += d.secondes;
    finies_[static_cast<std::size_t>(t)] = true;
    departs_[i][static_cast<std::size_t>(k.depart)] = std::move(d);
    // Storing the result and counting down happen under the same lock, so the thread that reaches
    // 0 sees the results of all the candidate's starts.
    if (--restants_[i] == 0) conclure_candidat(k.candidat);
}

// The caller must hold verrou_. The test on termines_ keeps a candidate from being announced
// twice.
void recherche_reseau::conclure_candidat(int i) {
    const std::size_t j = static_cast<std::size_t>(i);
    if (termines_[j]) return;
    const resultat_candidat& avant = resultats_[j];
    // avant refers to the element being replaced; its fields are read as arguments before the
    // assignment overwrites it.
    resultats_[j] = resultat_des_departs(candidats_[j], avant.entrees, avant.valeurs_apprises, departs_[j]);
    termines_[j] = true;
    a_annoncer_.push_back(i);
}

int recherche_reseau::fils() const { return ouvriers_ ? ouvriers_->fils() : 0; }
int recherche_reseau::faits() const { return ouvriers_ ? ouvriers_->finies() : 0; }
bool recherche_reseau::termine() const { return !ouvriers_ || ouvriers_->termine(); }
void recherche_reseau::arreter() {
    // Two flags are needed: arret_ reaches the runs under way through courir_depart, while the
    // pool's own flag keeps further tasks from beginning.
    arret_ = true;
    if (ouvriers_) ouvriers_->arreter();
}
bool recherche_reseau::arret_demande() const { return arret_; }
void recherche_reseau::attendre() {
    if (ouvriers_) ouvriers_->attendre();
}

double recherche_reseau::secondes() const { return secondes_depuis(debut_); }

std::optional<double> recherche_reseau::secondes_restantes() const {
    // This mutex is not recursive, so the methods called while it is held, termine(), secondes()
    // and fils(), must not take it.
    std::lock_guard<std::mutex> garde(verrou_);
    if (poids_faits_ <= 0) return std::nullopt;
    if (termine()) return 0.0;
    // The pace comes from the finished starts, so there is no estimate before the first one ends.
    // Weight 10 done in 20 s gives 2 s per unit: a start of weight 10 running for 4 s has 16 s
    // left, and one of weight 3 not begun needs 6 s.
    const double par_poids = secondes_faites_ / poids_faits_, maintenant = secondes();
    double reste = 0, plus_longue = 0;
    for (std::size_t t = 0; t < taches_.size(); ++t) {
        if (finies_[t]) continue;
        double r = par_poids * taches_[t].poids;
        if (debuts_[t] >= 0) {
            r = std::max(r - (maintenant - debuts_[t]), 0.0);
            plus_longue = std::max(plus_longue, r);
        }
        reste += r;
    }
    // One start cannot be split between threads, so the longest one running sets a floor: 22 s of
    // work on two threads would give 11 s, but a start with 16 s left makes it 16.
    return std::max(reste / std::max(fils(), 1), plus_longue);
}

std::vector<int> recherche_reseau::nouveaux_termines() {
    // Once this is true no thread will store anything more, so the counts of remaining starts read
    // below are final.
    const bool fini = termine();
    std::lock_guard<std::mutex> garde(verrou_);
    // After Stop, the candidates some of whose starts were made end with them.
    if (fini)
        for (std::size_t i = 0; i < candidats_.size(); ++i)
            if (!termines_[i] && restants_[i] < reglages_.departs) conclure_candidat(static_cast<int>(i));
    std::vector<int> n;
    // The swap empties the list, so each candidate is returned by one call only.
    n.swap(a_annoncer_);
    return n;
}

resultat_candidat recherche_reseau::resultat(int i) const {
    std::lock_guard<std::mutex> garde(verrou_);
    // Returned as a copy made under the lock, because a worker may replace the element later. An
    // index out of range throws std::out_of_range.
    return resultats_.at(static_cast<std::size_t>(i));
}

// Rebuilds the trained network from the candidate's shape and the values of its best start, as a
// new object the caller owns. It raises when there are no values: the candidate was refused, is
// not concluded yet, or had no start with a validation error. The shapes are read without the lock
// since they do not change after construction.
std::unique_ptr<TANN> recherche_reseau::reseau(int i) const {
    const resultat_candidat r = resultat(i);
    if (r.valeurs.empty()) throw erreur_indice("Ce candidat n'a pas de réseau appris.");
    auto t = std::make_unique<TANN>(formes_.at(static_cast<std::size_t>(i)));
    poser_valeurs_du_reseau(*t, r.valeurs);
    return t;
}
