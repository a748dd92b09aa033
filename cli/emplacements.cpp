#include "cli/emplacements.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/donnees.h"

// Set by the build from the installation's folders, as for the window.
#ifndef WORKBENCH_DONNEES_RELATIF
#define WORKBENCH_DONNEES_RELATIF "../share/workbench"
#endif
#ifndef WORKBENCH_NOM_DONNEES
#define WORKBENCH_NOM_DONNEES "workbench"
#endif

namespace {
std::string variable(const char* nom) {
    const char* v = std::getenv(nom);
    return v ? v : "";
}

// $HOME without its trailing slashes; the root ("") without it.
std::string dossier_maison() {
    std::string maison = variable("HOME");
    while (!maison.empty() && maison.back() == '/') maison.pop_back();
    return maison;
}

// A base folder from its variable, or from its default under the home folder.
std::string base(const char* nom, const char* sous_maison) {
    const std::string v = variable(nom);
    return v.empty() ? dossier_maison() + sous_maison : v;
}
}  // namespace

std::string dossier_configuration(const std::string& nom) { return base("XDG_CONFIG_HOME", "/.config") + "/" + nom; }

std::vector<std::string> dossiers_donnees_systeme(const std::string& nom) {
    std::vector<std::string> dossiers;
    dossiers.push_back(base("XDG_DATA_HOME", "/.local/share"));
    std::string liste = variable("XDG_DATA_DIRS");
    if (liste.empty()) liste = "/usr/local/share:/usr/share";
    std::size_t debut = 0;
    while (debut <= liste.size()) {
        const std::size_t fin = std::min(liste.find(':', debut), liste.size());
        std::string d = liste.substr(debut, fin - debut);
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        if (!d.empty() && d.front() == '/' && std::find(dossiers.begin(), dossiers.end(), d) == dossiers.end())
            dossiers.push_back(d);
        debut = fin + 1;
    }
    for (std::string& d : dossiers) d += "/" + nom;
    return dossiers;
}

emplacements emplacements_pour(const std::string& dossier_programme) {
    emplacements e;
    e.programme = dossier_programme;
    e.donnees = trouver_dossier_donnees(dossier_programme, WORKBENCH_DONNEES_RELATIF,
                                        dossiers_donnees_systeme(WORKBENCH_NOM_DONNEES));
    // The window's folder is named after the application, which is named
    // after its executable: the same name as its data folder.
    e.utilisateur = dossier_configuration(WORKBENCH_NOM_DONNEES);
    return e;
}

emplacements emplacements_du_programme() {
    std::error_code erreur;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", erreur);
    const std::string dossier = erreur ? std::filesystem::current_path(erreur).string() : exe.parent_path().string();
    return emplacements_pour(dossier);
}
