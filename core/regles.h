#pragma once
// The window-free side of the rules by which the main window's controls keep
// one another consistent: which layer rows a layer count uses, the forecast
// span that follows the number of inputs, and the arrow-key stepping of edits.
#include <optional>
#include <string>

// The layer count the panel accepts: C held between 1 and 4.
int couches_admises(int c);

// Whether hidden row `ligne` (1 = "cachée1" ... 3 = "cachée3") is used by a
// network of `c` layers above the input (the rows 1 to c - 1).
bool ligne_utilisee(int ligne, int c);

// The items of "mode".
inline constexpr int mode_regression = 0;
inline constexpr int mode_prevision = 1;
// The mode a network read from a file is shown in: "régression" for a
// network of one input, "prévision" for one of more.
int mode_pour_entrees(int nb_entrees);

// The forecast span for the text of the inputs edit: its whole number divided
// by 4, truncated toward zero; empty when the text is not a whole number.
std::optional<std::string> etendue_prevision(const std::string& texte_entrees);

enum class fleche { haut, bas };

// Whether an edit of Tag `tag` steps whole numbers with the arrow keys (Tag 1)
// rather than reals (any other Tag).
bool pas_entier(int tag);
// The text after an arrow key: the whole number n stepped by 1, never below
// 0 with the down key.
std::string entier_apres_fleche(long long n, fleche sens);
// The text after an arrow key: the real v stepped by 1 / Tag, written with
// "0.##".
std::string reel_apres_fleche(int tag, double v, fleche sens);

// Whether a coefficient edit is one of the eta edits (the third letter of
// its name is "E": edEta1 ... edEtaS) rather than an alpha edit.
bool est_edit_eta(const std::string& nom);
