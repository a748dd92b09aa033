#include "platform/dialogues.h"

#include <sys/stat.h>

#include <iostream>
#include <utility>

#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/messages.h"

// Defaults before the window layer installs its own: errors to stderr, every
// file choice cancelled, no shell (nothing opens), the current folder.
namespace {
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

std::optional<std::string> choisir_fichier_ouvrir(const std::string& filtre, int filtre_choisi) {
    return choix_ouvrir() ? choix_ouvrir()(filtre, filtre_choisi) : std::nullopt;
}
std::optional<std::string> choisir_fichier_enregistrer(const std::string& filtre) {
    return choix_enregistrer() ? choix_enregistrer()(filtre) : std::nullopt;
}
choix_fichier definir_choix_ouvrir(choix_fichier nouveau) {
    return std::exchange(choix_ouvrir(), std::move(nouveau));
}
choix_fichier definir_choix_enregistrer(choix_fichier nouveau) {
    return std::exchange(choix_enregistrer(), std::move(nouveau));
}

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

std::optional<std::string> choisir_nom_enregistrement(const std::string& filtre, const completion_nom& completer) {
    const std::optional<std::string> choisi = choisir_fichier_enregistrer(filtre);
    if (!choisi) return std::nullopt;
    if (!nomme_un_fichier(*choisi)) throw erreur_ecriture(*choisi, raison_sans_nom);
    std::string nom = completer ? completer(*choisi) : *choisi;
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

std::string dossier_donnees() { return donnees().empty() ? dossier() : donnees(); }
void definir_dossier_donnees(const std::string& d) {
    donnees() = d;
    sans_barre_finale(donnees());
}
