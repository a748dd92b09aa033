/*
 * Turns a series into forecasting examples, then packs examples into the flat rows that batch
 * learning reads. exemple_prevision builds one window, exemples_prevision slides it over the
 * series, and lot_exemples checks and completes the rows.
 */
#include "network/exemples.h"

#include <string>

#include "platform/erreurs.h"
#include "platform/nombres.h"

namespace {
// (position mod P)·3/(P − 1): the remainder in whole numbers, the rest in reals.
double horloge(int position, int periode) {
    // Tested first because an integer remainder by 0 is undefined. With period 24, position 30 has
    // phase 6 and gives 18/23 ≈ 0.78; phase 23 gives 3.
    if (periode == 0) throw erreur_arithmetique(arith::division_par_zero);
    const int phase = position % periode;
    return arith::diviser(phase * 3.0, periode - 1.0);
}
}  // namespace

exemple exemple_prevision(const std::vector<double>& y, const forme_prevision& f, int k, int position) {
    const int n = static_cast<int>(y.size());
    // The clock takes one input from the window: with 3 inputs and k = 5, the entries are the
    // clock, y[4] and y[3].
    const int longueur = f.horloge ? f.nb_entrees - 1 : f.nb_entrees;
    if (f.nb_entrees < 1 || longueur < 0 || k < longueur || k >= n)
        throw erreur_indice("Pas d'exemple de prévision pour la valeur " + entier_texte(k) + " de " +
                            entier_texte(n) + " avec " + entier_texte(f.nb_entrees) + " entrées.");
    exemple e;
    e.entrees.reserve(static_cast<std::size_t>(f.nb_entrees));
    if (f.horloge) e.entrees.push_back(horloge(position, f.periode));
    for (int j = 1; j <= longueur; ++j) e.entrees.push_back(y[static_cast<std::size_t>(k - j)]);
    e.cible = y[static_cast<std::size_t>(k)];
    return e;
}

exemples exemples_prevision(const std::vector<double>& y, const forme_prevision& f) {
    exemples ex;
    const int n = static_cast<int>(y.size());
    // Ten values and 3 inputs give targets 3 to 8. A series too short gives an empty list, which
    // lot_exemples refuses.
    for (int k = f.nb_entrees; k <= n - 2; ++k) ex.push_back(exemple_prevision(y, f, k, k));
    return ex;
}

lot_exemples::lot_exemples(const TANN& r, const exemples& ex) : nb_entrees(r.nb_entrees) {
    if (ex.empty()) throw erreur_indice("Aucun exemple à apprendre.");
    entrees.reserve(ex.size() * static_cast<std::size_t>(nb_entrees));
    cibles.reserve(ex.size());
    for (const exemple& e : ex) {
        const int donnees = static_cast<int>(e.entrees.size());
        if (donnees > nb_entrees)
            throw erreur_indice("Un exemple a " + entier_texte(donnees) + " entrées, le réseau " +
                                entier_texte(nb_entrees) + ".");
        // The network's inputs are read now, so later changes to them do not reach the lot.
        for (int j = 0; j < nb_entrees; ++j)
            entrees.push_back(j < donnees ? e.entrees[static_cast<std::size_t>(j)] : r.entree(j));
        cibles.push_back(e.cible);
    }
}
