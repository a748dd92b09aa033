#pragma once
// The whole of workbench-cli but its entry: the command line read, the
// command run, the exit status returned.
#include <string>
#include <vector>

#include "cli/commandes.h"
#include "cli/emplacements.h"

// The exit statuses.
inline constexpr int statut_reussite = 0;
inline constexpr int statut_usage = 1;    // a command line that does not read
inline constexpr int statut_donnees = 2;  // a data or file error

// Runs the command of `arguments` (those after the program's name) with the
// program's folders `e`. Every message goes to c.erreurs, in French, after
// "workbench-cli : ", naming the file or the option at fault. Takes the
// decimal separator of the user's locale (LC_NUMERIC) for the numbers it
// reads and shows, as the window takes its locale's.
int executer(const std::vector<std::string>& arguments, const emplacements& e, console& c);

// The decimal separator of the locale the environment names: ',' or '.'.
char separateur_de_l_environnement();
