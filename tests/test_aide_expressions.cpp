// The help page's section on expressions, checked against the engine: every
// expression it shows (each <code> of the section) is in the table below
// with what the page says of it, and does it; every operator, function and
// constant of the engine is in the section.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/generation.h"
#include "core/serie.h"
#include "expression/exp_arith.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "test_expression_outils.h"

namespace {

// Reads the help page, cuts out its expressions section and extracts the texts marked as code. One
// test compares these with the keys of a table of expected outcomes, and another runs each row of
// that table through the parser and evaluator. The fixture gives each test a point separator,
// built tables and a message handler that records what the engine reports. The last test goes the
// other way, from the engine's own tables to the page.
std::string page_d_aide() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../resources/aide.html", std::ios::binary);
    // A file that did not open yields an empty string, which the first test later reports as a
    // missing section.
    return {std::istreambuf_iterator<char>(in), {}};
}

// From its heading to the next one of its level.
std::string section_expressions() {
    const std::string page = page_d_aide();
    const std::size_t debut = page.find("<h2 id=\"expressions\">");
    if (debut == std::string::npos) return {};
    // The search starts one past the heading so as not to find it again. With no later heading,
    // the count is huge and substr stops at the end of the page.
    return page.substr(debut, page.find("<h2", debut + 1) - debut);
}

