#pragma once
// The window-free side of the manual learning window: the seven free values
// of a 1-2-1 network, its output and error written in closed form from them,
// and the sweeps of "Calculer", each value alone against the error over the
// sample set.
#include <array>
#include <vector>

class TANN;
class serie;

// What the user is told about a network the window cannot work on.
inline constexpr const char* message_pas_bon_reseau = "pas bon réseau";

inline constexpr int nb_parametres = 7;
// The seven values in the window's order: poids11, seuil1, poids21, seuil2,
// poidsS1, poidsS2, seuilS.
using valeurs_manuelles = std::array<double, nb_parametres>;

// Where one value sits in the network, and what the window calls it.
struct description_parametre {
    const char* nom;    // the stem of its control names ("Poids11" ...)
    const char* titre;  // caption and curve title ("poids11" ...)
    int couche, neurone;
    int entree;         // the incoming weight's index; -1 for the threshold
};
extern const description_parametre descriptions_parametres[nb_parametres];

// Whether the window can work on the network: one input, one hidden layer of
// exactly two neurons, one output. The seven values and the closed formula
// are those of that shape alone: with more hidden neurons the curves would
// leave the others out. A missing network does not fit.
bool forme_manuelle(const TANN* reseau);

// The seven values read from, and written into, a network of that shape.
valeurs_manuelles lire_parametres(const TANN& reseau);
void ecrire_parametres(TANN& reseau, const valeurs_manuelles& v);

// poidsS1 × f(poids11 × x + seuil1) + seuilS + poidsS2 × f(poids21 × x + seuil2),
// added in that order, with f the transfer function `type`, `param` of the
// hidden layer. The output layer's own function is not applied.
double sortie_manuelle(const valeurs_manuelles& v, int type, double param, double x);
// The sum over the samples of (sortie_manuelle(x) − y)², any sum above 2
// counting as 2; 0 for an empty set. A sum that overflows, or an undefined
// transfer, raises erreur_arithmetique.
double erreur_manuelle(const valeurs_manuelles& v, int type, double param, const serie& s);

inline constexpr int points_balayage = 1001;

struct point_balayage {
    double valeur;  // the swept value
    double erreur;  // erreur_manuelle with that value, the six others held
};

struct courbe_balayage {
    // Ascending valeur, points of equal valeur in the order of the sweep.
    std::vector<point_balayage> points;
    // The first point of smallest error in that order.
    point_balayage minimum;
};

// "Calculer"'s sweeps: for each value i, points j = 0 .. 1000 at
// j × (b − a) × 0.001 + a, the other values as in v. Gives the same errors
// as erreur_manuelle point by point.
std::array<courbe_balayage, nb_parametres> balayer(const valeurs_manuelles& v, int type, double param,
                                                   const serie& s, double a, double b);

// The first point whose error no later point beats strictly.
point_balayage plus_petite_erreur(const std::vector<point_balayage>& points);
