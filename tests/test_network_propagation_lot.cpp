// propager_lot: many examples at once give what propager gives for each, bit
// for bit, and leave the network as the last propagation leaves it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {
// One network to compare both ways. tailles includes the input layer, so it has one entry more
// than genres; parametre is shared by all computing layers.
struct cas_lot {
    const char* nom;
    std::vector<int> tailles;
    std::vector<int> genres;  // per computing layer
    double parametre;
};

// Seeding first makes the drawn weights depend only on the case and graine.
TANN reseau_de(const cas_lot& c, unsigned graine) {
    hasard_initialiser(graine);
    const int n = static_cast<int>(c.tailles.size()) - 1;
    TANN r(n, c.tailles, false);
    for (int k = 0; k < n; ++k) {
        r.definir_transfert(k, c.genres[static_cast<std::size_t>(k)], c.parametre);
        r.initialiser_couche(k, true, 1.5, 0.1);
    }
    return r;
}

// Inputs of nb examples, column by column, from a seeded generator.
std::vector<std::vector<double>> entrees_de(int nb_entrees, std::size_t nb, unsigned graine) {
    // A generator of its own, so drawing inputs does not advance the sequence that
    // hasard_initialiser seeds.
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> d(-3, 3);
    std::vector<std::vector<double>> c(static_cast<std::size_t>(nb_entrees), std::vector<double>(nb));
    for (auto& colonne : c)
        for (double& v : colonne) v = d(g);
    return c;
}

// Every value a propagation writes: potentials and outputs of every neuron.
std::vector<double> etat(const TANN& r) {
    std::vector<double> v;
    for (const couche& c : r.couches)
        for (const neurone& z : c.neurones) {
            v.push_back(z.potentiel);
            v.push_back(z.sortie);
        }
    return v;
}

class Lot : public ::testing::TestWithParam<cas_lot> {};

// Runs the same examples through propager_lot and through one propager call each, and compares
// with exact equality, so even a different order of additions that changes the last bit fails.
TEST_P(Lot, chaqueSortieEstCelleDePropagerEtLeReseauResteSurLeDernierExemple) {
    const cas_lot& c = GetParam();
    for (const std::size_t nb : {std::size_t{1}, std::size_t{7}, std::size_t{256}, std::size_t{1000}}) {
        SCOPED_TRACE(nb);
        // un is copied after the weights are drawn, so both networks start identical.
        TANN lot = reseau_de(c, 11), un = lot;
        const auto colonnes = entrees_de(lot.nb_entrees, nb, 5);
        // propager_lot takes one pointer per input and one per output, each to a column of nb
        // values. The pointers lead into colonnes and sorties, which must not be resized before
        // the call.
        std::vector<const double*> entrees;
        for (const auto& col : colonnes) entrees.push_back(col.data());
        std::vector<std::vector<double>> sorties(static_cast<std::size_t>(lot.nb_sorties), std::vector<double>(nb));
        std::vector<double*> ptr;
        for (auto& s : sorties) ptr.push_back(s.data());
        hasard_initialiser(99);
        lot.propager_lot(entrees.data(), nb, ptr.data());
        // Same seed again, so that a genre that draws random numbers gets the same sequence on
        // both sides; the batch must then use its draws in the order of the one by one run.
        hasard_initialiser(99);
        for (std::size_t r = 0; r < nb; ++r) {
            for (int i = 0; i < un.nb_entrees; ++i) un.entree(i) = colonnes[static_cast<std::size_t>(i)][r];
            un.propager();
            for (int o = 0; o < un.nb_sorties; ++o)
                ASSERT_EQ(sorties[static_cast<std::size_t>(o)][r], un.sortie_reseau(o)) << "exemple " << r << " sortie " << o;
        }
        // un has just propagated example nb - 1, so the batch must leave that example's inputs,
        // potentials and outputs in every layer.
        EXPECT_EQ(etat(lot), etat(un));
    }
}

// The last argument turns nom into the test's name, so each nom must be unique and use only
// letters, digits and underscores. Genre 11 is given as a bare number to check that both paths
// treat it alike.
INSTANTIATE_TEST_SUITE_P(
    Genres, Lot,
    ::testing::Values(cas_lot{"arctan_lineaire", {10, 2, 1}, {ft::arctan, ft::lineaire}, 1},
                      cas_lot{"sigmoides", {3, 5, 4, 2}, {ft::sigmoid, ft::sym_sigmoid, ft::identite}, 2},
                      cas_lot{"gaussienne_saturees", {2, 3, 3, 3, 1},
                              {ft::gaussienne, ft::sat_lineaire, ft::sym_sat_lineaire, ft::binaire}, 1.5},
                      cas_lot{"stochastique", {2, 4, 1}, {ft::stochastic, ft::lineaire}, 1},
                      cas_lot{"genre_inconnu", {1, 2, 1}, {11, ft::sym_binaire}, 1}),
    [](const auto& info) { return std::string(info.param.nom); });

// The first example stays finite at 1e300; the second reaches 1e300 * 1e10, beyond a double. An
// overflow must be reported wherever it falls in the batch.
TEST(Lot, unPotentielQuiDebordeEstLErreurArithmetique) {
    TANN r(1, {1, 1}, false);
    r.definir_transfert(0, ft::identite, 1);
    r.poids(1, 0, 0) = 1e300;
    const std::vector<double> x = {1, 1e10};
    const double* entrees[] = {x.data()};
    std::vector<double> y(2);
    double* sorties[] = {y.data()};
    EXPECT_THROW(r.propager_lot(entrees, 2, sorties), erreur_arithmetique);
}

// A sigmoid parameter of 0 must raise the same exception type from both paths, so callers can
// handle them alike.
TEST(Lot, unParametreIndefiniEstLErreurArithmetiqueDePropager) {
    TANN r(1, {1, 1}, false);
    r.definir_transfert(0, ft::sigmoid, 0);
    const double x = 1;
    const double* entrees[] = {&x};
    double y = 0;
    double* sorties[] = {&y};
    EXPECT_THROW(r.propager_lot(entrees, 1, sorties), erreur_arithmetique);
    EXPECT_THROW(r.propager(), erreur_arithmetique);
}

// With nb = 0 the null arrays must not be read, and the state of the earlier propagation must
// remain, since there is no last example to replace it.
TEST(Lot, aucunExempleNeChangeRien) {
    TANN r(2, {1, 2, 1}, false);
    r.entree(0) = 0.5;
    r.propager();
    const std::vector<double> avant = etat(r);
    r.propager_lot(nullptr, 0, nullptr);
    EXPECT_EQ(etat(r), avant);
}
}  // namespace
