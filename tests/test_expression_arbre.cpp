// The expression tree: normal form, structure, printed form and value of a
// text, the syntax messages, and texts far from what a user types.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expression/exp_arith.h"
#include "platform/erreurs.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "test_expression_outils.h"

namespace {

// Collects the engine's messages while it lives.
struct messages_captures {
    std::vector<std::string> recus;
    afficheur ancien;
    messages_captures() {
        ancien = definir_afficheur([this](const std::string& m) { recus.push_back(m); });
    }
    ~messages_captures() { definir_afficheur(ancien); }
};


std::string avec_virgule(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

struct cas_complet {
    const char* texte;
    const char* normal;
    const char* imprime;  // under the point
    double x;
    double valeur;
};

// What the user types, what the catalogue stores, what the dialog shows,
// what generation computes. Printed forms name the minus with the en dash.
const std::vector<cas_complet>& table_complete() {
    static const std::vector<cas_complet> t = {
        {"16.72*x^2 - 0.075", "16.72*x^2 - 0.075", "(16.72 * (x ^ 2)) – 0.075", 0.5, 4.105},
        // Precedence and left associativity, "^" included.
        {"2^3^2", "2^3^2", "(2 ^ 3) ^ 2", 0, 64},
        {"8/2/2", "8/2/2", "(8 / 2) / 2", 0, 2},
        {"2-3-4", "2-3-4", "(2 – 3) – 4", 0, -5},
        {"1+2*3^2", "1+2*3^2", "1 + (2 * (3 ^ 2))", 0, 19},
        {"2*3+4/8-1", "2*3+4/8-1", "((2 * 3) + (4 / 8)) – 1", 0, 5.5},
        // A leading minus is of the loosest precedence.
        {"-x^2", "-x^2", "-(x ^ 2)", 3, -9},
        {"-2*3", "-2*3", "-(2 * 3)", 0, -6},
        {"-x+1", "-x+1", "-x + 1", 3, -2},
        // A minus after an operator or "(" takes the one token after it.
        {"2*-x", "2*(0-x)", "2 * -x", 3, -6},
        {"2^-1", "2^(0-1)", "2 ^ -1", 0, 0.5},
        {"(-x^2)", "((0-x)^2)", "-x ^ 2", 3, 9},
        {"exp(-x^2)", "exp((0-x)^2)", "exp(-x ^ 2)", 1, std::exp(1.0)},
        {"(-x)", "((0-x))", "-x", 3, -3},
        {"x-(-1)", "x-((0-1))", "x – -1", 3, 4},
        {"2*-3x", "2*(0-3)*x", "(2 * -3) * x", 2, -12},
        {"2*- x  +1", "2*(0- x  )+1", "(2 * -x) + 1", 3, -5},
        // ... and its whole group when it is a "(".
        {"2*-(x+1)", "2*(0-(x+1))", "2 * -(x + 1)", 3, -8},
        {"exp(-(x^2))", "exp((0-(x^2)))", "exp(-(x ^ 2))", 1, std::exp(-1.0)},
        {"x^-(1/2)", "x^(0-(1/2))", "x ^ -(1 / 2)", 4, 0.5},
        {"2*-(x)(x)", "2*(0-(x))*(x)", "(2 * -x) * x", 3, -18},
        // Subtracting from a constant 0 is the unary minus.
        {"0-x", "0-x", "-x", 3, -3},
        {"(0)-x", "(0)-x", "-x", 3, -3},
        // Functions take the token right after them, tighter than "^".
        {"sin x^2", "sin x^2", "sin(x) ^ 2", 1, std::sin(1.0) * std::sin(1.0)},
        {"sin 2x", "sin 2*x", "sin(2) * x", 3, std::sin(2.0) * 3},
        {"sin(cos(x))", "sin(cos(x))", "sin(cos(x))", 1, std::sin(std::cos(1.0))},
        {"1/(1+exp(-x))", "1/(1+exp((0-x)))", "1 / (1 + exp(-x))", 0, 0.5},
        {"sqrt(x^2+1)", "sqrt(x^2+1)", "sqrt((x ^ 2) + 1)", 3, std::sqrt(10.0)},
        {"-(x+1)", "-(x+1)", "-(x + 1)", 3, -4},
        {"-(sin(x))", "-(sin(x))", "-(sin(x))", 1, -std::sin(1.0)},
        {"sin(-x)", "sin((0-x))", "sin(-x)", 1, -std::sin(1.0)},
        {"x-(sin(x))", "x-(sin(x))", "x – sin(x)", 1, 1 - std::sin(1.0)},
        {"x+sin(x)", "x+sin(x)", "x + sin(x)", 1, 1 + std::sin(1.0)},
        // Implicit products.
        {"2x", "2*x", "2 * x", 3, 6},
        {"3pi", "3*pi", "3 * 3.14159265358979", 0, 3 * 3.141592653589793},
        {"2.5x", "2.5*x", "2.5 * x", 2, 5},
        {"x^2 + 2x + 1", "x^2 + 2*x + 1", "((x ^ 2) + (2 * x)) + 1", 3, 16},
        {"2(x)(x)", "2*(x)*(x)", "(2 * x) * x", 3, 18},
        {"(x+1)(x-1)", "(x+1)*(x-1)", "(x + 1) * (x – 1)", 3, 8},
        {"2 x", "2 *x", "2 * x", 3, 6},
        {"2sin(x)", "2*sin(x)", "2 * sin(x)", 1, 2 * std::sin(1.0)},
        {"(x)sin(x)", "(x)*sin(x)", "x * sin(x)", 1, std::sin(1.0)},
        {"(x)2", "(x)*2", "x * 2", 3, 6},
        // A number glued to a name then to a group: both products.
        {"2x(x+1)", "2*x*(x+1)", "(2 * x) * (x + 1)", 3, 24},
        // Constants, names, numbers.
        {"pi", "pi", "3.14159265358979", 0, 3.141592653589793},
        {"e", "e", "2.718281828459", 0, 2.718281828459},
        {"Sin(X)", "sin(x)", "sin(x)", 1, std::sin(1.0)},
        {"((x))", "((x))", "x", 5, 5},
        {"a_b+1", "a_b+1", "a_b + 1", 2, 3},
        {"1e-5", "1e-5", "1 – 5", 0, -4},
        // A group whose whole content reads as a number is that number,
        // signed exponent included; any other group splits at its signs.
        {"(1e-5)", "(1e-5)", "1E-5", 0, 1e-5},
        {"2*(5e-1)", "2*(5e-1)", "2 * 0.5", 0, 1},
        {"x^(1e-1)", "x^(1e-1)", "x ^ 0.1", 4, std::pow(4.0, 0.1)},
        {"((2.5e+2))x", "((2.5e+2))*x", "250 * x", 2, 500},
        {"sin( 1e-5 )", "sin( 1e-5 )", "sin(1E-5)", 0, std::sin(1e-5)},
        {"(1e-5+1)", "(1e-5+1)", "(1 – 5) + 1", 0, -3},
        {"(1e-5)(1e-5)", "(1e-5)*(1e-5)", "1E-5 * 1E-5", 0, 1e-10},
        {"x^-(1e-1)", "x^(0-(1e-1))", "x ^ -0.1", 4, std::pow(4.0, -0.1)},
        {"1e5", "1e5", "100000", 0, 1e5},
        {"1.5e3", "1.5e3", "1500", 0, 1500},
        {"1e20", "1e20", "1E20", 0, 1e20},
        {"(-2)^3", "((0-2))^3", "-2 ^ 3", 0, -8},
        {" x", "x", "x", 4, 4},
        {"", "", "0", 0, 0},
        {"   ", "", "0", 0, 0},
    };
    return t;
}

void verifier_table(char sep) {
    sous_separateur s(sep);
    for (const cas_complet& c : table_complete()) {
        SCOPED_TRACE(std::string("«") + c.texte + "» sep " + sep);
        messages_captures m;
        arbre a(c.texte);
        EXPECT_TRUE(m.recus.empty());
        EXPECT_EQ(a.texte, c.normal);
        EXPECT_EQ(a.imprimer(), sep == '.' ? std::string(c.imprime) : avec_virgule(c.imprime));
        a.fixer_x(c.x);
        EXPECT_DOUBLE_EQ(a.evaluer(), c.valeur);
    }
}

TEST(Arbre, NormalFormPrintedFormAndValueUnderThePoint) { verifier_table('.'); }
TEST(Arbre, NormalFormPrintedFormAndValueUnderTheComma) { verifier_table(','); }

TEST(Arbre, CommaNumbersAndTheOtherSeparator) {
    {
        sous_separateur virgule(',');
        arbre a("2,5x+0.5");
        EXPECT_EQ(a.texte, "2,5*x+0.5");
        EXPECT_EQ(a.imprimer(), "(2,5 * x) + 0,5");
        a.fixer_x(2);
        EXPECT_DOUBLE_EQ(a.evaluer(), 5.5);
        // «1.5e3» is a number under a comma too, and worth 1500, not 0.
        EXPECT_DOUBLE_EQ(arbre("1.5e3").evaluer(), 1500);
        // A "." that is not the separator does not start a number: a name.
        arbre b("3.5.2x");
        EXPECT_EQ(b.texte, "3.5*.2x");
        EXPECT_EQ(b.noms_variables, (std::vector<std::string>{".2x"}));
    }
    arbre a("2,5x");
    EXPECT_EQ(a.texte, "2,5*x");
    EXPECT_EQ(a.imprimer(), "2.5 * x");
    EXPECT_DOUBLE_EQ(arbre("2,5e1").evaluer(), 25);
    EXPECT_EQ(arbre("3.5.2x").texte, "3.5*.2*x");
}

TEST(Arbre, UnaryMinusHasNoLeftChild) {
    for (const char* t : {"0-x", "0.0-x", "(0)-x", "-x", "((0))-x", "0e5-x", "(0e-5)-x"}) {
        SCOPED_TRACE(t);
        arbre a(t);
        ASSERT_EQ(a.racine->type, fn_moins);
        EXPECT_FALSE(a.racine->gauche);
        ASSERT_TRUE(a.racine->droite);
        EXPECT_EQ(a.racine->droite->type, type_variable(0));
    }
    // Anything else on the left keeps the subtraction.
    for (const char* t : {"1-x", "0*1-x", "-0-x", "pi-x"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(arbre(t).racine->type, op_moins);
    }
}

TEST(Arbre, StructureOfOperatorsAndFunctions) {
    arbre a("2^3^2");
    ASSERT_EQ(a.racine->type, op_puissance);
    EXPECT_EQ(a.racine->gauche->type, op_puissance);
    EXPECT_EQ(a.racine->droite->type, type_constante);
    EXPECT_EQ(a.racine->droite->valeur, 2);

    arbre f("sin x^2");
    ASSERT_EQ(f.racine->type, op_puissance);
    ASSERT_EQ(f.racine->gauche->type, fn_sin);
    EXPECT_EQ(f.racine->gauche->droite->type, type_variable(0));

    arbre p("pi");
    EXPECT_EQ(p.racine->type, type_constante);
    EXPECT_EQ(p.racine->valeur, 3.141592653589793);
    EXPECT_EQ(p.nb_variables, 0);
}

TEST(Arbre, VariablesAreNumberedFromTheRight) {
    arbre a("x+y");
    EXPECT_EQ(a.nb_variables, 2);
    EXPECT_EQ(a.noms_variables, (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(a.valeurs_variables.size(), 2u);
    a.fixer_x(5);  // binds y
    EXPECT_EQ(a.evaluer(), 5);

    arbre b("x y");
    EXPECT_EQ(b.texte, "x *y");
    EXPECT_EQ(b.nb_variables, 2);

    arbre c("x*y+x");
    EXPECT_EQ(c.noms_variables, (std::vector<std::string>{"x", "y"}));

    arbre t("t^2");
    EXPECT_EQ(t.noms_variables, (std::vector<std::string>{"t"}));
    t.fixer_x(3);
    EXPECT_EQ(t.evaluer(), 9);

    arbre k("pi*e");
    EXPECT_EQ(k.nb_variables, 0);
    EXPECT_TRUE(k.valeurs_variables.empty());
    k.fixer_x(7);  // nothing to bind
    EXPECT_DOUBLE_EQ(k.evaluer(), 3.141592653589793 * 2.718281828459);
}

struct cas_refus {
    std::string texte;
    std::string message;
    std::string normal;  // "0" after a syntax error, empty otherwise
};

const std::vector<cas_refus>& refus() {
    static const std::vector<cas_refus> t = {
        {"x%2", "Caractère incorrect : '%'", ""},
        {"é", "Caractère incorrect : 'é'", ""},
        // Upper-case letters outside ASCII are lower-cased first.
        {"É", "Caractère incorrect : 'é'", ""},
        {"xŒ", "Caractère incorrect : 'œ'", ""},
        {"2À", "Caractère incorrect : 'à'", ""},
        {"Ω", "Caractère incorrect : 'ω'", ""},
        {"Ÿ", "Caractère incorrect : 'ÿ'", ""},
        {"x€", "Caractère incorrect : '€'", ""},
        {"x\ty", "Caractère incorrect : 'U+0009'", ""},
        {std::string("x\0y", 3), "Caractère incorrect : 'U+0000'", ""},
        {"x\xE9", "Caractère incorrect : '\\xE9'", ""},          // Latin-1, not UTF-8
        {"x\xC3", "Caractère incorrect : '\\xC3'", ""},          // cut short
        {"\xC0\xAF", "Caractère incorrect : '\\xC0'", ""},       // overlong "/"
        {"\xED\xA0\x80", "Caractère incorrect : '\\xED'", ""},   // a surrogate
        {"x\xC2\x85", "Caractère incorrect : 'U+0085'", ""},     // a control
        {"x\u202E", "Caractère incorrect : 'U+202E'", ""},       // direction override
        // The first bad character stops the check.
        {"a#b%", "Caractère incorrect : '#'", ""},
        {"((x)", "Parenthèses asymétriques", ""},
        {"x)", "Parenthèses asymétriques", ""},
        // Counts that match in the wrong order.
        {")x+(y", "Parenthèses asymétriques", ""},
        {")2*-((x)", "Parenthèses asymétriques", ""},
        {"2 sin(x)", "Syntaxe incorrecte : 'valeur operateur_unaire' non valide", "0"},
        {"x sin(x)", "Syntaxe incorrecte : 'valeur operateur_unaire' non valide", "0"},
        {"sin cos x", "Syntaxe incorrecte : 'operateur_unaire operateur_unaire' non valide", "0"},
        {"-sin(x)", "Syntaxe incorrecte : '- operateur_unaire' non valide", "0"},
        {"x-sin(x)", "Syntaxe incorrecte : '- operateur_unaire' non valide", "0"},
        {"x*-sin(x)", "Syntaxe incorrecte : '- operateur_unaire' non valide", "0"},
        {"--x", "Syntaxe incorrecte : '- -' non valide", "0"},
        {"+x", "Syntaxe incorrecte : 'operateur_binaire valeur' non valide", "0"},
        {"*x", "Syntaxe incorrecte : 'operateur_binaire valeur' non valide", "0"},
        {"  *x", "Syntaxe incorrecte : 'operateur_binaire valeur' non valide", "0"},
        {"x+", "Syntaxe incorrecte : 'operateur_binaire )' non valide", "0"},
        {"x-", "Syntaxe incorrecte : '- )' non valide", "0"},
        {"()", "Syntaxe incorrecte : '( )' non valide", "0"},
        {"sin", "Syntaxe incorrecte : 'operateur_unaire )' non valide", "0"},
        {")x(", "Syntaxe incorrecte : '( )' non valide", "0"},
        {"(*x)", "Syntaxe incorrecte : '( operateur_binaire' non valide", "0"},
        {"x^*2", "Syntaxe incorrecte : 'operateur_binaire operateur_binaire' non valide", "0"},
        {"sin*x", "Syntaxe incorrecte : 'operateur_unaire operateur_binaire' non valide", "0"},
        {"sin-x", "Syntaxe incorrecte : 'operateur_unaire -' non valide", "0"},
        {"x^-*2", "Syntaxe incorrecte : '- operateur_binaire' non valide", "0"},
        {"(-)", "Syntaxe incorrecte : '- )' non valide", "0"},
        {"2(", "Parenthèses asymétriques", ""},
        {"x(+)", "Syntaxe incorrecte : 'operateur_binaire )' non valide", "0"},
        // The first forbidden pair from the right end is the one named.
        {"+x sin(x)", "Syntaxe incorrecte : 'valeur operateur_unaire' non valide", "0"},
        // A character error comes before the parentheses, which come before the syntax.
        {"((+%", "Caractère incorrect : '%'", ""},
        {"((+", "Parenthèses asymétriques", ""},
    };
    return t;
}

TEST(Arbre, EachRejectionShowsOneMessageAndGivesTheConstantZero) {
    for (const cas_refus& c : refus()) {
        SCOPED_TRACE("«" + c.texte + "»");
        messages_captures m;
        arbre a(c.texte);
        EXPECT_EQ(m.recus, std::vector<std::string>{c.message});
        EXPECT_EQ(a.texte, c.normal);
        EXPECT_EQ(a.nb_variables, 0);
        EXPECT_TRUE(a.noms_variables.empty());
        ASSERT_TRUE(a.racine);
        EXPECT_EQ(a.racine->type, type_constante);
        EXPECT_EQ(a.evaluer(), 0);
        EXPECT_EQ(a.imprimer(), "0");
    }
}

// ---- texts far from what a user types: each builds or is refused, never
// overflows the stack and never loops.

std::string fois(const std::string& motif, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += motif;
    return r;
}

TEST(ArbreRobuste, FiftyThousandOpeningParentheses) {
    messages_captures m;
    arbre a(std::string(50000, '('));
    EXPECT_EQ(m.recus, std::vector<std::string>{"Parenthèses asymétriques"});
    EXPECT_EQ(a.evaluer(), 0);
}

TEST(ArbreRobuste, DeepNestingBuildsTheSameTree) {
    messages_captures m;
    const int n = 30000;
    arbre a(std::string(n, '(') + "x" + std::string(n, ')'));
    EXPECT_TRUE(m.recus.empty());
    EXPECT_EQ(a.racine->type, type_variable(0));
    EXPECT_EQ(a.imprimer(), "x");

    // An even number of minus signs, each inside its own group: x itself.
    arbre b(fois("(-", n) + "x" + std::string(n, ')'));
    EXPECT_TRUE(m.recus.empty());
    b.fixer_x(2.5);
    EXPECT_EQ(b.evaluer(), 2.5);
    // Each minus but the innermost encloses the next one.
    EXPECT_EQ(b.imprimer(), fois("-(", n - 1) + "-x" + std::string(n - 1, ')'));

    arbre c(fois("sqrt(", n) + "1" + std::string(n, ')'));
    EXPECT_EQ(c.evaluer(), 1);
    EXPECT_EQ(c.imprimer(), fois("sqrt(", n) + "1" + std::string(n, ')'));
}

TEST(ArbreRobuste, LongChainsOfOperators) {
    messages_captures m;
    const int n = 30000;
    arbre a(fois("x+", n - 1) + "x");
    EXPECT_TRUE(m.recus.empty());
    a.fixer_x(1);
    EXPECT_EQ(a.evaluer(), n);
    // n names, n-1 operators of three characters, a pair for each but the root.
    EXPECT_EQ(a.imprimer().size(), static_cast<std::size_t>(n + 3 * (n - 1) + 2 * (n - 2)));
    EXPECT_EQ(a.imprimer().substr(0, 4), std::string(4, '('));

    arbre b("1" + fois("*-x", n));  // every minus rewritten into its own group
    b.fixer_x(-1);
    EXPECT_EQ(b.evaluer(), 1);
    EXPECT_EQ(b.texte.substr(0, 14), "1*(0-x)*(0-x)*");

    arbre c(fois("x ", n));  // n - 1 products inserted
    EXPECT_EQ(c.texte.size(), static_cast<std::size_t>(2 * n + (n - 1)));
    c.fixer_x(1);
    EXPECT_EQ(c.evaluer(), 1);
    EXPECT_TRUE(m.recus.empty());
}

TEST(ArbreRobuste, RunsOfOperatorsAreRejected) {
    const std::vector<std::pair<std::string, std::string>> cas = {
        {std::string(65536, '+'), "Syntaxe incorrecte : 'operateur_binaire )' non valide"},
        {std::string(65536, '-'), "Syntaxe incorrecte : '- )' non valide"},
        {"x" + std::string(65535, '^'), "Syntaxe incorrecte : 'operateur_binaire )' non valide"},
        {fois("x-", 30000) + "-x", "Syntaxe incorrecte : '- -' non valide"},
        {std::string(65536, '\0'), "Caractère incorrect : 'U+0000'"},
        {std::string(65536, '\xFF'), "Caractère incorrect : '\\xFF'"},
        {fois(")(", 30000), "Syntaxe incorrecte : '( )' non valide"},
        {")" + fois("x+", 20000) + "(y", "Parenthèses asymétriques"},
    };
    for (const auto& [texte, message] : cas) {
        SCOPED_TRACE(texte.substr(0, 10));
        messages_captures m;
        arbre a(texte);
        EXPECT_EQ(m.recus, std::vector<std::string>{message});
        EXPECT_EQ(a.evaluer(), 0);
    }
}

TEST(ArbreRobuste, LongWordsAreCutWhereTheirNumberEnds) {
    messages_captures m;
    // 308 sevens still fit a double, 309 do not: a "*" every 308 digits.
    arbre a(std::string(65536, '7'));
    EXPECT_TRUE(m.recus.empty());
    EXPECT_EQ(a.texte.find('*'), 308u);
    EXPECT_EQ(a.texte.size(), 65536u + 65536 / 308);
    EXPECT_THROW(a.evaluer(), erreur_arithmetique);

    // Under the point, every second "." starts a new number.
    arbre b(fois("1.", 30000) + "5x");
    EXPECT_EQ(b.texte.substr(0, 12), "1.1*.1*.1*.1");
    EXPECT_EQ(b.texte.substr(b.texte.size() - 7), ".1*.5*x");
    EXPECT_EQ(b.texte.size(), 60002u + 1 + 29998 + 1);
    b.fixer_x(1);
    EXPECT_EQ(b.evaluer(), 0);  // 0.1 to the power 29 998 underflows, which is no error

    arbre c(fois("2x", 30000));
    EXPECT_EQ(c.texte, "2*" + fois("x2", 29999) + "x");
    EXPECT_EQ(c.nb_variables, 1);

    arbre d("1." + std::string(60000, '0') + "1x");
    EXPECT_EQ(d.texte.substr(d.texte.size() - 3), "1*x");
    d.fixer_x(3);
    EXPECT_EQ(d.evaluer(), 3);
    EXPECT_TRUE(m.recus.empty());
}

TEST(ArbreRobuste, ManyDistinctNames) {
    std::string t;
    for (int i = 0; i < 8000; ++i) t += "v" + std::to_string(i) + "+";
    t += "w";
    arbre a(t);
    EXPECT_EQ(a.nb_variables, 8001);
    EXPECT_EQ(a.noms_variables.front(), "w");
    EXPECT_EQ(a.noms_variables.back(), "v0");
}

}  // namespace
