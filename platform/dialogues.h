#pragma once
// Seams for everything modal or external besides the plain message: the
// general error display, file choice, shell open and the program folder. The
// window layer installs the Qt implementations; tests install their own and
// queue answers, so nothing blocks on a dialog.
#include <functional>
#include <optional>
#include <string>

// The general error display: an error box with an error icon.
using afficheur_erreur = std::function<void(const std::string&)>;
void afficher_erreur(const std::string& texte);
afficheur_erreur definir_afficheur_erreur(afficheur_erreur nouveau);

// File choice. The filter is in the described form "Réseaux MLP|*.mlp"
// (label|pattern pairs separated by '|'). Empty when the user cancels.
using choix_fichier = std::function<std::optional<std::string>(const std::string& filtre)>;
std::optional<std::string> choisir_fichier_ouvrir(const std::string& filtre);
std::optional<std::string> choisir_fichier_enregistrer(const std::string& filtre);
choix_fichier definir_choix_ouvrir(choix_fichier nouveau);
choix_fichier definir_choix_enregistrer(choix_fichier nouveau);

// Opens a file or a link with the user's default program; false when it
// could not (a missing file, no program for the link).
using ouvreur = std::function<bool(const std::string& cible)>;
bool ouvrir_shell(const std::string& cible);
ouvreur definir_ouvreur(ouvreur nouveau);
// ouvrir_shell, and when it fails the plain message that says what could not
// be opened. Returns whether it opened.
bool ouvrir_shell_ou_signaler(const std::string& cible);
// That message: "Impossible d'ouvrir « cible »."
std::string message_ouverture_impossible(const std::string& cible);

// The folder of the executable (where fonctions.ini and aide.html live),
// without a trailing slash.
std::string dossier_programme();
void definir_dossier_programme(const std::string& dossier);
