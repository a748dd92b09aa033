/*
 * Opens each named file with the function that a small table pairs with its extension. A new kind
 * of file needs a row in `ouvreurs` and a change to the text of message_fichier_inconnu, which
 * names the kinds by hand.
 */
#include "gui/ouverture.h"

#include <cctype>
#include <functional>
#include <utility>

#include "platform/messages.h"
#include "platform/qt/garde.h"
#include "gui/main/main.h"

namespace {
// "a/B.WBS" gives "wbs"; "dossier.x/essai" gives "", because its last dot comes before the last
// slash.
std::string extension(const std::string& fichier) {
    const std::size_t point = fichier.find_last_of('.');
    const std::size_t barre = fichier.find_last_of('/');
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return "";
    std::string e = fichier.substr(point + 1);
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// What opens each kind of file.
using ouvreur_fichier = std::function<void(TfmMain&, const std::string&)>;
const std::pair<const char*, ouvreur_fichier> ouvreurs[] = {
    {"wbs", [](TfmMain& f, const std::string& chemin) { f.ouvrir_session(chemin); }},
};
}  // namespace

std::string message_fichier_inconnu(const std::string& fichier) {
    return "Le programme n'ouvre pas « " + fichier + " » : il ouvre au démarrage les sessions (.wbs).";
}

void ouvrir_au_demarrage(TfmMain& f, const std::vector<std::string>& fichiers) {
    // garder surrounds one file, not the loop, and `return` leaves only the lambda, so the next
    // file still gets its turn.
    for (const std::string& fichier : fichiers)
        garder([&] {
            const std::string e = extension(fichier);
            for (const auto& [ext, ouvrir] : ouvreurs)
                if (e == ext) return ouvrir(f, fichier);
            afficher_message(message_fichier_inconnu(fichier));
        });
}
