// Drives the real workbench through a training session and a forecasting
// run, as a user would, and saves pictures of its windows:
//   capture_entrainement DOSSIER
// writes DOSSIER/regression.png (the first catalogue entry learned by a
// small network in a few dozen clicks, with the weight inspector) and
// DOSSIER/prevision.png (the hourly Seattle series forecast with the clock),
// then DOSSIER/manuel.png (the manual learning window's sweeps for a 1-2-1
// network) and DOSSIER/apropos.png (the about box).
// Run under a display (scripts/capture_entrainement starts a virtual one).
// The catalogue and the example series are read from the workbench's own
// folder; messages go to the standard error instead of message boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "gui/application.h"

namespace {
using namespace capture;

void etat(TfmMain& m, const char* quoi) {
    std::fprintf(stderr, "%s : %d passes, erreur moy %s, erreur max %s\n", quoi,
                 ctl<QLabel>(m, "lbNApprent")->text().toInt(), ctl<QLabel>(m, "lbErreurMoy")->text().toUtf8().constData(),
                 ctl<QLabel>(m, "lbErreurMax")->text().toUtf8().constData());
}

// The first entry (16.72*x^2 - 0.075), three "gaussienne" neurons, learned
// one sample at a time in a shuffled order.
bool regression(fenetres& f, const std::string& dossier) {
    TfmMain& m = *f.fmMain;
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(7);
    taper(m, "edNN1", "3");
    taper(m, "edEta1", reel_general(0.1).c_str());
    cliquer(m, "btnCreer");
    cocher(m, "cbStochastic");
    cocher(m, "cbAleatoire");
    for (int i = 0; i < 40; ++i) {
        cliquer(m, "btnApprendre");
        attendre(15);
    }
    etat(m, "régression");
    f.fmSpy->move(m.frameGeometry().right() + 8, m.y());
    f.fmSpy->resize(343, 420);
    cliquer(m, "btnSpy");
    return enregistrer(m, dossier + "/regression.png") && enregistrer(*f.fmSpy, dossier + "/spy.png");
}

// The hourly Seattle temperatures, a 10-input network with the clock of
// period 24 ("lineaire" hidden layer scaled by 0.1: the temperatures are not
// scaled down), 24 steps forecast from every hour.
bool prevision(fenetres& f, const std::string& dossier) {
    TfmMain& m = *f.fmMain;
    f.fmSpy->hide();
    m.choisir_mode(1);
    choisir_entree(m, "seattle");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(2);
    taper(m, "edPFT1", reel_general(0.1).c_str());
    taper(m, "edNN1", "4");
    taper(m, "edEta1", reel_general(0.001).c_str());
    cocher(m, "cbHorl");
    taper(m, "edPer", "24");
    cliquer(m, "btnCreer");
    taper(m, "edEtenduePrev", "24");
    for (int i = 0; i < 30; ++i) {
        cliquer(m, "btnApprendre");
        attendre(10);
    }
    etat(m, "prévision");
    return enregistrer(m, dossier + "/prevision.png");
}
// Back to regression, on the bell exp(0 - x^2), with a 1-2-1 network and
// some passes, then the manual window's seven sweeps; and the about box.
bool manuel_et_apropos(fenetres& f, const std::string& dossier) {
    TfmMain& m = *f.fmMain;
    m.choisir_mode(0);
    choisir_entree(m, "exp(0 - x^2)");
    cliquer(m, "btnGenererF");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(5);
    taper(m, "edNN1", "2");
    taper(m, "edNNE", "1");
    taper(m, "edPFT1", "1");
    taper(m, "edEta1", reel_general(0.5).c_str());
    cliquer(m, "btnCreer");
    for (int i = 0; i < 200; ++i) cliquer(m, "btnApprendre");
    cliquer(m, "btnApprManuel");
    f.fmUser->move(m.frameGeometry().right() + 8, m.y());
    cliquer(*f.fmUser, "btnCalculer");
    const bool manuel = enregistrer(*f.fmUser, dossier + "/manuel.png");
    f.fmUser->hide();
    f.Form2->show();  // shown without its modal loop, which would wait for a user
    const bool apropos = enregistrer(*f.Form2, dossier + "/apropos.png");
    f.Form2->hide();
    return manuel && apropos;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_entrainement DOSSIER\n");
        return 2;
    }
    installer_seams_qt();
    construire_tables();
    // The shipped catalogue and series, read where they lie in the sources.
    definir_dossier_programme(DOSSIER_PROGRAMME);
    definir_dossier_donnees(DOSSIER_PROGRAMME);
    const int& fautes = rediriger_messages();
    fenetres f = creer_fenetres();
    hasard_initialiser(20240611);  // the same pictures at every run: the samples drawn again
    f.fmMain->btnGenererFClick();
    f.fmMain->resize(900, 640);
    f.fmMain->move(0, 0);
    f.fmMain->show();
    attendre(300);
    const bool ok = regression(f, argv[1]) && prevision(f, argv[1]) && manuel_et_apropos(f, argv[1]);
    return ok && fautes == 0 ? 0 : 1;
}
