// Drives the real workbench through a fit judged on examples it has not
// learned, as a user would, and saves pictures of its windows:
//   capture_division DOSSIER
// The hourly Seattle temperatures (10 inputs with the clock of period 24, 5
// "sym_sigmoid" hidden neurons, a linear output) divided 70/15/15 in time
// order, learned by Levenberg–Marquardt with scaling and early stopping:
// DOSSIER/division_continu.png (the continuous training window as the run
// ends), DOSSIER/division_historique.png (the three error curves, the best
// validation epoch marked), DOSSIER/regression_sorties.png and
// DOSSIER/histogramme_erreurs.png (the diagnostics of the network it left),
// DOSSIER/division_marquage.png (the main chart with the validation and test
// samples marked); then 300 epochs of the regularized algorithm on its own
// division 85/0/15, DOSSIER/division_bayes.png. Run under a display
// (scripts/capture_division starts a virtual one). The program's folder is a
// temporary copy of the shipped data; messages go to the standard error
// instead of message boxes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "gui/application.h"
#include "gui/fenetre_continu.h"
#include "gui/fenetre_historique.h"
#include "gui/main/extras.h"

namespace {
using namespace capture;

QAction* entree(TfmMain& m, const char* texte) {
    for (QAction* a : m.menuGraphique->actions())
        if (a->text() == QString::fromUtf8(texte)) return a;
    std::fprintf(stderr, "pas d'entrée %s\n", texte);
    return nullptr;
}

bool copier_donnees(const QString& vers) {
    for (const char* nom : {"fonctions.ini", "seattle_temperature_horaire.prv", "co2_mauna_loa.prv"})
        if (!QFile::copy(QString(DONNEES "/") + nom, vers + "/" + nom)) return false;
    return true;
}

QWidget* fenetre_nommee(TfmMain& m, const char* nom) { return m.findChild<QWidget*>(nom); }

void courir(TfmContinu& c) {
    cliquer(c, "btnDemarrer");
    while (c.en_cours()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::fprintf(stderr, "%s ; %s ; %s ; %s\n", c.lbProgression->text().toUtf8().constData(),
                 c.lbDivision->text().toUtf8().constData(), c.lbEtat->text().toUtf8().constData(),
                 c.lbRegularisation->text().toUtf8().constData());
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_division DOSSIER\n");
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
    TfmContinu& c = *f.fmContinu;
    m.resize(900, 640);
    m.move(0, 0);
    m.show();
    attendre(300);
    c.move(m.frameGeometry().right() + 8, 0);
    c.montrer();
    taper(c, "edGraine", "20240611");
    cliquer(c, "btnSemer");

    m.choisir_mode(1);
    choisir_entree(m, "seattle_temperature");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(6);
    taper(m, "edNN1", "5");
    cocher(m, "cbHorl");
    taper(m, "edPer", "24");
    cliquer(m, "btnCreer");

    // Levenberg–Marquardt on its own division, 70/15/15 with early stopping.
    ctl<QComboBox>(c, "cmbAlgorithme")->setCurrentIndex(static_cast<int>(algorithme::levenberg_marquardt));
    cocher(c, "cbEchelle");
    taper(c, "edPasses", "500");
    courir(c);
    bool ok = enregistrer(c, dossier + "/division_continu.png");
    f.fmHistorique->move(m.frameGeometry().right() + 8, c.frameGeometry().bottom() + 8);
    f.fmHistorique->resize(640, 420);
    f.fmHistorique->montrer();
    ok = enregistrer(*f.fmHistorique, dossier + "/division_historique.png") && ok;

    taper(m, "edEtenduePrev", "1");
    cliquer(m, "btnEvaluer");
    for (const auto& [texte, nom, fichier] : {std::tuple{texte_regression_sorties, "fmRegression", "regression_sorties.png"},
                                              std::tuple{texte_histogramme_erreurs, "fmHistogramme", "histogramme_erreurs.png"}}) {
        if (QAction* a = entree(m, texte)) a->trigger();
        QWidget* w = fenetre_nommee(m, nom);
        if (!w) return 1;
        w->move(0, m.frameGeometry().bottom() + 8);
        ok = enregistrer(*w, dossier + "/" + fichier) && ok;
        std::fprintf(stderr, "%s\n", w->findChild<QLabel*>()->text().toUtf8().constData());
        w->hide();
    }
    if (QAction* a = entree(m, texte_marquer_division)) a->trigger();
    ok = enregistrer(m, dossier + "/division_marquage.png") && ok;
    if (QAction* a = entree(m, texte_marquer_division)) a->trigger();

    // The regularized algorithm on 85/0/15, continuing from a new network.
    cliquer(m, "btnCreer");
    ctl<QComboBox>(c, "cmbAlgorithme")->setCurrentIndex(static_cast<int>(algorithme::bayesien));
    cocher(c, "cbEchelle");
    taper(c, "edPasses", "300");
    courir(c);
    ok = enregistrer(c, dossier + "/division_bayes.png") && ok;
    return ok && fautes == 0 ? 0 : 1;
}
