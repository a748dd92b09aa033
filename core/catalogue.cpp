#include "core/catalogue.h"

#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/nombres.h"
#include "platform/profil.h"

namespace {
constexpr std::string_view alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(alphabet.size() == catalogue::capacite);

const char* const general = "General";
const char* const nom_fichier = "fonctions.ini";

// The last part of a path, whichever separator it was written with (older
// catalogues hold Windows paths).
std::string sans_dossier(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of("/\\");
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// A key read as a whole number; the conversion's error names the key.
int entier_du_profil(const fichier_profil& p, const std::string& section, const char* cle,
                     const char* defaut) {
    try {
        return lire_entier(p.lire_texte(section, cle, defaut));
    } catch (const erreur_conversion& e) {
        throw erreur_conversion(std::string(e.what()) + " (" + nom_fichier + ", section « " + section +
                                " », clé « " + cle + " »)");
    }
}

float simple_du_profil(const fichier_profil& p, const std::string& section, const char* cle, const char* defaut) {
    return en_simple(lire_reel(p.lire_texte(section, cle, defaut)));
}

void lire_fonction(const fichier_profil& p, int i, fonction& f) {
    const std::string s = std::to_string(i);
    f.fichier = entier_du_profil(p, s, "fichier", "0") != 0;
    f.expr = p.lire_texte(s, "expr", "x");
    f.xmin = simple_du_profil(p, s, "xmin", "-0.5");
    f.xmax = simple_du_profil(p, s, "xmax", "0.5");
    f.nechant = entier_du_profil(p, s, "nechant", "30");
    f.bruit = simple_du_profil(p, s, "bruit", "2");
}

void ecrire_fonction(const fonction& f, int i, fichier_profil& p) {
    const std::string s = std::to_string(i);
    p.ecrire_texte(s, "fichier", f.fichier ? "1" : "0");
    p.ecrire_texte(s, "expr", f.expr);
    p.ecrire_texte(s, "xmin", reel_general(f.xmin));
    p.ecrire_texte(s, "xmax", reel_general(f.xmax));
    p.ecrire_texte(s, "nechant", entier_texte(f.nechant));
    p.ecrire_texte(s, "bruit", reel_general(f.bruit));
}
}  // namespace

bool dossier_ecrivable(const std::string& dossier) {
    std::error_code erreur;
    return std::filesystem::is_directory(dossier, erreur) && ::access(dossier.c_str(), W_OK | X_OK) == 0;
}

std::string etiquette(int i, const fonction& f) {
    if (i < 0 || i >= catalogue::capacite)
        throw erreur_indice("Pas d'étiquette pour la fonction " + std::to_string(i) + ".");
    return std::string(1, alphabet[static_cast<std::size_t>(i)]) + ": " +
           (f.fichier ? sans_dossier(f.expr) : f.expr);
}

float en_simple(double v) {
    // Halfway between FLT_MAX and the next power of two rounds to infinity.
    const double limite = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (std::isnan(v)) throw erreur_arithmetique(arith::operation_invalide);
    if (std::fabs(v) >= limite) throw erreur_arithmetique(arith::depassement);
    if (std::fabs(v) > FLT_MAX) return std::copysign(FLT_MAX, static_cast<float>(v < 0 ? -1 : 1));
    return static_cast<float>(v);
}

int tronquer_entier(double v) {
    const double t = std::trunc(v);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) throw erreur_arithmetique(arith::operation_invalide);
    return static_cast<int>(t);
}

void stocker_reglages(fonction& f, double xmin, double xmax, double nechant, double bruit) {
    f.xmin = en_simple(xmin);
    f.xmax = en_simple(xmax);
    f.nechant = tronquer_entier(nechant);
    f.bruit = en_simple(bruit);
}

textes_fonction textes_de_fonction(const fonction& f) {
    return {formater("0.##", f.xmin), formater("0.##", f.xmax), entier_texte(f.nechant), formater("0.#", f.bruit)};
}

