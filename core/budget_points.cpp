/*
 * Turns a byte budget into a largest count of points and raises an error when a requested count
 * exceeds it. The form without a budget passes budget_reseau to the other.
 */
#include "core/budget_points.h"

#include <cmath>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"

long long points_au_plus(double octets_par_point, double budget) {
    // Rounded down, since part of a point cannot be held: 100 bytes at 48 bytes a point give 2.
    // octets_par_point must be above zero.
    return static_cast<long long>(std::floor(budget / octets_par_point));
}

void refuser_si_trop_de_points(long long n, double octets_par_point, const std::string& titre,
                               const std::string& unite, const std::string& champ) {
    refuser_si_trop_de_points(n, octets_par_point, titre, unite, champ, budget_reseau());
}

void refuser_si_trop_de_points(long long n, double octets_par_point, const std::string& titre,
                               const std::string& unite, const std::string& champ, double budget) {
    const long long maximum = points_au_plus(octets_par_point, budget);
    if (n <= maximum) return;
    throw erreur_indice(avec_champ(titre + " : " + entier_texte(n) + " " + unite + " demandés, " +
                                       entier_texte(maximum) + " au plus dans " + texte_octets(budget) +
                                       " de mémoire",
                                   champ));
}
