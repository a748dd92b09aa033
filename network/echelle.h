#pragma once
// Scaling folded into the network ("mettre à l'échelle"). While a batch
// algorithm learns, every input j is seen as a[j]·x + b[j] and the target as
// c·t + d, maps that take the examples' range onto [−1, 1]; between epochs the
// maps are folded into the network, so that the network itself always works
// on raw values and evaluation, forecasting, the inspector and the .mlp file
// need nothing new.
//
// Folding the input map into layer 1: a neuron of weights w' and threshold s'
// on scaled inputs has, on raw inputs, the weights w'[j]·a[j] and the
// threshold s' + Σ w'[j]·b[j]. Folding the target map into a linear output
// (output p·potential): output 0 of weights w' and threshold s' gives the raw
// value with the weights w'/c and the threshold (s' − d/p)/c. The target map
// folds only into a linear output ("lineaire" of non-zero parameter,
// "identite"); otherwise only the inputs are scaled. A layer that does not
// learn thresholds keeps them: its map has no offset (b = 0, d = 0), and the
// values are divided by their largest magnitude instead.
#include <vector>

#include "network/exemples.h"
#include "network/multilayer_network.h"
#include "network/reseau_plat.h"

struct echelle {
    std::vector<double> a, b;  // input j as learned: a[j]·x + b[j], a[j] > 0
    double c = 1, d = 0;       // target as learned: c·t + d, c > 0
    bool sorties = false;      // the target is scaled too (linear output)
};

// What a window says when the output layer is not linear.
inline const char* const message_entrees_seules =
    "La couche de sortie n'est pas linéaire : seules les entrées sont mises à l'échelle.";

// Whether the target map folds into this output layer.
bool sortie_lineaire(const couche& c);

// The maps from the examples' range onto [−1, 1] (a constant input is moved
// to 0), and of the target only when r's output layer is linear. A range too
// wide for a double raises erreur_arithmetique.
echelle echelle_des_exemples(const TANN& r, const lot_exemples& lot);
// The examples as the learning sees them.
void mettre_a_echelle(const echelle& e, lot_exemples& lot);

// Network on scaled values → the same network on raw values, and back. Both
// raise erreur_arithmetique on an overflow; the TANN forms then change nothing.
void plier(reseau_plat& p, const echelle& e);
void deplier(reseau_plat& p, const echelle& e);
void plier(TANN& r, const echelle& e);
void deplier(TANN& r, const echelle& e);
