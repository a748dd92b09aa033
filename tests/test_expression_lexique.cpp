// Tables, number syntax and the two tokenizers of the expression engine.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "expression/exp_arith.h"
#include "platform/nombres.h"
#include "test_expression_outils.h"

namespace {


TEST(ExpressionTables, CodesConstantsAndSymbols) {
    EXPECT_EQ(code_operateur("-"), 0);
    EXPECT_EQ(code_operateur("+"), 1);
    EXPECT_EQ(code_operateur("*"), 2);
    EXPECT_EQ(code_operateur("/"), 3);
    EXPECT_EQ(code_operateur("^"), 4);
    EXPECT_EQ(code_operateur("ln"), 129);
    EXPECT_EQ(code_operateur("sin"), 133);
    EXPECT_EQ(code_operateur("fact"), 145);
    EXPECT_EQ(code_operateur("pi"), -1);
    EXPECT_EQ(code_operateur("Sin"), -1);  // lower-casing is the caller's
    EXPECT_EQ(code_operateur(""), -1);

    EXPECT_EQ(valeur_constante("pi"), 3.141592653589793);
    // The twelve-decimal value, not the double nearest to e.
    EXPECT_EQ(valeur_constante("e"), 2.718281828459);
    EXPECT_NE(valeur_constante("e"), 2.718281828459045);
    EXPECT_EQ(valeur_constante("x"), 0);

    EXPECT_EQ(tables().symboles[0], "\u2013");
    EXPECT_EQ(tables().noms_fonctions.size(), 18u);
}

TEST(ExpressionTables, SeparatorFollowsThePlatformWhenRebuilt) {
    EXPECT_EQ(tables().separateur, '.');
    {
        sous_separateur virgule(',');
        EXPECT_EQ(tables().separateur, ',');
    }
    EXPECT_EQ(tables().separateur, '.');
}

TEST(ExpressionTables, NumbersUnderBothSeparators) {
    struct cas {
        const char* texte;
        bool nombre;
    };
    const std::vector<cas> table = {
        {"2.5", true}, {"2,5", true}, {"1e5", true},  {"1e", true},    {".", true},
        {"7", true},   {"2x", false}, {"pi", false},  {"", false},     {"1e400", false},
        {"1 000", false}, {"2.5.1", false}, {"e5", false},
    };
    for (char sep : {'.', ','}) {
        sous_separateur s(sep);
        for (const cas& c : table) {
            SCOPED_TRACE(std::string("«") + c.texte + "» sep " + sep);
            EXPECT_EQ(est_nombre(c.texte), c.nombre);
        }
    }
}

struct lecture {
    std::string texte;
    int fin;
    std::string texte_apres;
    int resultat;
    int categorie;
};

void verifier_lectures(const std::vector<lecture>& table) {
    for (const lecture& l : table) {
        SCOPED_TRACE("«" + l.texte + "» fin " + std::to_string(l.fin));
        std::string t = l.texte;
        int categorie = -1;
        EXPECT_EQ(lire_lexeme(t, l.fin, categorie), l.resultat);
        EXPECT_EQ(t, l.texte_apres);
        EXPECT_EQ(categorie, l.categorie);
    }
}

TEST(LireLexeme, OneTokenFromTheRightWithItsCategory) {
    verifier_lectures({
        {"x + 2", 5, "x + 2", 4, cat_valeur},
        {"x + 2", 4, "x + 2", 2, cat_binaire},
        {"x + 2", 2, "x + 2", 0, cat_valeur},
        {"a*(b", 4, "a*(b", 3, cat_valeur},
        {"a*(b", 3, "a*(b", 2, cat_ouvrante},
        {"a*(b", 2, "a*(b", 1, cat_binaire},
        {"f(x)", 4, "f(x)", 3, cat_fermante},
        {"x-1", 2, "x-1", 1, cat_moins},
        {"2/x", 2, "2/x", 1, cat_binaire},
        {"2^x", 2, "2^x", 1, cat_binaire},
        {"sin x", 3, "sin x", 0, cat_unaire},
        {"random", 6, "random", 0, cat_unaire},
        {"pi", 2, "pi", 0, cat_valeur},
        {"x.y", 3, "x.y", 0, cat_valeur},
        {"a_b", 3, "a_b", 0, cat_valeur},
        // Only spaces up to fin: nothing is read before the text.
        {"   ", 3, "   ", 0, cat_valeur},
        {"", 0, "", 0, cat_valeur},
    });
}

TEST(LireLexeme, GluedNumbersGetTheirMultiplication) {
    verifier_lectures({
        {"2x", 2, "2*x", 2, cat_valeur},
        {"3pi", 3, "3*pi", 2, cat_valeur},
        {"2sin", 4, "2*sin", 2, cat_unaire},
        {"1+2x", 4, "1+2*x", 4, cat_valeur},
        {"3.5.2x", 6, "3.5*.2*x", 7, cat_valeur},
        {"1e5x", 4, "1e5*x", 4, cat_valeur},
        {"1ex", 3, "1e*x", 3, cat_valeur},  // «1e» reads as 1
        {"2x2", 3, "2*x2", 2, cat_valeur},
        {"2x ", 3, "2*x ", 2, cat_valeur},
        {"2.5", 3, "2.5", 0, cat_valeur},
    });
}

TEST(LireLexeme, GluedNumbersUnderAComma) {
    sous_separateur virgule(',');
    verifier_lectures({
        {"2,5x", 4, "2,5*x", 4, cat_valeur},
        // «2.5» is a number under either separator, and cut as one.
        {"2.5x", 4, "2.5*x", 4, cat_valeur},
        // A leading "." is not the separator here: a name.
        {".5x", 3, ".5x", 0, cat_valeur},
        {",5x", 3, ",5*x", 3, cat_valeur},
    });
}

// The cut as first described: try the first 1, 2, 3 ... characters, insert
// the "*" before the first length that does not read, and start again on
// the rest of the word.
std::string coupe_pas_a_pas(std::string m) {
    const char sep = tables().separateur;
    std::size_t debut = 0;
    while (true) {
        const std::string reste = m.substr(debut);
        if (reste.empty() || !(std::isdigit(static_cast<unsigned char>(reste[0])) || reste[0] == sep) ||
            est_nombre(reste))
            return m;
        std::size_t k = 1;
        while (est_nombre(reste.substr(0, k + 1))) ++k;
        m.insert(debut + k, "*");
        debut += k + 1;
    }
}

std::string lu_par_lire_lexeme(std::string m) {
    int categorie;
    lire_lexeme(m, static_cast<int>(m.size()), categorie);
    return m;
}

TEST(LireLexeme, CutsAgreeWithTheStepByStepReading) {
    std::vector<std::string> mots = {
        "12.34.56.78", "0.5e3e4", ".5.5.5x", "2_3", "1,5.3", "1.2,3", "9e9e9",
        std::string(400, '1') + "x",              // longer than a double: cut where it stops fitting
        "1e" + std::string(400, '3'),
        std::string(308, '9') + "9x",
        "1." + std::string(300, '0') + "1x",
    };
    std::mt19937 g(12345);
    const std::string alphabet = "0123456789.,ex_";
    for (int i = 0; i < 400; ++i) {
        std::string m(1, alphabet[g() % 11]);  // starts with a digit or a separator
        const std::size_t longueur = g() % 40;
        for (std::size_t j = 0; j < longueur; ++j) m += alphabet[g() % alphabet.size()];
        mots.push_back(m);
    }
    for (char sep : {'.', ','}) {
        sous_separateur s(sep);
        for (const std::string& m : mots) {
            SCOPED_TRACE("«" + m + "» sep " + sep);
            EXPECT_EQ(lu_par_lire_lexeme(m), coupe_pas_a_pas(m));
        }
    }
}

// The tokens of a list from its first cell (the rightmost token) on.
std::vector<std::string> cellules(const string_list* l, std::vector<bool>* groupes = nullptr) {
    std::vector<std::string> r;
    for (; l; l = l->suivant.get()) {
        r.push_back(l->texte);
        if (groupes) groupes->push_back(l->groupe);
    }
    return r;
}

TEST(Decouper, TopLevelTokensFromTheRight) {
    std::unique_ptr<string_list> l;
    EXPECT_EQ(decouper("2*(x+1) - sin x", l), 6);
    std::vector<bool> groupes;
    EXPECT_EQ(cellules(l.get(), &groupes),
              (std::vector<std::string>{"x", "sin", "-", "x+1", "*", "2"}));
    EXPECT_EQ(groupes, (std::vector<bool>{false, false, false, true, false, false}));

    EXPECT_EQ(decouper("((x))", l), 1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->texte, "(x)");
    EXPECT_TRUE(l->groupe);

    EXPECT_EQ(decouper("(a)(b c)", l), 2);
    EXPECT_EQ(cellules(l.get()), (std::vector<std::string>{"b c", "a"}));

    EXPECT_EQ(decouper("   ", l), 0);
    EXPECT_FALSE(l);
    EXPECT_EQ(decouper("", l), 0);
    EXPECT_FALSE(l);
}

TEST(Decouper, UnbalancedTextNeverLoops) {
    std::unique_ptr<string_list> l;
    EXPECT_EQ(decouper("x)", l), -1);
    EXPECT_FALSE(l);
    // A "(" without its ")" is a token of its own rather than a word of no
    // characters that would split the same text again.
    EXPECT_EQ(decouper("(x", l), 2);
    EXPECT_EQ(cellules(l.get()), (std::vector<std::string>{"x", "("}));
    EXPECT_EQ(decouper("x+(", l), 3);
    EXPECT_EQ(cellules(l.get()), (std::vector<std::string>{"(", "+", "x"}));
}

TEST(Decouper, LongListsAreDestroyedWithoutRecursion) {
    std::string t;
    for (int i = 0; i < 200000; ++i) t += "x ";
    std::unique_ptr<string_list> l;
    EXPECT_EQ(decouper(t, l), 200000);
    l.reset();  // would overflow the stack if each cell destroyed the next recursively
    EXPECT_FALSE(l);
}

}  // namespace
