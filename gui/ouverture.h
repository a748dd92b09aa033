#pragma once
// The files named on the command line (`workbench FICHIER.wbs`), opened once
// the windows are up, each by its extension.
#include <string>
#include <vector>

class TfmMain;

// Each file in turn: a session (.wbs) opened as "Ouvrir une session…" opens
// one; any other is a message naming it. An error is shown by the general
// error display and the next file is opened.
void ouvrir_au_demarrage(TfmMain& f, const std::vector<std::string>& fichiers);

// "Le programme n'ouvre pas « fichier » : il ouvre au démarrage les sessions (.wbs)."
std::string message_fichier_inconnu(const std::string& fichier);
