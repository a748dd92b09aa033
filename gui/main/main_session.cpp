// Sessions: "Enregistrer la session…" (Ctrl+S) writes the network with the
// settings it is used with into one .wbs file; "Ouvrir une session…"
// (Ctrl+O) sets every control from one, through the controls' own handlers
// as the user's changes run them, and evaluates. Also the question asked
// before the program ends with a network changed since it was saved.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "network/mlp_file.h"
#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/messages.h"
#include "platform/qt/garde.h"
#include "core/generation.h"
#include "core/session.h"
#include "gui/fenetre_continu.h"
#include "gui/main/extras.h"
#include "gui/main/main.h"
#include "gui/main/session_fenetre.h"

namespace {
bool finit_par_mlp(const std::string& nom) { return nom_fichier_reseau(nom) == nom; }

// The name the question's "Enregistrer…" writes: a network file for a name
// ending in ".mlp", a session otherwise.
std::string nom_avant_de_quitter(const std::string& nom) {
    return finit_par_mlp(nom) ? nom : nom_fichier_session(nom);
}

QAction* action_session(TfmMain* f, const char* nom, const char* texte, const char* aide, const QKeySequence& touches) {
    auto* a = new QAction(QString::fromUtf8(texte), f);
    a->setObjectName(nom);
    a->setShortcut(touches);
    a->setToolTip(QString::fromUtf8(aide));
    a->setStatusTip(QString::fromUtf8(aide));
    f->addAction(a);
    f->menuGraphique->addAction(a);
    return a;
}

// What must hold before anything changes; a message naming what does not,
// and false.
bool session_ouvrable(const TfmMain& f, const session& s, const std::string& chemin) {
    if (f.fmContinu && f.fmContinu->en_cours()) {
        afficher_message(message_session_pendant_course);
        return false;
    }
    if (const auto fichier = fichier_de_source(s.source, dossier_donnees())) {
        if (!fichier_existe(*fichier)) {
            afficher_message(message_source_absente(*fichier, chemin));
            return false;
        }
        verifier_taille_valeurs(*fichier);
    }
    if (fonction_de(s.source) && entree_de_source(f.catalogue, s.source) < 0 &&
        f.catalogue.nombre >= catalogue::capacite) {
        afficher_message(message_catalogue_plein_session(chemin));
        return false;
    }
    return true;
}
}  // namespace

void TfmMain::creer_sessions() {
    menuGraphique->addSeparator();
    actEnregistrerSession = action_session(this, "actEnregistrerSession", texte_enregistrer_session,
                                           "Enregistrer le réseau avec la structure, les options, la source des "
                                           "échantillons et la graine dans un fichier de session (.wbs)",
                                           QKeySequence(Qt::CTRL | Qt::Key_S));
    actOuvrirSession = action_session(this, "actOuvrirSession", texte_ouvrir_session,
                                      "Ouvrir un fichier de session (.wbs) : le réseau et tous ses réglages",
                                      QKeySequence(Qt::CTRL | Qt::Key_O));
    connecter(actEnregistrerSession, &QAction::triggered, this, [this] { enregistrer_session(); });
    connecter(actOuvrirSession, &QAction::triggered, this, [this] { ouvrir_session(); });
    // `workbench FICHIER.wbs` and a session dropped on the window.
    ajouter_ouverture({".wbs"}, [this](const std::string& chemin) { ouvrir_session(chemin); });
}

// A file that cannot be written is reported naming it, the file there
// staying as it was; a name that exists is replaced only if the user says so.
void TfmMain::enregistrer_session() {
    if (!reseau) {
        afficher_message(message_session_sans_reseau);
        return;
    }
    const auto nom = choisir_nom_enregistrement(filtre_sessions, nom_fichier_session);
    if (!nom) return;
    ::enregistrer_session(*nom, session_des_controles(*this));
    marquer_reseau_enregistre();
}

void TfmMain::ouvrir_session() {
    const auto nom = choisir_fichier_ouvrir(filtre_sessions);
    if (nom) ouvrir_session(*nom);
}

// Read and checked whole first: a session that does not read, its network
// included, or whose samples cannot be had, is a message and nothing
// changes. Then one step of undo (the network, the panel, the catalogue),
// and every control set.
void TfmMain::ouvrir_session(const std::string& chemin) {
    session s;
    std::unique_ptr<TANN> lu;
    try {
        s = charger_session(chemin);
        lu = reseau_de_session(s, chemin);
    } catch (const erreur_session& e) {
        afficher_message(e.what());
        return;
    }
    if (!session_ouvrable(*this, s, chemin)) return;
    changement c;
    c.nom = "ouvrir une session";
    c.nouvel_historique = true;
    c.catalogue = true;
    c.reselectionner = true;
    avant_changement(c);
    reseau = std::move(lu);
    nouveau_reseau(false);
    marquer_reseau_enregistre();
    montrer_session(*this, s);
}

bool TfmMain::reseau_enregistre_ou_abandonne() {
    if (!reseau_modifie()) return true;
    switch (poser_choix(question_reseau_modifie, {"Enregistrer…", "Quitter", "Annuler"})) {
        case 0: {
            const auto nom = choisir_nom_enregistrement(filtre_avant_de_quitter, nom_avant_de_quitter);
            if (!nom) return false;
            if (finit_par_mlp(*nom))
                ecrire_reseau(*reseau, *nom);
            else
                ::enregistrer_session(*nom, session_des_controles(*this));
            marquer_reseau_enregistre();
            return true;
        }
        case 1:
            return true;
        default:
            return false;
    }
}
