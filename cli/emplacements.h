#pragma once
// Where workbench-cli finds what the window finds: its data folder (the
// shipped catalogue and example series) and the user's catalogue. The
// window asks Qt for the folders of the desktop's base directories; here
// they are read from the same environment variables, by the same rules.
#include <string>
#include <vector>

struct emplacements {
    std::string programme;    // the executable's folder
    std::string donnees;      // the data folder: aide.html, fonctions.ini, the example series
    std::string utilisateur;  // the user's configuration folder, where the window keeps its catalogue
};

// For the executable in `dossier_programme`, the environment being read.
emplacements emplacements_pour(const std::string& dossier_programme);
// For this executable (/proc/self/exe).
emplacements emplacements_du_programme();

// The user's configuration folder of the program `nom`: $XDG_CONFIG_HOME/nom,
// or ~/.config/nom when that variable is empty.
std::string dossier_configuration(const std::string& nom);
// The system's data folders of `nom`: $XDG_DATA_HOME (or ~/.local/share),
// then each absolute folder of $XDG_DATA_DIRS (or /usr/local/share and
// /usr/share), each followed by /nom.
std::vector<std::string> dossiers_donnees_systeme(const std::string& nom);
