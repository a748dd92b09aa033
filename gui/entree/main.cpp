// The program's entry: the application, its five windows, the event loop.
#include <QApplication>
#include <QTimer>
#include <exception>
#include <string>
#include <vector>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/qt/seams_qt.h"
#include "gui/application.h"
#include "gui/essai_demarrage.h"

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
        // `workbench FILE ...`: each file opens once the window is up, as a
        // file dropped on it (Qt's own options are gone from the list).
        std::vector<std::string> fichiers;
        for (const QString& a : QCoreApplication::arguments().mid(1)) fichiers.push_back(a.toStdString());
        if (!fichiers.empty())
            QTimer::singleShot(0, f.fmMain.get(), [m = f.fmMain.get(), fichiers] { m->ouvrir_arguments(fichiers); });
        QApplication::exec();
    } catch (const std::exception& e) {
        afficher_erreur(e.what());
    } catch (...) {
        afficher_erreur("Erreur inattendue.");
    }
    return statut;  // 0 whatever happened, but for the installation check
}
