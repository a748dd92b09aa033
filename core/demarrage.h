#pragma once
// The main window's settings as they stand once it has started, before the
// user changes any: the structure panel, the training and evaluation groups,
// the clock and the continuous run. The windows start from them, and the
// command-line tool takes them for whatever it is not told.
#include <array>

#include "network/multilayer_network.h"

namespace demarrage {
// "STRUCTURE RESEAU"
inline constexpr double borne_init_min = 0.1;   // edInit
inline constexpr double borne_init_max = 1;     // edInitM
inline constexpr int couches = 2;               // edNcachees: one hidden layer and the output
inline constexpr bool connection = false;       // cbConnectionES
inline constexpr bool coefficients_lies = true; // cbLies, "memes coeffs"
inline constexpr int entrees_regression = 1;    // edNNE in "régression"
inline constexpr int entrees_prevision = 10;    // edNNE once "prévision" is chosen
// The layer table's rows: "cachée1" to "cachée3", then "sortie".
inline constexpr std::array<int, 4> neurones = {2, 2, 2, 1};
inline constexpr std::array<int, 4> transferts = {ft::arctan, ft::binaire, ft::binaire, ft::lineaire};
inline constexpr double param_transfert = 1;
inline constexpr bool seuils = true;
inline constexpr double eta = 0.3;
inline constexpr double alpha = 0.1;

// "APPRENTISSAGE": the pass updates once at its end, without momentum, in
// the samples' order, over every sample.
inline constexpr bool stochastic = false;
inline constexpr bool inertie = false;
inline constexpr bool adaptation = false;  // "auto"
inline constexpr bool aleatoire = false;
inline constexpr bool partiel = false;

// "FONCTION" before an entry is selected, and "EVALUATION", which follows it.
inline constexpr double xmin_fonction = -0.75;
inline constexpr double xmax_fonction = 0.75;
inline constexpr int echantillons_evaluation = 100;  // edNechantE
inline constexpr int etendue_prevision = 2;          // edEtenduePrev once "prévision" is chosen

// The clock of forecasting: unchecked, period 24.
inline constexpr bool horloge = false;
inline constexpr int periode = 24;

// The continuous run: the passes it makes.
inline constexpr long long passes = 1000;
}  // namespace demarrage
