/*
 * Turns the sample set into training examples and has the network learn them, and carries eta and
 * alpha between the panel's rows and the network's layers. Both directions of that transfer go
 * through one row-to-layer mapping. A pass takes an order of positions, loads each position's
 * inputs and target into the network, and back-propagates them. Changes are applied after each
 * example in stochastic mode, otherwise accumulated and applied once at the end. The network
 * itself holds the inputs, targets, coefficients and accumulated changes, so the coefficients must
 * be copied in before a pass.
 */
#include "core/entrainement.h"

#include <numeric>

#include "core/demarrage.h"
#include "core/reprise.h"
#include "core/suivi.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"

coefficients_panneau coefficients_de_demarrage() {
    coefficients_panneau c;
    c.fill({demarrage::eta, demarrage::alpha});
    return c;
}

// With couche_sortie = 3 this gives {1, 2}, {0, 1}, {3, 3}; with 1, just the output row. The three
// hidden rows suffice up to couche_sortie = 4. The output layer must stay last:
// coefficients_apres_chargement relies on it when the edits are linked.
std::vector<ligne_couche_reseau> lignes_des_coefficients(const TANN& reseau) {
    const int C = reseau.couche_sortie;
    std::vector<ligne_couche_reseau> lignes;
    for (int couche = C - 1; couche >= 1; --couche) lignes.push_back({couche - 1, couche});
    lignes.push_back({ligne_coefficients_sortie, C});
    return lignes;
}

void copier_coefficients(TANN& reseau, const coefficients_panneau& panneau) {
    for (const ligne_couche_reseau& l : lignes_des_coefficients(reseau)) {
        reseau.eta(l.couche) = panneau[static_cast<std::size_t>(l.ligne)].eta;
        reseau.alpha(l.couche) = panneau[static_cast<std::size_t>(l.ligne)].alpha;
    }
}

std::vector<texte_coefficients> textes_des_coefficients(const TANN& reseau) {
    std::vector<texte_coefficients> textes;
    for (const ligne_couche_reseau& l : lignes_des_coefficients(reseau))
        textes.push_back({l.ligne, formater("0.###", reseau.eta(l.couche)),
                          formater("0.###", reseau.alpha(l.couche))});
    return textes;
}

coefficients_panneau coefficients_apres_chargement(const TANN& reseau, const coefficients_panneau& avant, bool lies) {
    coefficients_panneau c = avant;
    for (const ligne_couche_reseau& l : lignes_des_coefficients(reseau)) {
        // Passing through text and back keeps what an edit would hold, which may be rounded from
        // the layer's own value.
        const coefficients montre = {lire_reel(reel_general(reseau.eta(l.couche))),
                                     lire_reel(reel_general(reseau.alpha(l.couche)))};
        // Unlinked, the rows that stand for no layer of this network keep their values from avant.
        if (lies)
            c.fill(montre);
        else
            c[static_cast<std::size_t>(l.ligne)] = montre;
    }
    return c;
}

// With a period of 5, phases 0 to 4 give 0, 0.75, 1.5, 2.25 and 3, and phase 5 starts again at 0.
double horloge(long long phase, int periode) {
    // Tested by hand because an integer remainder by zero is undefined behaviour in C++, not an
    // exception.
    if (periode == 0) throw erreur_arithmetique(arith::division_par_zero);
    const double reste = static_cast<double>(phase % periode);
    return arith::diviser(reste * 3, static_cast<double>(periode) - 1);
}

std::vector<int> ordre_de_passe(int n, bool aleatoire) {
    std::vector<int> ordre(static_cast<std::size_t>(n > 0 ? n : 0));
    std::iota(ordre.begin(), ordre.end(), 0);
    if (aleatoire) TANN::melanger(ordre.data(), static_cast<int>(ordre.size()));
    return ordre;
}

// For n = 7, partiel gives 4, the count of even positions 0, 2, 4 and 6. The sum is made in long
// long so that n + 1 cannot overflow.
int diviseur_de_passe(int n, bool partiel) {
    return partiel ? static_cast<int>((static_cast<long long>(n) + 1) / 2) : n;
}

bool cible_de_prevision(int k, int n, int nb_entrees) { return k >= nb_entrees && k != n - 1; }

