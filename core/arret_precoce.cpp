/*
 * Remembers the network's values at the epoch with the smallest error noted and puts them back on
 * request; meilleure_ at 0 means that nothing is stored yet.
 */
#include "core/arret_precoce.h"

#include <algorithm>

#include "core/continu.h"

arret_precoce::arret_precoce(int patience) : patience_(std::max(patience, 1)) {}

void arret_precoce::noter(long long epoque, double erreur, const TANN& reseau) {
    derniere_ = epoque;
    if (meilleure_ > 0 && !(erreur < meilleure_erreur_)) return;
    meilleure_ = epoque;
    meilleure_erreur_ = erreur;
    valeurs_ = valeurs_du_reseau(reseau);
}

void arret_precoce::retablir(TANN& reseau) const {
    if (meilleure_ > 0) poser_valeurs_du_reseau(reseau, valeurs_);
}
