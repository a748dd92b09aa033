/*
 * Checks how a series becomes training examples and how examples become a lot for a network. The
 * ramp y(k) = 100 + k makes each expected input show the index it came from. The forecast tests
 * cover the window, the clock input, the range of targets and the refusals; the lot tests cover
 * filling in missing inputs and the limits on size.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "network/exemples.h"
#include "platform/erreurs.h"
#include "test_algorithmes_outils.h"

namespace {
std::vector<double> rampe(int n) {
    std::vector<double> y(static_cast<std::size_t>(n));
    std::iota(y.begin(), y.end(), 100.0);  // y(k) = 100 + k
    return y;
}

TEST(ExemplePrevision, WindowOfThePreviousValuesMostRecentFirst) {
    const exemple e = exemple_prevision(rampe(20), {3, false, 24}, 5, 5);
    EXPECT_EQ(e.entrees, (std::vector<double>{104, 103, 102}));
    EXPECT_EQ(e.cible, 105);
}

TEST(ExemplePrevision, ClockOfThePositionInInputZeroThenOneValueLess) {
    // The target index 33 selects the window, while the separate position 30 sets the clock. The
    // clock takes one of the 4 inputs, so three past values remain.
    const exemple e = exemple_prevision(rampe(40), {4, true, 24}, 33, 30);
    ASSERT_EQ(e.entrees.size(), 4u);
    EXPECT_DOUBLE_EQ(e.entrees[0], 6 * 3.0 / 23);  // 30 mod 24 = 6
    EXPECT_EQ(std::vector<double>(e.entrees.begin() + 1, e.entrees.end()), (std::vector<double>{132, 131, 130}));
    EXPECT_EQ(e.cible, 133);
    // The last position of a period, 23, gives 23 · 3 / 23 = 3, the top of the clock's range.
    EXPECT_DOUBLE_EQ(exemple_prevision(rampe(40), {4, true, 24}, 23, 23).entrees[0], 3.0);
}

TEST(ExemplePrevision, RefusesAWindowBeforeTheSeriesAndABadPeriod) {
    // Three values before index 2 would need y(-1).
    EXPECT_THROW(exemple_prevision(rampe(20), {3, false, 24}, 2, 2), erreur_indice);
    EXPECT_NO_THROW(exemple_prevision(rampe(20), {3, true, 24}, 2, 2));  // two values suffice
    // Index 20 is one past the last of the 20 values.
    EXPECT_THROW(exemple_prevision(rampe(20), {3, false, 24}, 20, 20), erreur_indice);
    // The window at 5 is valid, so only the period can be refused: the clock divides by period -
    // 1, which is 0 here.
    EXPECT_THROW(exemple_prevision(rampe(20), {3, true, 1}, 5, 5), erreur_arithmetique);
    EXPECT_THROW(exemple_prevision(rampe(20), {3, true, 0}, 5, 5), erreur_arithmetique);
}

// As the training pass: 100 values and 10 inputs give the targets 10 to 98.
TEST(ExemplesPrevision, TargetsFromTheInputCountToTheLastButOne) {
    for (bool horloge : {false, true}) {
        SCOPED_TRACE(horloge);
        const exemples ex = exemples_prevision(rampe(100), {10, horloge, 24});
        ASSERT_EQ(ex.size(), 89u);
        EXPECT_EQ(ex.front().cible, 110);
        EXPECT_EQ(ex.back().cible, 198);
        if (horloge) {
            EXPECT_DOUBLE_EQ(ex.front().entrees[0], 10 * 3.0 / 23);
        }
    }
    // With 11 values the targets would run from 10 to 9, so there are none.
    EXPECT_TRUE(exemples_prevision(rampe(11), {10, false, 24}).empty());
}

TEST(LotExemples, MissingInputsTakeTheNetworksCurrentInputs) {
    TANN r(1, {3, 1}, false);
    r.entree(1) = 7;
    r.entree(2) = -2;
    const lot_exemples lot(r, {{{0.5}, 1.0}, {{0.25, 4.0}, 2.0}});
    ASSERT_EQ(lot.taille(), 2);
    EXPECT_EQ(std::vector<double>(lot.entree(0), lot.entree(0) + 3), (std::vector<double>{0.5, 7, -2}));
    EXPECT_EQ(std::vector<double>(lot.entree(1), lot.entree(1) + 3), (std::vector<double>{0.25, 4, -2}));
    EXPECT_EQ(lot.cibles, (std::vector<double>{1, 2}));
}

TEST(LotExemples, RefusesTooManyInputsAndNoExample) {
    const TANN r(1, {2, 1}, false);
    EXPECT_THROW(lot_exemples(r, {{{1, 2, 3}, 0}}), erreur_indice);
    EXPECT_THROW(lot_exemples(r, {}), erreur_indice);
}
}  // namespace
