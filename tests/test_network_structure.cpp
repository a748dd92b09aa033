/*
 * Checks how a TANN is built, reset and addressed, and how its size is counted and written,
 * without running a propagation or a correction. The draw-order tests seed the generator, let the
 * network draw, seed it again with the same number and repeat the draws by hand. The network and
 * the test share one generator state, so values are compared exactly, and one draw added, dropped
 * or moved shifts those after it. The last tests use no network: they hold weight and neuron
 * counts and byte sizes against worked tables.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace {
// nb_couches counts the computing layers, while tailles starts with the input size, so a valid
// list has at least nb_couches + 1 entries. The two are kept apart so that a test can make them
// disagree.
struct forme {
    int nb_couches;
    std::vector<int> tailles;
    bool connection;
};
void PrintTo(const forme& f, std::ostream* os) {
    ecrire_tailles(*os, f.tailles) << (f.connection ? " connection" : "");
}

// The parameterised tests are registered under "Formes/Construction", so the plain TESTs named
// Construction further down form a suite of their own.
class Construction : public ::testing::TestWithParam<forme> {};

TEST_P(Construction, DefaultsAndShapes) {
    const forme f = GetParam();
    hasard_initialiser(11);
    const TANN r(f.nb_couches, f.tailles, f.connection);
    ASSERT_EQ(r.couches.size(), f.tailles.size());
    EXPECT_EQ(r.nb_couches, f.nb_couches);
    EXPECT_EQ(r.couche_sortie, f.nb_couches);
    EXPECT_EQ(r.nb_entrees, f.tailles.front());
    EXPECT_EQ(r.nb_sorties, f.tailles.back());
    EXPECT_EQ(r.sorties_theoriques, std::vector<double>(f.tailles.back(), 0.0));
    EXPECT_EQ(r.couches[0].nb_neurones, f.tailles[0]);
    EXPECT_EQ(r.couches[0].neurones.size(), static_cast<std::size_t>(f.tailles[0]));
    for (const neurone& z : r.couches[0].neurones) EXPECT_TRUE(z.poids.empty());
    for (int L = 1; L <= f.nb_couches; ++L) {
        SCOPED_TRACE(L);
        const couche& c = r.couches[L];
        EXPECT_EQ(c.nb_neurones, f.tailles[L]);
        EXPECT_EQ(c.type_transfert, 0);
        EXPECT_EQ(c.param_transfert, 1.0);
        EXPECT_FALSE(c.seuil_actif);
        // The flag given to the constructor reaches the output layer alone: with {2, 3, 4, 3, 2}
        // layer 4 has it and layers 1 to 3 do not. With {4, 2} the single computing layer is the
        // output layer and has it.
        EXPECT_EQ(c.connection, f.connection && L == f.nb_couches);
        EXPECT_EQ(c.eta, 0.3);
        EXPECT_EQ(c.alpha, 0.0);
        // Connection weights run from the network's inputs, not from the layer below, so their
        // count per neuron is tailles[0]. For {3, 2, 1} an output neuron has 2 weights and 3
        // connection weights.
        const std::size_t nc = c.connection ? static_cast<std::size_t>(f.tailles[0]) : 0;
        for (const neurone& z : c.neurones) {
            ASSERT_EQ(z.poids.size(), static_cast<std::size_t>(f.tailles[L - 1]));
            EXPECT_EQ(z.var_poids, std::vector<double>(z.poids.size(), 0.0));
            EXPECT_EQ(z.prec_poids, std::vector<double>(z.poids.size(), 0.0));
            for (double w : z.poids) EXPECT_LE(std::fabs(w), 0.1);
            ASSERT_EQ(z.poids_connection.size(), nc);
            EXPECT_EQ(z.var_connection, std::vector<double>(nc, 0.0));
            EXPECT_EQ(z.prec_connection, std::vector<double>(nc, 0.0));
            for (double w : z.poids_connection) EXPECT_LE(std::fabs(w), 0.1);
            EXPECT_EQ(z.seuil, 0.0);
            EXPECT_EQ(z.var_seuil, 0.0);
            EXPECT_EQ(z.prec_seuil, 0.0);
            EXPECT_EQ(z.potentiel, 0.0);
            EXPECT_EQ(z.sortie, 0.0);
            EXPECT_EQ(z.delta, 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formes, Construction,
                         ::testing::Values(forme{1, {1, 1}, false}, forme{2, {1, 2, 1}, false},
                                           forme{2, {3, 2, 1}, true}, forme{1, {4, 2}, true},
                                           forme{4, {2, 3, 4, 3, 2}, true}));

TEST(Construction, DrawsLayerByLayerEachNeuronsWeightsThenItsConnectionWeights) {
    hasard_initialiser(5);
    const TANN r(2, {2, 3, 2}, true);
    // The same seed restarts the sequence the constructor consumed: 3·2 draws for layer 1, then 3
    // + 2 for each of the two output neurons, 16 in all. The loops below must call hasard_sym in
    // that order.
    hasard_initialiser(5);
    for (int n = 0; n < 3; ++n)
        for (int k = 0; k < 2; ++k) EXPECT_EQ(r.poids(1, n, k), hasard_sym(0.1));
    for (int n = 0; n < 2; ++n) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.poids(2, n, k), hasard_sym(0.1));
        for (int k = 0; k < 2; ++k) EXPECT_EQ(r.couches[2].neurones[n].poids_connection[k], hasard_sym(0.1));
    }
}

TEST(Construction, RefusesShapesANetworkCannotHave) {
    // Five computing layers are refused although the list is long enough and its sizes are
    // positive; four are accepted in the shapes above. Zero or negative sizes are refused for the
    // input, hidden and output layers alike.
    const forme refusees[] = {
        {0, {1}, false},          {5, {1, 1, 1, 1, 1, 1}, false}, {-1, {1, 1}, false},
        {2, {1, 0, 1}, false},    {1, {-3, 1}, false},            {1, {1, 0}, false},
        {2, {1, 2}, false},  // a size list too short for the layer count
    };
    for (const forme& f : refusees) {
        SCOPED_TRACE(f.nb_couches);
        EXPECT_THROW(TANN(f.nb_couches, f.tailles, f.connection), erreur_indice);
    }
    // Extra sizes beyond the output layer are not used.
    const TANN r(1, {2, 3, 7, 9}, false);
    EXPECT_EQ(r.couches.size(), 2u);
    EXPECT_EQ(r.nb_sorties, 3);
}

TEST(Setters, LayerIndexIsClamped) {
    TANN un(1, {1, 1}, false);
    // The setters count computing layers from 0, so index k means couches[k + 1]. Here the only
    // valid index is 0, and both 5 and -2 land on couches[1].
    un.definir_transfert(5, 6, 2.5);
    EXPECT_EQ(un.couches[1].type_transfert, 6);
    EXPECT_EQ(un.couches[1].param_transfert, 2.5);
    un.definir_transfert(-2, 11, -4);  // no check on the kind
    EXPECT_EQ(un.couches[1].type_transfert, 11);
    EXPECT_EQ(un.couches[1].param_transfert, -4);

    TANN trois(3, {1, 2, 2, 1}, false);
    // With three computing layers 9 becomes 2, which is couches[3], and -1 becomes 0, which is
    // couches[1]. The middle layer must stay untouched.
    trois.initialiser_couche(9, true, 1, 0.1);
    EXPECT_TRUE(trois.couches[3].seuil_actif);
    EXPECT_FALSE(trois.couches[1].seuil_actif);
    trois.initialiser_couche(-1, true, 1, 0.1);
    EXPECT_TRUE(trois.couches[1].seuil_actif);
    EXPECT_FALSE(trois.couches[2].seuil_actif);
}

TEST(Setters, InitialiserCoucheDrawsThresholdThenWeightsPerNeuron) {
    hasard_initialiser(3);
    TANN r(2, {3, 2, 1}, true);
    neurone& sortie = r.couches[2].neurones[0];
    // Distinct non-zero values, so that a field cleared or swapped by initialiser_couche shows up
    // in the checks at the end.
    sortie.var_poids = {1, 2};
    sortie.prec_poids = {3, 4};
    sortie.var_seuil = 5;
    sortie.prec_seuil = 6;
    // A copy, not a reference: it must keep the values from before the call.
    const std::vector<double> connection = sortie.poids_connection;
    r.eta(2) = 0.7;
    r.alpha(2) = 0.2;
    hasard_initialiser(8);
    // Index 1 here is the layer that eta(2) addresses. The output layer is initialised first, so
    // its draws come first in the replay too.
    r.initialiser_couche(1, true, 1, 0.1);
    r.initialiser_couche(0, false, 1, 0.1);

    hasard_initialiser(8);
    EXPECT_EQ(r.seuil(2, 0), hasard_borne(0.1, 1));
    for (int k = 0; k < 2; ++k) EXPECT_EQ(r.poids(2, 0, k), hasard_borne(0.1, 1));
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(r.seuil(1, n), 0.0);  // exactly 0, no draw
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.poids(1, n, k), hasard_borne(0.1, 1));
    }
    for (int n = 0; n < 2; ++n)
        for (int k = 0; k < 3; ++k) {
            // With bounds 0.1 and 1 the smallest magnitude is 0.1 up to rounding, hence the
            // tolerance. The largest is (899999 + 100000)·10^-6 = 0.999999, so the upper bound is
            // strict.
            EXPECT_GE(std::fabs(r.poids(1, n, k)), 0.1 - 1e-12);
            EXPECT_LT(std::fabs(r.poids(1, n, k)), 1.0);
        }
    // What the layer learned, its connection weights and coefficients stay.
    EXPECT_EQ(sortie.poids_connection, connection);
    EXPECT_EQ(sortie.var_poids, (std::vector<double>{1, 2}));
    EXPECT_EQ(sortie.prec_poids, (std::vector<double>{3, 4}));
    EXPECT_EQ(sortie.var_seuil, 5);
    EXPECT_EQ(sortie.prec_seuil, 6);
    EXPECT_EQ(r.eta(2), 0.7);
    EXPECT_EQ(r.alpha(2), 0.2);
}

TEST(Accessors, ClampedIndexes) {
    TANN r(1, {3, 2}, false);
    // An index too large goes to the last neuron and a negative one to the first: with three
    // inputs 7 writes neuron 2. An input is stored as the sortie of a neuron of layer 0.
    r.entree(7) = 4;
    EXPECT_EQ(r.couches[0].neurones[2].sortie, 4);
    r.entree(-1) = 5;
    EXPECT_EQ(r.couches[0].neurones[0].sortie, 5);
    r.sortie_theorique(-1) = 6;
    EXPECT_EQ(r.sorties_theoriques[0], 6);
    r.sortie_theorique(9) = 7;
    EXPECT_EQ(r.sorties_theoriques[1], 7);
    r.couches[1].neurones[1].sortie = 8;
    EXPECT_EQ(r.sortie_reseau(99), 8);
    r.couches[1].neurones[0].sortie = 9;
    EXPECT_EQ(r.sortie_reseau(-5), 9);
    EXPECT_EQ(r.nb_neurones(0), 3);
    EXPECT_EQ(r.nb_neurones(1), 2);
}

// The draw that initialiser_couche relies on, replayed from the raw draws:
// c = min/max, d = raw mod trunc((1-c)·1000001), magnitude (d + c·10^6)·10^-6,
// then the sign from another raw draw mod 100 (odd = negative).
TEST(Hasard, BorneFollowsItsFormulaFromTheRawDraws) {
    for (unsigned graine : {1u, 2u, 3u}) {
        hasard_initialiser(graine);
        // Each declarator is evaluated before the next, so r1 is surely the first raw draw, the
        // magnitude, and r2 the second, the sign.
        const int r1 = hasard_brut(), r2 = hasard_brut();
        hasard_initialiser(graine);
        const double b = hasard_borne(0.25, 2);
        const double c = 0.125;
        const double e = ((r1 % 875000) + c * 1000000) * 1e-6;  // trunc(0.875·1000001) = 875000
        EXPECT_EQ(b, (r2 % 100) % 2 ? -e * 2 : e * 2);
    }
}
// Counted as reals, so that sizes the limits refuse are not wrapped first.
TEST(Construction, CountsWeightsAndNeuronsOfASizeList) {
    struct cas {
        std::vector<int> tailles;
        bool connection;
        double poids, neurones;
    };
    // Weights are the products of neighbouring sizes, plus inputs times outputs with a connection:
    // {2, 3, 1} gives 6 + 3 + 2 = 11. Neurons include the inputs, hence 6.
    const cas table[] = {
        {{1, 2, 1}, false, 1 * 2 + 2 * 1, 4},
        {{2, 3, 1}, true, 2 * 3 + 3 * 1 + 2 * 1, 6},
        {{1, 3, 4, 5, 1}, false, 3 + 12 + 20 + 5, 14},
        // Products beyond 32 bits are counted, not wrapped.
        {{1, 2000000000, 2000000000, 1}, false, 2e9 + 4e18 + 2e9, 4e9 + 2},
    };
    for (const cas& c : table) {
        EXPECT_DOUBLE_EQ(nombre_de_poids(c.tailles, c.connection), c.poids);
        EXPECT_DOUBLE_EQ(nombre_de_neurones(c.tailles), c.neurones);
    }
}

// Sizes for people, in units of 1024, one decimal at most.
TEST(Budget, SizesReadInTheirUnit) {
    const double Ko = 1024, Mo = Ko * 1024, Go = Mo * 1024, To = Go * 1024;
    // The unit is settled after rounding: 1023.99 Ko would read 1024.0 Ko, so it becomes 1 Mo. A
    // zero decimal is dropped, and To is the last unit, however large the number.
    const std::pair<double, const char*> cas[] = {
        {512, "512 octets"},      {1023, "1023 octets"},   {1024, "1 Ko"},
        {1536, "1.5 Ko"},         {1023.99 * Ko, "1 Mo"},  {30.5 * Mo, "30.5 Mo"},
        {5.2 * Go, "5.2 Go"},     {11.84 * Go, "11.8 Go"}, {24 * To, "24 To"},
        {4096 * To, "4096 To"},
    };
    for (const auto& [octets, texte] : cas) EXPECT_EQ(texte_octets(octets), texte) << octets;
}

// Two sizes side by side get the decimals it takes to tell them apart,
// down to one byte, and beyond the digits shown are given in bytes; equal
// sizes, and sizes apart at one decimal, read as texte_octets writes them.
TEST(Budget, TwoDifferentSizesNeverReadTheSame) {
    const double Ko = 1024, Mo = Ko * 1024, Go = Mo * 1024, To = Go * 1024;
    // One Mo is about 0.00098 Go, so three decimals are the first to separate 2.001 from 2; one
    // byte in Go needs nine. At 4096 To one byte is about 10^-12 of the unit, so both are given in
    // bytes; 2^52 + 1 is still exact in a double.
    const struct {
        double a, b;
        const char *texte_a, *texte_b;
    } cas[] = {
        {2 * Go + Mo, 2 * Go, "2.001 Go", "2 Go"},
        {2 * Go + 1, 2 * Go, "2.000000001 Go", "2 Go"},
        {2 * Go, 2 * Go - 1, "2 Go", "1.999999999 Go"},
        {7.84 * Go, 7.8 * Go, "7.84 Go", "7.8 Go"},
        {5.2 * Go, 11.84 * Go, "5.2 Go", "11.8 Go"},
        {3 * Go, 3 * Go, "3 Go", "3 Go"},
        {1024, 1023, "1 Ko", "1023 octets"},
        {4096 * To + 1, 4096 * To, "4503599627370497 octets", "4503599627370496 octets"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte_a);
        // Both texts come from one call because the decimals of each depend on the other size:
        // 7.84 Go keeps two beside 7.8 Go, where one decimal would make them equal.
        const auto [a, b] = textes_octets(c.a, c.b);
        EXPECT_EQ(a, c.texte_a);
        EXPECT_EQ(b, c.texte_b);
    }
}

}  // namespace
