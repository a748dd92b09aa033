#pragma once
// Training the network on the sample set: one pass over every sample, one
// sample learned alone, and the learning coefficients carried between the
// coefficient edits of the layer table and the network's layers. Window-free.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/demarrage.h"
#include "core/serie.h"

class TANN;
class reprise_reseau;
class suivi_travail;

// ---- learning coefficients ---------------------------------------------------

// The rows of the coefficient edits: 0 to 2 the hidden rows "cachée1" to
// "cachée3", 3 the "sortie" row.
inline constexpr int ligne_coefficients_sortie = 3;

struct coefficients {
    double eta = 0;
    double alpha = 0;
};
// The values of the eta and alpha edits, by row.
using coefficients_panneau = std::array<coefficients, 4>;

// eta and alpha of the start-up in every row.
coefficients_panneau coefficients_de_demarrage();

// A row of the layer table and the layer of the network it stands for.
struct ligne_couche_reseau {
    int ligne;
    int couche;
};
// The rows that the network's own layer count uses, the highest hidden row
// first, then "cachée1", then "sortie" for the output layer.
std::vector<ligne_couche_reseau> lignes_des_coefficients(const TANN& reseau);

// Copying in: every layer takes eta and alpha of its row.
void copier_coefficients(TANN& reseau, const coefficients_panneau& panneau);

// Writing back: the texts of each layer's eta and alpha ("0.###"), in the
// order of lignes_des_coefficients, the eta edit of a row before its alpha.
struct texte_coefficients {
    int ligne;
    std::string eta;
    std::string alpha;
};
std::vector<texte_coefficients> textes_des_coefficients(const TANN& reseau);

// The coefficient edits once a network read from a file is shown, from edits
// whose rows of a kind agree (as at start-up): the rows of
// lignes_des_coefficients in that order, each taking its layer's eta and
// alpha in the general real-to-text form, read back; with "memes coeffs"
// (lies) each text written goes to every edit of its kind, so that every row
// ends with the output layer's, written last.
coefficients_panneau coefficients_apres_chargement(const TANN& reseau, const coefficients_panneau& avant, bool lies);

// ---- a training pass -----------------------------------------------------------

// The check boxes and the mode that a pass reads.
struct reglages_apprentissage {
    // As at start-up unless set.
    bool stochastic = demarrage::stochastic;  // update after every example (divisor 1)
    bool inertie = demarrage::inertie;        // momentum
    bool adaptation = demarrage::adaptation;  // automatic adaptation of eta and alpha ("auto")
    bool aleatoire = demarrage::aleatoire;    // shuffled presentation order
    bool partiel = demarrage::partiel;        // regression: only even positions; halves the batch divisor
    bool prevision = false;   // the samples are a time series
    bool horloge = false;     // forecasting: input 0 is the clock
    // The clock's period, read anew for every example that needs it, so that
    // a period that does not read stops the pass at the first such example.
    std::function<int()> periode;
    // The field the period comes from, named by the clock's arithmetic error
    // (a period of 0 or 1); empty names none.
    std::string champ_periode;
};

// The clock value of a phase: (phase mod P) × 3 / (P − 1), the remainder in
// whole numbers, the rest in reals. P = 0 (a whole-number division by zero)
// and P = 1 (0 ÷ 0) raise erreur_arithmetique.
double horloge(long long phase, int periode);

// The presentation order of a pass over n samples: 0 … n − 1, shuffled by
// TANN::melanger when asked.
std::vector<int> ordre_de_passe(int n, bool aleatoire);

// The batch divisor: the number of samples n, or n halved and rounded up with
// "partiel" (in both modes, although forecasting skips no example for it).
int diviseur_de_passe(int n, bool partiel);

// Whether sample k of n is the target of a forecasting example of a network
// with nb_entrees inputs: the first nb_entrees samples and the last never are.
bool cible_de_prevision(int k, int n, int nb_entrees);

// Sets the inputs of the forecasting example whose target is sample k,
// presented at position i of the order: without the clock the nb_entrees
// values before k, most recent first; with it, the clock of position i in
// input 0 (its arithmetic error naming r.champ_periode) and the
// nb_entrees − 1 values before k.
void entrees_de_prevision(TANN& reseau, const std::vector<echantillon>& echantillons, int k, int i,
                          const reglages_apprentissage& r);

// One pass over the sample set ("apprendre série"), after the coefficients
// have been copied in: every example back-propagated in the order of the
// pass, the changes applied after each one (stochastic) or once at the end
// with the batch divisor. An error stops the pass where it happens: what was
// learned or accumulated before stays.
//
// With a suivi, the pass reports its positions (n units, one stage) every so
// many examples; with a reprise too, made before the coefficients were
// copied in, it may stop between two examples when asked: it then gives the
// network back as it was (the reprise) and raises travail_arrete. Without a
// reprise it cannot stop.
void passe(TANN& reseau, const serie& s, const reglages_apprentissage& r, suivi_travail* suivi = nullptr,
           reprise_reseau* reprise = nullptr);

// One sample learned alone ("appr. index"), after the coefficients have been
// copied in: the sample's x as input 0 and its y as target, in both modes,
// learned once with divisor 1. The index is read after the accumulated
// changes have been cleared (batch mode); an index outside the sample set
// raises erreur_indice before anything is learned.
void apprendre_index(TANN& reseau, const serie& s, const std::function<int()>& index,
                     const reglages_apprentissage& r);
