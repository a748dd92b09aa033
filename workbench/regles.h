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

// The forecast span for the text of the inputs edit: its whole number divided
// by 4, truncated toward zero; empty when the text is not a whole number.
std::optional<std::string> etendue_prevision(const std::string& texte_entrees);

enum class fleche { haut, bas };

// The text an edit of Tag `tag` shows after an arrow key. Tag 1 steps whole
// numbers by 1 and never goes below 0 with the down key (a text that is not a
// whole number raises the conversion error); any other Tag steps reals by
// 1 / Tag, written with "0.##".
std::string texte_apres_fleche(int tag, const std::string& texte, fleche sens);

// Whether a coefficient edit is one of the eta edits (the third letter of
// its name is "E": edEta1 ... edEtaS) rather than an alpha edit.
bool est_edit_eta(const std::string& nom);
