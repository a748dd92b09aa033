#include "core/generation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "expression/exp_arith.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "core/catalogue.h"
#include "core/tableau.h"

namespace {

// The running extremes of the values generated.
struct extremes {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    bool vide = true;

    void voir(double y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        vide = false;
    }
    float amplitude() const { return vide ? amplitude_sans_echantillon : en_simple(arith::fini(hi - lo)); }
};

std::string en_x(double x) { return "en x = " + reel_general(x); }

// The function's value at x; an error names x.
double valeur_en(arbre& a, double x) {
    a.fixer_x(x);
    double v;
    try {
        v = a.evaluer();
    } catch (const erreur_arithmetique& e) {
        throw erreur_arithmetique(std::string(e.what()) + " " + en_x(x) + ".");
    }
    if (std::isnan(v))
        throw erreur_arithmetique(std::string(arith::operation_invalide) + " : la fonction n'a pas de valeur " +
                                  en_x(x) + ".");
    if (std::isinf(v))
        throw erreur_arithmetique(std::string(arith::depassement) + " : la fonction est infinie " + en_x(x) + ".");
    return v;
}

double bruiter(double v, double bruit, double x) {
    const double y = (hasard_sym(bruit) + 1) * v;
    if (!std::isfinite(y))
        throw erreur_arithmetique(std::string(arith::depassement) + " : la valeur bruitée est infinie " + en_x(x) +
                                  ".");
    return y;
}

float reel_simple(const std::uint8_t* p) {
    const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                               std::uint32_t{p[3]} << 24;
    return std::bit_cast<float>(bits);
}

void verifier(float v, const char* champ, std::size_t numero, const std::string& nom) {
    if (std::isfinite(v)) return;
    const std::string ou = " : l'enregistrement n° " + std::to_string(numero) + " du fichier « " + nom + " »";
    if (std::isnan(v))
        throw erreur_arithmetique(std::string(arith::operation_invalide) + ou + " a un " + champ +
                                  " qui n'est pas un nombre.");
    throw erreur_arithmetique(std::string(arith::depassement) + ou + " a un " + champ + " infini.");
}

}  // namespace

float generer_expression(arbre& a, const grille_generation& g, serie& s, const champs_generation& champs) {
    const double etendue = arith::fini(g.xmax - g.xmin);
    const double pas = en_nommant(champs.n, [&] { return arith::diviser(etendue, static_cast<double>(g.n) - 1); });
    if (g.n > 0) s.reserver(static_cast<std::size_t>(s.nombre()) + static_cast<std::size_t>(g.n));
    extremes e;
    for (int i = 0; i < g.n; ++i) {
        const double x = i * pas + g.xmin;
        const double v = valeur_en(a, x);
        // The value was finite: the noise made it infinite.
        const double y = en_nommant(champs.bruit, [&] { return bruiter(v, g.bruit, x); });
        s.ajouter(x, y);
        e.voir(y);
    }
    return e.amplitude();
}

float lire_valeurs(std::span<const std::uint8_t> donnees, const std::string& nom, serie& s) {
    const std::size_t nombre = donnees.size() / 8;
    s.reserver(static_cast<std::size_t>(s.nombre()) + nombre);
    extremes e;
    for (std::size_t k = 0; k < nombre; ++k) {
        const float x = reel_simple(&donnees[8 * k]);
        const float y = reel_simple(&donnees[8 * k + 4]);
        verifier(x, "x", k + 1, nom);
        verifier(y, "y", k + 1, nom);
        s.ajouter(x, y);
        e.voir(y);
    }
    return e.amplitude();
}

std::string chemin_valeurs(const std::string& expr, const std::string& dossier_programme) {
    if (!expr.empty() && expr.front() == '/') return expr;
    return dossier_programme + "/" + expr;
}

void verifier_taille_valeurs(const std::string& chemin) {
    const lecture_fichier f(chemin);
    if (!f.ouverte() || f.taille() <= taille_max_valeurs) return;
    const auto [taille, limite] = textes_octets(static_cast<double>(f.taille()), static_cast<double>(taille_max_valeurs));
    throw erreur_fichier("Le fichier « " + chemin + " » est trop grand pour être lu : " + taille + ", " + limite +
                         " au plus.");
}

std::optional<float> generer_valeurs(const std::string& chemin, serie& s) {
    if (!fichier_existe(chemin)) {
        afficher_message("Le fichier n'existe pas");
        return std::nullopt;
    }
    verifier_taille_valeurs(chemin);
    const std::optional<octets> contenu = lire_fichier(chemin, taille_max_valeurs);
    if (!contenu) return amplitude_sans_echantillon;
    return lire_valeurs(*contenu, chemin, s);
}

void generer_fonction(fonction& f, serie& s, const std::string& dossier_donnees, const lecteurs_fonction& lire,
                      std::unique_ptr<arbre>& expression, const champs_generation& champs) {
    if (est_tableau(f)) {
        f.amplitude = generer_tableau(f, dossier_donnees, s).amplitude;
        return;
    }
    if (f.fichier) {
        if (auto amplitude = generer_valeurs(chemin_valeurs(f.expr, dossier_donnees), s)) f.amplitude = *amplitude;
        return;
    }
    expression = std::make_unique<arbre>(f.expr);
    grille_generation grille;
    grille.xmin = lire.xmin();
    grille.xmax = lire.xmax();
    grille.n = lire.nechant();
    grille.bruit = lire.bruit() * 0.01;
    f.amplitude = generer_expression(*expression, grille, s, champs);
}

reglages_tableau reglages_de_l_entree(const fonction& f, const std::string& dossier_programme) {
    return reglages_depuis_texte(f.tableau, chemin_valeurs(f.expr, dossier_programme));
}

namespace {
// "colonne « temp_max »", or by its number when it has no name, as the
// table reader names a column it does not find.
std::string nom_de_colonne(const colonne_tableau& c) {
    return c.nom.empty() ? "colonne n° " + std::to_string(c.indice + 1) : "colonne « " + c.nom + " »";
}
}  // namespace

lecture_tableau generer_tableau(const fonction& f, const std::string& dossier_programme, serie& s) {
    const reglages_tableau r = reglages_de_l_entree(f, dossier_programme);
    const std::string colonne = nom_de_colonne(r.y);
    const char* const reste = " Les échantillons restent ceux d'avant.";
    if (!fichier_existe(r.chemin))
        throw erreur_fichier("Le tableau « " + r.chemin + " » n'existe plus : sa " + colonne + " ne peut être lue." +
                             reste);
    serie lue;
    lecture_tableau l;
    try {
        l = importer_tableau(r, lue);
    } catch (const erreur_fichier& e) {
        std::string texte = e.what();
        // A missing column is named by the reader; any other fault says
        // which column was to be read.
        if (texte.find(colonne) == std::string::npos) texte += " La " + colonne + " n'est pas lue.";
        throw erreur_fichier(texte + reste);
    }
    s = std::move(lue);
    return l;
}
