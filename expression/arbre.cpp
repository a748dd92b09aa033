#include "expression/construction.h"
#include "expression/exp_arith.h"
#include "expression/utf8.h"
#include "expression/verification.h"
#include "platform/messages.h"

noeud::~noeud() {
    // A chain of 30 000 operators is as deep; dismantle it from a list.
    std::vector<std::unique_ptr<noeud>> reste;
    if (gauche) reste.push_back(std::move(gauche));
    if (droite) reste.push_back(std::move(droite));
    while (!reste.empty()) {
        std::unique_ptr<noeud> n = std::move(reste.back());
        reste.pop_back();
        if (n->gauche) reste.push_back(std::move(n->gauche));
        if (n->droite) reste.push_back(std::move(n->droite));
    }
}

arbre::arbre(const std::string& source) {
    const verification v = verifier(minuscules(source));
    texte = v.texte;
    if (v.acceptee) racine = construire_noeuds(texte, noms_variables);
    if (!racine) {
        if (v.acceptee) {
            // Cannot happen for an accepted text; refused rather than left incomplete.
            afficher_message("Expression non reconnue");
            texte.assign(1, '0');  // assign(1, c): g++ 12 warns falsely on = "0"
        }
        noms_variables.clear();
        racine = std::make_unique<noeud>(type_constante, 0.0);
    }
    nb_variables = static_cast<int>(noms_variables.size());
    valeurs_variables.assign(noms_variables.size(), 0.0);
}

void arbre::fixer_x(double v) {
    if (!valeurs_variables.empty()) valeurs_variables[0] = v;
}
