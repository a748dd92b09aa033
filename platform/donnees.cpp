/*
 * Tries candidate folders in order for a marker file and returns the first holding it, tidied as
 * text, symbolic links unresolved.
 */
#include "platform/donnees.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// "/opt/x/bin/../share/y/" as "/opt/x/share/y".
std::string propre(const fs::path& dossier) {
    // The root "/" keeps its slash.
    std::string d = dossier.lexically_normal().string();
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

bool tient(const fs::path& dossier, const std::string& temoin) {
    std::error_code erreur;
    // An empty folder would leave temoin alone, looked up in the current directory; a failed check
    // counts as absent instead of throwing.
    return !dossier.empty() && fs::is_regular_file(dossier / temoin, erreur);
}
}  // namespace

std::string trouver_dossier_donnees(const std::string& dossier_exe, const std::string& relatif,
                                    const std::vector<std::string>& autres, const std::string& temoin) {
    const fs::path exe(dossier_exe);
    if (tient(exe, temoin)) return propre(exe);
    if (!relatif.empty() && tient(exe / relatif, temoin)) return propre(exe / relatif);
    for (const std::string& autre : autres)
        if (tient(autre, temoin)) return propre(autre);
    return propre(exe);
}
