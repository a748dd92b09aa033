#pragma once
// The program's one pseudo-random generator and the draws built on it.
#include <random>

// Seeds the generator (tests use a fixed seed).
void hasard_initialiser(unsigned graine);
// Seeds the generator from the clock; done once at start-up. The seed drawn
// from the clock is at most graine_max, so that it reads back as a whole
// number wherever it is shown.
void hasard_initialiser_horloge();
inline constexpr unsigned graine_max = 2147483647u;
// The seed the generator was last seeded with, from the clock or given: the
// same seed and the same steps draw the same values again.
unsigned hasard_graine();

// The generator's whole state: what draws in passing (a measure through a
// "stochastic" layer) takes it before and puts it back after, so that the
// program's own sequence of draws is left as it was.
using etat_hasard = std::mt19937;
etat_hasard hasard_etat();
void hasard_retablir(const etat_hasard& etat);
// A uniformly drawn non-negative 31-bit integer.
int hasard_brut();

// 0 for n = 0; otherwise a raw draw reduced modulo n with a truncating
// remainder: 0 to n-1 for positive n, 0 to -n-1 for negative n.
int hasard_entier(int n);
// (hasard_entier(1000001) * 1e-6 * 2 - 1) * b: a value in [-b, b].
double hasard_sym(double b);
// A magnitude between borne_min and borne_max with a drawn sign; borne_max = 0
// raises the arithmetic error.
double hasard_borne(double borne_min, double borne_max);

// The same draws from a generator of the caller's own (the stream of one
// piece of work on another thread): the program's generator is neither read
// nor moved, and g gives the values the program's would from its state.
int hasard_brut(etat_hasard& g);
int hasard_entier(etat_hasard& g, int n);
double hasard_borne(etat_hasard& g, double borne_min, double borne_max);
