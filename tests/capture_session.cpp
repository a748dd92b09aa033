// Drives the real workbench through a session as a user would, in two runs
// of the program, and saves what its windows show:
//   capture_session DOSSIER enregistrer
// trains a forecasting network on the hourly Seattle temperatures (10 inputs
// with the clock of period 24, RPROP with scaling), saves the session as
// DOSSIER/seattle.wbs and the forecasts it shows as DOSSIER/previsions_avant.txt,
// and pictures the main window (avant.png), the chart's context menu
// (menu.png) and the question a close asks with the network changed
// (question.png, answered "Annuler");
//   capture_session DOSSIER ouvrir
// is a fresh start: it opens the session as `workbench DOSSIER/seattle.wbs`
// does, pictures the main window (apres.png), writes the forecasts as
// DOSSIER/previsions_apres.txt and says whether they are the same; then
// opens a damaged copy and pictures the message (endommagee.png). The
// program's folder is DOSSIER/programme, a copy of the shipped data that
// both runs share. Run under a display (scripts/capture_session starts a
// virtual one).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "gui/application.h"

namespace {
using namespace capture;

bool copier(const std::string& de, const std::string& vers) {
    QFile::remove(QString::fromStdString(vers));
    return QFile::copy(QString::fromStdString(de), QString::fromStdString(vers));
}

bool preparer_dossier(const std::string& dossier) {
    QDir().mkpath(QString::fromStdString(dossier));
    bool ok = true;
    for (const char* nom : {"fonctions.ini", "seattle_temperature_horaire.prv", "co2_mauna_loa.prv", "aide.html"})
        ok = copier(DONNEES "/" + std::string(nom), dossier + "/" + nom) && ok;
    return ok;
}

// The forecasts shown, one "x y" line each, every digit kept.
std::string previsions(const TfmMain& m) {
    std::ostringstream s;
    for (int i = 0; i < m.Series3->nombre(); ++i) s << reel_exact(m.Series3->x(i)) << ' ' << reel_exact(m.Series3->y(i)) << '\n';
    return s.str();
}

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The next modal box, once it shows: pictured, then closed by the button
// that has that text.
void repondre_a_la_boite(const std::string& image, const QString& bouton, bool& vue) {
    auto* minuterie = new QTimer(qApp);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [=, &vue] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!b) return;
        minuterie->stop();
        minuterie->deleteLater();
        vue = enregistrer(*b, image);
        for (QAbstractButton* x : b->buttons())
            if (x->text() == bouton) x->click();
    });
    minuterie->start(50);
}

int enregistrer_la_session(TfmMain& m, fenetres& f, const std::string& dossier) {
    TfmContinu& c = *f.fmContinu;
    taper(c, "edGraine", "20240611");
    cliquer(c, "btnSemer");
    m.choisir_mode(1);
    choisir_entree(m, "seattle_temperature");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(6);
    taper(m, "edNN1", "5");
    cocher(m, "cbHorl");
    taper(m, "edPer", "24");
    cliquer(m, "btnCreer");
    ctl<QComboBox>(c, "cmbAlgorithme")->setCurrentIndex(static_cast<int>(algorithme::rprop));
    cocher(c, "cbEchelle");
    taper(c, "edPasses", "100");
    cliquer(c, "btnDemarrer");
    while (c.en_cours()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    taper(m, "edEtenduePrev", "6");
    cliquer(m, "btnEvaluer");

    const std::string session = dossier + "/seattle.wbs";
    definir_choix_enregistrer([session](const std::string&) { return std::optional<std::string>(session); });
    QFile::remove(QString::fromStdString(session));
    m.enregistrer_session();
    std::ofstream(dossier + "/previsions_avant.txt") << previsions(m);
    bool ok = enregistrer(m, dossier + "/avant.png");
    cliquer(m, "btnApprendre");  // a change after the save: the close asks

    m.menuGraphique->popup(m.Chart1->mapToGlobal(QPoint(m.Chart1->width() / 3, m.Chart1->height() / 3)));
    ok = enregistrer(*m.menuGraphique, dossier + "/menu.png") && ok;
    m.menuGraphique->hide();

    bool vue = false;
    repondre_a_la_boite(dossier + "/question.png", "Annuler", vue);
    const bool fermee = m.close();
    std::fprintf(stderr, "la fermeture a %s\n", fermee ? "eu lieu" : "été annulée");
    return ok && vue && !fermee ? 0 : 1;
}

int ouvrir_la_session(TfmMain& m, const std::string& dossier) {
    m.ouvrir_arguments({dossier + "/seattle.wbs"});
    const std::string apres = previsions(m);
    std::ofstream(dossier + "/previsions_apres.txt") << apres;
    const bool meme = !apres.empty() && apres == lire(dossier + "/previsions_avant.txt");
    std::fprintf(stderr, "la même prévision qu'avant : %s (%d points)\n", meme ? "oui" : "non", m.Series3->nombre());
    bool ok = enregistrer(m, dossier + "/apres.png");

    const std::string texte = lire(dossier + "/seattle.wbs");
    std::ofstream(dossier + "/endommagee.wbs", std::ios::binary) << texte.substr(0, texte.size() / 2);
    installer_seams_qt();  // the real message box, to picture it
    bool vue = false;
    repondre_a_la_boite(dossier + "/endommagee.png", "OK", vue);
    m.ouvrir_session(dossier + "/endommagee.wbs");
    return ok && vue && meme ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string mode = argc == 3 ? argv[2] : "";
    if (mode != "enregistrer" && mode != "ouvrir") {
        std::fprintf(stderr, "usage: capture_session DOSSIER enregistrer|ouvrir\n");
        return 2;
    }
    const std::string dossier = argv[1], programme = dossier + "/programme";
    installer_seams_qt();
    construire_tables();
    if (mode == "enregistrer" && !preparer_dossier(programme)) {
        std::fprintf(stderr, "les données livrées manquent (%s)\n", DONNEES);
        return 1;
    }
    definir_dossier_programme(programme);
    definir_dossier_donnees(programme);
    const int& fautes = rediriger_messages();
    fenetres f = creer_fenetres();
    TfmMain& m = *f.fmMain;
    m.resize(900, 640);
    m.move(0, 0);
    m.show();
    attendre(300);
    const int r = mode == "enregistrer" ? enregistrer_la_session(m, f, dossier) : ouvrir_la_session(m, dossier);
    return r == 0 && fautes == 0 ? 0 : 1;
}
