#pragma once
// The engine's shared reading of words and numbers, used by the public
// tokenizers, the syntax check and the tree construction.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A space, an operator character or a parenthesis: what ends a word.
bool est_delimiteur(char c);
// An operator character or a parenthesis: a token of its own.
bool est_signe(char c);

// A token as the range [debut, fin) of a text.
struct mot {
    std::size_t debut = 0;
    std::size_t fin = 0;
};
// The token that ends within the first `fin` characters, trailing spaces
// skipped; an empty range at 0 when only spaces are left.
mot lire_mot(const std::string& texte, std::size_t fin);
// The category of a token read as it stands (no "*" inserted).
int categorie_mot(std::string_view mot);

// Where a word starting with a number glued to what follows gets its "*":
// the offsets inside the word, in increasing order, each the end of the
// longest leading number of what remains. Empty when the word is a number as
// a whole or does not start with a digit or the separator.
std::vector<std::size_t> coupures_nombres(std::string_view mot);

// The value of a word that est_nombre accepts, read with "." and "," taken as
// the separator, as est_nombre read it.
double valeur_nombre(const std::string& texte);
