#pragma once
// What the reading of a table says to the user, in the import window before
// "ok" and on the command-line tool's standard error. Window-free, no Qt.
#include <optional>
#include <string>

#include "core/tableau.h"

// "1 458 échantillons lus ; 3 lignes ignorées (une cellule vide, « NA », « - »
// ou qui n'est pas un nombre) : lignes 4, 17 et 250." and the like.
std::string resume_lecture(const lecture_tableau& l);
// What x counts: "x : le numéro de la ligne (0, 1, 2 …)", "x : « date », en
// jours depuis le 2012-01-01", "x : « a »".
std::string texte_unite(const reglages_tableau& r, const std::optional<lecture_tableau>& l);
