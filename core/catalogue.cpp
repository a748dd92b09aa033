/*
 * Loads a catalogue of functions from a profile file, edits it in memory and writes it back while
 * keeping the entries that could not be loaded. lire_catalogue notes in c.reste which part of the
 * file it left unread, and ecrire_catalogue uses that note to leave those sections alone or shift
 * them, so a catalogue has to be written over the profile it came from. charger_catalogue and
 * enregistrer_catalogue add the file access; a file that cannot be decoded sets
 * ecriture_interdite, which turns saving into a no-op. The remaining functions choose the file's
 * folder, build labels and narrow numbers to the stored types.
 */
#include "core/catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/nombres.h"
#include "platform/profil.h"
#include "core/tableau.h"

namespace {
constexpr std::string_view alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Ties the characters to the capacity, so that each index etiquette accepts has a character of its
// own.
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

// A key read as a single-precision real; beyond its range the overflow error
// names the key as the whole numbers' errors do.
float simple_du_profil(const fichier_profil& p, const std::string& section, const char* cle, const char* defaut) {
    try {
        return en_simple(lire_reel(p.lire_texte(section, cle, defaut)));
    } catch (const erreur_arithmetique& e) {
        throw erreur_arithmetique(std::string(e.what()) + " (" + nom_fichier + ", section « " + section +
                                  " », clé « " + cle + " »)");
    }
}

// The keys of an entry's section and the values they read as when absent.
struct cle_fonction {
    const char* cle;
    const char* defaut;
};
// These defaults have to match the ones lire_fonction passes, because recopier_section writes them
// to make an absent key read as before. tableau_fichier needs no row: with an empty tableau it is
// not looked at.
constexpr cle_fonction cles_fonction[] = {{"fichier", "0"}, {"expr", "x"},     {"xmin", "-0.5"},
                                          {"xmax", "0.5"},  {"nechant", "30"}, {"bruit", "2"},
                                          {"tableau", ""}};

// The same error with words added to its text.
template <class E>
[[noreturn]] void relancer(const E& e, const std::string& ajout) {
    throw E(std::string(e.what()) + ajout);
}

std::string non_chargees(long long premiere, long long annoncees) {
    // premiere is an index and annoncees a count: 5 and 8 give "5 à 7", while 7 and 8 leave one
    // entry and take the singular.
    if (annoncees - premiere <= 1)
        return ". La fonction " + entier_texte(premiere) + " n'est pas chargée ; " + nom_fichier +
               " la garde telle qu'elle est.";
    return ". Les fonctions " + entier_texte(premiere) + " à " + entier_texte(annoncees - 1) +
           " ne sont pas chargées ; " + nom_fichier + " les garde telles qu'elles sont.";
}

// The index a section's name gives, written as the program writes it
// ("0", "17"; not "017" nor "+1"); none for any other name.
std::optional<long long> indice_de_section(const std::string& nom) {
    // Eighteen digits stay below 10^18, so the sum built below cannot overflow a long long.
    if (nom.empty() || nom.size() > 18 || (nom.size() > 1 && nom[0] == '0')) return std::nullopt;
    long long i = 0;
    for (const char ch : nom) {
        if (ch < '0' || ch > '9') return std::nullopt;
        i = i * 10 + (ch - '0');
    }
    return i;
}

// The sections "0", "1" ... that follow one another from "0": the entries a
// file holds by what it holds when its count does not read.
long long sections_suivies(const fichier_profil& p) {
    std::set<long long> indices;
    for (const std::string& nom : p.sections())
        if (const auto i = indice_de_section(nom)) indices.insert(*i);
    // The first gap ends the count: sections 0, 1 and 3 give 2.
    long long n = 0;
    while (indices.count(n)) ++n;
    return n;
}

bool a_cle(const std::vector<std::pair<std::string, std::string>>& cles, std::string_view cle) {
    return std::any_of(cles.begin(), cles.end(), [cle](const auto& c) {
        return std::equal(c.first.begin(), c.first.end(), cle.begin(), cle.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

// Entry `source` of `avant` written as entry `cible` of p: every key of its
// section as it stands (the first of each name), and where it has none of
// an entry's keys that the section there holds, that key's default, so that
// the entry reads back as it read.
void recopier_section(const fichier_profil& avant, long long source, long long cible, fichier_profil& p) {
    const std::string s = entier_texte(source), t = entier_texte(cible);
    std::vector<std::pair<std::string, std::string>> copiees;
    for (const auto& [cle, valeur] : avant.cles(s)) {
        if (a_cle(copiees, cle)) continue;
        p.ecrire_texte(t, cle, valeur);
        copiees.emplace_back(cle, valeur);
    }
    // A key present at the target but absent from the source would otherwise survive and be read
    // as part of the moved entry.
    const auto la = avant.cles(t);
    for (const cle_fonction& k : cles_fonction)
        if (!a_cle(copiees, k.cle) && a_cle(la, k.cle)) p.ecrire_texte(t, k.cle, k.defaut);
}

// The entries loading left in the file, premiere to annoncees - 1, moved by
// `decalage` places: each section there is recopied, and a section already
// at a place whose entry had no section reads as defaults again. Only
// sections the file holds are touched, however large the count.
void deplacer_non_lues(const catalogue::reste_du_fichier& r, long long decalage, const fichier_profil& avant,
                       fichier_profil& p) {
    // With premiere 10, annoncees 12 and a shift of 1, entries 10 and 11 go to places 11 and 12.
    const long long debut = r.premiere + decalage, fin = r.annoncees + decalage;
    std::set<long long> cibles;
    for (const std::string& nom : avant.sections()) {
        const auto i = indice_de_section(nom);
        if (!i) continue;
        if (*i >= r.premiere && *i < r.annoncees) cibles.insert(*i + decalage);
        // Catches a place that holds a section while the entry moving there has none;
        // recopier_section then resets its keys to their defaults.
        if (*i >= debut && *i < fin) cibles.insert(*i);
    }
    // Reading from avant and writing to p lets ranges overlap: a section already overwritten in p
    // is still intact as the source of another.
    for (const long long t : cibles) recopier_section(avant, t - decalage, t, p);
}

// A table's settings, when the section holds them for the entry's path; a
// text that does not read raises the conversion's error naming the key.
std::string tableau_du_profil(const fichier_profil& p, const std::string& section, const fonction& f) {
    const std::string t = p.lire_texte(section, "tableau", "");
    // The settings count only for the path they were saved with, so a changed expr does not apply
    // them to another table.
    if (!f.fichier || t.empty() || p.lire_texte(section, "tableau_fichier", "") != f.expr) return {};
    try {
        // Called only to check that the text reads; the entry keeps the text itself, and etiquette
        // parses it again.
        reglages_depuis_texte(t, f.expr);
    } catch (const erreur_conversion& e) {
        throw erreur_conversion(std::string(e.what()) + " (" + nom_fichier + ", section « " + section +
                                " », clé « tableau »)");
    }
    return t;
}

void lire_fonction(const fichier_profil& p, int i, fonction& f) {
    const std::string s = std::to_string(i);
    f.fichier = entier_du_profil(p, s, "fichier", "0") != 0;
    f.expr = p.lire_texte(s, "expr", "x");
    f.xmin = simple_du_profil(p, s, "xmin", "-0.5");
    f.xmax = simple_du_profil(p, s, "xmax", "0.5");
    f.nechant = entier_du_profil(p, s, "nechant", "30");
    f.bruit = simple_du_profil(p, s, "bruit", "2");
    // Has to be last, since it depends on f.fichier and f.expr read above.
    f.tableau = tableau_du_profil(p, s, f);
}

void ecrire_fonction(const fonction& f, int i, fichier_profil& p) {
    const std::string s = std::to_string(i);
    p.ecrire_texte(s, "fichier", f.fichier ? "1" : "0");
    p.ecrire_texte(s, "expr", f.expr);
    p.ecrire_texte(s, "xmin", reel_general(f.xmin));
    p.ecrire_texte(s, "xmax", reel_general(f.xmax));
    p.ecrire_texte(s, "nechant", entier_texte(f.nechant));
    p.ecrire_texte(s, "bruit", reel_general(f.bruit));
    // tableau and tableau_fichier are written together, because tableau_du_profil ignores settings
    // whose path differs from expr. For other entries an empty tableau only replaces a non-empty
    // one, so sections without a table do not gain the key.
    if (est_tableau(f)) {
        p.ecrire_texte(s, "tableau", f.tableau);
        p.ecrire_texte(s, "tableau_fichier", f.expr);
    } else if (!p.lire_texte(s, "tableau", "").empty()) {
        p.ecrire_texte(s, "tableau", "");  // left by the entry that was here
    }
}
}  // namespace

bool dossier_ecrivable(const std::string& dossier) {
    std::error_code erreur;
    // The error_code form returns false for a missing folder instead of throwing. Creating a file
    // in a folder takes both write and search permission, hence the two flags.
    return std::filesystem::is_directory(dossier, erreur) && ::access(dossier.c_str(), W_OK | X_OK) == 0;
}

std::string etiquette(int i, const fonction& f) {
    if (i < 0 || i >= catalogue::capacite)
        throw erreur_indice("Pas d'étiquette pour la fonction " + std::to_string(i) + ".");
    // Digits come first, then capitals, then small letters: index 10 gives "A: " and index 36
    // gives "a: ".
    const std::string debut = std::string(1, alphabet[static_cast<std::size_t>(i)]) + ": ";
    if (est_tableau(f))
        return debut + sans_dossier(f.expr) + " [" + texte_colonne(reglages_depuis_texte(f.tableau, f.expr).y) + "]";
    return debut + (f.fichier ? sans_dossier(f.expr) : f.expr);
}

float en_simple(double v) {
    // Halfway between FLT_MAX and the next power of two rounds to infinity.
    const double limite = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    // NaN has to be caught first: it fails both comparisons below and would reach the cast.
    if (std::isnan(v)) throw erreur_arithmetique(arith::operation_invalide);
    if (std::fabs(v) >= limite) throw erreur_arithmetique(arith::depassement);
    // These values round to FLT_MAX, but the language leaves the cast of a value beyond the type's
    // range undefined, so the result is built explicitly.
    if (std::fabs(v) > FLT_MAX) return std::copysign(FLT_MAX, static_cast<float>(v < 0 ? -1 : 1));
    return static_cast<float>(v);
}

int tronquer_entier(double v) {
    // Truncating before the range test lets 2147483647.9 through as 2147483647. The negated test
    // below also refuses NaN.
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
    // Closes the gap by moving later entries down one place. c.reste stays as it was, which is how
    // ecrire_catalogue sees that the unread sections must move too.
    for (int i = s; i < c.nombre - 1; ++i) c.fonctions[i] = c.fonctions[i + 1];
    --c.nombre;
    // Gives the index to select next: deleting entry 1 of 3 returns 1, the entry that followed;
    // deleting the last, 2, returns 1; deleting the only entry returns -1, no selection.
    return s == c.nombre ? s - 1 : s;
}

// Returns how many announced entries exceed the capacity: 70 announced with room for 62 give 8.
// When an error is raised, c still holds the entries read before it and c.reste describes what
// remains in the file.
int lire_catalogue(const fichier_profil& p, catalogue& c) {
    c.nombre = 0;
    c.selection = -1;
    c.reste = {};
    int annonce = 0;
    try {
        annonce = entier_du_profil(p, general, "nb_fonctions", "0");
    } catch (const erreur_conversion& e) {
        // Without a readable count, the consecutive sections stand in for it. The raw flags make
        // ecrire_catalogue leave nb_fonctions and sel as they are until an entry is added or
        // selected.
        c.reste = {0, sections_suivies(p), true, true};
        relancer(e, std::string(". Aucune fonction n'est chargée ; ") + nom_fichier + " les garde telles qu'elles sont.");
    }
    c.reste.annoncees = std::max(annonce, 0);
    const int nombre = std::min(annonce, catalogue::capacite);
    for (int i = 0; i < nombre; ++i) {
        // Set before the read, so that if entry i raises, the record already says that it and the
        // following ones stay in the file. With 3 announced and entry 1 failing, nombre and
        // premiere are 1 and two entries remain unread.
        c.reste.premiere = i;
        c.reste.sel_brut = true;  // not read
        try {
            lire_fonction(p, i, c.fonctions[i]);
        } catch (const erreur_conversion& e) {
            relancer(e, non_chargees(i, annonce));
        } catch (const erreur_arithmetique& e) {
            relancer(e, non_chargees(i, annonce));
        }
        c.nombre = i + 1;
    }
    c.reste.premiere = c.nombre;
    int sel = 0;
    try {
        sel = entier_du_profil(p, general, "sel", "0");
    } catch (const erreur_conversion& e) {
        c.reste.sel_brut = true;
        relancer(e, std::string(". Aucune fonction n'est sélectionnée ; ") + nom_fichier +
                        " garde sa sélection telle qu'elle est.");
    }
    c.selection = sel >= 0 && sel < c.nombre ? sel : -1;
    // A selection pointing at an announced entry that was not loaded, such as 65 of 70, is kept in
    // the file although nothing is selected here. Otherwise this clears the flag the loop had set.
    c.reste.sel_brut = sel >= c.nombre && sel < c.reste.annoncees;
    return std::max(0, annonce - nombre);
}

void ecrire_catalogue(const catalogue& c, fichier_profil& p) {
    const catalogue::reste_du_fichier& r = c.reste;
    const long long non_lues = std::max<long long>(0, r.annoncees - r.premiere);
    // With 70 announced, 62 loaded and one deleted since, non_lues is 8 and the shift is -1:
    // nb_fonctions becomes 69, and sections 62 to 69 move to 61 to 68.
    const long long decalage = c.nombre - r.premiere;
    // The copy must be taken before the loop below: after an addition, ecrire_fonction overwrites
    // the first unread section, which still has to be moved. It is skipped when nothing will move.
    const fichier_profil avant = non_lues > 0 && decalage != 0 ? p : fichier_profil{};
    if (!r.nombre_brut || decalage != 0) p.ecrire_texte(general, "nb_fonctions", entier_texte(c.nombre + non_lues));
    for (int i = 0; i < c.nombre; ++i) ecrire_fonction(c.fonctions[i], i, p);
    if (non_lues > 0 && decalage != 0) deplacer_non_lues(r, decalage, avant, p);
    if (!r.sel_brut || c.selection >= 0) p.ecrire_texte(general, "sel", entier_texte(c.selection));
}

std::string emplacement_catalogue(const std::string& dossier_programme, bool programme_ecrivable,
                                  const std::function<std::string()>& dossier_utilisateur) {
    // dossier_utilisateur is not called at all in this case.
    if (programme_ecrivable) return dossier_programme + "/" + nom_fichier;
    const std::string dossier = dossier_utilisateur();
    if (dossier.empty())
        throw erreur_fichier("Le dossier « " + dossier_programme +
                             " » est en lecture seule et aucun dossier de configuration n'est disponible pour " +
                             nom_fichier + ".");
    const std::string chemin = dossier + "/" + nom_fichier;
    // An existing user copy wins; the program folder's file serves only as a starting point the
    // first time.
    if (fichier_existe(chemin)) return chemin;
    std::error_code erreur;
    // The error code is not examined, because the folder test that follows decides.
    std::filesystem::create_directories(dossier, erreur);
    if (!std::filesystem::is_directory(dossier))
        throw erreur_fichier("Impossible de créer le dossier « " + dossier + " ».");
    const std::string modele = dossier_programme + "/" + nom_fichier;
    // The model is optional: without it the path returned names a file that does not exist yet.
    if (fichier_existe(modele)) {
        const std::optional<octets> contenu = lire_fichier(modele, fichier_profil::taille_max);
        if (!contenu) throw erreur_fichier("Impossible de lire le fichier « " + modele + " ».");
        ecrire_fichier(chemin, *contenu);
    }
    return chemin;
}

std::string question_catalogue_non_ecrit(const erreur_fichier& e) {
    const char* const question = " Quitter sans l'enregistrer ?";
    if (const auto* ecriture = dynamic_cast<const erreur_ecriture*>(&e))
        return "Impossible d'écrire le catalogue « " + ecriture->chemin + " » : " + ecriture->raison + "." + question;
    std::string texte = e.what();
    // The text now follows a colon, so "Le dossier" becomes "le dossier". An accented capital in
    // UTF-8 starts with a byte outside A to Z and is left alone.
    if (!texte.empty() && texte[0] >= 'A' && texte[0] <= 'Z') texte[0] = static_cast<char>(texte[0] + 0x20);
    return "Impossible d'écrire le catalogue : " + texte + question;
}

int charger_catalogue(const std::string& chemin, catalogue& c) {
    // Cleared first, so that loading a readable file after a failed one allows saving again.
    c.ecriture_interdite = false;
    fichier_profil p;
    try {
        p = fichier_profil::lire(chemin);
    } catch (const erreur_decodage& e) {
        c.nombre = 0;
        c.selection = -1;
        c.ecriture_interdite = true;
        throw erreur_decodage(std::string(e.what()) + " Le catalogue reste vide et ce fichier ne sera pas réécrit.");
    }
    return lire_catalogue(p, c);
}
bool catalogue_a_cote(const std::string& dossier_donnees, const std::string& dossier_programme) {
    // The folders are compared as text, so two spellings of the same folder count as different and
    // lead to the user's folder.
    return dossier_donnees == dossier_programme && dossier_ecrivable(dossier_donnees);
}

std::string emplacement_du_catalogue(const std::string& dossier_donnees, const std::string& dossier_programme,
                                     const std::function<std::string()>& dossier_utilisateur) {
    return emplacement_catalogue(dossier_donnees, catalogue_a_cote(dossier_donnees, dossier_programme),
                                 dossier_utilisateur);
}

std::string catalogue_a_lire(const std::string& dossier_donnees, const std::string& dossier_programme,
                             const std::string& dossier_utilisateur) {
    // Follows the same choice as emplacement_catalogue but creates and copies nothing: until the
    // user's copy exists, the file in the data folder is the one to read.
    const std::string livre = dossier_donnees + "/" + nom_fichier;
    if (catalogue_a_cote(dossier_donnees, dossier_programme) || dossier_utilisateur.empty()) return livre;
    const std::string copie = dossier_utilisateur + "/" + nom_fichier;
    return fichier_existe(copie) ? copie : livre;
}


void enregistrer_catalogue(const std::string& chemin, const catalogue& c) {
    if (c.ecriture_interdite) return;
    // The file is read again and the entries merged into it, so keys and sections that
    // ecrire_catalogue does not touch, unread entries included, survive the save.
    fichier_profil p = fichier_profil::lire(chemin);
    ecrire_catalogue(c, p);
    p.enregistrer(chemin);
}
