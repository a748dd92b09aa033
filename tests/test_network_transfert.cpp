#include <gtest/gtest.h>

#include <cmath>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {
struct cas {
    int type;
    double p, x, valeur, derivee;
};

const double e46 = std::exp(-46.0);

const cas table[] = {
    {ft::binaire, 1, 0, 1, 0},
    {ft::binaire, 1, -1e-300, 0, 0},
    {ft::sym_binaire, 1, 0, 1, 0},
    {ft::sym_binaire, 1, -0.5, -1, 0},
    {ft::lineaire, 2, 3, 6, 2},
    {ft::lineaire, -0.5, 4, -2, -0.5},
    {ft::sat_lineaire, 2, -0.1, 0, 0},
    {ft::sat_lineaire, 2, 0, 0, 2},      // the ends of the linear stretch are inside
    {ft::sat_lineaire, 2, 0.25, 0.5, 2},
    {ft::sat_lineaire, 2, 0.5, 1, 2},
    {ft::sat_lineaire, 2, 0.6, 1, 0},
    {ft::sym_sat_lineaire, 2, -0.6, -1, 0},
    {ft::sym_sat_lineaire, 2, -0.5, -1, 2},
    {ft::sym_sat_lineaire, 2, 0.3, 0.6, 2},
    {ft::sym_sat_lineaire, 2, 0.75, 1, 0},
    {ft::sigmoid, 1, 0, 0.5, 0.25},
    {ft::sigmoid, 1, 46, 1 / (e46 + 1), 1 / (e46 + 1 / e46 + 2)},
    {ft::sigmoid, 1, 46.01, 1, 0},
    {ft::sigmoid, 1, -46.01, 0, 0},
    {ft::sigmoid, 2, 23.5, 1, 0},  // the bound is 46/p
    {ft::sym_sigmoid, 1, 0, 0, 0.5},
    {ft::sym_sigmoid, 1, 47, 1, 0},
    {ft::sym_sigmoid, 1, -47, -1, 0},
    {ft::sym_sigmoid, 2, 0, 0, 1},
    {ft::gaussienne, 1, 0, 1, 0},
    {ft::gaussienne, 1, 1, std::exp(-1.0), -2 * std::exp(-1.0)},
    {ft::gaussienne, 1, 7, 0, 0},  // above the root of 46
    {ft::gaussienne, 0, 1, 0, 0},  // p = 0 away from 0: outside a bound of 0
    {ft::arctan, 5, 1, std::atan(1.0), 0.5},
    {ft::arctan, -3, -1, -std::atan(1.0), 0.5},
    {ft::identite, 3, 2, 2, 1},
    {ft::stochastic, 1, 50, 1, 0},
    {-1, 1, 0.5, 0, 0},
    {11, 1, 0.5, 0, 0},
};

TEST(Transfert, ValuesAndDerivativesOfEveryKind) {
    hasard_initialiser(1);
    for (const cas& c : table) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " p " << c.p << " x " << c.x);
        EXPECT_DOUBLE_EQ(TANN::transfert(c.type, c.p, c.x), c.valeur);
        EXPECT_DOUBLE_EQ(TANN::derivee(c.type, c.p, c.x), c.derivee);
    }
}

TEST(Transfert, SaturatedValuesAreExactLimits) {
    EXPECT_EQ(TANN::transfert(ft::sigmoid, 1, 46.01), 1.0);
    EXPECT_EQ(TANN::derivee(ft::sigmoid, 1, 46.01), 0.0);
    EXPECT_EQ(TANN::transfert(ft::sym_sigmoid, 0.5, -92.5), -1.0);
    EXPECT_EQ(TANN::transfert(ft::gaussienne, 2, 9.6), 0.0);  // √92 ≈ 9.59
    EXPECT_GT(TANN::transfert(ft::gaussienne, 2, 9.59), 0.0);
}

TEST(Transfert, UndefinedFormulasAreArithmeticErrors) {
    EXPECT_THROW(TANN::transfert(ft::sigmoid, 0, 1), erreur_arithmetique);
    EXPECT_THROW(TANN::derivee(ft::sigmoid, 0, 1), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::sym_sigmoid, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::stochastic, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::stochastic, 0, 2), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::gaussienne, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::derivee(ft::gaussienne, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::gaussienne, -1, 0.5), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::lineaire, 1e300, 1e10), erreur_arithmetique);  // overflow
    // Kinds without a formula in p accept any parameter.
    EXPECT_EQ(TANN::derivee(ft::stochastic, 0, 1), 0.0);
    EXPECT_EQ(TANN::transfert(ft::arctan, 0, 0), 0.0);
}

TEST(Transfert, StochasticDrawsWithChanceOneOverN) {
    hasard_initialiser(42);
    int uns = 0;
    for (int i = 0; i < 10000; ++i) uns += TANN::transfert(ft::stochastic, 1, 0) == 1;
    EXPECT_GT(uns, 4700);
    EXPECT_LT(uns, 5300);
    // n = 1 + e^20: still a draw, almost never 1.
    int rares = 0;
    for (int i = 0; i < 1000; ++i) rares += TANN::transfert(ft::stochastic, 1, -20) == 1;
    EXPECT_LT(rares, 3);
}

TEST(Transfert, StochasticBeyondAnyDrawCountGivesZeroWithoutDrawing) {
    for (double x : {-22.0, -50.0, -1e6, -1e308}) {
        SCOPED_TRACE(x);
        hasard_initialiser(9);
        EXPECT_EQ(TANN::transfert(ft::stochastic, 1, x), 0.0);
        const int suivant = hasard_brut();
        hasard_initialiser(9);
        EXPECT_EQ(hasard_brut(), suivant);  // the generator did not move
    }
    // A tiny parameter turns a modest potential into a huge -x/p: still no error.
    EXPECT_EQ(TANN::transfert(ft::stochastic, 1e-300, -1), 0.0);
    EXPECT_EQ(TANN::transfert(ft::stochastic, 1e-300, 1), 1.0);
}
}  // namespace
