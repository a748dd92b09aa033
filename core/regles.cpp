/*
 * Small stateless rules that turn a control's number or text into what the panel shows next.
 */
#include "core/regles.h"

#include <algorithm>

#include "platform/erreurs.h"
#include "platform/nombres.h"

int couches_admises(int c) { return std::clamp(c, 1, 4); }

bool ligne_utilisee(int ligne, int c) { return ligne >= 1 && ligne <= c - 1; }

std::optional<std::string> etendue_prevision(const std::string& texte_entrees) {
    try {
        return entier_texte(lire_entier(texte_entrees) / 4);
    } catch (const erreur_conversion&) {
        return std::nullopt;
    }
}

int mode_pour_entrees(int nb_entrees) { return nb_entrees == 1 ? mode_regression : mode_prevision; }

bool pas_entier(int tag) { return tag == 1; }

std::string entier_apres_fleche(long long n, fleche sens) {
    if (sens == fleche::haut) return entier_texte(n + 1);
    // Testing n first also brings a negative number to 0: -5 gives "0", not "-6".
    return entier_texte(n <= 0 ? 0 : n - 1);
}

std::string reel_apres_fleche(int tag, double v, fleche sens) {
    // Tag 10 makes a step of 0.1, so 0.5 goes to 0.6 or 0.4; nothing stops it at 0.
    const double pas = arith::diviser(1.0, tag);
    return formater("0.##", sens == fleche::haut ? v + pas : v - pas);
}

bool est_edit_eta(const std::string& nom) { return nom.size() >= 3 && nom[2] == 'E'; }
