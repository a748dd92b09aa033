#include <vector>

#include "expression/calcul.h"
#include "expression/exp_arith.h"

namespace {

bool est_binaire(int type) { return type >= op_moins && type <= op_puissance; }

// One node being evaluated: how many of its operands are done.
struct cadre {
    const noeud* n;
    int faits;
};

}  // namespace

// Depth-first with an explicit stack, left operand before right, so a deep
// tree costs no call stack and the draws of "random" come in text order.
double arbre::evaluer() const {
    std::vector<cadre> pile{{racine.get(), 0}};
    std::vector<double> valeurs;
    while (!pile.empty()) {
        cadre& c = pile.back();
        const noeud& n = *c.n;
        if (n.type == type_constante) {
            valeurs.push_back(n.valeur);
            pile.pop_back();
        } else if (n.type < type_constante) {
            const std::size_t i = static_cast<std::size_t>(type_variable(0) - n.type);
            valeurs.push_back(i < valeurs_variables.size() ? valeurs_variables[i] : 0.0);
            pile.pop_back();
        } else if (est_binaire(n.type) && c.faits < 2) {
            const noeud* suivant = c.faits++ == 0 ? n.gauche.get() : n.droite.get();
            pile.push_back({suivant, 0});
        } else if (est_binaire(n.type)) {
            const double d = valeurs.back();
            valeurs.pop_back();
            valeurs.back() = operer(n.type, valeurs.back(), d);
            pile.pop_back();
        } else if (c.faits == 0) {
            c.faits = 1;
            pile.push_back({n.droite.get(), 0});
        } else {
            valeurs.back() = appliquer_fonction(n.type, valeurs.back());
            pile.pop_back();
        }
    }
    return valeurs.back();
}
