// Evaluation of expression trees: the functions, the power rules, the
// integer-valued functions and the arithmetic errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "expression/exp_arith.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/messages.h"

namespace {

// Each call builds a fresh tree, so nothing carries over between checks. A text without a variable
// ignores x. A text with a syntax error becomes the constant 0 and raises no exception, so a
// mistyped text here shows up as a value of 0.
double valeur(const std::string& texte, double x = 0) {
    arbre a(texte);
    a.fixer_x(x);
    return a.evaluer();
}

// The text of the arithmetic error that evaluating the text raises, or "".
std::string erreur_de(const std::string& texte, double x = 0) {
    // Only erreur_arithmetique is turned into text; another exception leaves the helper and fails
    // the test. An empty result means that evaluation ran to its end.
    try {
        valeur(texte, x);
    } catch (const erreur_arithmetique& e) {
        return e.what();
    }
    return "";
}

TEST(Evaluer, EveryFunctionOfTheTable) {
    struct cas {
        const char* nom;
        double (*f)(double);
        double x;
    };
    const std::vector<cas> table = {
        {"ln", std::log, 2.5},     {"log", std::log10, 250}, {"exp", std::exp, 1.5},
        {"cos", std::cos, 0.7},    {"sin", std::sin, 0.7},   {"tan", std::tan, 0.7},
        {"acos", std::acos, 0.3},  {"asin", std::asin, 0.3}, {"atan", std::atan, 3},
        {"sqrt", std::sqrt, 2},    {"fabs", std::fabs, -4},  {"cosh", std::cosh, 1.2},
        {"sinh", std::sinh, 1.2},  {"tanh", std::tanh, 1.2},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        // The comparison is exact: the tree has to return what the library function gives for the
        // same double. The argument goes in through x, so the -4 of fabs involves no unary minus.
        EXPECT_EQ(valeur(std::string(c.nom) + "(x)", c.x), c.f(c.x));
    }
}

TEST(Evaluer, DomainResultsOfTheLibraryTravelOn) {
    EXPECT_EQ(valeur("ln(0)"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(valeur("sqrt(-1)")));
    EXPECT_TRUE(std::isnan(valeur("acos(2)")));
    // Operations on them that a trapping unit lets through.
    EXPECT_EQ(valeur("ln(0)+1"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(valeur("sqrt(-1)*0")));
    // A NaN operand wins over the zero divisor: no division by zero is reported.
    EXPECT_TRUE(std::isnan(valeur("sqrt(-1)/0")));
    // 1 over minus infinity is a negative zero, which compares equal to 0.
    EXPECT_EQ(valeur("1/ln(0)"), 0);
    EXPECT_TRUE(std::isnan(valeur("sqrt(-1)^0.5")));
    // ... and those it does not.
    EXPECT_EQ(erreur_de("ln(0)-(ln(0))"), arith::operation_invalide);
    // Infinity times zero and infinity over infinity have no defined value, unlike the sum above,
    // which stays infinite.
    EXPECT_EQ(erreur_de("ln(0)*0"), arith::operation_invalide);
    EXPECT_EQ(erreur_de("ln(0)/ln(0)"), arith::operation_invalide);
}

TEST(Evaluer, ExponentialAndHyperbolicFunctionsOverflow) {
    // From a finite argument an infinite result is an overflow, as for "^".
    for (const char* t : {"exp(1000)", "cosh(800)", "cosh(0-800)", "sinh(800)", "sinh(0-800)",
                          "1/exp(1000)", "exp(exp(7))", "exp(x)"}) {
        SCOPED_TRACE(t);
        // Only «exp(x)» uses the 710: e^709 is about 8.2e307 and fits a double, e^710 is about
        // 2.2e308 and does not. In «1/exp(1000)» the error comes from exp, before the division
        // could give 0.
        EXPECT_EQ(erreur_de(t, 710), arith::depassement);
    }
    // Just below the limit, and far below it where underflow is no error.
    EXPECT_DOUBLE_EQ(valeur("exp(709)"), std::exp(709.0));
    // cosh(710) is about half of e^710, near 1.1e308, so it still fits where exp(710) does not.
    EXPECT_DOUBLE_EQ(valeur("cosh(710)"), std::cosh(710.0));
    EXPECT_DOUBLE_EQ(valeur("sinh(0-710)"), std::sinh(-710.0));
    EXPECT_EQ(valeur("exp(0-1000)"), 0);
    // An infinity that was already there travels on.
    const double infini = std::numeric_limits<double>::infinity();
    // The parentheses around ln(0) are required, because a minus directly before a function name
    // is a syntax error.
    EXPECT_EQ(valeur("exp(0-(ln(0)))"), infini);
    EXPECT_EQ(valeur("cosh(ln(0))"), infini);
    EXPECT_EQ(valeur("sinh(ln(0))"), -infini);
    EXPECT_EQ(valeur("exp(ln(0))"), 0);
    EXPECT_TRUE(std::isnan(valeur("exp(sqrt(-1))")));
}

TEST(Evaluer, ArithmeticErrorsOfTheOperators) {
    EXPECT_EQ(erreur_de("1/0"), arith::division_par_zero);
    // Zero over zero is an invalid operation, not a division by zero; that error is for a nonzero
    // dividend, as in 1/0.
    EXPECT_EQ(erreur_de("x/x", 0), arith::operation_invalide);
    EXPECT_EQ(erreur_de("0/0"), arith::operation_invalide);
    EXPECT_EQ(erreur_de("1e308*10"), arith::depassement);
    EXPECT_EQ(erreur_de("1e308+1e308"), arith::depassement);
    // The leading «0-» becomes a unary minus, so the tree computes -1e308 - 1e308, which overflows
    // on the negative side.
    EXPECT_EQ(erreur_de("0-1e308-1e308"), arith::depassement);
    // «1e-300» would read as 1 - 300: the small value comes through x.
    EXPECT_EQ(erreur_de("1e300/x", 1e-300), arith::depassement);
    EXPECT_EQ(valeur("x/1e300", 1e-300), 0);  // underflow is not reported
}

TEST(Evaluer, PowerRules) {
    EXPECT_EQ(valeur("0^0"), 1);
    EXPECT_EQ(valeur("x^0", 0), 1);
    EXPECT_EQ(valeur("0^2"), 0);
    EXPECT_EQ(valeur("0^0.5"), 0);
    EXPECT_EQ(valeur("(-2)^3"), -8);
    // The parentheses matter: without them the leading minus would apply last and -2^2 would be
    // -4.
    EXPECT_EQ(valeur("(-2)^2"), 4);
    EXPECT_EQ(valeur("2^-2"), 0.25);
    EXPECT_EQ(valeur("2^10"), 1024);
    EXPECT_EQ(valeur("1^2147483647"), 1);
    // The largest 32-bit exponent is odd, so the sign must survive. A route through the logarithm
    // could not take this negative base.
    EXPECT_EQ(valeur("(-1)^2147483647"), -1);
    EXPECT_EQ(valeur("(-1)^(0-2147483647)"), -1);
    EXPECT_DOUBLE_EQ(valeur("x^0.5", 4), 2);
    EXPECT_DOUBLE_EQ(valeur("2^0.5"), std::sqrt(2.0));
    // Past 32 bits a whole exponent goes through exp(p ln b).
    EXPECT_EQ(valeur("0.5^2147483648"), 0);
    // The exponent times ln 2 is about 1.5e9, far past the 709 or so that exp can take.
    EXPECT_EQ(erreur_de("2^2147483648"), arith::depassement);
    EXPECT_EQ(erreur_de("10^400"), arith::depassement);
    EXPECT_EQ(erreur_de("10^400.5"), arith::depassement);
    // The exponent is the double nearest to 1/3, not a whole number, so a negative base is refused
    // even though -8 has the real cube root -2.
    EXPECT_EQ(erreur_de("(-8)^(1/3)"), arith::operation_invalide);
    EXPECT_EQ(erreur_de("(-2)^0.5"), arith::operation_invalide);
    EXPECT_EQ(erreur_de("0^(0-1)"), arith::division_par_zero);
    EXPECT_EQ(erreur_de("0^(0-0.5)"), arith::division_par_zero);
}

TEST(Evaluer, RoundTruncatesThenAddsOneFromAHalf) {
    // The half is tested on the signed fraction, so negative values just lose theirs: -2.7
    // truncates to -2, its fraction -0.7 is below 0.5, and the result stays -2. At the top of the
    // range, 2147483647.4 truncates to the largest integer and gets no extra one.
    const std::vector<std::pair<double, double>> cas = {
        {2.3, 2}, {2.5, 3}, {2.7, 3}, {-2.3, -2}, {-2.7, -2}, {-0.5, 0}, {0, 0},
        {2147483646.5, 2147483647.0}, {2147483647.4, 2147483647.0},
        {-2147483648.7, -2147483648.0},
    };
    for (const auto& [a, r] : cas) {
        SCOPED_TRACE(a);
        EXPECT_EQ(valeur("round(x)", a), r);
    }
    // The result is a 32-bit integer too: one past its range does not fit.
    EXPECT_EQ(erreur_de("round(x)", 2147483647.5), arith::operation_invalide);
    EXPECT_EQ(erreur_de("round(2147483647.5)"), arith::operation_invalide);
    EXPECT_EQ(erreur_de("round(x)", 2147483648.0), arith::operation_invalide);
    // Here truncation alone already leaves the range, while -2147483648.7 above truncates back
    // into it.
    EXPECT_EQ(erreur_de("round(x)", -2147483649.0), arith::operation_invalide);
    EXPECT_EQ(erreur_de("round(sqrt(-1))"), arith::operation_invalide);
}

// n! modulo 2^32 read as a signed 32-bit integer, by 64-bit products.
double factorielle_32(int n) {
    std::uint64_t p = 1;
    // p stays below 2^32 and i is at most 40 in this test, so the product cannot overflow 64 bits
    // before the modulo. For n below 2 the loop does not run and the result is 1.
    for (int i = 2; i <= n; ++i) p = (p * static_cast<std::uint64_t>(i)) % 4294967296ull;
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(p)));
}

TEST(Evaluer, FactWrapsAt32Bits) {
    EXPECT_EQ(valeur("fact(5)"), 120);
    EXPECT_EQ(valeur("fact(0)"), 1);
    EXPECT_EQ(valeur("fact(x)", -3), 1);
    EXPECT_EQ(valeur("fact(4.9)"), 24);
    EXPECT_EQ(valeur("fact(12)"), 479001600);
    EXPECT_EQ(valeur("fact(13)"), 1932053504);
    // The wrapped value can be negative: 17! gives -288522240. From 34! on it is 0, since 34!
    // holds 17+8+4+2+1 = 32 factors of two.
    for (int n = 14; n <= 40; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(valeur("fact(x)", n), factorielle_32(n));
    }
    EXPECT_EQ(valeur("fact(2147483647)"), 0);  // holds 2^32 as a factor
    EXPECT_EQ(erreur_de("fact(2147483648)"), arith::operation_invalide);
}

TEST(Evaluer, RandomDrawsFromTheProgramsGenerator) {
    hasard_initialiser(2024);
    std::vector<int> attendus;
    for (int i = 0; i < 50; ++i) attendus.push_back(hasard_entier(10));
    // Seeding again replays the same sequence. The match below holds only if building the tree
    // draws nothing and each evaluation draws exactly once.
    hasard_initialiser(2024);
    arbre a("random(10)");
    std::set<double> vus;
    for (int i = 0; i < 50; ++i) {
        const double v = a.evaluer();  // a new draw at each evaluation
        EXPECT_EQ(v, attendus[i]);
        vus.insert(v);
    }
    EXPECT_GT(vus.size(), 5u);

    hasard_initialiser(7);
    for (int i = 0; i < 200; ++i) {
        // A negative bound counts by its magnitude: -10 gives draws from 0 to 9.
        const double v = valeur("random(0-10)");
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 9);
    }
    EXPECT_EQ(valeur("random(0)"), 0);
    // The bound is truncated to an integer, so 0.9 behaves as 0.
    EXPECT_EQ(valeur("random(0.9)"), 0);
    EXPECT_EQ(erreur_de("random(1e10)"), arith::operation_invalide);
}

