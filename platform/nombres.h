#pragma once
// Conversions between text and numbers, and the number formats. All of them
// use the one decimal separator of the program (definir_separateur).
#include <optional>
#include <string>

// The decimal separator of the whole program ('.' until set from the locale).
void definir_separateur(char separateur);
char separateur_utilisateur();

// The platform's text-to-real conversion of the whole text with the given
// separator: optional spaces, optional sign, digits, optionally the separator
// and digits, optionally e/E with an optional sign and digits, optional spaces.
// At least one digit or the separator before the exponent; the exponent's
// digits may be missing ("1e" is 1); the separator alone is 0. Empty when the
// text does not read or its value does not fit a double.
std::optional<double> texte_vers_reel(const std::string& texte, char separateur);
std::optional<double> texte_vers_reel(const std::string& texte);  // the program's separator

// Tolerant conversion of real-valued edits: the whole text, else the text with
// every character other than a digit or '-' turned into the separator, else 0.
// Never fails.
double lire_reel(const std::string& texte);
// Strict real: raises erreur_conversion when the text does not read.
double lire_reel_strict(const std::string& texte);
// Strict whole number: optional sign and decimal digits only, within 32 bits;
// anything else raises erreur_conversion.
int lire_entier(const std::string& texte);

// General real-to-text: up to 15 significant digits, trailing zeros dropped,
// "E" exponent for magnitudes from 1E15 up or below 1E-4 ("1E20", "1.5E-7").
std::string reel_general(double valeur);
// Whole number as decimal text.
std::string entier_texte(long long valeur);
// A real as files carry it: the shortest decimal text that reads back as the
// same double, with '.' whatever the locale or the program's separator
// ("0.1", "-0.75", "1e-05", "1.5e+20"). Not finite raises erreur_arithmetique.
std::string reel_exact(double valeur);
// The same for a value that single precision holds exactly (every sample of
// a values file): the shortest text that reads back as that single-precision
// number ("3.9" for the float nearest 3.9, not "3.9000000953674316").
std::string reel_exact_simple(double valeur);
// Pattern format: "0" a digit always shown, "#" a digit shown only when
// significant, "." the place of the separator; rounding half away from zero.
// Patterns used: "0.##", "0.#", "0.###", "0.####", "#.##", "#.###", "0.00",
// "0.000000000".
std::string formater(const std::string& motif, double valeur);
// The magnitude above which formater_ou_exposant gives the exponent form.
inline constexpr double limite_exposant = 1e15;
// The pattern format of a value that may be of any size (the errors and the
// neurons' values of a diverging network): formater(motif, valeur) up to
// limite_exposant in magnitude, 1E15 itself included; above it four
// significant digits, rounded half away from zero with trailing zeros
// dropped, and the signed exponent: "2,376E+155", "-1E+16", "1,5E+20".
std::string formater_ou_exposant(const std::string& motif, double valeur);
