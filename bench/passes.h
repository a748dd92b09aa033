#pragma once
// One training pass and one forward sweep over a case's samples, for our
// engine and for the reference kernel, exactly as the training handlers drive them.
#include "bench/cas.h"
#include "bench/noyau.h"

void passe_lot(TANN& r, const cas_bench& c);       // clear, n back-propagations, one correction
void passe_en_ligne(TANN& r, const cas_bench& c);  // per sample: clear, back-propagate, correct
double balayage(TANN& r, const cas_bench& c);      // propagation of every sample

void passe_lot(noyau& k, const cas_bench& c);
void passe_en_ligne(noyau& k, const cas_bench& c);
double balayage(noyau& k, const cas_bench& c);
