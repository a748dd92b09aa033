#include "core/evaluation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "core/catalogue.h"
#include "core/entrainement.h"
#include "core/reprise.h"
#include "core/suivi.h"

// ---- regression ---------------------------------------------------------------

double amplitude_de_selection(const catalogue& c) {
    const fonction* f = c.selectionnee();
    if (!f)
        throw erreur_indice("Aucune fonction n'est sélectionnée : les erreurs ne peuvent pas être "
                            "rapportées à son amplitude.");
    return f->amplitude;
}

namespace {
// The examples go through the network a block at a time when it has one
// input and one output and no "stochastic" layer: the outputs are those of
// propager, bit for bit, and its neurons are left on the block's last
// example. A block where anything goes wrong is done again one example after
// the other, which raises what propager raises, where it raises it.
constexpr std::size_t bloc_examples = 256;

bool par_blocs(const TANN& r) { return r.nb_entrees == 1 && r.nb_sorties == 1 && !r.a_couche_stochastique(); }

// The outputs for the inputs x[0 .. n), into y; false on an arithmetic error,
// or where the mean absolute error against target would not be finite (which
// propager raises).
bool propager_bloc(TANN& reseau, const double* x, double* y, std::size_t n, double cible) {
    try {
        const double* entrees[] = {x};
        double* sorties[] = {y};
        reseau.propager_lot(entrees, n, sorties);
    } catch (...) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(std::fabs(cible - y[i]))) return false;
    return true;
}
}  // namespace

void courbe_regression(TANN& reseau, double xmin, double xmax, int m,
                       const std::function<void(double, double)>& point) {
    const double pas = pas_de_courbe(xmin, xmax, m);
    for (int i = 0; i < m; ++i) {
        const double x = arith::fini(i * pas + xmin);
        reseau.entree(0) = x;
        reseau.propager();
        point(x, reseau.sortie_reseau(0));
    }
}

double pas_de_courbe(double xmin, double xmax, int m, const std::string& champ_m) {
    const double etendue = arith::fini(xmax - xmin);
    return en_nommant(champ_m, [&] { return arith::diviser(etendue, static_cast<double>(m) - 1); });
}

void points_regression(TANN& reseau, double xmin, double xmax, int m,
                       const std::function<void(double, double)>& point, suivi_travail* suivi) {
    const double pas = pas_de_courbe(xmin, xmax, m);
    int i = 0;
    if (m > 0 && par_blocs(reseau)) {
        double x[bloc_examples], y[bloc_examples];
        while (i < m) {
            const std::size_t n = std::min<std::size_t>(bloc_examples, static_cast<std::size_t>(m - i));
            bool fini = true;
            for (std::size_t k = 0; k < n; ++k) {
                x[k] = static_cast<int>(i + k) * pas + xmin;
                fini = fini && std::isfinite(x[k]);
            }
            if (!fini || !propager_bloc(reseau, x, y, n, reseau.sortie_theorique(0))) break;
            for (std::size_t k = 0; k < n; ++k) point(x[k], y[k]);
            i += static_cast<int>(n);
            if (suivi) suivi->avancer(static_cast<long long>(n));
        }
    }
    compteur_suivi compteur(suivi, suivi ? operations_propagation(reseau) : 0);
    for (; i < m; ++i) {
        const double x = arith::fini(i * pas + xmin);
        reseau.entree(0) = x;
        reseau.propager();
        point(x, reseau.sortie_reseau(0));
        compteur.un();
    }
    compteur.finir();
}

erreurs_regression statistiques_regression(TANN& reseau, const serie& s, double amplitude, suivi_travail* suivi) {
    double somme = 0, maximum = -1e24;
    const std::vector<echantillon>& echantillons = s.echantillons();
    std::size_t i = 0;
    if (par_blocs(reseau)) {
        double x[bloc_examples], y[bloc_examples];
        while (i < echantillons.size()) {
            const std::size_t n = std::min(bloc_examples, echantillons.size() - i);
            for (std::size_t k = 0; k < n; ++k) x[k] = echantillons[i + k].x;
            // Each example's target is its own y: the error is checked below.
            if (!propager_bloc(reseau, x, y, n, 0)) break;
            double somme_bloc = somme, maximum_bloc = maximum;
            bool fini = true;
            for (std::size_t k = 0; k < n && fini; ++k) {
                const double erreur = std::fabs(echantillons[i + k].y - y[k]);
                fini = std::isfinite(erreur) && std::isfinite(somme_bloc + erreur);
                somme_bloc = somme_bloc + erreur;
                if (erreur > maximum_bloc) maximum_bloc = erreur;
            }
            if (!fini) break;
            somme = somme_bloc;
            maximum = maximum_bloc;
            reseau.sortie_theorique(0) = echantillons[i + n - 1].y;
            i += n;
            if (suivi) suivi->avancer(static_cast<long long>(n));
        }
    }
    compteur_suivi compteur(suivi, suivi ? operations_propagation(reseau) : 0);
    for (; i < echantillons.size(); ++i) {
        const echantillon& e = echantillons[i];
        reseau.entree(0) = e.x;
        reseau.sortie_theorique(0) = e.y;
        const double erreur = reseau.propager();
        somme = arith::fini(somme + erreur);
        if (erreur > maximum) maximum = erreur;
        compteur.un();
    }
    compteur.finir();
    const double moyenne = arith::diviser(somme, s.nombre() * amplitude);
    return {moyenne, arith::diviser(maximum, amplitude)};
}

