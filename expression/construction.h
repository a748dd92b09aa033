#pragma once
// Building the tree of a text in normal form.
#include <memory>
#include <string>
#include <vector>

class noeud;

// Builds the tree of an accepted normal form: the same tree as splitting the
// text at its rightmost operator of the loosest class ("+" "-", then "*" "/",
// then "^", then a function name), level by level, with a subtraction from a
// constant 0 made a unary minus. A group whose whole content reads as a
// number is that constant, so «(1e-5)» is 0.00001. Built with explicit
// stacks in one pass, so neither long chains nor deep nesting cost stack or
// quadratic time.
// Variables are numbered in the order the text meets them from the right
// (right operands are built first). The empty text is the constant 0. Null
// when the tokens do not form a complete expression, which an accepted text
// never does.
std::unique_ptr<noeud> construire_noeuds(const std::string& texte,
                                         std::vector<std::string>& noms_variables);
