/*
 * Gives the program its messages, questions, file choices and shell openings through handlers that
 * can be replaced at run time. Each handler or folder is a static object reached through a
 * function returning a reference; installing a handler hands back the previous one, so a caller
 * can restore it. The functions that ask test for an empty handler first and then answer as a
 * refusal or a cancelled choice would. File choices also start in, and then update, a folder
 * remembered per kind of file, for as long as the process runs.
 */
#include "platform/dialogues.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <utility>

#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/messages.h"

// Defaults before the window layer installs its own: errors to stderr, every
// file choice cancelled, no shell (nothing opens), the current folder.
namespace {
// Built on first use, so it is ready even when called while another source file's globals are
// being initialised.
afficheur_erreur& erreur_sink() {
    static afficheur_erreur s = [](const std::string& t) { std::cerr << "erreur : " << t << '\n'; };
    return s;
}
choix_fichier& choix_ouvrir() {
    static choix_fichier s = [](const std::string&) { return std::optional<std::string>{}; };
    return s;
}
choix_fichier& choix_enregistrer() {
    static choix_fichier s = [](const std::string&) { return std::optional<std::string>{}; };
    return s;
}
questionneur& questionneur_sink() {
    static questionneur s = [](const std::string&) { return false; };
    return s;
}
// The last button is the answer that changes nothing; the empty list is handled apart because
// size() - 1 would wrap around.
questionneur_choix& choix_sink() {
    static questionneur_choix s = [](const std::string&, const std::vector<std::string>& boutons) {
        return boutons.empty() ? std::size_t{0} : boutons.size() - 1;
    };
    return s;
}
ouvreur& ouvreur_sink() {
    static ouvreur s = [](const std::string&) { return false; };
    return s;
}
std::string& dossier() {
    static std::string d = ".";
    return d;
}
std::string& donnees() {  // empty: the program folder
    static std::string d;
    return d;
}
// Stops at one character so that the root "/" survives: "/a//" becomes "/a". An empty path stays
// empty, which the data folder relies on to mean that none is set.
void sans_barre_finale(std::string& d) {
    while (d.size() > 1 && d.back() == '/') d.pop_back();
}
}  // namespace

void afficher_erreur(const std::string& texte) {
    if (erreur_sink()) erreur_sink()(texte);
}
afficheur_erreur definir_afficheur_erreur(afficheur_erreur nouveau) {
    return std::exchange(erreur_sink(), std::move(nouveau));
}

namespace {
// The folder of the last file chosen, by kind of file.
std::map<std::string, std::string>& dossiers_retenus() {
    static std::map<std::string, std::string> d;
    return d;
}
std::string& documents() {
    static std::string d;
    return d;
}

// The error_code overload makes an unreadable or missing path answer false instead of throwing.
bool est_un_dossier(const std::string& chemin) {
    std::error_code erreur;
    return !chemin.empty() && std::filesystem::is_directory(chemin, erreur);
}

void retenir_dossier(const std::string& genre, const std::string& choisi) {
    std::error_code erreur;
    // Made absolute first: a bare "a.txt" has an empty parent path, and a relative folder would
    // change meaning if the current folder did.
    const std::filesystem::path absolu = std::filesystem::absolute(choisi, erreur);
    if (erreur) return;
    const std::string dossier = absolu.parent_path().string();
    if (est_un_dossier(dossier)) dossiers_retenus()[genre] = dossier;
}

// The same kind is used to look up the starting folder and to store the new one, so the next
// choice of that kind opens where this one ended. A cancelled choice leaves the remembered folder
// as it was.
std::optional<std::string> choisir(const choix_fichier& choix, const std::string& filtre, int filtre_choisi,
                                   const std::string& genre_donne) {
    if (!choix) return std::nullopt;
    const std::string genre = genre_donne.empty() ? genre_de_fichier(filtre) : genre_donne;
    std::optional<std::string> choisi = choix(filtre, filtre_choisi, dossier_de_depart(genre));
    if (choisi) retenir_dossier(genre, *choisi);
    return choisi;
}
}  // namespace

std::optional<std::string> choisir_fichier_ouvrir(const std::string& filtre, int filtre_choisi,
                                                  const std::string& genre) {
    return choisir(choix_ouvrir(), filtre, filtre_choisi, genre);
}
std::optional<std::string> choisir_fichier_enregistrer(const std::string& filtre, const std::string& genre) {
    return choisir(choix_enregistrer(), filtre, 0, genre);
}

