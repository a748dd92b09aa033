// The entry of workbench-cli: the command line, the program's folders, the
// standard streams.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/ligne_de_commande.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    console c{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    return executer(arguments, emplacements_du_programme(), c);
}
