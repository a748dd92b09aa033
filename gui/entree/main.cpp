// The program's entry: the application, its five windows, the event loop.
#include <QApplication>
#include <exception>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/qt/seams_qt.h"
#include "gui/application.h"
#include "gui/essai_demarrage.h"
#include "gui/ouverture.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Only the installation check of the test suite asks for a status.
    const bool essai = essai_demarrage_demande();
    int statut = essai ? essai_demarrage::pas_demarre : 0;
    try {
        installer_seams_qt();  // also takes the decimal separator from the locale
        if (essai) preparer_essai_demarrage();
        construire_tables();   // the expression engine's tables use that separator
        const fenetres f = creer_fenetres();
        f.fmMain->show();
        if (essai) programmer_essai_demarrage(*f.fmMain, statut);
        else ouvrir_au_demarrage(*f.fmMain, std::vector<std::string>(argv + 1, argv + argc));  // Qt's own options taken out
        QApplication::exec();
    } catch (const std::exception& e) {
        afficher_erreur(e.what());
    } catch (...) {
        afficher_erreur("Erreur inattendue.");
    }
    return statut;  // 0 whatever happened, but for the installation check
}
