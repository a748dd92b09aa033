// Drives the real workbench through "Proposer un réseau…" as a user would,
// and saves pictures of it:
//   capture_proposition DOSSIER
// The hourly Seattle temperatures in forecasting with the clock of period
// 24; the search with the window's defaults (the windows 1-3, 12, 24-26, 48,
// hidden sizes 2, 4, 8, 16, three starts, Levenberg–Marquardt with early
// stopping on 70/15/15): DOSSIER/proposition_en_cours.png (the table filling
// in), DOSSIER/proposition.png (the search ended, the best row chosen),
// then "appliquer" and DOSSIER/proposition_prevision.png (the main window
// forecasting with the applied network, up to six hours ahead, zoomed across
// on the test block). Run under a display
// (scripts/capture_proposition starts a virtual one). The program's folder
// is a temporary copy of the shipped data; messages go to the standard
// error instead of message boxes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cstdio>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/qt/graphique.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "gui/application.h"
#include "gui/fenetre_proposition.h"
#include "gui/main/extras.h"

namespace {
using namespace capture;

bool copier_donnees(const QString& vers) {
    for (const char* nom : {"fonctions.ini", "seattle_temperature_horaire.prv", "co2_mauna_loa.prv"})
        if (!QFile::copy(QString(DONNEES "/") + nom, vers + "/" + nom)) return false;
    return true;
}

void ouvrir(TfmMain& m) {
    for (QAction* a : m.menuGraphique->actions())
        if (a->text() == QString::fromUtf8(texte_proposer_reseau)) a->trigger();
}

// The chart zoomed on a week of the test block, the last 15 % of the
// series, with the wheel as a user would (with Ctrl across, with Shift up and down).
void zoomer_sur_le_test(TfmMain& m) {
    graphique& g = *m.Chart1;
    g.replot();
    auto molette = [&](double x, double y, Qt::KeyboardModifiers touches) {
        const QPointF ou(g.xAxis->coordToPixel(x), g.yAxis->coordToPixel(y));
        QWheelEvent e(ou, g.mapToGlobal(ou), QPoint(), QPoint(0, 120), Qt::NoButton, touches, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&g, &e);
    };
    for (int cran = 0; cran < 25; ++cran) molette(8640, 12, Qt::ControlModifier);
    for (int cran = 0; cran < 6; ++cran) molette(8640, 2, Qt::ShiftModifier);
    std::fprintf(stderr, "vue : x %g … %g, y %g … %g\n", g.xAxis->range().lower, g.xAxis->range().upper,
                 g.yAxis->range().lower, g.yAxis->range().upper);
}

void dire(const TfmProposer& p) {
    std::fprintf(stderr, "%s ; %s ; %d lignes\n", p.lbProgression->text().toUtf8().constData(),
                 p.lbEtat->text().toUtf8().constData(), p.tbCandidats->rowCount());
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_proposition DOSSIER\n");
        return 2;
    }
    const std::string dossier = argv[1];
    installer_seams_qt();
    construire_tables();
    QTemporaryDir programme;
    if (!copier_donnees(programme.path())) {
        std::fprintf(stderr, "les données livrées manquent (%s)\n", DONNEES);
        return 1;
    }
    definir_dossier_programme(programme.path().toStdString());
    definir_dossier_donnees(programme.path().toStdString());
    const int& fautes = rediriger_messages();
    fenetres f = creer_fenetres();
    TfmMain& m = *f.fmMain;
    TfmProposer& p = *f.fmProposer;
    m.resize(900, 640);
    m.move(0, 0);
    m.show();
    attendre(300);

    m.choisir_mode(1);
    choisir_entree(m, "seattle_temperature");
    cocher(m, "cbHorl");
    taper(m, "edPer", "24");

    ouvrir(m);
    p.move(m.frameGeometry().right() + 8, 0);
    p.resize(760, 720);
    taper(p, "edGraine", "2004");
    cliquer(p, "btnLancer");
    // The table filling in: a third of the candidates ended.
    while (p.en_cours() && p.tbCandidats->rowCount() < 11) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    dire(p);
    bool ok = enregistrer(p, dossier + "/proposition_en_cours.png");
    while (p.en_cours()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    dire(p);
    ok = enregistrer(p, dossier + "/proposition.png") && ok;

    cliquer(p, "btnAppliquer");
    taper(m, "edEtenduePrev", "6");
    cliquer(m, "btnEvaluer");
    std::fprintf(stderr, "réseau appliqué : %s entrées, %s cachés\n",
                 ctl<QLineEdit>(m, "edNNE")->text().toUtf8().constData(),
                 ctl<QLineEdit>(m, "edNN1")->text().toUtf8().constData());
    zoomer_sur_le_test(m);
    ok = enregistrer(m, dossier + "/proposition_prevision.png") && ok;
    return ok && fautes == 0 ? 0 : 1;
}
