#pragma once
// The Qt side of the seams of platform/messages.h and platform/dialogues.h.
#include <QFileDialog>
#include <QString>
#include <QUrl>
#include <memory>
#include <string>

// Installs every Qt implementation: message box with OK, error box (error
// icon), question box ("Oui", "Non"), open and save file dialogs
// (creer_dialogue_fichier; the documents folder, else the home folder, as
// dossier_documents), shell open through QDesktopServices (a
// missing local file is not opened and reported as such), the
// executable's folder and the data folder (trouver_dossier_donnees of
// platform/donnees.h: beside the executable, else ../share/workbench from it,
// else the system's data folders); sets the program's decimal separator from
// QLocale::system(); and installs Qt's own translations for that locale
// (installer_traductions_qt). Called once by the entry after the
// QApplication exists.
void installer_seams_qt();

// Where Qt keeps its translations (qtbase_fr.qm ...).
QString dossier_traductions_qt();
// Qt's own texts (standard buttons, file dialogs, the edits' context menu) in
// the language of QLocale::system(): the qtbase translation of that locale,
// from dossier_traductions_qt(), installed once for the whole run. False when
// there is none for the locale (English stays, as for an English locale).
bool installer_traductions_qt();

// The decimal separator of QLocale::system(): ',' when the locale uses a
// comma, '.' otherwise.
char separateur_locale_systeme();

// The file dialog of a choice: the filter in Qt's form, the pair
// filtre_choisi preselected, opening in `dossier` ("" leaves it where Qt
// opens it), an existing file to open or any name to save (the save dialog
// asks nothing of an existing name).
std::unique_ptr<QFileDialog> creer_dialogue_fichier(const std::string& filtre, int filtre_choisi,
                                                    const std::string& dossier, QFileDialog::AcceptMode mode,
                                                    QWidget* parent = nullptr);

// "Réseaux MLP|*.mlp|Tous|*.*" (label|patterns pairs, patterns split by ';')
// in Qt's form "Réseaux MLP (*.mlp);;Tous (*)". A label that already ends with
// its patterns in brackets is kept as it stands; "*.*" means every file.
QString filtre_qt(const std::string& filtre);

// What the shell opens for a target: a link with a scheme ("http:", "mailto:")
// as it stands, anything else as a local file (made absolute).
QUrl url_shell(const std::string& cible);
