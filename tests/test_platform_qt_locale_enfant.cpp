// Started by the locale tests under a chosen LC_ALL: prints, one a line,
// QLocale::system()'s decimal point, then what the program uses once the Qt
// seams are installed: its separator, 0.5 in the general form, 1.25 with
// "0.##", "2,5" read with its separator ("non" when it does not read), the
// text of a standard "Cancel" button, and the folder of Qt's translations.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <cstdio>

#include "platform/nombres.h"
#include "platform/qt/seams_qt.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    installer_seams_qt();
    const auto lu = texte_vers_reel("2,5");
    QDialogButtonBox boutons(QDialogButtonBox::Cancel);
    std::printf("%s\n%c\n%s\n%s\n%s\n%s\n%s\n", QLocale::system().decimalPoint().toUtf8().constData(),
                separateur_utilisateur(), reel_general(0.5).c_str(), formater("0.##", 1.25).c_str(),
                lu ? reel_general(*lu).c_str() : "non",
                boutons.button(QDialogButtonBox::Cancel)->text().toUtf8().constData(),
                dossier_traductions_qt().toUtf8().constData());
    return 0;
}
