#include "platform/hasard.h"

#include <chrono>
#include <cmath>
#include <random>

#include "platform/erreurs.h"

namespace {
// One generator for the whole program; the program has one thread.
std::mt19937& generateur() {
    static std::mt19937 g(5489u);
    return g;
}

unsigned& derniere_graine() {
    static unsigned graine = 5489u;
    return graine;
}
}  // namespace

void hasard_initialiser(unsigned graine) {
    generateur().seed(graine);
    derniere_graine() = graine;
}

void hasard_initialiser_horloge() {
    auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    hasard_initialiser(static_cast<unsigned>(t ^ (t >> 32)) & graine_max);
}

unsigned hasard_graine() { return derniere_graine(); }

etat_hasard hasard_etat() { return generateur(); }

void hasard_retablir(const etat_hasard& etat) { generateur() = etat; }

int hasard_brut() { return hasard_brut(generateur()); }

int hasard_entier(int n) { return hasard_entier(generateur(), n); }

int hasard_brut(etat_hasard& g) { return static_cast<int>(g() >> 1); }

int hasard_entier(etat_hasard& g, int n) {
    if (n == 0) return 0;
    return hasard_brut(g) % n;  // truncating remainder: sign of n does not matter
}

double hasard_sym(double b) { return (hasard_entier(1000001) * 1e-6 * 2 - 1) * b; }

double hasard_borne(double borne_min, double borne_max) { return hasard_borne(generateur(), borne_min, borne_max); }

double hasard_borne(etat_hasard& g, double borne_min, double borne_max) {
    const double c = arith::diviser(borne_min, borne_max);
    const double m_reel = std::trunc((1 - c) * 1000001);
    // The draw count must be a 32-bit integer; a ratio outside that range is
    // an invalid operation rather than a silent wrap.
    if (!(m_reel >= -2147483648.0 && m_reel <= 2147483647.0))
        throw erreur_arithmetique(arith::operation_invalide);
    const int d = hasard_entier(g, static_cast<int>(m_reel));
    double e = (d + c * 1000000) * 1e-6;
    if (hasard_entier(g, 100) % 2 != 0) e = -e;
    return arith::fini(e * borne_max);
}
