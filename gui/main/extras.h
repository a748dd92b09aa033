#pragma once
// What the program offers beyond the described panels, each from an entry of
// the main chart's context menu. Installed once, after the windows exist.
class TfmMain;

// "Enregistrer l'image…", "Exporter les données…" and "Exporter les
// échantillons en fichier de valeurs…".
void installer_exports(TfmMain& f);
// "Contributions des neurones cachés", "Erreur selon l'horizon", "Régression
// sorties / cibles" and "Histogramme des erreurs", each a window of its own
// that follows every evaluation while it is shown; then the marking of the
// division's validation and test samples on the chart (menu_division.cpp).
void installer_diagnostics(TfmMain& f);
void installer_marquage(TfmMain& f);

// The texts of the entries.
inline constexpr const char* texte_enregistrer_image = "Enregistrer l'image…";
inline constexpr const char* texte_exporter_donnees = "Exporter les données…";
inline constexpr const char* texte_exporter_valeurs = "Exporter les échantillons en fichier de valeurs…";
inline constexpr const char* texte_contributions = "Contributions des neurones cachés";
inline constexpr const char* texte_horizon = "Erreur selon l'horizon";
inline constexpr const char* texte_regression_sorties = "Régression sorties / cibles";
inline constexpr const char* texte_histogramme_erreurs = "Histogramme des erreurs";
inline constexpr const char* texte_marquer_division = "Marquer la validation et le test";

// The entries the main window itself puts after them: undo and redo, named
// after the change they would undo or redo ("Annuler : apprendre série"),
// and the sessions.
inline constexpr const char* texte_annuler = "Annuler";
inline constexpr const char* texte_retablir = "Rétablir";
inline constexpr const char* texte_enregistrer_session = "Enregistrer la session…";
inline constexpr const char* texte_ouvrir_session = "Ouvrir une session…";