// Builds the key from the patterns alone, lower-cased, sorted and without duplicates, so that
// labels, case and order do not separate two filters. "Images|*.PNG; *.bmp|Tous|*.*" gives
// "*.bmp;*.png".
std::string genre_de_fichier(const std::string& filtre) {
    std::set<std::string> motifs;
    // The patterns are every second piece: "label|patterns|label|patterns".
    std::size_t debut = 0;
    // A missing separator is clamped to the end of the filter, so the last piece sets debut to
    // size() + 1 and ends the loop.
    for (int piece = 0; debut <= filtre.size(); ++piece) {
        const std::size_t fin = std::min(filtre.find('|', debut), filtre.size());
        if (piece % 2 == 1)
            for (std::size_t d = debut; d <= fin;) {
                // Clamped to fin, as the next semicolon may belong to a later piece.
                const std::size_t f = std::min(filtre.find(';', d), fin);
                std::string m = filtre.substr(d, f - d);
                m.erase(0, m.find_first_not_of(' '));
                // For a pattern of spaces only, the line above has emptied m, and npos + 1 wraps
                // to 0, so this erases nothing.
                m.erase(m.find_last_not_of(' ') + 1);
                std::transform(m.begin(), m.end(), m.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                // Catch-all patterns say nothing about the kind; a filter holding no others ends
                // up as "*".
                if (!m.empty() && m != "*" && m != "*.*") motifs.insert(m);
                d = f + 1;
            }
        debut = fin + 1;
    }
    std::string genre;
    for (const std::string& m : motifs) genre += (genre.empty() ? "" : ";") + m;
    return genre.empty() ? "*" : genre;
}

std::string dossier_de_depart(const std::string& genre) {
    const auto retenu = dossiers_retenus().find(genre);
    // Checked again on each call, since the folder may have been deleted since it was stored; the
    // documents folder then serves, and it is empty until defined.
    if (retenu != dossiers_retenus().end() && est_un_dossier(retenu->second)) return retenu->second;
    return documents();
}

std::string dossier_documents() { return documents(); }
void definir_dossier_documents(const std::string& dossier) { documents() = dossier; }
choix_fichier definir_choix_ouvrir(choix_fichier nouveau) {
    return std::exchange(choix_ouvrir(), std::move(nouveau));
}
choix_fichier definir_choix_enregistrer(choix_fichier nouveau) {
    return std::exchange(choix_enregistrer(), std::move(nouveau));
}

// Without a handler the answer is no, so nothing that needs consent goes ahead.
bool poser_question(const std::string& texte) { return questionneur_sink() && questionneur_sink()(texte); }
questionneur definir_questionneur(questionneur nouveau) {
    return std::exchange(questionneur_sink(), std::move(nouveau));
}

// An answer beyond the buttons (a recorder's mistake) is the last one, which
// changes nothing.
std::size_t poser_choix(const std::string& texte, const std::vector<std::string>& boutons) {
    if (boutons.empty()) return 0;
    const std::size_t dernier = boutons.size() - 1;
    if (!choix_sink()) return dernier;
    const std::size_t r = choix_sink()(texte, boutons);
    return r < boutons.size() ? r : dernier;
}
questionneur_choix definir_questionneur_choix(questionneur_choix nouveau) {
    return std::exchange(choix_sink(), std::move(nouveau));
}

std::string question_remplacer(const std::string& chemin) {
    return "Le fichier « " + chemin + " » existe déjà. Voulez-vous le remplacer ?";
}

namespace {
// What a save would replace: anything but a folder (a save over a folder
// fails and says so), a link followed.
bool a_remplacer(const std::string& chemin) {
    struct stat s {};
    return ::stat(chemin.c_str(), &s) == 0 && !S_ISDIR(s.st_mode);
}
}  // namespace

// Returns the name to write, or nothing when the choice is cancelled or the replacement refused;
// callers can't tell the two apart. The chosen folder is remembered even after a refusal, because
// that happens during the choice itself.
std::optional<std::string> choisir_nom_enregistrement(const std::string& filtre, const completion_nom& completer,
                                                      const std::string& genre) {
    const std::optional<std::string> choisi = choisir_fichier_enregistrer(filtre, genre);
    if (!choisi) return std::nullopt;
    // Tested before completion, which could otherwise turn a path without a file name into one
    // that seems to have it.
    if (!nomme_un_fichier(*choisi)) throw erreur_ecriture(*choisi, raison_sans_nom);
    std::string nom = completer ? completer(*choisi) : *choisi;
    // The completed name is tested, not the typed one: if the completer turns "a" into "a.txt", it
    // is "a.txt" that would be replaced.
    if (a_remplacer(nom) && !poser_question(question_remplacer(nom))) return std::nullopt;
    return nom;
}

bool ouvrir_shell(const std::string& cible) { return ouvreur_sink() && ouvreur_sink()(cible); }

std::string message_ouverture_impossible(const std::string& cible) {
    return "Impossible d'ouvrir « " + cible + " ».";
}

bool ouvrir_shell_ou_signaler(const std::string& cible) {
    if (ouvrir_shell(cible)) return true;
    afficher_message(message_ouverture_impossible(cible));
    return false;
}
ouvreur definir_ouvreur(ouvreur nouveau) { return std::exchange(ouvreur_sink(), std::move(nouveau)); }

std::string dossier_programme() { return dossier(); }
void definir_dossier_programme(const std::string& d) {
    dossier() = d;
    sans_barre_finale(dossier());
}

// The fallback is resolved at each call, so it follows a later change of the program folder, and
// defining an empty data folder brings it back.
std::string dossier_donnees() { return donnees().empty() ? dossier() : donnees(); }
void definir_dossier_donnees(const std::string& d) {
    donnees() = d;
    sans_barre_finale(donnees());
}
