#pragma once
// Choice of a layer's sweeps (internal to the engine).
#include "network/multilayer_network.h"

// Points e's sweeps at those of its kind e.type and its shape; sortie tells
// the output layer, whose error is its targets minus its outputs.
void choisir_balayages(TANN::etage& e, bool sortie);

// Points reseau ([premier]) at the back-propagation compiled for the whole
// network when its layers' kinds and shapes are among those compiled
// together, else at nothing. Every etage must be set for its kind.
void choisir_reseau(const TANN::etage* etages, int nb_couches, TANN::pas_reseau reseau[2]);
