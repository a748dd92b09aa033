#pragma once
// The program's error types. Every failure a handler does not handle itself
// travels as one of these up to the general error display, which shows what().
#include <stdexcept>
#include <string>
#include <utility>

struct erreur_conversion : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct erreur_arithmetique : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct erreur_indice : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct erreur_fichier : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A file that could not be written: "Impossible d'écrire le fichier « chemin »
// : raison.", with its name and the reason in words kept apart for a caller
// that words it otherwise.
struct erreur_ecriture : erreur_fichier {
    erreur_ecriture(const std::string& chemin, const std::string& raison);
    std::string chemin, raison;
};

// The program's own arithmetic behaves as if the floating-point unit trapped
// invalid operations, division by zero and overflow: these helpers raise the
// arithmetic error where such a result would be produced.
namespace arith {
inline const char* const division_par_zero = "Division par zéro";
inline const char* const operation_invalide = "Opération en virgule flottante invalide";
inline const char* const depassement = "Dépassement de capacité en virgule flottante";

// a / b, raising "Division par zéro" for b = 0 (0/0 is an invalid operation).
double diviser(double a, double b);
// v unchanged when finite; an infinity raises the overflow error, NaN the
// invalid-operation error.
double fini(double v);
}  // namespace arith

// A message followed by the field whose value it concerns, as the program's
// errors name their field: "Division par zéro (borne init. max)"; a message
// that ends with a full stop keeps it at the very end ("… en x = 0,5
// (FONCTION, bruit (%)).").  An empty field leaves the message as it is.
std::string avec_champ(const std::string& message, const std::string& champ);

// Runs calcul, which uses the value of one field: an arithmetic error that it
// raises names that field (avec_champ), as a conversion error names the field
// it reads. Other errors go through as they are; an empty field names none.
template <class Calcul>
decltype(auto) en_nommant(const std::string& champ, Calcul&& calcul) {
    try {
        return std::forward<Calcul>(calcul)();
    } catch (const erreur_arithmetique& e) {
        if (champ.empty()) throw;
        throw erreur_arithmetique(avec_champ(e.what(), champ));
    }
}
