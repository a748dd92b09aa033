/*
 * Composes error texts and turns NaN, infinite or zero-divisor arithmetic into exceptions.
 */
#include "platform/erreurs.h"

#include <cmath>

erreur_ecriture::erreur_ecriture(const std::string& c, const std::string& r)
    : erreur_fichier("Impossible d'écrire le fichier « " + c + " » : " + r + "."), chemin(c), raison(r) {}

namespace arith {

double diviser(double a, double b) {
    if (b == 0.0) {
        // 0/0 and NaN/0 are invalid; any other a, even infinite, reports a division by zero.
        if (a == 0.0 || std::isnan(a)) throw erreur_arithmetique(operation_invalide);
        throw erreur_arithmetique(division_par_zero);
    }
    // Finite operands can still overflow, as 1e308 / 1e-10 does.
    return fini(a / b);
}

double fini(double v) {
    if (std::isnan(v)) throw erreur_arithmetique(operation_invalide);
    if (std::isinf(v)) throw erreur_arithmetique(depassement);
    return v;
}

}  // namespace arith

std::string avec_champ(const std::string& message, const std::string& champ) {
    if (champ.empty()) return message;
    const std::string nom = " (" + champ + ")";
    // "Échec." with "x" gives "Échec (x)."
    if (!message.empty() && message.back() == '.') return message.substr(0, message.size() - 1) + nom + ".";
    return message + nom;
}
