#pragma once
// A run on a division of the samples (core/division.h): only the training
// examples learned; after every epoch the network measured on each subset,
// the history given the three errors and the best validation epoch, and,
// with early stopping, the run stopped once the validation error has not
// fallen below its best for `patience` epochs, the best epoch's weights and
// thresholds given back at its end. Window-free: the continuous training
// window and the command-line tool run the same.
#include <functional>
#include <optional>
#include <string>

#include "core/arret_precoce.h"
#include "core/division.h"
#include "core/historique.h"
#include "core/mesure_division.h"
#include "core/serie.h"

class TANN;
enum class fin_course;

inline constexpr int patience_par_defaut = 6;

// What a run is asked to do with its division.
struct reglages_division {
    parts_division parts;
    bool arret_precoce = false;
    int patience = patience_par_defaut;
};

// Why a run cannot start on this division; empty when it can. Something held
// out must leave at least 2 training examples (100/0/0 holds nothing out and
// trains as without a division); early stopping needs a validation example
// and a patience of at least 1 epoch.
std::string refus_division(const division& d, const reglages_division& r);

class suivi_division {
public:
    // The division of the samples s of the run, which a run that holds
    // nothing out has no need of (division::entiere).
    suivi_division(division d, const serie& s, const reglages_division& r);

    const division& partage() const { return division_; }
    // The samples the described pass learns (serie_d_apprentissage).
    const serie& serie_apprise() const { return apprise_; }

    // After each epoch: the network measured on every subset beside it
    // (mesurer_division, as `reglages` reads the settings), the pass and its errors into the
    // history, the validation error into early stopping. When reading the
    // settings or measuring raises an arithmetic, index or conversion error,
    // the pass counts without a point and without a validation error; those
    // errors go no further. Returns the errors over every example.
    std::optional<erreurs_passe> noter(const TANN& reseau, const serie& s, historique_erreurs& h,
                                       const std::function<reglages_mesure()>& reglages);

    // Early stopping was asked and its patience has run out.
    bool arret() const { return reglages_.arret_precoce && meilleure_.atteint(); }
    bool arret_demande() const { return reglages_.arret_precoce; }
    // The run's epochs so far, and its best validation epoch (0: none).
    long long epoques() const { return epoques_; }
    long long meilleure_validation() const { return meilleure_.meilleure_epoque(); }
    // The errors over every example the history noted at that epoch.
    std::optional<erreurs_passe> erreurs_meilleure() const { return erreurs_meilleure_; }

    // The run's end: with early stopping, unless a pass failed, the network
    // gets back the best validation epoch's weights and thresholds. Returns
    // whether it changed anything.
    bool conclure(TANN& reseau, fin_course fin) const;

private:
    division division_;
    serie apprise_;
    reglages_division reglages_;
    arret_precoce meilleure_;
    std::optional<erreurs_passe> erreurs_meilleure_;
    long long epoques_ = 0;
};

// What the window and the tool say at the end of a run with a division:
// "arrêt précoce à l'époque 143 ; meilleure validation à l'époque 137"; for
// any other end, its own text followed by the best validation epoch when
// there is a validation set.
std::string texte_fin_division(const std::string& fin, fin_course f, const suivi_division& s);
