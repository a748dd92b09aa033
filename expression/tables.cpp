/*
 * Keeps one table object, built on first access, and answers the engine's word and number lookups
 * from it. Codes are array positions, so parsing, evaluation and printing agree only while the
 * order here matches the enum. Number reading takes its separator from the same object, so a
 * rebuild changes which texts read as numbers.
 */
#include <string_view>

#include "expression/exp_arith.h"
#include "platform/nombres.h"

namespace {

tables_expression tables_construites() {
    tables_expression t;
    t.separateur = separateur_utilisateur();
    t.operateurs = {"-", "+", "*", "/", "^"};
    t.symboles = {"\u2013", "+", "*", "/", "^"};
    // The index plus 128 is the node type: "sqrt" at index 10 is 138.
    t.noms_fonctions = {"-",    "ln",   "log",  "exp",  "cos",   "sin",    "tan",
                        "acos", "asin", "atan", "sqrt", "fabs",  "cosh",   "sinh",
                        "tanh", "round", "random", "fact"};
    // e is this twelve-decimal value, not the double nearest to e.
    t.constantes = {{{"pi", 3.141592653589793}, {"e", 2.718281828459}}};
    return t;
}

tables_expression& stockage() {
    static tables_expression t = tables_construites();
    return t;
}

// Every "." and "," turned into the separator.
std::string separateurs_unifies(std::string texte) {
    const char sep = tables().separateur;
    for (char& c : texte)
        if (c == '.' || c == ',') c = sep;
    return texte;
}

}  // namespace

// Assigns into the existing object, so references already returned by tables() stay valid and see
// the new separator.
void construire_tables() { stockage() = tables_construites(); }

const tables_expression& tables() { return stockage(); }

const char* nom_categorie(int categorie) {
    static const char* const noms[] = {"(",        ")",      "operateur_binaire", "operateur_unaire",
                                       "valeur",   "-"};
    return categorie >= 0 && categorie <= 5 ? noms[categorie] : "?";
}

int code_operateur(const std::string& texte) {
    const auto& t = tables();
    // Operators are searched first, so "-", present in both arrays, gives 0 and never 128.
    for (int i = 0; i < static_cast<int>(t.operateurs.size()); ++i)
        if (t.operateurs[i] == texte) return i;
    for (int i = 0; i < static_cast<int>(t.noms_fonctions.size()); ++i)
        if (t.noms_fonctions[i] == texte) return fn_moins + i;
    return -1;
}

double valeur_constante(const std::string& nom) {
    for (const auto& c : tables().constantes)
        if (c.nom == nom) return c.valeur;
    // 0 doubles as "not a constant", so no constant in the table may have the value 0.
    return 0;
}

bool est_nombre(const std::string& texte) {
    const char sep = tables().separateur;
    return texte_vers_reel(texte, sep).has_value() ||
           texte_vers_reel(separateurs_unifies(texte), sep).has_value();
}

double valeur_nombre(const std::string& texte) { return lire_reel(separateurs_unifies(texte)); }
