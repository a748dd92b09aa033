// The memory budget of a network, and its rule.
#include <algorithm>
#include <cmath>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/memoire.h"
#include "platform/nombres.h"

double budget_reseau() {
    constexpr double plancher = 256.0 * 1024 * 1024;
    return std::max(plancher, static_cast<double>(memoire_physique()) / 2);
}

void verifier_budget(const std::vector<int>& tailles, bool connection, double a_cote, const std::string& quoi) {
    const double demande = TANN::octets_pour(tailles, connection) + a_cote;
    const double budget = budget_reseau();
    if (demande <= budget) return;
    const std::string dont = a_cote > 0 ? ", dont " + texte_octets(a_cote) + " pour " + quoi : std::string();
    throw erreur_indice("Réseau trop grand : " + texte_octets(demande) + " demandés" + dont + ", " +
                        texte_octets(budget) + " au plus.");
}

double octets_du_reseau(const TANN& r) {
    std::vector<int> tailles;
    for (const couche& c : r.couches) tailles.push_back(c.nb_neurones);
    return TANN::octets_pour(tailles, r.couches[static_cast<std::size_t>(r.nb_couches)].connection);
}

double nombre_de_valeurs(const std::vector<int>& tailles, bool connection) {
    const double entrees = tailles.empty() ? 0 : tailles.front();
    return nombre_de_poids(tailles, connection) + nombre_de_neurones(tailles) - entrees;
}

std::string texte_octets(double octets) {
    static const char* const unites[] = {"Ko", "Mo", "Go", "To"};
    if (octets < 1024) return entier_texte(static_cast<long long>(octets)) + " octets";
    double v = octets / 1024;
    std::size_t u = 0;
    // Up one unit while the value would show as 1024 or more.
    while (u + 1 < std::size(unites) && v >= 1023.95) {
        v /= 1024;
        ++u;
    }
    return formater("0.#", v) + " " + unites[u];
}
