#pragma once
// Judging a fit on the subsets of a division: the network's output against
// the target of every example ("Régression sorties / cibles", with the
// correlation coefficient R of each subset) and the errors target − output
// counted in equal bins ("Histogramme des erreurs"). In forecasting every
// output is a one-step prediction of an example, as the history measures
// them. Window-free: the windows draw what these give.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/division.h"
#include "core/historique.h"
#include "core/serie.h"

class TANN;

struct sorties_sous_ensemble {
    std::vector<double> cibles;
    std::vector<double> sorties;
};

struct sorties_et_cibles {
    std::array<sorties_sous_ensemble, nombre_sous_ensembles> sous;
    const sorties_sous_ensemble& operator[](sous_ensemble e) const { return sous[static_cast<std::size_t>(e)]; }
    int nombre() const;
};

// Every example's output and target by subset (pour_chaque_exemple: the
// network and the program's sequence of draws left as they were). An output
// that is not finite raises erreur_arithmetique.
sorties_et_cibles calculer_sorties_et_cibles(const TANN& reseau, const serie& s, const division& d,
                                             const reglages_mesure& r);

// Pearson's correlation coefficient of the pairs; none for fewer than 2
// pairs or when either side does not vary.
std::optional<double> coefficient_r(const std::vector<double>& a, const std::vector<double>& b);

// The errors target − output of every subset in `classes` equal bins over
// [debut, debut + classes·largeur], the last bin closed; each subset's counts
// apart, to be stacked. Errors all equal give bins of width 1 spread evenly
// about them. No example: no bin.
struct histogramme_erreurs {
    double debut = 0;
    double largeur = 0;
    std::array<std::vector<int>, nombre_sous_ensembles> comptes;
    int classes() const { return static_cast<int>(comptes[0].size()); }
    double centre(int i) const { return debut + (i + 0.5) * largeur; }
    int total(int i) const;  // the stacked height of bin i
};
inline constexpr int classes_histogramme = 20;
histogramme_erreurs calculer_histogramme(const sorties_et_cibles& p, int classes = classes_histogramme);

// What the two windows say instead of a chart, when they have nothing to draw.
inline constexpr const char* message_ajustement_sans_reseau =
    "Aucun réseau : créez-en un (« créer et initialiser ») ou chargez-en un d'abord.";
inline constexpr const char* message_ajustement_sans_echantillon =
    "Aucun échantillon : générez-en (« generer ») ou ajoutez une série d'abord.";
inline constexpr const char* message_ajustement_sans_exemple =
    "Aucun exemple : la série a trop peu d'échantillons pour les entrées du réseau.";
