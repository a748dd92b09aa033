#pragma once
// The memory budget of what the chart and the sample set hold point by
// point: a count typed in whose points would not fit it (a regression curve
// of 10^9 points, as many samples) is refused before anything is allocated,
// as a network beyond the budget is. Window-free.
#include <string>

// The most points of `octets_par_point` bytes each that `budget` bytes hold.
long long points_au_plus(double octets_par_point, double budget);

// Raises erreur_indice when n points of `octets_par_point` bytes each would
// take more than the budget (budget_reseau, half the machine's memory):
// "Courbe trop longue : 1000000000 points demandés, 244667946 au plus dans
// 11,7 Go de mémoire (EVALUATION, échant.)", with `titre` "Courbe trop
// longue", `unite` "points" and `champ` the field of the count. A count of 0
// or less is never refused.
void refuser_si_trop_de_points(long long n, double octets_par_point, const std::string& titre,
                               const std::string& unite, const std::string& champ);
// The same rule with the budget given.
void refuser_si_trop_de_points(long long n, double octets_par_point, const std::string& titre,
                               const std::string& unite, const std::string& champ, double budget);
