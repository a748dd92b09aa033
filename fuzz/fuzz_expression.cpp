// libFuzzer target of the expression engine: builds, evaluates and prints
// arbitrary texts. The first byte chooses the decimal separator (odd: the
// comma, even: the point); the rest is the text. Besides the sanitizers'
// findings, it stops on a broken promise of the engine: more than one
// message, a rejected text that is not the constant 0, an accepted text whose
// tokens do not form a tree, or a normal form that does not read back as
// itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "expression/exp_arith.h"
#include "platform/erreurs.h"
#include "platform/messages.h"
#include "platform/nombres.h"

namespace {

int nb_messages = 0;
std::string dernier_message;

[[noreturn]] void echec(const char* promesse, const std::string& texte) {
    std::fprintf(stderr, "broken: %s (text of %zu bytes)\n", promesse, texte.size());
    std::abort();
}

void choisir_separateur(char sep) {
    if (separateur_utilisateur() == sep && tables().separateur == sep) return;
    definir_separateur(sep);
    construire_tables();
}

void verifier_rejet(const arbre& a, const std::string& texte) {
    if (dernier_message == "Expression non reconnue") echec("accepted text without a tree", texte);
    if (a.texte != "0" && !a.texte.empty()) echec("rejected text keeps a normal form", texte);
    if (a.nb_variables != 0 || !a.racine || a.racine->type != type_constante || a.racine->valeur != 0)
        echec("rejected text is not the constant 0", texte);
}

void verifier_acceptation(const arbre& a, const std::string& texte) {
    arbre relu(a.texte);
    if (nb_messages != 0 || relu.texte != a.texte) echec("normal form does not read back", texte);
    if (relu.imprimer() != a.imprimer()) echec("normal form prints differently", texte);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    definir_afficheur([](const std::string& m) {
        ++nb_messages;
        dernier_message = m;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    choisir_separateur((data[0] & 1) ? ',' : '.');
    const std::string texte(reinterpret_cast<const char*>(data) + 1, size - 1);

    nb_messages = 0;
    dernier_message.clear();
    arbre a(texte);
    if (nb_messages > 1) echec("more than one message", texte);
    if (a.nb_variables != static_cast<int>(a.noms_variables.size()) ||
        a.valeurs_variables.size() != a.noms_variables.size())
        echec("variable counts disagree", texte);
    if (nb_messages == 1)
        verifier_rejet(a, texte);
    else
        verifier_acceptation(a, texte);

    a.fixer_x(0.75);
    try {
        a.evaluer();
    } catch (const erreur_arithmetique&) {
        // The caller's run ends here; nothing else may escape.
    }
    a.imprimer();
    return 0;
}
