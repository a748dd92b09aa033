#pragma once
// The expression engine. A target function typed as text, such as
// "16.72*x^2 - 0.075", is checked, rewritten into its normal form (the
// multiplications the user left out made explicit) and built into a tree of
// nodes that evaluates at any value of its variable and prints in a fully
// parenthesised form. Syntax errors are shown through the platform's message
// seam; construction itself never fails toward its caller.
//
// Texts are UTF-8. Every operation stays linear (or n log n) in the length
// of the text and uses no recursion, so any text, however long or deeply
// nested, builds, evaluates, prints and is destroyed without exhausting the
// stack.
#include <array>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------- tables

// The engine's fixed tables, shared by every part of it.
struct tables_expression {
    struct constante {
        std::string nom;
        double valeur;
    };
    char separateur = '.';                        // the user's decimal separator
    std::array<std::string, 5> operateurs;        // "-" "+" "*" "/" "^": codes 0 to 4
    std::array<std::string, 5> symboles;          // printed symbols; the minus is the en dash
    std::array<std::string, 18> noms_fonctions;   // "-" (128, unary minus), "ln" (129) ... "fact" (145)
    std::array<constante, 2> constantes;          // "pi" and "e"
};

// (Re)builds the tables from the program's current decimal separator. The
// program calls it once at start-up, after the separator has been set from
// the locale; tests call it again after changing the separator.
void construire_tables();
// The tables; built from the current separator on first use if
// construire_tables has not run yet.
const tables_expression& tables();

// Node kinds and operator codes. A constant is -1, variable i is -2 - i.
enum code_expression : int {
    type_constante = -1,
    op_moins = 0,
    op_plus = 1,
    op_fois = 2,
    op_divise = 3,
    op_puissance = 4,
    fn_moins = 128,  // unary minus
    fn_ln,
    fn_log,
    fn_exp,
    fn_cos,
    fn_sin,
    fn_tan,
    fn_acos,
    fn_asin,
    fn_atan,
    fn_sqrt,
    fn_fabs,
    fn_cosh,
    fn_sinh,
    fn_tanh,
    fn_round,
    fn_random,
    fn_fact,  // 145
};
constexpr int type_variable(int i) { return -2 - i; }

// Token categories of the syntax check, with the names its message shows.
enum categorie_lexeme : int {
    cat_ouvrante = 0,  // "("
    cat_fermante = 1,  // ")"
    cat_binaire = 2,   // "operateur_binaire": + * / ^
    cat_unaire = 3,    // "operateur_unaire": a function name
    cat_valeur = 4,    // "valeur": a number or a name
    cat_moins = 5,     // "-"
};
const char* nom_categorie(int categorie);

// 0 to 4 for an operator, 129 to 145 for a function name, -1 otherwise ("-" is 0).
int code_operateur(const std::string& texte);
// The value of "pi" or "e"; 0 for any other name.
double valeur_constante(const std::string& nom);
// Whether the text reads as a real, with the separator, or once every "." and
// "," in it is turned into the separator ("2.5" and "2,5" under either).
bool est_nombre(const std::string& texte);

// ------------------------------------------------------------ token lists

// One cell of a token list; the list runs from the rightmost token of a text
// leftwards. A cell owns the cells after it.
class string_list {
public:
    std::string texte;                     // the token; a group's content without its parentheses
    std::unique_ptr<string_list> suivant;  // the token to the LEFT of this one
    bool groupe = false;                   // a parenthesised group

    string_list() = default;
    string_list(const string_list&) = delete;
    string_list& operator=(const string_list&) = delete;
    ~string_list();  // unlinks the rest of the list without recursion
};

// Reads the token that ends within the first `fin` characters of the text
// (trailing spaces skipped), sets its category and returns the number of
// characters left of it. A number glued to what follows ("2x", "3pi",
// "3.5.2x") gets its "*" inserted into the text first, and the token read is
// then the last piece; the result refers to the changed text. When only
// spaces lie within `fin`, the result is 0 with the category "valeur".
int lire_lexeme(std::string& texte, int fin, int& categorie);

// Splits the text into its top-level tokens (words, operator characters and
// parenthesised groups), returns their number and hands back the list, null
// when there are none. A ")" without its "(" gives -1 and no list; a "("
// without its ")" is a token of its own.
int decouper(const std::string& texte, std::unique_ptr<string_list>& liste);

// ------------------------------------------------------------------ tree

class noeud {
public:
    int type = type_constante;
    std::unique_ptr<noeud> gauche;  // left operand of a binary operator
    std::unique_ptr<noeud> droite;  // right operand; the argument of a function or the unary minus
    double valeur = 0;              // the value of a constant

    noeud() = default;
    explicit noeud(int type_noeud, double valeur_constante = 0)
        : type(type_noeud), valeur(valeur_constante) {}
    noeud(const noeud&) = delete;
    noeud& operator=(const noeud&) = delete;
    ~noeud();  // destroys both subtrees without recursion
};

class arbre {
public:
    // Checks, rewrites and builds the text. A rejected text has been reported
    // through the message seam and gives the constant 0 with `texte` "0"
    // (syntax error) or empty (a character or the parentheses).
    explicit arbre(const std::string& source);

    std::unique_ptr<noeud> racine;
    std::string texte;                       // the normal form
    int nb_variables = 0;
    std::vector<std::string> noms_variables;  // name i is variable i, numbered from the right
    std::vector<double> valeurs_variables;    // bound values, 0 until bound

    // Binds v to variable 0; a tree without variables is left alone.
    void fixer_x(double v);
    // The value for the bound variables. Division by zero, overflow and
    // invalid operations of the operators and functions (exp(1000),
    // round(2147483647.5)) raise erreur_arithmetique; the mathematical
    // functions' domain results (ln 0, sqrt -1) are returned as they are.
    double evaluer() const;
    // The fully parenthesised printed form, "(16.72 * (x ^ 2)) – 0.075".
    std::string imprimer() const;
};
