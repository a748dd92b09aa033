#pragma once
// The division of the examples into a training, a validation and a test set,
// so that a fit is judged on examples it has not learned. Window-free.
//
// The examples are those a run learns: in regression every sample (its x,
// its y), in forecasting every target of the pass (cible_de_prevision), each
// presented as the pass presents it. Of n examples, validation takes
// round(n·v/100), test round(n·t/100), training the rest.
//
// Regression: the validation and test examples are drawn at random, by a
// generator of the division's own seeded from the program's seed (the one
// the continuous training window shows and sets). The program's own
// sequence of draws is left as it is, so that clicks and runs draw what
// they drew before whatever the division; the same seed gives the same
// division, run after run, so that the test samples of one run are never
// learned by the next; and the division can be shown before any run.
// Forecasting: two contiguous blocks at the end of the series in time order,
// validation then test, never shuffled; an example belongs to the block of
// its target, and a sample that is no target (the first nb_entrees ones, the
// last) to none.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/serie.h"
#include "network/exemples.h"

enum class sous_ensemble : std::uint8_t { apprentissage = 0, validation = 1, test = 2, aucun = 3 };
inline constexpr int nombre_sous_ensembles = 3;
// The subsets' names, as the windows write them.
inline constexpr const char* noms_sous_ensembles[nombre_sous_ensembles] = {"apprentissage", "validation", "test"};

// The three percentages "apprentissage / validation / test".
struct parts_division {
    int apprentissage = 100;
    int validation = 0;
    int test = 0;
    bool operator==(const parts_division&) const = default;
    // 100/0/0: every example is learned, nothing is held out.
    bool entiere() const { return validation == 0 && test == 0; }
};

// Empty when each share is 0 … 100 and they sum to 100; otherwise the
// French message that says what is wrong.
std::string refus_parts(const parts_division& p);

// The examples of each subset, in the order of sous_ensemble.
struct comptes_division {
    std::array<int, nombre_sous_ensembles> n{};
    int operator[](sous_ensemble e) const { return n[static_cast<std::size_t>(e)]; }
};
// The counts for that many examples (the shares read as refus_parts accepts them).
comptes_division compter(int exemples, const parts_division& p);
// "6131 / 1314 / 1314 exemples".
std::string texte_comptes(const comptes_division& c);

// How the examples are read from the samples.
struct forme_exemples {
    bool prevision = false;
    int nb_entrees = 1;  // forecasting: the network's inputs
};
// The examples a set of that many samples gives.
int nombre_exemples(int echantillons, const forme_exemples& f);
// The sample whose target example j is (j in the order of exemples_de_serie).
int echantillon_de_l_exemple(int j, const forme_exemples& f);

struct division {
    parts_division parts;
    forme_exemples forme;
    comptes_division comptes;
    // One per sample, in ascending x: the subset of the example it is the target of.
    std::vector<sous_ensemble> echantillons;

    sous_ensemble de(int echantillon) const { return echantillons[static_cast<std::size_t>(echantillon)]; }
    // Nothing held out: a run learns every example, as without a division.
    bool entiere() const { return comptes[sous_ensemble::validation] == 0 && comptes[sous_ensemble::test] == 0; }
};

// The division of the samples (see above); graine is the program's seed
// (hasard_graine()). The shares must be accepted by refus_parts.
division diviser(const serie& s, const parts_division& p, const forme_exemples& f, unsigned graine);

// Every example in one subset: what exemples_de_serie gives for the set,
// `tous`, filtered in its order.
exemples exemples_du_sous_ensemble(const exemples& tous, const division& d, sous_ensemble e);

// The samples the described pass learns: in regression the training samples;
// in forecasting the series up to the sample after the last training target,
// so that the pass's targets are the training examples, each at its place.
serie serie_d_apprentissage(const serie& s, const division& d);
