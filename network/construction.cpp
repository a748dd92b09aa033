#include <algorithm>
#include <string>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/nombres.h"

namespace {
// The structure panel and the file reader refuse these shapes before they
// get here; a caller that does not is told which value is wrong.
void verifier_structure(int nb_couches, const std::vector<int>& tailles) {
    if (nb_couches < 1 || nb_couches > 4)
        throw erreur_indice("Nombre de couches invalide : " + entier_texte(nb_couches) +
                            " (de 1 à 4).");
    if (tailles.size() < static_cast<std::size_t>(nb_couches) + 1)
        throw erreur_indice("Il faut " + entier_texte(nb_couches + 1) +
                            " tailles de couches, " + entier_texte(static_cast<long long>(tailles.size())) +
                            " données.");
    for (int l = 0; l <= nb_couches; ++l)
        if (tailles[l] < 1)
            throw erreur_indice("La couche " + entier_texte(l) + " doit avoir au moins un neurone (" +
                                entier_texte(tailles[l]) + " demandé).");
}

int borner(int i, int n) { return std::clamp(i, 0, n - 1); }

// Weights drawn in [-0.1, 0.1]; the changes start at 0.
void creer_liens(std::vector<double>& poids, std::vector<double>& var, std::vector<double>& prec,
                 int n) {
    poids.resize(static_cast<std::size_t>(n));
    for (double& w : poids) w = hasard_sym(0.1);
    var.assign(static_cast<std::size_t>(n), 0.0);
    prec.assign(static_cast<std::size_t>(n), 0.0);
}
}  // namespace

TANN::TANN(int nb, const std::vector<int>& tailles, bool connection) {
    verifier_structure(nb, tailles);
    couches.resize(static_cast<std::size_t>(nb) + 1);
    sorties_theoriques.assign(static_cast<std::size_t>(tailles[nb]), 0.0);
    nb_couches = nb;
    couche_sortie = nb;
    nb_entrees = tailles[0];
    nb_sorties = tailles[nb];

    couches[0].nb_neurones = tailles[0];
    couches[0].neurones.resize(static_cast<std::size_t>(tailles[0]));
    for (int L = 1; L <= nb; ++L) {
        couche& c = couches[L];
        c.nb_neurones = tailles[L];
        c.connection = connection && L == nb;
        c.neurones.resize(static_cast<std::size_t>(tailles[L]));
        for (neurone& n : c.neurones) {
            creer_liens(n.poids, n.var_poids, n.prec_poids, tailles[L - 1]);
            if (c.connection)
                creer_liens(n.poids_connection, n.var_connection, n.prec_connection, nb_entrees);
        }
    }
    preparer_tampons();
}

void TANN::definir_transfert(int k, int type, double param) {
    couche& c = couches[borner(k, nb_couches) + 1];
    c.type_transfert = type;
    c.param_transfert = param;
}

void TANN::initialiser_couche(int k, bool seuil_actif, double borne_max, double borne_min) {
    const int L = borner(k, nb_couches) + 1;
    couche& c = couches[L];
    c.seuil_actif = seuil_actif;
    for (neurone& n : c.neurones) {
        n.seuil = seuil_actif ? hasard_borne(borne_min, borne_max) : 0;
        for (double& w : n.poids) w = hasard_borne(borne_min, borne_max);
    }
}


double nombre_de_poids(const std::vector<int>& tailles, bool connection) {
    double n = 0;
    for (std::size_t l = 1; l < tailles.size(); ++l)
        n += static_cast<double>(tailles[l]) * tailles[l - 1];
    if (connection && tailles.size() >= 2)
        n += static_cast<double>(tailles.back()) * tailles.front();
    return n;
}

double nombre_de_neurones(const std::vector<int>& tailles) {
    double n = 0;
    for (int t : tailles) n += t;
    return n;
}

// What the constructor and preparer_tampons allocate, array by array, each
// array with the allocator's bookkeeping.
double TANN::octets_pour(const std::vector<int>& tailles, bool connection) {
    constexpr double tenue = 16;  // the allocator's header and rounding, per array
    auto tableau = [&](double elements, double taille) { return elements * taille + tenue; };
    const double couches_n = static_cast<double>(tailles.size());
    const double neurones = nombre_de_neurones(tailles);
    double plus_grande = 0;
    for (int t : tailles) plus_grande = std::max(plus_grande, static_cast<double>(t));

    double total = tableau(1, sizeof(TANN)) + tableau(couches_n, sizeof(couche)) +
                   tableau(tailles.empty() ? 0 : tailles.back(), sizeof(double));
    for (std::size_t L = 0; L < tailles.size(); ++L) {
        total += tableau(tailles[L], sizeof(neurone));
        if (L == 0) continue;
        // poids, var_poids, prec_poids; the connection arrays likewise.
        total += static_cast<double>(tailles[L]) * 3 * tableau(tailles[L - 1], sizeof(double));
        if (connection && L + 1 == tailles.size())
            total += static_cast<double>(tailles[L]) * 3 * tableau(tailles[0], sizeof(double));
    }
    total += tableau(couches_n + 1, sizeof(std::size_t)) + 3 * tableau(neurones, sizeof(double)) +
             tableau(plus_grande, sizeof(const double*)) + tableau(couches_n, sizeof(reglage_transfert));
    return total;
}
