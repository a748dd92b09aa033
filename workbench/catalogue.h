#pragma once
// The function catalogue: up to 62 target functions (expressions in x or
// values files), each with its sampling settings, and the selected entry.
// Window-free; the selector cmbFonction mirrors it.
#include <array>
#include <string>

struct fonction {
    bool fichier = false;     // a values file (true) or an expression (false)
    std::string expr = "x";   // the expression's normal form, or the values file's path
    float xmin = -0.5f;
    float xmax = 0.5f;
    int nechant = 30;
    float bruit = 2;          // noise, in percent
    float amplitude = 0;      // largest minus smallest value of the last generation; not stored
};

struct catalogue {
    static constexpr int capacite = 62;  // one per character of the label alphabet
    std::array<fonction, capacite> fonctions{};
    int nombre = 0;        // entries in use: slots 0 .. nombre - 1
    int selection = -1;    // the selected entry, -1 for none

    // The selected entry, or null when none is (an empty catalogue, or a
    // stored selection that names no entry).
    fonction* selectionnee() { return selection >= 0 && selection < nombre ? &fonctions[selection] : nullptr; }
    const fonction* selectionnee() const {
        return selection >= 0 && selection < nombre ? &fonctions[selection] : nullptr;
    }
};
