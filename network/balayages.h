#pragma once
// Choice of a layer's sweeps (internal to the engine).
#include "network/multilayer_network.h"

// Points e's sweeps at those of its kind e.type and its shape; sortie tells
// the output layer, whose error is its targets minus its outputs.
void choisir_balayages(TANN::etage& e, bool sortie);
