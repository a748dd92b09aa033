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
    const auto [texte_demande, texte_budget] = textes_octets(demande, budget);
    throw erreur_indice("Réseau trop grand : " + texte_demande + " demandés" + dont + ", " + texte_budget + " au plus.");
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

namespace {
// The size in its unit with at most `decimales` decimals.
std::string en_unite(double octets, int decimales) {
    static const char* const unites[] = {"Ko", "Mo", "Go", "To"};
    if (octets < 1024) return entier_texte(static_cast<long long>(octets)) + " octets";
    double v = octets / 1024;
    std::size_t u = 0;
    // Up one unit while the value would show as 1024 or more.
    while (u + 1 < std::size(unites) && v >= 1023.95) {
        v /= 1024;
        ++u;
    }
    return formater("0." + std::string(static_cast<std::size_t>(decimales), '#'), v) + " " + unites[u];
}
}  // namespace

std::string texte_octets(double octets) { return en_unite(octets, 1); }

std::pair<std::string, std::string> textes_octets(double a, double b) {
    // The format keeps 15 significant digits: sizes that still read the
    // same there are given in bytes.
    for (int decimales = 1; decimales <= 15; ++decimales) {
        std::pair<std::string, std::string> t{en_unite(a, decimales), en_unite(b, decimales)};
        if (t.first != t.second || a == b) return t;
    }
    return {entier_texte(std::llround(a)) + " octets", entier_texte(std::llround(b)) + " octets"};
}
