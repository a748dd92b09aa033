#pragma once
// What gives a network back as it was before a pass or an evaluation that
// was stopped half-way, so that a stopped action leaves nothing of itself.
// Window-free.
#include <memory>
#include <optional>
#include <vector>

#include "platform/hasard.h"

class TANN;

class reprise_reseau {
public:
    // Before an evaluation, which changes no weight: the values of every
    // neuron (inputs, potentials, outputs, deltas), the targets and the
    // program's random generator (a "stochastic" layer draws).
    static reprise_reseau des_valeurs(const TANN& reseau);

    // Before a pass, and before its coefficients are copied in: from
    // `copie` when the caller keeps one of the network as it is (its undo
    // step), which must outlive the pass; otherwise from a copy of its own
    // when the network takes at most `budget_copie` bytes; otherwise, for a
    // batch pass, whose weights, thresholds and momentum memory change only
    // once every example is learned, from the values above and each layer's
    // eta and alpha. The changes a batch pass accumulates are then left as
    // the stopped pass left them: every learning step clears or overwrites
    // them before it reads them. None for a stochastic pass of a network too
    // large to copy: that pass cannot stop.
    static std::optional<reprise_reseau> pour_passe(const TANN& reseau, bool stochastic, const TANN* copie,
                                                    double budget_copie);

    // The network as it was when the reprise was made, the generator too.
    // Once only.
    void rendre(TANN& reseau);

    reprise_reseau(reprise_reseau&&) noexcept;
    reprise_reseau& operator=(reprise_reseau&&) noexcept;
    ~reprise_reseau();

private:
    reprise_reseau() = default;
    void garder_valeurs(const TANN& reseau);
    void rendre_valeurs(TANN& reseau) const;

    struct valeurs_neurone {
        double potentiel, sortie, delta, var_seuil;
    };
    struct coefficients_couche {
        double eta, alpha;
    };
    const TANN* copie_empruntee_ = nullptr;
    std::unique_ptr<TANN> copie_;
    std::vector<valeurs_neurone> neurones_;  // layer after layer, from the inputs
    std::vector<double> cibles_;
    std::vector<coefficients_couche> coefficients_;  // empty but for a batch pass without copy
    etat_hasard hasard_;
};
