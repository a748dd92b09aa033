// The program's entry: the application, its five windows, the event loop.
#include <QApplication>
#include <exception>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/qt/seams_qt.h"
#include "workbench/application.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    try {
        installer_seams_qt();  // also takes the decimal separator from the locale
        construire_tables();   // the expression engine's tables use that separator
        const fenetres f = creer_fenetres();
        f.fmMain->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        afficher_erreur(e.what());
    } catch (...) {
        afficher_erreur("Erreur inattendue.");
    }
    return 0;  // whatever happened
}