TEST(Evaluer, LeftOperandIsEvaluatedFirst) {
    hasard_initialiser(99);
    // Two separate statements fix the order of the reference draws. If the tree evaluated its
    // right side first, the difference would change sign.
    const int premier = hasard_entier(1000);
    const int second = hasard_entier(1000);
    hasard_initialiser(99);
    EXPECT_EQ(valeur("random(1000)-(random(1000))"), premier - second);
}

TEST(Evaluer, VariablesBoundOrNot) {
    EXPECT_EQ(valeur("x+1"), 1);  // x = 0 here
    arbre a("x+1");
    EXPECT_EQ(a.evaluer(), 1);  // never bound: 0
    a.fixer_x(2);
    EXPECT_EQ(a.evaluer(), 3);
    arbre constante("2");
    constante.fixer_x(5);
    EXPECT_EQ(constante.evaluer(), 2);
    EXPECT_TRUE(constante.valeurs_variables.empty());

    // The refused text below reports a message; this handler swallows it, and the previous one
    // must be put back because the setting outlives the test.
    const afficheur ancien = definir_afficheur([](const std::string&) {});
    arbre refuse("x+");
    refuse.fixer_x(5);
    // The refused text left a constant 0 with no variable, so binding 5 has no effect.
    EXPECT_EQ(refuse.evaluer(), 0);
    definir_afficheur(ancien);
}

}  // namespace
