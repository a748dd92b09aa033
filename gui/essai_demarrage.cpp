/*
 * Reports what a start-up found as a set of status bits. Display hooks that print to standard
 * error raise one shared flag, and a zero-delay timer later combines that flag with checks of the
 * files and the catalogue. The hooks must be in place before anything is reported, or the flag
 * misses it.
 */
#include "gui/essai_demarrage.h"

#include <QApplication>
#include <QTimer>
#include <iostream>
#include <string>

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/messages.h"
#include "core/generation.h"
#include "gui/main/main.h"

namespace {
bool& message_vu() {
    static bool vu = false;
    return vu;
}

// Entries without a values file are skipped, so an empty catalogue passes here and raises
// catalogue_vide alone.
bool series_presentes(const catalogue& c) {
    for (int i = 0; i < c.nombre; ++i) {
        const fonction& f = c.fonctions[i];
        if (f.fichier && !fichier_existe(chemin_valeurs(f.expr, dossier_donnees()))) return false;
    }
    return true;
}
}  // namespace

bool essai_demarrage_demande() { return qEnvironmentVariableIsSet("WORKBENCH_ESSAI_DEMARRAGE"); }

void preparer_essai_demarrage() {
    definir_afficheur([](const std::string& t) {
        message_vu() = true;
        std::cerr << "message : " << t << '\n';
    });
    definir_afficheur_erreur([](const std::string& t) {
        message_vu() = true;
        std::cerr << "erreur : " << t << '\n';
    });
}

int bilan_demarrage(const TfmMain& fenetre) {
    using namespace essai_demarrage;
    // The bits add up: a missing aide.html and a shown message give 1 | 8 = 9.
    int statut = 0;
    if (!fichier_existe(dossier_donnees() + "/aide.html")) statut |= sans_aide;
    if (fenetre.catalogue.nombre == 0) statut |= catalogue_vide;
    if (!series_presentes(fenetre.catalogue)) statut |= serie_absente;
    if (message_vu()) statut |= message_montre;
    return statut;
}

void programmer_essai_demarrage(TfmMain& fenetre, int& statut) {
    // statut is held by reference, so it must outlive the event loop.
    QTimer::singleShot(0, &fenetre, [&fenetre, &statut] {
        // Plain assignment drops the initial pas_demarre (16), which stays if this never runs.
        statut = bilan_demarrage(fenetre);
        fenetre.close();
        // A write that failed at closing was shown, hence counted.
        if (message_vu()) statut |= essai_demarrage::message_montre;
        std::cerr << "dossier des données : " << dossier_donnees() << "\nstatut : " << statut << '\n';
        QCoreApplication::exit(statut);
    });
}