std::vector<std::string> codes(const std::string& html) {
    std::vector<std::string> c;
    // The lazy group ends at the first closing tag, so two codes on one line stay apart. The dot
    // does not match a line break, so a code split over two lines is not picked up. Entities are
    // not decoded: the table's keys must match the raw HTML.
    const std::regex code("<code>(.*?)</code>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), code); it != std::sregex_iterator(); ++it)
        c.push_back((*it)[1].str());
    return c;
}

enum class genre {
    valeur,     // evaluates at x to v
    refus,      // rejected with the message
    deux,       // two variables, which the dialog refuses
    arret,      // no finite value: generation stops at x, saying so
    hasard,     // a whole number from 0 to v - 1
    operateur,  // an operator's symbol
    fonction,   // a function's name
};
// What x and v mean depends on g: for valeur, the point and the expected result; for hasard, v is
// the excluded upper bound. The message serves refus alone.
struct attendu {
    genre g;
    double x = 0, v = 0;
    std::string message;
};
attendu valeur(double x, double v) { return {genre::valeur, x, v, {}}; }
attendu refus(const std::string& m) { return {genre::refus, 0, 0, m}; }
const attendu deux{genre::deux};
const attendu arret{genre::arret};
const attendu operateur{genre::operateur};
const attendu fonction{genre::fonction};

const std::string moins_fonction = "Syntaxe incorrecte : '- operateur_unaire' non valide";
const std::string valeur_fonction = "Syntaxe incorrecte : 'valeur operateur_unaire' non valide";
// About 4.5e-14 below the mathematical constant, which is within the tolerance of some 2.7e-13
// that the row "e" gets.
const double e12 = 2.718281828459;

// What the page says of each expression it shows.
const std::map<std::string, attendu>& table() {
    // Some rows pin surprising results. 2^3^2 is 64, grouped from the left as (2^3)^2. 1e-5 is -4,
    // that is 1 - 5, since a number followed by e and no digit drops the e, as in 2e. fact(13) is
    // 6227020800 - 4294967296 = 1932053504, the factorial wrapped to 32 bits. Keys must be
    // distinct, as a map silently keeps one row of a repeated key.
    static const std::map<std::string, attendu> t = {
        {"t^2", valeur(3, 9)},
        {"Sin(X)", valeur(1, std::sin(1.0))},
        {"+", operateur}, {"-", operateur}, {"*", operateur}, {"/", operateur}, {"^", operateur},
        {"x%2", refus("Caractère incorrect : '%'")},
        {"é", refus("Caractère incorrect : 'é'")},
        {"2.5", valeur(0, 2.5)},
        {"2,5", valeur(0, 2.5)},
        {"1e5", valeur(0, 100000)},
        {"pi", valeur(0, 3.141592653589793)},
        {"e", valeur(0, e12)},
        {"2^3^2", valeur(0, 64)},
        {"2-3-4", valeur(0, -5)},
        {"8/2/2", valeur(0, 2)},
        {"-x^2", valeur(3, -9)},
        {"-x*2+1", valeur(3, -5)},
        {"-x+1", valeur(3, -2)},
        {"2*-x", valeur(3, -6)},
        {"2^-1", valeur(0, 0.5)},
        {"(-x^2)", valeur(3, 9)},
        {"0^0", valeur(0, 1)},
        {"(-8)^(1/3)", arret},
        {"1/0", arret},
        {"ln(0)", arret},
        {"sqrt(-1)", arret},
        {"exp(1000)", arret},
        {"ln", fonction}, {"log", fonction}, {"exp", fonction}, {"sqrt", fonction}, {"fabs", fonction},
        {"cos", fonction}, {"sin", fonction}, {"tan", fonction}, {"acos", fonction}, {"asin", fonction},
        {"atan", fonction}, {"cosh", fonction}, {"sinh", fonction}, {"tanh", fonction}, {"round", fonction},
        {"random", fonction}, {"fact", fonction},
        {"log(1000)", valeur(0, 3)},
        {"cos(pi)", valeur(0, -1)},
        {"round(2.5)", valeur(0, 3)},
        {"round(-2.7)", valeur(0, -2)},
        {"random(10)", {genre::hasard, 0, 10, {}}},
        {"random(0)", valeur(0, 0)},
        {"fact(5)", valeur(0, 120)},
        {"fact(-3)", valeur(0, 1)},
        {"fact(13)", valeur(0, 1932053504)},
        {"sin x^2", valeur(1, std::sin(1.0) * std::sin(1.0))},
        {"sin 2x", valeur(3, std::sin(2.0) * 3)},
        {"sin(x^2)", valeur(3, std::sin(9.0))},
        {"sin(2x)", valeur(3, std::sin(6.0))},
        {"2x", valeur(3, 6)},
        {"3pi", valeur(0, 3 * 3.141592653589793)},
        {"2sin(x)", valeur(1, 2 * std::sin(1.0))},
        {"2 x", valeur(3, 6)},
        {"2(x+1)", valeur(3, 8)},
        {"x(x+1)", valeur(3, 12)},
        {"(x+1)(x-1)", valeur(3, 8)},
        {"(x)sin(x)", valeur(1, std::sin(1.0))},
        {"2 sin(x)", refus(valeur_fonction)},
        {"x sin(x)", refus(valeur_fonction)},
        {"2*sin(x)", valeur(1, 2 * std::sin(1.0))},
        {"x2", valeur(3, 3)},  // a variable of its own name, bound as x would be
        {"x*2", valeur(3, 6)},
        {"x y", deux},
        {"x+y", deux},
        {"exp(-x^2)", valeur(1, std::exp(1.0))},
        {"exp(0-x^2)", valeur(1, std::exp(-1.0))},
        {"x-sin(x)", refus(moins_fonction)},
        {"-sin(x)", refus(moins_fonction)},
        {"x*-sin(x)", refus(moins_fonction)},
        {"0-sin(x)", refus(moins_fonction)},
        {"x-(sin(x))", valeur(1, 1 - std::sin(1.0))},
        {"-(sin(x))", valeur(1, -std::sin(1.0))},
        {"1e-5", valeur(0, -4)},
        {"0.00001", valeur(0, 0.00001)},
        {"2e", valeur(0, 2)},
        {"2*e", valeur(0, 2 * e12)},
        {"+x", refus("Syntaxe incorrecte : 'operateur_binaire valeur' non valide")},
        {"--x", refus("Syntaxe incorrecte : '- -' non valide")},
    };
    return t;
}

class AideExpressions : public ::testing::Test {
protected:
    void SetUp() override {
        definir_separateur('.');
        construire_tables();
        // The lambda captures this fixture, which dies with its test, so TearDown must put the
        // former handler back.
        precedent_ = definir_afficheur([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override { definir_afficheur(precedent_); }
    std::vector<std::string> messages;

private:
    afficheur precedent_;
};

}  // namespace

TEST_F(AideExpressions, laSectionMontreExactementLesExpressionsVerifiees) {
    const std::string section = section_expressions();
    ASSERT_FALSE(section.empty()) << "no <h2 id=\"expressions\"> in aide.html";
    std::set<std::string> montres, verifies;
    // Sets, because the page may show an expression more than once; their equality catches an
    // extra on either side.
    for (const std::string& c : codes(section)) montres.insert(c);
    for (const auto& [texte, a] : table()) verifies.insert(texte);
    EXPECT_EQ(montres, verifies);
}

TEST_F(AideExpressions, chaqueExpressionFaitCeQueDitLaPage) {
    // A fixed seed makes the random rows draw the same numbers at every run.
    hasard_initialiser(5);
    for (const auto& [texte, a] : table()) {
        SCOPED_TRACE(texte);
        // Must come before the tree is built, as parsing is what reports a refusal; a message left
        // by the previous row would be counted against this one.
        messages.clear();
        // Bare symbols and names are not whole expressions, so they are looked up by code and
        // continue moves to the next row before any tree is built. The bounds rely on the order of
        // the codes.
        switch (a.g) {
            case genre::operateur:
                EXPECT_GE(code_operateur(texte), op_moins);
                EXPECT_LE(code_operateur(texte), op_puissance);
                continue;
            case genre::fonction:
                EXPECT_GE(code_operateur(texte), fn_ln);
                EXPECT_LE(code_operateur(texte), fn_fact);
                continue;
            default:
                break;
        }
        arbre arb(texte);
        switch (a.g) {
            case genre::valeur:
                // front() is evaluated just when the check fails, hence when there is a message to
                // show.
                EXPECT_TRUE(messages.empty()) << messages.front();
                EXPECT_LE(arb.nb_variables, 1);
                arb.fixer_x(a.x);
                // Relative above 1 and absolute below: 1e-8 for 100000, 1e-13 for 0.00001.
                EXPECT_NEAR(arb.evaluer(), a.v, 1e-13 * std::max(1.0, std::fabs(a.v)));
                break;
            case genre::refus:
                // Comparing the whole vector also demands that the refusal be reported exactly
                // once.
                EXPECT_EQ(messages, std::vector<std::string>{a.message});
                break;
            case genre::deux:
                // The engine itself accepts two variables without a message; the count is what
                // tells them apart.
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(arb.nb_variables, 2);
                break;
            case genre::hasard:
                for (int i = 0; i < 50; ++i) {
                    const double v = arb.evaluer();
                    EXPECT_EQ(v, std::trunc(v));
                    EXPECT_GE(v, 0);
                    EXPECT_LT(v, a.v);
                }
                break;
            case genre::arret: {
                EXPECT_TRUE(messages.empty());
                serie s;
                try {
                    generer_expression(arb, {0, 1, 2, 0}, s);
                    ADD_FAILURE() << "generation went through";
                } catch (const erreur_arithmetique& e) {
                    EXPECT_NE(std::string(e.what()).find("en x = 0"), std::string::npos) << e.what();
                }
                // The failure comes at the first point, so the series must still be empty.
                EXPECT_EQ(s.nombre(), 0);
                break;
            }
            default:
                break;
        }
    }
}

// The numbers the page writes with a point or a comma read the same under
// either separator of the user's.
TEST_F(AideExpressions, pointEtVirguleQuelleQueSoitLaLangue) {
    for (char separateur : {'.', ','}) {
        const sous_separateur sous(separateur);
        for (const char* t : {"2.5", "2,5"}) {
            SCOPED_TRACE(std::string(t) + " sous " + separateur);
            // Exact equality holds because 2.5 has an exact binary form.
            EXPECT_EQ(arbre(t).evaluer(), 2.5);
        }
    }
}

// Every operator, function and constant of the engine is in the section.
TEST_F(AideExpressions, laSectionNommeToutLeLangage) {
    const std::vector<std::string> c = codes(section_expressions());
    const std::set<std::string> montres(c.begin(), c.end());
    const tables_expression& t = tables();
    for (const std::string& o : t.operateurs) EXPECT_TRUE(montres.count(o)) << o;
    for (std::size_t i = 1; i < t.noms_fonctions.size(); ++i)  // 0 is the unary minus
        EXPECT_TRUE(montres.count(t.noms_fonctions[i])) << t.noms_fonctions[i];
    for (const auto& k : t.constantes) EXPECT_TRUE(montres.count(k.nom)) << k.nom;
    // Searched in the raw section, since this sentence need not be marked as code.
    EXPECT_NE(section_expressions().find("Une seule variable autorisée"), std::string::npos);
}
