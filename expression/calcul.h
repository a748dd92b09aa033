#pragma once
// The arithmetic of evaluation. The operators behave as on a floating-point
// unit that traps invalid operations, division by zero and overflow: a
// result that such a unit would refuse raises erreur_arithmetique, while
// infinities and not-a-numbers already present (from ln 0 or sqrt -1)
// travel on as the unit would let them. The functions follow the same rule:
// exp, cosh and sinh of a finite argument overflow rather than give an
// infinity, while the library's domain results (ln 0, sqrt -1) pass.

// Binary operator of code 0 to 4 applied to g and d.
double operer(int code, double g, double d);
// Function of code 128 to 145 applied to a. "round", "random" and "fact"
// compute in 32-bit integers: an argument or a rounded result outside them
// is an invalid operation.
double appliquer_fonction(int code, double a);
// g raised to d: 1 for d = 0; 0 for g = 0 and d > 0; repeated squaring for a
// whole d within 32 bits; exp(d ln g) otherwise.
double puissance(double g, double d);
