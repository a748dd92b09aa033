#pragma once
// What the network does, shown in ways the described panels do not: the
// output of a network with one hidden layer split into the terms of its
// hidden neurons, and the forecasting error as a function of how many steps
// ahead a forecast was made. Window-free: the windows draw what these give.
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "core/evaluation.h"
#include "core/serie.h"

class TANN;

// ---- contributions of the hidden neurons ------------------------------------------

// How the terms make the network's output, by the output layer's kind.
enum class lien_sortie {
    somme,            // "identite": threshold + Σ terms is the output
    somme_multipliee, // "lineaire" of parameter p: terms and threshold drawn times p, their sum is the output
    potentiel,        // any other kind: threshold + Σ terms is the output's potential, the output f(potential)
};

struct terme_cache {
    int neurone = 0;      // its index in the hidden layer, or -1 for the group of the others
    int nb_neurones = 1;  // the neurons it stands for (more than 1 for the group)
    std::vector<double> y;
};

struct contributions_cachees {
    // Empty when the contributions can be drawn; otherwise why not.
    std::string raison;
    lien_sortie lien = lien_sortie::somme;
    double facteur = 1;  // what the terms and the threshold are multiplied by: p for "lineaire", else 1
    int type_sortie = 0;
    std::vector<double> x;
    // One term per hidden neuron, w·f(potential) (times facteur), in the
    // order of the neurons; beyond termes_max the largest stay alone and the
    // others are summed in one group, last.
    std::vector<terme_cache> termes;
    double seuil = 0;               // the output threshold (times facteur)
    std::vector<double> potentiel;  // threshold + Σ w·f: the output's potential
    std::vector<double> sortie;     // the network's output, as the curve draws it; empty for a "stochastic" output
};

// The most curves of terms drawn; a layer of more neurons shows its
// termes_max − 1 largest terms (by their largest magnitude over the range)
// and the sum of the others.
inline constexpr int termes_max = 12;

// The contributions over the curve's points: the same x as courbe_regression
// (m = 1 raises its division's error), each hidden neuron's potential and
// output computed as propagation computes them (input 0 = x, the other
// inputs as the network holds them), so that for "identite" the threshold
// plus the terms, summed in the neurons' order, is the curve to the last bit.
// The network is only read. No network, not one hidden layer, or a
// "stochastic" hidden layer (whose outputs are random draws): `raison` says
// so and nothing is computed. An overflow raises erreur_arithmetique.
contributions_cachees calculer_contributions(const TANN* reseau, const plage_courbe& plage);

// The note under the chart: what the curves are and how they add up.
std::string explication(const contributions_cachees& c);

// ---- error by horizon ---------------------------------------------------------------

struct erreur_horizon {
    int h = 0;           // steps ahead, 1 … H
    double erreur = 0;   // mean |prediction − true value| / amplitude
    int nombre = 0;      // predictions whose true value exists
};

// For each step h = 1 … H, the mean absolute difference between the
// predictions made h steps after their starting point and the sample at the
// place predicted, wherever that sample exists, divided by the amplitude:
// Σ|e| / (count × amplitude), as the statistics divide. A step without any
// sample to compare with is left out. Only the points the evaluation
// computed count. An amplitude of 0 raises erreur_arithmetique.
std::vector<erreur_horizon> erreurs_selon_horizon(const nuage_prevision& previsions, const serie& s,
                                                  double amplitude);

// Its CSV: the header "h,erreur", then "h,erreur" per step (CR LF lines,
// reals as reel_exact writes them).
octets csv_horizon(const std::vector<erreur_horizon>& erreurs);