resultat_index evaluer_index(TANN& reseau, const serie& s, int k) {
    const echantillon& e = s[k];
    reseau.entree(0) = e.x;
    reseau.sortie_theorique(0) = e.y;
    reseau.propager();
    return {reseau.sortie_reseau(0), reseau.sortie_theorique(0)};
}

void bruiter_pourcentage(TANN& reseau, double pourcentage) { reseau.bruiter(pourcentage * 0.01); }

// ---- forecasting ----------------------------------------------------------------

std::size_t nuage_prevision::nombre() const {
    if (t_arret_ < premier_depart) return 0;
    return static_cast<std::size_t>(t_arret_ - premier_depart) * static_cast<std::size_t>(horizon) +
           static_cast<std::size_t>(h_arret_);
}

void nuage_prevision::preparer(int premier, int departs, int H) {
    premier_depart = premier;
    nb_departs = departs;
    horizon = H;
    valeurs_ = std::shared_ptr<double[]>(new double[static_cast<std::size_t>(departs) * static_cast<std::size_t>(H)]);
    arreter_a(premier, 0);
}

int vert_de_prevision(int h, int H) { return static_cast<int>(255LL * h / H); }

namespace {
// What every forecast of one evaluation reads: the samples' values, and the
// clock of every phase t + h that a starting point t and a step h reach.
struct donnees_prevision {
    std::vector<double> y;
    bool avec_horloge = false;
    std::vector<double> horloges;  // horloges[q − premier départ] for the phase q
};

// The starting points one after the other, each step after the other: the
// evaluation as the description runs it, which stops exactly at the first
// point whose computation fails.
void prevoir_un_par_un(TANN& reseau, const donnees_prevision& d, nuage_prevision& nuage, suivi_travail* suivi) {
    const int b = d.avec_horloge ? 1 : 0;
    const int W = reseau.nb_entrees - b;
    const int t0 = nuage.premier_depart, H = nuage.horizon;
    compteur_suivi compteur(suivi, suivi ? operations_propagation(reseau) : 0);
    for (int t = t0; t < t0 + nuage.nb_departs; ++t)
        for (int h = 0; h < H; ++h) {
            nuage.arreter_a(t, h);
            if (d.avec_horloge) reseau.entree(0) = d.horloges[static_cast<std::size_t>(t + h - t0)];
            // The window, most recent first: this starting point's own
            // predictions, then the samples up to t.
            for (int j = 0; j < W; ++j)
                reseau.entree(b + j) = j < h ? nuage.valeur(t, h - 1 - j) : d.y[static_cast<std::size_t>(t - (j - h))];
            reseau.propager();
            nuage.valeur(t, h) = reseau.sortie_reseau(0);
            compteur.un();
        }
    compteur.finir();
    nuage.arreter_a(t0 + nuage.nb_departs, 0);
}

// The same predictions, step by step over the starting points [debut, fin)
// at once: the window of step h is the window of step h − 1 moved by one
// place, so every input is a column already in memory (the clocks, the
// samples, or the predictions of an earlier step), and the network takes
// them as a batch. Every value is the one prevoir_un_par_un computes; only
// the order differs. The network is only read.
void prevoir_tranche(const TANN& reseau, const donnees_prevision& d, nuage_prevision& nuage, int debut, int fin,
                     suivi_travail* suivi) {
    const int b = d.avec_horloge ? 1 : 0;
    const int W = reseau.nb_entrees - b;
    const int t0 = nuage.premier_depart, D = fin - debut, H = nuage.horizon;
    std::vector<const double*> entrees(static_cast<std::size_t>(reseau.nb_entrees));
    std::vector<double*> sorties(static_cast<std::size_t>(reseau.nb_sorties));
    std::vector<double> autres_sorties(static_cast<std::size_t>(reseau.nb_sorties - 1) * static_cast<std::size_t>(D));
    for (std::size_t o = 1; o < sorties.size(); ++o) sorties[o] = autres_sorties.data() + (o - 1) * static_cast<std::size_t>(D);
    TANN::tampon_lot tampon;
    for (int h = 0; h < H; ++h) {
        if (d.avec_horloge) entrees[0] = d.horloges.data() + (debut - t0) + h;
        for (int j = 0; j < W; ++j)
            entrees[static_cast<std::size_t>(b + j)] =
                j < h ? &nuage.valeur(debut, h - 1 - j) : d.y.data() + (debut - (j - h));
        sorties[0] = &nuage.valeur(debut, h);
        reseau.sorties_lot(entrees.data(), static_cast<std::size_t>(D), sorties.data(), tampon);
        if (suivi) suivi->avancer(D);
    }
}

// Starting points never depend on one another: a long evaluation shares them
// out in contiguous runs, one thread each, every value computed exactly as
// in one run. Short ones are not worth a thread.
constexpr int departs_par_fil = 1024;
constexpr unsigned fils_max = 8;

unsigned nombre_de_fils(int departs) {
    const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
    return std::max(1u, std::min({coeurs, fils_max, static_cast<unsigned>(departs / departs_par_fil)}));
}

// An error in any run is raised once all have ended, the first run's first.
void prevoir_par_lots(TANN& reseau, const donnees_prevision& d, nuage_prevision& nuage, suivi_travail* suivi) {
    const int t0 = nuage.premier_depart, D = nuage.nb_departs;
    const unsigned fils = nombre_de_fils(D);
    std::vector<std::exception_ptr> erreurs(fils);
    auto tranche = [&](unsigned i) {
        try {
            prevoir_tranche(reseau, d, nuage, t0 + static_cast<int>(D * static_cast<long long>(i) / fils),
                            t0 + static_cast<int>(D * static_cast<long long>(i + 1) / fils), suivi);
        } catch (...) {
            erreurs[i] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> autres;
        for (unsigned i = 1; i < fils; ++i) {
            try {
                autres.emplace_back(tranche, i);
            } catch (const std::system_error&) {  // no thread to be had: this one does the run
                tranche(i);
            }
        }
        tranche(0);
    }
    for (const std::exception_ptr& e : erreurs)
        if (e) std::rethrow_exception(e);
    // The network as the batch of the last step leaves it: through its last
    // starting point once more (the value, already there, comes out the same).
    const int H = nuage.horizon, t = t0 + D - 1, b = d.avec_horloge ? 1 : 0;
    std::vector<double> entree(static_cast<std::size_t>(reseau.nb_entrees));
    std::vector<const double*> entrees(entree.size());
    if (b) entree[0] = d.horloges[static_cast<std::size_t>(t + H - 1 - t0)];
    for (int j = 0; j < reseau.nb_entrees - b; ++j)
        entree[static_cast<std::size_t>(b + j)] = j < H - 1 ? nuage.valeur(t, H - 2 - j) : d.y[static_cast<std::size_t>(t - (j - (H - 1)))];
    for (std::size_t i = 0; i < entree.size(); ++i) entrees[i] = &entree[i];
    std::vector<double> sortie(static_cast<std::size_t>(reseau.nb_sorties));
    std::vector<double*> sorties(sortie.size());
    for (std::size_t o = 0; o < sortie.size(); ++o) sorties[o] = &sortie[o];
    reseau.propager_lot(entrees.data(), 1, sorties.data());
    nuage.arreter_a(t0 + D, 0);
}

donnees_prevision donnees_de(const std::vector<echantillon>& e, bool avec_horloge, int periode, int t0, int phases) {
    donnees_prevision d;
    d.y.reserve(e.size());
    for (const echantillon& s : e) d.y.push_back(s.y);
    d.avec_horloge = avec_horloge;
    if (avec_horloge)
        for (int q = 0; q < phases; ++q) d.horloges.push_back(horloge(static_cast<long long>(t0) + q, periode));
    return d;
}

void refuser_si_trop_long(int departs, int H) {
    if (static_cast<double>(departs) * H <= points_max_prevision) return;
    throw erreur_indice("Prévision trop longue : " + entier_texte(departs) + " départs × " + entier_texte(H) +
                        " pas dépassent " + entier_texte(static_cast<long long>(points_max_prevision)) +
                        " points.");
}
}  // namespace

void prevoir(TANN& reseau, const serie& s, const reglages_prevision& r,
             const std::function<void(const nuage_prevision&)>& montrer, suivi_travail* suivi) {
    const int n = s.nombre(), H = r.horizon;
    if (n < 2 || H < 0) return;
    const std::vector<echantillon>& e = s.echantillons();
    nuage_prevision nuage;
    nuage.x0 = e[0].x;
    nuage.dx = arith::fini(e[1].x - e[0].x);
    const int periode = r.horloge ? r.periode() : 0;
    // The first starting point is the first whose window, itself included, is full.
    const int t0 = r.horloge ? reseau.nb_entrees - 2 : reseau.nb_entrees - 1;
    const int departs = std::max(0, n - t0);
    refuser_si_trop_long(departs, H);
    nuage.preparer(t0, departs, H);
    const long long total = static_cast<long long>(departs) * H;
    if (suivi) suivi->commencer(total, true);
    if (departs == 0 || H == 0) {
        montrer(nuage);
        return;
    }
    // Only the clocks can fail here, and only by their period.
    const donnees_prevision d =
        en_nommant(r.champ_periode, [&] { return donnees_de(e, r.horloge, periode, t0, departs + H - 1); });
    if (!reseau.a_couche_stochastique()) {
        try {
            prevoir_par_lots(reseau, d, nuage, suivi);
            montrer(nuage);
            return;
        } catch (const erreur_arithmetique&) {
            // Computed again one by one below, which stops where the first
            // error occurs and keeps the points before it.
            if (suivi) suivi->commencer(total, true);
        }
    }
    try {
        prevoir_un_par_un(reseau, d, nuage, suivi);
    } catch (const travail_arrete&) {
        throw;
    } catch (...) {
        montrer(nuage);
        throw;
    }
    montrer(nuage);
}

// ---- the computations alone --------------------------------------------------

erreurs_regression calculs_regression(TANN& reseau, const serie& s, const plage_courbe& plage,
                                      const std::function<double()>& amplitude) {
    points_regression(reseau, plage.xmin, plage.xmax, plage.m, [](double x, double y) {
        arith::fini(x), arith::fini(y);  // what the chart's series would refuse
    });
    const double a = amplitude();
    return statistiques_regression(reseau, s, a);
}

void calculs_prevision(TANN& reseau, const serie& s, const reglages_prevision& r) {
    prevoir(reseau, s, r, [](const nuage_prevision& p) {
        p.pour_chaque_point([](double x, double y, int) { arith::fini(x), arith::fini(y); });
    });
}

// ---- computed first, shown afterwards ----------------------------------------

namespace {
// The computations, stopped where asked with the network's values given back.
template <class Calculs>
void en_reprenant(TANN& reseau, suivi_travail* suivi, Calculs&& calculs) {
    if (!suivi) {
        calculs();
        return;
    }
    reprise_reseau reprise = reprise_reseau::des_valeurs(reseau);
    try {
        calculs();
    } catch (const travail_arrete&) {
        reprise.rendre(reseau);
        throw;
    }
}

// f(), its error kept in `erreur` (false) rather than raised; a stop goes on up.
template <class F>
bool garder_erreur(std::exception_ptr& erreur, F&& f) {
    try {
        f();
        return true;
    } catch (const travail_arrete&) {
        throw;
    } catch (...) {
        erreur = std::current_exception();
        return false;
    }
}
}  // namespace

regression_calculee calculer_regression(TANN& reseau, const serie& s, const plage_courbe& plage,
                                        const std::function<double()>& amplitude,
                                        const std::function<void(double, double)>& point, suivi_travail* suivi) {
    regression_calculee r;
    if (suivi) suivi->commencer(static_cast<long long>(std::max(plage.m, 0)) + s.nombre(), true);
    en_reprenant(reseau, suivi, [&] {
        r.courbe_entiere = garder_erreur(r.erreur, [&] {
            points_regression(reseau, plage.xmin, plage.xmax, plage.m, point, suivi);
        });
        if (!r.courbe_entiere) return;
        garder_erreur(r.erreur, [&] { r.erreurs = statistiques_regression(reseau, s, amplitude(), suivi); });
    });
    return r;
}

std::exception_ptr calculer_prevision(TANN& reseau, const serie& s, const reglages_prevision& r,
                                      const std::function<void(const nuage_prevision&)>& montrer,
                                      suivi_travail* suivi) {
    // prevoir hands the cloud on once its forecasts are over or have failed,
    // never when they stop.
    std::exception_ptr erreur;
    en_reprenant(reseau, suivi, [&] { garder_erreur(erreur, [&] { prevoir(reseau, s, r, montrer, suivi); }); });
    return erreur;
}
