#pragma once
// The program's one pseudo-random generator and the draws built on it.

// Seeds the generator (tests use a fixed seed).
void hasard_initialiser(unsigned graine);
// Seeds the generator from the clock; done once at start-up.
void hasard_initialiser_horloge();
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
