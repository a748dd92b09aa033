/*
 * Turns the samples, the network's curve, the forecasts and the error history into byte buffers,
 * as CSV text or as binary records. The CSV functions build a row as strings and hand it to
 * ajouter_ligne_csv, which passes its fields through ajouter_champ_csv, so quoting is decided in
 * one place. The two exports that take a suivi announce their total first, then count one unit per
 * row or sample and finish the counter before returning.
 */
#include "core/export.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "core/evaluation.h"
#include "core/historique.h"
#include "core/suivi.h"

void ajouter_champ_csv(octets& csv, std::string_view champ) {
    // Settled on the whole field before a byte goes out, because the opening quote comes first:
    // a"b becomes "a""b".
    const bool entre_guillemets = champ.find_first_of(",\"\r\n") != std::string_view::npos;
    if (entre_guillemets) csv.push_back('"');
    for (char c : champ) {
        if (c == '"') csv.push_back('"');
        csv.push_back(static_cast<std::uint8_t>(c));
    }
    if (entre_guillemets) csv.push_back('"');
}

void ajouter_ligne_csv(octets& csv, const std::vector<std::string>& champs) {
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (i > 0) csv.push_back(',');
        ajouter_champ_csv(csv, champs[i]);
    }
    csv.push_back('\r');
    csv.push_back('\n');
}

octets csv_donnees(const serie& echantillons, const std::vector<point_xy>& courbe,
                   const nuage_prevision* previsions, suivi_travail* suivi) {
    // The total has to match the calls to compteur.un() below. The header line is not counted and
    // a null cloud adds 0: 3 samples and 100 curve points make 103 units.
    if (suivi)
        suivi->commencer(static_cast<long long>(echantillons.nombre()) + static_cast<long long>(courbe.size()) +
                             (previsions ? static_cast<long long>(previsions->nombre()) : 0),
                         true);
    compteur_suivi compteur(suivi, operations_ligne_csv);
    octets csv;
    ajouter_ligne_csv(csv, {"serie", "x", "y", "h"});
    for (const echantillon& e : echantillons.echantillons()) {
        ajouter_ligne_csv(csv, {"echantillon", reel_exact_simple(e.x), reel_exact_simple(e.y), ""});
        compteur.un();
    }
    for (const point_xy& p : courbe) {
        ajouter_ligne_csv(csv, {"courbe", reel_exact(p.x), reel_exact(p.y), ""});
        compteur.un();
    }
    if (previsions)
        previsions->pour_chaque_point([&](double x, double y, int h) {
            // The cloud counts h from 0; the column gives the step ahead, from 1.
            ajouter_ligne_csv(csv, {"prevision", reel_exact(x), reel_exact(y), entier_texte(h + 1)});
            compteur.un();
        });
    compteur.finir();
    return csv;
}

octets csv_historique(const historique_erreurs& h) {
    octets csv;
    // Decided over the whole history before the header is written, so that rows and header have
    // the same number of fields; a pass without subset errors then gets three empty ones.
    const bool divise = std::any_of(h.points().begin(), h.points().end(), [](const point_historique& p) { return p.divise(); });
    std::vector<std::string> entete = {"passe", "erreur_moy", "erreur_max"};
    if (divise) entete.insert(entete.end(), {"apprentissage", "validation", "test"});
    ajouter_ligne_csv(csv, entete);
    for (const point_historique& p : h.points()) {
        std::vector<std::string> ligne = {entier_texte(p.passe), reel_exact(p.moyenne), reel_exact(p.maximum)};
        if (divise)
            for (int i = 0; i < 3; ++i) {
                const std::optional<double> e = p.sous_ensemble(i);
                ligne.push_back(e ? reel_exact(*e) : std::string());
            }
        ajouter_ligne_csv(csv, ligne);
    }
    return csv;
}

namespace {
void ajouter_float(octets& o, double v, int numero, const char* nom) {
    // isfinite is what stops a NaN, whose comparison with the maximum is false. The range is
    // tested before the cast, since converting a double beyond float's range is undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw erreur_arithmetique("L'échantillon " + entier_texte(numero) + " a un " + nom + " (" + reel_general(v) +
                                  ") hors des nombres en simple précision d'un fichier de valeurs.");
    // Shifting fixes the byte order whatever the machine's: 1.0 has the bits 3F800000 and is
    // written 00 00 80 3F.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(static_cast<float>(v));
    for (int octet = 0; octet < 4; ++octet) o.push_back(static_cast<std::uint8_t>(bits >> (8 * octet)));
}
}  // namespace

octets fichier_valeurs(const serie& echantillons, suivi_travail* suivi) {
    if (suivi) suivi->commencer(echantillons.nombre(), true);
    compteur_suivi compteur(suivi, operations_enregistrement_valeurs);
    octets o;
    o.reserve(static_cast<std::size_t>(echantillons.nombre()) * 8);
    int numero = 0;
    for (const echantillon& e : echantillons.echantillons()) {
        ++numero;
        ajouter_float(o, e.x, numero, "x");
        ajouter_float(o, e.y, numero, "y");
        compteur.un();
    }
    compteur.finir();
    return o;
}

std::string avec_extension(const std::string& chemin, const std::string& extension) {
    // The dot is sought after the last slash: "a.b/donnees" gets the extension, while "donnees."
    // counts as having one and comes back unchanged.
    const auto barre = chemin.find_last_of('/');
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    // A name that only starts with a dot (".donnees") has no extension either.
    const auto point = nom.find_last_of('.');
    if (point != std::string::npos && point > 0) return chemin;
    return chemin + extension;
}
