// Drives the real workbench through the import of a text table, as a user
// would, and saves pictures of its windows:
//   capture_import DOSSIER
// writes DOSSIER/import.png (the import window on the daily Seattle weather
// table, its maximum temperature chosen as y), DOSSIER/ajout.png (the
// add-function dialog with the table chosen) and DOSSIER/prevision_import.png
// (the main window: a network trained on the imported series forecasting it
// a week ahead from every day). Run under a display (scripts/capture_import
// starts a virtual one). The program's folder is a temporary copy of the
// shipped data with the table beside them; the file dialog answers with the
// table; messages go to the standard error instead of message boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/qt/modal.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "core/continu.h"
#include "gui/addf.h"
#include "gui/application.h"
#include "gui/import_tableau.h"

namespace {
using namespace capture;

bool copier(const std::string& de, const std::string& vers) {
    QFile::remove(QString::fromStdString(vers));
    return QFile::copy(QString::fromStdString(de), QString::fromStdString(vers));
}

bool preparer_dossier(const std::string& dossier) {
    bool ok = copier(TABLEAUX "/seattle_weather.csv", dossier + "/seattle_weather.csv");
    for (const char* nom : {"fonctions.ini", "co2_mauna_loa.prv", "seattle_temperature_horaire.prv"})
        ok = copier(std::string(DONNEES "/") + nom, dossier + "/" + nom) && ok;
    return ok;
}

// The add-function dialog and the import window, each shown and pictured as
// the user sets them.
struct reponses {
    std::string dossier;
    bool ok = true;

    int importer(TfmImportTableau& i) {
        i.move(40, 40);
        i.show();
        i.cmbY->setCurrentIndex(2);  // temp_max
        ok = enregistrer(i, dossier + "/import.png") && ok;
        std::fprintf(stderr, "import : %s ; %s\n", i.lbUnite->text().toUtf8().constData(),
                     i.lbIgnorees->text().toUtf8().constData());
        i.btnOk->click();
        return i.result();
    }
    int ajouter(TfmAjouterF& d) {
        d.move(40, 40);
        d.show();
        d.rbTableau->setChecked(true);
        d.btnTableau->click();
        ok = enregistrer(d, dossier + "/ajout.png") && ok;
        d.btnOk->click();
        return d.result();
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_import DOSSIER\n");
        return 2;
    }
    installer_seams_qt();
    construire_tables();
    QTemporaryDir programme;
    const std::string dossier = programme.path().toStdString();
    if (!preparer_dossier(dossier)) {
        std::fprintf(stderr, "les données livrées ou le tableau manquent (%s, %s)\n", DONNEES, TABLEAUX);
        return 1;
    }
    definir_dossier_programme(dossier);
    definir_dossier_donnees(dossier);
    const int& fautes = rediriger_messages();
    fenetres f = creer_fenetres();
    TfmMain& m = *f.fmMain;
    m.resize(900, 640);
    m.move(0, 0);
    m.show();
    attendre(300);

    reponses r{argv[1]};
    definir_choix_ouvrir([&dossier](const std::string&) { return std::optional<std::string>(dossier + "/seattle_weather.csv"); });
    definir_executeur_modal([&r](QDialog& d) {
        if (auto* i = dynamic_cast<TfmImportTableau*>(&d)) return r.importer(*i);
        if (auto* a = dynamic_cast<TfmAjouterF*>(&d)) return r.ajouter(*a);
        return int(QDialog::Rejected);
    });
    cliquer(m, "btnAddF");

    // Forecasting the daily maximum: 10 inputs with the clock of a year,
    // 6 "sym_sigmoid" hidden neurons, 400 epochs of RPROP with scaling, the
    // seed fixed so that every capture is the same.
    TfmContinu& c = *f.fmContinu;
    m.choisir_mode(1);
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(6);
    taper(m, "edNN1", "6");
    cocher(m, "cbHorl");
    taper(m, "edPer", "365");
    c.move(m.frameGeometry().right() + 8, 0);
    c.montrer();
    taper(c, "edGraine", "20240611");
    cliquer(c, "btnSemer");
    cliquer(m, "btnCreer");
    ctl<QComboBox>(c, "cmbAlgorithme")->setCurrentIndex(static_cast<int>(algorithme::rprop));
    cocher(c, "cbEchelle");
    taper(c, "edPasses", "400");
    cliquer(c, "btnDemarrer");
    while (c.en_cours()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    c.hide();
    taper(m, "edEtenduePrev", "7");
    cliquer(m, "btnEvaluer");
    r.ok = enregistrer(m, argv[1] + std::string("/prevision_import.png")) && r.ok;
    return r.ok && fautes == 0 ? 0 : 1;
}