// Needs k >= nb_entrees, or the window would start before the first sample. For k = 5 and three
// inputs: y4, y3, y2 without the clock; clock, y4, y3 with it. The clock follows position i, not
// sample k, so the two part when the order is shuffled.
void entrees_de_prevision(TANN& reseau, const std::vector<echantillon>& e, int k, int i,
                          const reglages_apprentissage& r) {
    const int nIn = reseau.nb_entrees;
    if (r.horloge) {
        const int periode = r.periode();
        reseau.entree(0) = en_nommant(r.champ_periode, [&] { return horloge(i, periode); });
        for (int j = 1; j < nIn; ++j) reseau.entree(j) = e[static_cast<std::size_t>(k - j)].y;
    } else {
        for (int j = 0; j < nIn; ++j) reseau.entree(j) = e[static_cast<std::size_t>(k - 1 - j)].y;
    }
}

namespace {
// The example at position i of the order, whose target is sample k; false
// when the pass skips it.
bool preparer_exemple(TANN& reseau, const std::vector<echantillon>& e, int i, int k,
                      const reglages_apprentissage& r) {
    const int n = static_cast<int>(e.size());
    if (!r.prevision) {
        // The test is on the position, not the sample, so a shuffled order changes which samples
        // are learned.
        if (r.partiel && i % 2 == 1) return false;
        reseau.entree(0) = e[static_cast<std::size_t>(k)].x;
    } else {
        if (!cible_de_prevision(k, n, reseau.nb_entrees)) return false;
        entrees_de_prevision(reseau, e, k, i, r);
    }
    reseau.sortie_theorique(0) = e[static_cast<std::size_t>(k)].y;
    return true;
}

// Clearing, back-propagation and correction with divisor 1, in one step.
void apprendre_un(TANN& reseau, const reglages_apprentissage& r) { reseau.apprendre_exemple(r.inertie, r.adaptation); }
}  // namespace

namespace {
// The examples of the pass in its order; with a counter, one unit a position.
template <class Compteur>
void exemples_de_passe(TANN& reseau, const std::vector<echantillon>& e, const std::vector<int>& ordre,
                       const reglages_apprentissage& r, Compteur&& compter) {
    const int n = static_cast<int>(ordre.size());
    for (int i = 0; i < n; ++i) {
        if (preparer_exemple(reseau, e, i, ordre[static_cast<std::size_t>(i)], r)) {
            if (r.stochastic)
                apprendre_un(reseau, r);
            else
                reseau.retropropager();
        }
        // Skipped positions count too, so that the units add up to the n announced by passe.
        compter();
    }
}
}  // namespace

void passe(TANN& reseau, const serie& s, const reglages_apprentissage& r, suivi_travail* suivi,
           reprise_reseau* reprise) {
    const std::vector<echantillon>& e = s.echantillons();
    const int n = s.nombre();
    if (suivi) suivi->commencer(n, reprise != nullptr);
    try {
        const std::vector<int> ordre = ordre_de_passe(n, r.aleatoire);
        // Batch changes add up over the whole pass, so they must start from zero; in stochastic
        // mode apprendre_un clears for each example.
        if (!r.stochastic) reseau.effacer_variations();
        if (suivi) {
            compteur_suivi compteur(suivi, operations_retropropagation(reseau));
            exemples_de_passe(reseau, e, ordre, r, [&] { compteur.un(); });
            compteur.finir();
        } else {
            exemples_de_passe(reseau, e, ordre, r, [] {});
        }
    } catch (const travail_arrete&) {
        // Only a requested stop restores the network; any other error leaves it as the pass had
        // made it.
        if (reprise) reprise->rendre(reseau);
        throw;
    }
    // Reached only when every position went through, so an interrupted batch pass applies none of
    // its accumulated changes.
    if (!r.stochastic) reseau.corriger(diviseur_de_passe(n, r.partiel), r.inertie, r.adaptation);
}

void apprendre_index(TANN& reseau, const serie& s, const std::function<int()>& index,
                     const reglages_apprentissage& r) {
    if (!r.stochastic) reseau.effacer_variations();
    // Read before the network's input and target are written, so a bad index leaves both
    // untouched.
    const echantillon& e = s[index()];
    reseau.entree(0) = e.x;
    reseau.sortie_theorique(0) = e.y;
    if (r.stochastic) {
        apprendre_un(reseau, r);
    } else {
        reseau.retropropager();
        reseau.corriger(1, r.inertie, r.adaptation);
    }
}
