#include "platform/messages.h"

#include <iostream>
#include <utility>

namespace {
afficheur& sink() {
    // Until the window layer installs its message box, messages go to stderr.
    static afficheur s = [](const std::string& t) { std::cerr << t << '\n'; };
    return s;
}
}  // namespace

void afficher_message(const std::string& texte) {
    if (sink()) sink()(texte);
}

afficheur definir_afficheur(afficheur nouveau) { return std::exchange(sink(), std::move(nouveau)); }
