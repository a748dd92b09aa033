#pragma once
// The syntax check of a lower-cased text and its rewriting into the normal
// form. Each rejection is shown through the message seam.
#include <string>

struct verification {
    bool acceptee = false;
    // The normal form when accepted; "0" after a syntax error; empty after a
    // rejected character or unbalanced parentheses.
    std::string texte;
};

// Checks the characters, the parentheses and every pair of neighbouring
// tokens (scanning from the right), and inserts the "*" the user left out
// and the "(0" ... ")" that turns a minus after an operator or "(" into a
// subtraction from 0. Leading spaces are dropped.
verification verifier(const std::string& texte_minuscule);
