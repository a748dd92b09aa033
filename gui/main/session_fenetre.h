#pragma once
// A session and the main window's controls: the session the controls show,
// and the controls set from a session through their handlers.
#include <string>

#include "core/session.h"

class TfmMain;

// The network (it must exist), the structure panel, the learning options,
// the texts of "EVALUATION" and "FONCTION", the selected entry, the
// continuous training window's settings and the generator's seed.
session session_des_controles(const TfmMain& f);

// The network already in place: every other setting made as the user would
// make it, in an order in which each handler finds what it reads: the
// structure panel (the mode first), the learning options and the clock, the
// evaluation's texts; the entry selected (added to the catalogue when no
// entry holds that source), which generates; the texts of "FONCTION" and
// the evaluation's range; the continuous window's settings; the seed; then
// "generer" and the evaluation. An error of a step leaves the later steps
// made, then is raised; the selection's own generation and evaluation are
// made again at the end, which report what still fails.
void montrer_session(TfmMain& f, const session& s);

// The question asked before the program ends with a changed network.
inline constexpr const char* question_reseau_modifie =
    "Le réseau a changé depuis son dernier enregistrement. Quitter sans l'enregistrer ?";
// Its "Enregistrer…": a session, or a network file for a name in ".mlp".
inline constexpr const char* filtre_avant_de_quitter = "Sessions|*.wbs|Réseaux MLP|*.mlp";
inline constexpr const char* message_session_sans_reseau =
    "Aucun réseau : créez-en un (« créer et initialiser ») ou chargez-en un avant d'enregistrer la session.";
inline constexpr const char* message_session_pendant_course =
    "Un apprentissage continu est en cours : arrêtez-le avant d'ouvrir une session.";
std::string message_catalogue_plein_session(const std::string& chemin);
