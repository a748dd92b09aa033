/*
 * Builds the French sentences that describe a reading: counts are put in words with their singular
 * or plural, and the lines left out are listed from the sample the reading kept. Everything comes
 * from the arguments, and nothing is stored.
 */
#include "core/tableau_resume.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/nombres.h"

namespace {
// Only 1 takes the singular; 0 takes the plural form.
std::string pluriel(std::size_t n, const char* singulier, const char* plusieurs) {
    return entier_texte(static_cast<long long>(n)) + " " + (n == 1 ? singulier : plusieurs);
}

// "4", "4 et 17", "4, 17 et 250"; with others after them, "4, 17, 250".
std::string liste_lignes(const std::vector<std::size_t>& lignes, bool suite) {
    std::string t;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        // When more follows, the last " et " is left to the caller, so that it appears once: "4,
        // 17, 250 et 9 autres".
        if (k > 0) t += k + 1 == lignes.size() && !suite ? " et " : ", ";
        t += entier_texte(static_cast<long long>(lignes[k]));
    }
    return t;
}
}  // namespace

std::string resume_lecture(const lecture_tableau& l) {
    std::string t = pluriel(l.echantillons, "échantillon lu", "échantillons lus") + " ; ";
    if (l.ignorees == 0) return t + "aucune ligne ignorée.";
    t += pluriel(l.ignorees, "ligne ignorée", "lignes ignorées") +
         " (une cellule vide, « NA », « - » ou qui n'est pas un nombre) : ";
    // The min keeps this unsigned subtraction from wrapping. With 12 lines left out and 10 listed,
    // autres is 2.
    const std::size_t autres = l.ignorees - std::min(l.ignorees, l.premieres_ignorees.size());
    t += (l.premieres_ignorees.size() == 1 ? "ligne " : "lignes ") + liste_lignes(l.premieres_ignorees, autres > 0);
    if (autres > 0) t += " et " + pluriel(autres, "autre", "autres");
    return t + ".";
}

std::string texte_unite(const reglages_tableau& r, const std::optional<lecture_tableau>& l) {
    if (r.x_ligne) return "x : le numéro de la ligne (0, 1, 2 …)";
    const std::string colonne = "x : « " + texte_colonne(r.x) + " »";
    if (!r.x_date) return colonne;
    // Without a reading, or without a unit and an origin in it, the text can say only that x holds
    // dates. The test of l comes first because the others dereference it.
    if (!l || l->unite == unite_temps::aucune || l->origine.empty()) return colonne + ", des dates";
    return colonne + ", en " + nom_unite(l->unite) + " depuis le " + l->origine;
}
