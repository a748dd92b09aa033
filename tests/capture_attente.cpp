// Drives the real workbench into a long pass, as a user would, and saves the
// screen while its progress window stands over the main window:
//   capture_attente DOSSIER
// writes DOSSIER/attente.png. The pass (a 1-400-1 network on 20 000 samples
// of the first catalogue entry) is held at 40 % through the wait's seam for
// tests, so that the picture is taken while the window shows; everything
// else runs as in the program, its delays included.
// Run under a display (scripts/capture_attente starts a virtual one).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "gui/application.h"
#include "gui/widgets/attente.h"
#include "gui/widgets/fenetre_attente.h"

namespace {
using namespace capture;

// The working thread held from its report at 40 % until the picture is taken.
struct retenue {
    std::mutex m;
    std::condition_variable cv;
    bool tenue = false, relachee = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_attente DOSSIER\n");
        return 2;
    }
    const std::string dossier = argv[1];
    installer_seams_qt();
    construire_tables();
    definir_dossier_programme(DOSSIER_PROGRAMME);
    definir_dossier_donnees(DOSSIER_PROGRAMME);
    const int& fautes = rediriger_messages();
    fenetres f = creer_fenetres();
    hasard_initialiser(20240611);
    TfmMain& m = *f.fmMain;
    m.resize(900, 640);
    m.move(0, 0);
    m.show();
    taper(m, "edNechantF", "20000");
    cliquer(m, "btnGenererF");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(7);  // gaussienne
    taper(m, "edNN1", "400");
    taper(m, "edEta1", reel_general(0.0005).c_str());
    cliquer(m, "btnCreer");
    for (int i = 0; i < 3; ++i) {
        cliquer(m, "btnApprendre");
        attendre(50);
    }
    attendre(300);

    retenue r;
    reglages_des_attentes().au_rapport = [&r](long long faits, long long total) {
        if (total != 20000 || faits < 8000) return;
        std::unique_lock<std::mutex> l(r.m);
        if (r.relachee) return;
        r.tenue = true;
        r.cv.wait(l, [&r] { return r.relachee; });
    };
    bool ok = false;
    // Taken from the wait's own loop, once the window has had time to show and paint.
    QTimer photo;
    photo.setInterval(50);
    QObject::connect(&photo, &QTimer::timeout, [&] {
        {
            std::lock_guard<std::mutex> l(r.m);
            if (!r.tenue || r.relachee) return;
        }
        static int tours = 0;
        if (++tours < 30) return;  // 1.5 s: the bar redrawn many times over
        const QRect zone = m.frameGeometry().adjusted(0, 0, 0, 0);
        const QPixmap ecran = QGuiApplication::primaryScreen()->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height());
        ok = ecran.save(QString::fromStdString(dossier + "/attente.png"));
        std::fprintf(stderr, "%s %s/attente.png\n", ok ? "écrit" : "ÉCHEC", dossier.c_str());
        {
            std::lock_guard<std::mutex> l(r.m);
            r.relachee = true;
        }
        r.cv.notify_all();
    });
    photo.start();
    cliquer(m, "btnApprendre");
    photo.stop();
    attendre(300);
    std::fprintf(stderr, "passes : %s\n", m.findChild<QLabel*>("lbNApprent")->text().toUtf8().constData());
    return ok && fautes == 0 ? 0 : 1;
}
