#pragma once
// Small builders for the controls of the windows: each gives the widget its
// object name (the control name other code finds it by), its caption or text,
// its Tag (how the arrow keys step an edit) and its hint, which is also its
// accessible description (see accessibilite.h).
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/erreurs.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// An edit wide enough to show `chiffres` digits whole, without scrolling. A
// sign or a decimal separator is narrower than a digit, so counting every
// character of the longest value as a digit leaves room for it.
QLineEdit* creer_edit(QWidget* parent, const char* nom, const QString& texte, int tag,
                      int chiffres = 4);
// Widths of the edits, as the characters of the longest value each usually
// holds.
namespace largeur_edit {
inline constexpr int compte = 7;       // neurons of a layer, samples, an index: "1000000"
inline constexpr int couches = 3;      // layers above the input, 1 to 4
inline constexpr int periode = 5;      // a clock period, a forecast span: "8760"
inline constexpr int pourcentage = 5;  // "12,5", "100"
inline constexpr int coefficient = 6;  // eta, alpha, a bound, a transfer parameter: "-0,125"
inline constexpr int abscisse = 7;     // an x limit: "-100,25"
}  // namespace largeur_edit

// A real in the general real-to-text form, with the program's separator.
QString texte_reel(double valeur);
QLabel* creer_label(QWidget* parent, const char* nom, const QString& texte,
                    const QString& bulle = {});
QPushButton* creer_bouton(QWidget* parent, const char* nom, const QString& texte);
QCheckBox* creer_case(QWidget* parent, const char* nom, const QString& texte, bool cochee,
                      const QString& bulle = {});
QGroupBox* creer_groupe(QWidget* parent, const char* nom, const QString& titre);
// The tight grid the panels lay their controls on; `marge_bas` is the space
// left under its last row.
QGridLayout* creer_grille(QWidget* hote, int marge_bas);
// A drop-down list without free typing.
QComboBox* creer_liste(QWidget* parent, const char* nom);

// The Tag of an edit (0 when it has none).
int tag_de(const QWidget* controle);

// The field an edit holds, as a conversion error names it: the label beside
// it, with its row or group where that label alone is ambiguous, for example
// "couche « cachée1 », neurones". Set once by the window that builds it. The
// edit's accessible name is `nom_accessible`, or else the field's words
// without the error message's punctuation ("FONCTION, x min" is read
// "FONCTION x min").
void nommer_champ(QLineEdit* edit, const QString& champ, const QString& nom_accessible = {});
QString champ_de(const QLineEdit* edit);
// That field as the errors' text (UTF-8); empty when the edit has none.
std::string champ_texte(const QLineEdit* edit);

// Reading edits in handlers, through the program's one set of conversions. A
// conversion error keeps its message and adds the field it came from:
// "«  » n'est pas un nombre entier valide (couche « cachée1 », neurones)".
int entier_de(const QLineEdit* edit);          // strict whole number
// The edit's whole number, none when its text is not one (the strict reading
// in its place then raises the conversion's error).
std::optional<int> entier_si_lisible(const QLineEdit* edit);
double reel_strict_de(const QLineEdit* edit);  // strict real
double reel_de(const QLineEdit* edit);         // tolerant real (lire_reel): never fails
// entier_de as a function to call later: the edit's text and field taken
// now, converted (raising the same error) at each call, so that a work on
// another thread reads it without touching the edit.
std::function<int()> entier_differe_de(const QLineEdit* edit);

// Runs calcul, which uses the value read from the edit: an arithmetic error
// that this value causes names the edit's field as a conversion error does,
// "Division par zéro (EVALUATION, bruiter (%))" (en_nommant of
// platform/erreurs.h). Wrap only what no other value can make fail.
template <class Calcul>
decltype(auto) avec_champ_de(const QLineEdit* edit, Calcul&& calcul) {
    return en_nommant(champ_texte(edit), std::forward<Calcul>(calcul));
}

// Text of a control as the engines' UTF-8 text, and back.
std::string texte_de(const QLineEdit* edit);
std::string texte_de(const QLabel* label);
// Setting an edit's text runs its change handler; an error that ends that
// handler ends the caller here too. Writing the text an edit already shows
// does nothing; an edit without the focus shows the start of a new text, the
// significant digits of a long real.
void ecrire(QLineEdit* edit, const std::string& texte);
void ecrire(QLineEdit* edit, const QString& texte);
void ecrire(QLabel* label, const std::string& texte);
