// Drives the real workbench through a continuous training run on the hourly
// Seattle temperatures, as a user would, and saves pictures of its windows:
//   capture_continu DOSSIER
// writes DOSSIER/continu.png (the continuous training window after 300
// epochs of RPROP with scaling), DOSSIER/historique.png (the error history)
// and DOSSIER/prevision_continu.png (the main window: the network trained on
// the whole year forecasting the last two weeks, an excerpt of the same
// file that the catalogue offers as an entry of its own). Run under a display
// (scripts/capture_continu starts a virtual one). The program's folder is a
// temporary copy of the shipped data with that excerpt added; messages go
// to the standard error instead of message boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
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
constexpr int heures_extrait = 14 * 24;





bool copier(const std::string& de, const std::string& vers) {
    QFile::remove(QString::fromStdString(vers));
    return QFile::copy(QString::fromStdString(de), QString::fromStdString(vers));
}

// The shipped data, and the last two weeks of the Seattle file as a values
// file of their own (the same records) with its catalogue entry.
bool preparer_dossier(const std::string& dossier) {
    const std::string seattle = "seattle_temperature_horaire.prv";
    bool ok = copier(DONNEES "/fonctions.ini", dossier + "/fonctions.ini") &&
              copier(DONNEES "/" + seattle, dossier + "/" + seattle) &&
              copier(DONNEES "/co2_mauna_loa.prv", dossier + "/co2_mauna_loa.prv");
    std::ifstream source(DONNEES "/" + seattle, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const std::size_t garder = static_cast<std::size_t>(heures_extrait) * 8;
    if (!ok || octets.size() < garder) return false;
    std::ofstream(dossier + "/seattle_deux_semaines.prv", std::ios::binary) << octets.substr(octets.size() - garder);
    std::ifstream ini(dossier + "/fonctions.ini");
    std::string texte((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    const std::string cle = "nb_fonctions=";
    const std::size_t p = texte.find(cle);
    if (p == std::string::npos) return false;
    const int n = std::stoi(texte.substr(p + cle.size()));
    texte.replace(p, texte.find('\n', p) - p, cle + std::to_string(n + 1));
    texte += "[" + std::to_string(n) + "]\nfichier=1\nexpr=seattle_deux_semaines.prv\nxmin=0\nxmax=1\nnechant=30\nbruit=0\n";
    std::ofstream(dossier + "/fonctions.ini") << texte;
    return true;
}

void etat(TfmMain& m, TfmContinu& c) {
    const historique_erreurs& h = m.historique_des_erreurs;
    std::fprintf(stderr, "%s ; %s ; %lld passes à l'historique", c.lbProgression->text().toUtf8().constData(),
                 c.lbEtat->text().toUtf8().constData(), h.passes());
    if (!h.points().empty())
        std::fprintf(stderr, ", dernière erreur à un pas %g (max %g)", h.points().back().moyenne,
                     h.points().back().maximum);
    std::fprintf(stderr, "\n");
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_continu DOSSIER\n");
        return 2;
    }
    installer_seams_qt();
    construire_tables();
    QTemporaryDir programme;
    if (!preparer_dossier(programme.path().toStdString())) {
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

    // The seed typed in the window, so that every capture is the same: the
    // network is drawn after it.
    c.move(m.frameGeometry().right() + 8, 0);
    c.montrer();
    taper(c, "edGraine", "20240611");
    cliquer(c, "btnSemer");

    // Forecasting, 10 inputs with the clock of period 24, 5 "sym_sigmoid"
    // hidden neurons, a linear output.
    m.choisir_mode(1);
    choisir_entree(m, "seattle_temperature");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(6);
    taper(m, "edNN1", "5");
    cocher(m, "cbHorl");
    taper(m, "edPer", "24");
    cliquer(m, "btnCreer");

    ctl<QComboBox>(c, "cmbAlgorithme")->setCurrentIndex(static_cast<int>(algorithme::rprop));
    cocher(c, "cbEchelle");
    // The whole year learned: nothing held out (capture_division judges a fit).
    taper(c, "edApprentissage", "100");
    taper(c, "edValidation", "0");
    taper(c, "edTest", "0");
    taper(c, "edPasses", "300");
    cliquer(c, "btnDemarrer");
    while (c.en_cours()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    etat(m, c);
    bool ok = enregistrer(c, argv[1] + std::string("/continu.png"));
    f.fmHistorique->move(m.frameGeometry().right() + 8, c.frameGeometry().bottom() + 8);
    f.fmHistorique->montrer();
    ok = enregistrer(*f.fmHistorique, argv[1] + std::string("/historique.png")) && ok;

    // The last two weeks, forecast up to 6 hours ahead from every hour.
    choisir_entree(m, "seattle_deux_semaines");
    taper(m, "edEtenduePrev", "6");
    cliquer(m, "btnEvaluer");
    ok = enregistrer(m, argv[1] + std::string("/prevision_continu.png")) && ok;
    return ok && fautes == 0 ? 0 : 1;
}
