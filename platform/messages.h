#pragma once
// The plain-message seam: the program's own messages ("Pas le bon type de
// fichier", the expression engine's syntax messages ...) go through here. The
// window layer installs a modal message box; tests install a recorder.
#include <functional>
#include <string>

using afficheur = std::function<void(const std::string&)>;

void afficher_message(const std::string& texte);
// Replaces the sink and returns the previous one.
afficheur definir_afficheur(afficheur nouveau);
