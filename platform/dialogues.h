#pragma once
// Seams for everything modal or external besides the plain message: the
// general error display, file choice, shell open, the program folder and the
// program's data folder. The
// window layer installs the Qt implementations; tests install their own and
// queue answers, so nothing blocks on a dialog.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The general error display: an error box with an error icon.
using afficheur_erreur = std::function<void(const std::string&)>;
void afficher_erreur(const std::string& texte);
afficheur_erreur definir_afficheur_erreur(afficheur_erreur nouveau);

// File choice. The filter is in the described form "Réseaux MLP|*.mlp"
// (label|pattern pairs separated by '|'); `filtre_choisi` is the index of the
// pair the dialog starts on, 0 for the first; `dossier` the folder it opens
// in (dossier_de_depart). Empty when the user cancels.
//
// A choice function takes the filter and, if it cares, the index of the
// preselected pair and the folder: [](const std::string& filtre) {...},
// [](const std::string& filtre, int filtre_choisi) {...} and
// [](const std::string& filtre, int filtre_choisi, const std::string& dossier)
// {...} all install.
class choix_fichier {
public:
    using resultat = std::optional<std::string>;

    choix_fichier() = default;
    choix_fichier(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, choix_fichier> &&
                 std::is_invocable_r_v<resultat, F&, const std::string&, int, const std::string&>)
    choix_fichier(F f) : f_(std::move(f)) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, choix_fichier> &&
                 !std::is_invocable_v<F&, const std::string&, int, const std::string&> &&
                 std::is_invocable_r_v<resultat, F&, const std::string&, int>)
    choix_fichier(F f)
        : f_([g = std::move(f)](const std::string& filtre, int choisi, const std::string&) mutable {
              return resultat(g(filtre, choisi));
          }) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, choix_fichier> &&
                 !std::is_invocable_v<F&, const std::string&, int, const std::string&> &&
                 !std::is_invocable_v<F&, const std::string&, int> &&
                 std::is_invocable_r_v<resultat, F&, const std::string&>)
    choix_fichier(F f)
        : f_([g = std::move(f)](const std::string& filtre, int, const std::string&) mutable {
              return resultat(g(filtre));
          }) {}

    resultat operator()(const std::string& filtre, int filtre_choisi = 0, const std::string& dossier = {}) const {
        return f_(filtre, filtre_choisi, dossier);
    }
    explicit operator bool() const { return static_cast<bool>(f_); }

private:
    std::function<resultat(const std::string&, int, const std::string&)> f_;
};
// Each opens in the folder of its kind of file, `genre` or, when it is
// empty, genre_de_fichier(filtre) (see dossier_de_depart); a file chosen
// makes its folder the one that kind opens in next.
std::optional<std::string> choisir_fichier_ouvrir(const std::string& filtre, int filtre_choisi = 0,
                                                  const std::string& genre = {});
// The save dialog asks nothing of a name that exists: choisir_nom_enregistrement
// asks, of the name completed as the save writes it.
std::optional<std::string> choisir_fichier_enregistrer(const std::string& filtre, const std::string& genre = {});
choix_fichier definir_choix_ouvrir(choix_fichier nouveau);
choix_fichier definir_choix_enregistrer(choix_fichier nouveau);

// The kind of file a filter offers: its patterns, lower case, sorted, "*.*"
// and "*" left out ("*.prv;*.txt" for "Fichiers texte (*.txt)|*.txt|
// Fichiers prévision (*.prv)|*.prv|Tous les fichiers (*.*)|*.*", as for
// "Fichiers prévision (*.prv)|*.prv|Fichiers texte (*.txt)|*.txt"); "*" for
// a filter of every file.
std::string genre_de_fichier(const std::string& filtre);
// The kind of a picture, whichever format its dialog offers.
inline constexpr const char* genre_images = "*.pdf;*.png;*.svg";
// The folder a file dialog for this kind of file opens in: that of the last
// file chosen of the kind (open and save alike: networks, values files, CSV
// exports, pictures ...) while it is still a folder, otherwise
// dossier_documents(). Kept for the run only: the catalogue is the only
// setting that outlives it.
std::string dossier_de_depart(const std::string& genre);
// The user's documents folder, which the window layer sets; "" until then,
// which leaves the dialog where it opens by itself.
std::string dossier_documents();
void definir_dossier_documents(const std::string& dossier);

// A question answered "Oui" (true) or "Non" (false), in a modal box. Until
// the window layer installs its own, every question is answered "Non".
using questionneur = std::function<bool(const std::string&)>;
bool poser_question(const std::string& texte);
questionneur definir_questionneur(questionneur nouveau);

// A question answered by one of several buttons, in a modal box: the index
// of the button chosen, from 0. The last button is the answer that changes
// nothing ("Annuler"), which Escape and closing the box give; until the
// window layer installs its own, every question is answered with it.
using questionneur_choix = std::function<std::size_t(const std::string& texte, const std::vector<std::string>& boutons)>;
std::size_t poser_choix(const std::string& texte, const std::vector<std::string>& boutons);
questionneur_choix definir_questionneur_choix(questionneur_choix nouveau);

// The name a save writes under: the save dialog's choice completed by
// `completer` (which adds the default extension to a name without one, as
// each save does). When something other than a folder has the completed
// name, whether it was typed so or completed, the user is asked
// (question_remplacer) and "Non" is a cancel. None when the user cancels. A
// choice that names no file ("", "dossier/") raises erreur_ecriture naming
// it, before it is completed.
using completion_nom = std::function<std::string(const std::string&)>;
std::optional<std::string> choisir_nom_enregistrement(const std::string& filtre, const completion_nom& completer,
                                                      const std::string& genre = {});
// "Le fichier « chemin » existe déjà. Voulez-vous le remplacer ?"
std::string question_remplacer(const std::string& chemin);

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

// The folder of the executable, without a trailing slash.
std::string dossier_programme();
void definir_dossier_programme(const std::string& dossier);

// The folder of the program's data, without a trailing slash: aide.html, the
// shipped fonctions.ini and the example series. In a build it is the
// executable's folder; once installed, <prefix>/share/workbench. Until it is
// set, and after it is set to "", it is dossier_programme().
std::string dossier_donnees();
void definir_dossier_donnees(const std::string& dossier);