int supprimer_fonction(catalogue& c, int s) {
    if (s < 0 || s >= c.nombre)
        throw erreur_indice("Pas de fonction " + std::to_string(s) + " à supprimer.");
    for (int i = s; i < c.nombre - 1; ++i) c.fonctions[i] = c.fonctions[i + 1];
    --c.nombre;
    return s == c.nombre ? s - 1 : s;
}

int lire_catalogue(const fichier_profil& p, catalogue& c) {
    c.nombre = 0;
    c.selection = -1;
    const int annonce = entier_du_profil(p, general, "nb_fonctions", "0");
    const int nombre = std::min(annonce, catalogue::capacite);
    for (int i = 0; i < nombre; ++i) {
        lire_fonction(p, i, c.fonctions[i]);
        c.nombre = i + 1;
    }
    const int sel = entier_du_profil(p, general, "sel", "0");
    c.selection = sel >= 0 && sel < c.nombre ? sel : -1;
    return std::max(0, annonce - nombre);
}

void ecrire_catalogue(const catalogue& c, fichier_profil& p) {
    p.ecrire_texte(general, "nb_fonctions", entier_texte(c.nombre));
    for (int i = 0; i < c.nombre; ++i) ecrire_fonction(c.fonctions[i], i, p);
    p.ecrire_texte(general, "sel", entier_texte(c.selection));
}

std::string emplacement_catalogue(const std::string& dossier_programme, bool programme_ecrivable,
                                  const std::function<std::string()>& dossier_utilisateur) {
    if (programme_ecrivable) return dossier_programme + "/" + nom_fichier;
    const std::string dossier = dossier_utilisateur();
    if (dossier.empty())
        throw erreur_fichier("Le dossier « " + dossier_programme +
                             " » est en lecture seule et aucun dossier de configuration n'est disponible pour " +
                             nom_fichier + ".");
    const std::string chemin = dossier + "/" + nom_fichier;
    if (fichier_existe(chemin)) return chemin;
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);
    if (!std::filesystem::is_directory(dossier))
        throw erreur_fichier("Impossible de créer le dossier « " + dossier + " ».");
    const std::string modele = dossier_programme + "/" + nom_fichier;
    if (fichier_existe(modele)) {
        const std::optional<octets> contenu = lire_fichier(modele, fichier_profil::taille_max);
        if (!contenu) throw erreur_fichier("Impossible de lire le fichier « " + modele + " ».");
        ecrire_fichier(chemin, *contenu);
    }
    return chemin;
}

bool catalogue_a_cote(const std::string& dossier_donnees, const std::string& dossier_programme) {
    return dossier_donnees == dossier_programme && dossier_ecrivable(dossier_donnees);
}

std::string emplacement_du_catalogue(const std::string& dossier_donnees, const std::string& dossier_programme,
                                     const std::function<std::string()>& dossier_utilisateur) {
    return emplacement_catalogue(dossier_donnees, catalogue_a_cote(dossier_donnees, dossier_programme),
                                 dossier_utilisateur);
}

std::string catalogue_a_lire(const std::string& dossier_donnees, const std::string& dossier_programme,
                             const std::string& dossier_utilisateur) {
    const std::string livre = dossier_donnees + "/" + nom_fichier;
    if (catalogue_a_cote(dossier_donnees, dossier_programme) || dossier_utilisateur.empty()) return livre;
    const std::string copie = dossier_utilisateur + "/" + nom_fichier;
    return fichier_existe(copie) ? copie : livre;
}

int charger_catalogue(const std::string& chemin, catalogue& c) { return lire_catalogue(fichier_profil::lire(chemin), c); }

void enregistrer_catalogue(const std::string& chemin, const catalogue& c) {
    fichier_profil p = fichier_profil::lire(chemin);
    ecrire_catalogue(c, p);
    p.enregistrer(chemin);
}
