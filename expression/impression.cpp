#include <vector>

#include "expression/exp_arith.h"
#include "platform/nombres.h"

namespace {

bool est_binaire(int type) { return type >= op_moins && type <= op_puissance; }
bool est_fonction(int type) { return type >= fn_moins; }

// A piece of the output still to write: a node, or a fixed text.
struct morceau {
    const noeud* n = nullptr;
    std::string texte;
    bool racine = false;
};

}  // namespace

// Written with an explicit stack into one string, so a deep tree costs
// neither call stack nor repeated copies of its parts. Every operator but the
// outermost is enclosed in parentheses, every function argument exactly once.
std::string arbre::imprimer() const {
    const auto& t = tables();
    std::string r;
    std::vector<morceau> pile;
    pile.push_back({racine.get(), {}, true});
    // Pushed in reverse of the order written.
    const auto texte_ensuite = [&](std::string texte) { pile.push_back({nullptr, std::move(texte)}); };
    const auto noeud_ensuite = [&](const noeud* n) { pile.push_back({n, {}}); };
    const auto argument_ensuite = [&](const noeud* n, bool entre_parentheses) {
        if (entre_parentheses) texte_ensuite(")");
        noeud_ensuite(n);
        if (entre_parentheses) texte_ensuite("(");
    };
    while (!pile.empty()) {
        const morceau m = std::move(pile.back());
        pile.pop_back();
        if (!m.n) {
            r += m.texte;
            continue;
        }
        const noeud& n = *m.n;
        if (n.type == type_constante) {
            r += reel_general(n.valeur);
        } else if (n.type < type_constante) {
            const std::size_t i = static_cast<std::size_t>(type_variable(0) - n.type);
            if (i < noms_variables.size()) r += noms_variables[i];
        } else if (est_binaire(n.type)) {
            if (!m.racine) texte_ensuite(")");
            noeud_ensuite(n.droite.get());
            texte_ensuite(" " + t.symboles[n.type] + " ");
            noeud_ensuite(n.gauche.get());
            if (!m.racine) texte_ensuite("(");
        } else if (n.type == fn_moins) {
            const int d = n.droite->type;
            argument_ensuite(n.droite.get(), est_fonction(d));
            texte_ensuite("-");
        } else {
            argument_ensuite(n.droite.get(), !est_binaire(n.droite->type));
            texte_ensuite(t.noms_fonctions[n.type - fn_moins]);
        }
    }
    return r;
}
