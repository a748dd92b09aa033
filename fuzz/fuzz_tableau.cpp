// libFuzzer target of the table reader: any bytes, read with the settings
// their first rows suggest and with settings drawn from their first byte,
// give either a file error (and no sample added) or finite samples in
// ascending x with an amplitude that fits them, counts that add up, a
// bounded preview, and settings whose text reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/erreurs.h"
#include "core/catalogue.h"
#include "core/generation.h"
#include "core/tableau.h"
#include "core/tableau_detection.h"

namespace {

[[noreturn]] void echec(const char* promesse) {
    std::fprintf(stderr, "broken: %s\n", promesse);
    std::abort();
}

// Settings from one byte: the separators, the header, x from a column, a
// date or the row's number, and a filter.
reglages_tableau tires(std::uint8_t b, std::uint8_t colonnes) {
    reglages_tableau r;
    r.chemin = "fuzz.csv";
    r.separateur = static_cast<separateur_champs>(b & 3);
    r.decimale = static_cast<separateur_decimal>((b >> 2) & 1);
    r.entete = (b >> 3) & 1;
    r.x_date = (b >> 4) & 1;
    r.x_ligne = (b >> 5) & 1;
    r.filtre = (b >> 6) & 1;
    if (!r.x_ligne) r.x = {colonnes & 7, ""};
    r.y = {(colonnes >> 3) & 7, (b >> 7) ? "y" : ""};
    if (r.filtre) r.valeur_filtre = "a";
    return r;
}

void lire_et_verifier(std::span<const std::uint8_t> octets, const reglages_tableau& r) {
    if (reglages_depuis_texte(reglages_en_texte(r), r.chemin) != r) echec("settings text round trip");
    serie s;
    s.ajouter(-1, 0);  // what was there before
    lecture_tableau l;
    try {
        l = lire_tableau(octets, r, s);
    } catch (const erreur_fichier&) {
        if (s.nombre() != 1) echec("nothing added on an error");
        return;
    } catch (const erreur_arithmetique&) {  // an amplitude beyond single precision
        if (s.nombre() != 1) echec("nothing added on an error");
        return;
    }
    const std::size_t n = static_cast<std::size_t>(s.nombre()) - 1;
    if (n != l.echantillons) echec("sample count");
    if (n + l.ignorees > octets.size() + 1) echec("no more rows than lines");
    if (l.premieres_ignorees.size() != std::min(l.ignorees, ignorees_citees)) echec("lines of the rows left out");
    for (std::size_t k = 1; k < l.premieres_ignorees.size(); ++k)
        if (l.premieres_ignorees[k - 1] > l.premieres_ignorees[k]) echec("lines in order");  // a lone CR may end two rows on one line
    if (l.apercu.rangees.size() > rangees_apercu || l.apercu.lignes.size() != l.apercu.rangees.size())
        echec("preview rows");
    for (const auto& rangee : l.apercu.rangees)
        for (const std::string& cellule : rangee)
            if (cellule.size() > 4 * caracteres_apercu + 3) echec("preview cell");
    // The sample that was there is the first (-1, 0): imported ones equal to
    // it come after it.
    double lo = INFINITY, hi = -INFINITY, xmin = INFINITY;
    const auto& e = s.echantillons();
    bool ancien = true;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (!std::isfinite(e[i].x) || !std::isfinite(e[i].y)) echec("finite samples");
        if (i > 0 && e[i - 1].x > e[i].x) echec("ascending x");
        if (ancien && e[i].x == -1 && e[i].y == 0) {
            ancien = false;
            continue;
        }
        lo = std::min(lo, e[i].y);
        hi = std::max(hi, e[i].y);
        xmin = std::min(xmin, e[i].x);
        if (r.x_ligne && (e[i].x < 0 || e[i].x != std::floor(e[i].x))) echec("the row's number");
    }
    const bool dates = r.x_date && !r.x_ligne;
    if ((l.unite != unite_temps::aucune) != dates) echec("a time unit for dates only");
    if (n == 0 && l.amplitude != amplitude_sans_echantillon) echec("amplitude without samples");
    if (n > 0 && l.amplitude != en_simple(hi - lo)) echec("amplitude of the samples");
    if (dates && n > 0 && xmin != 0) echec("dates from the earliest row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::span<const std::uint8_t> tout(donnees, taille);
    lire_et_verifier(tout, detecter_tableau(tout, "fuzz.csv"));
    if (taille >= 2) lire_et_verifier(tout.subspan(2), tires(donnees[0], donnees[1]));
    try {
        const std::string texte = reglages_en_texte(reglages_depuis_texte(
            std::string_view(reinterpret_cast<const char*>(donnees), taille), "fuzz.csv"));
        if (reglages_en_texte(reglages_depuis_texte(texte, "fuzz.csv")) != texte) echec("settings read from any text");
    } catch (const erreur_conversion&) {
    }
    return 0;
}
