// Drives the real workbench through the extras of the main chart's context
// menu, as a user would, and saves what they show:
//   capture_extras DOSSIER
// writes into DOSSIER the context menu and the picture dialog
// (menu.png, dialogue_image.png), the chart saved by "Enregistrer l'image…"
// in the three formats (graphique.png, graphique.svg, graphique.pdf, and
// graphique_svg.png, the SVG drawn again by Qt SVG), the data exported
// (donnees.csv, echantillons.prv), the contributions window after a
// training session (contributions.png) and the error-by-horizon window after
// a forecasting run (horizon.png, horizon.csv), and the main chart of that
// run, the whole Seattle series forecast 24 steps ahead, as an SVG drawing
// and a PNG image (prevision.svg, prevision_graphique.png, with
// prevision_svg.png, the SVG drawn again), their sizes on the standard error;
// then that chart zoomed with the wheel and panned with the mouse
// (prevision_zoom.png).
// Run under a display (scripts/capture_extras starts a virtual one).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <string>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "platform/qt/image_graphique.h"
#include "platform/qt/modal.h"
#include "platform/qt/seams_qt.h"
#include "capture_outils.h"
#include "gui/application.h"
#include "gui/contributions.h"
#include "gui/main/extras.h"
#include "gui/horizon.h"
#include "gui/image.h"

namespace {
using namespace capture;

QAction* entree(TfmMain& m, const char* texte) {
    for (QAction* a : m.menuGraphique->actions())
        if (a->text() == QString::fromUtf8(texte)) return a;
    std::fprintf(stderr, "pas d'entrée %s\n", texte);
    return nullptr;
}

std::deque<std::string> noms;  // the names the save dialog answers, in turn


// The context menu shown over the chart, and the picture dialog as it opens.
bool menu_et_dialogue(TfmMain& m, const std::string& dossier) {
    m.menuGraphique->popup(m.Chart1->mapToGlobal(QPoint(m.Chart1->width() / 3, m.Chart1->height() / 3)));
    const bool menu = enregistrer(*m.menuGraphique, dossier + "/menu.png");
    m.menuGraphique->hide();
    TfmImage d(&m, m.Chart1->size());
    d.show();
    const bool dialogue = enregistrer(d, dossier + "/dialogue_image.png");
    d.hide();
    return menu && dialogue;
}

// "Enregistrer l'image…" in each format at 800 × 500, the dialog answered.
bool images(TfmMain& m, const std::string& dossier) {
    bool ok = true;
    for (int format = 0; format < 3; ++format) {
        definir_executeur_modal([format](QDialog& d) {
            auto* f = dynamic_cast<TfmImage*>(&d);
            f->cmbFormat->setCurrentIndex(format);
            f->edLargeur->setText("800");
            f->edHauteur->setText("500");
            f->btnOk->click();
            return f->result();
        });
        noms.push_back(dossier + "/graphique");
        entree(m, texte_enregistrer_image)->trigger();
    }
    definir_executeur_modal(nullptr);
    // The SVG drawn again, to look at.
    QSvgRenderer svg(QString::fromStdString(dossier + "/graphique.svg"));
    ok = ok && svg.isValid();
    QImage image(svg.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    svg.render(&p);
    p.end();
    ok = ok && image.save(QString::fromStdString(dossier + "/graphique_svg.png"));
    std::fprintf(stderr, "SVG relu : %dx%d\n", svg.defaultSize().width(), svg.defaultSize().height());
    return ok;
}

// The first entry learned by five "arctan" neurons with an "identite" output.
bool regression(fenetres& f, const std::string& dossier) {
    TfmMain& m = *f.fmMain;
    taper(m, "edNN1", "5");
    ctl<QComboBox>(m, "cmbFTS")->setCurrentIndex(10);
    taper(m, "edEta1", reel_general(0.1));
    cliquer(m, "btnCreer");
    cliquer(m, "cbStochastic");
    for (int i = 0; i < 60; ++i) {
        cliquer(m, "btnApprendre");
        attendre(10);
    }
    entree(m, texte_contributions)->trigger();
    auto* w = m.findChild<TfmContributions*>("fmContributions");
    w->move(m.frameGeometry().right() + 8, m.y());
    for (int i = 0; i < 20; ++i) {  // the window follows the training
        cliquer(m, "btnApprendre");
        attendre(10);
    }
    noms.push_back(dossier + "/donnees");
    entree(m, texte_exporter_donnees)->trigger();
    noms.push_back(dossier + "/echantillons");
    entree(m, texte_exporter_valeurs)->trigger();
    return menu_et_dialogue(m, dossier) && images(m, dossier) && enregistrer(*w, dossier + "/contributions.png") &&
           enregistrer(m, dossier + "/principale.png");
}

bool ecrire(const std::string& chemin, const QByteArray& octets) {
    QFile f(QString::fromStdString(chemin));
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
    std::fprintf(stderr, "%s %s (%lld octets)\n", ok ? "écrit" : "ÉCHEC", chemin.c_str(),
                 static_cast<long long>(octets.size()));
    return ok;
}

// The main chart of the forecast at the size shown, as SVG and PNG, and the
// SVG drawn again by Qt SVG (its time to draw on the standard error, to look at).
bool dessin_prevision(TfmMain& m, const std::string& dossier) {
    const QSize taille = m.Chart1->size();
    const QByteArray svg = dessiner_graphique(*m.Chart1, format_image::svg, taille);
    const QByteArray png = dessiner_graphique(*m.Chart1, format_image::png, taille);
    bool ok = ecrire(dossier + "/prevision.svg", svg) && ecrire(dossier + "/prevision_graphique.png", png);
    QElapsedTimer montre;
    montre.start();
    QSvgRenderer lu(svg);
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    lu.render(&p);
    p.end();
    std::fprintf(stderr, "SVG de la prévision relu et dessiné en %lld ms\n", static_cast<long long>(montre.elapsed()));
    return ok && lu.isValid() && image.save(QString::fromStdString(dossier + "/prevision_svg.png"));
}

// The forecast's chart zoomed on the summer as a user would: the wheel
// turned over it, the view dragged a little, then a pass that keeps the view.
bool zoom_prevision(TfmMain& m, const std::string& dossier) {
    graphique& g = *m.Chart1;
    g.replot();
    const QPointF ete(g.xAxis->coordToPixel(5000), g.yAxis->coordToPixel(15));
    for (int cran = 0; cran < 10; ++cran) {
        QWheelEvent molette(ete, g.mapToGlobal(ete), QPoint(), QPoint(0, 120), Qt::NoButton,
                            cran < 7 ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&g, &molette);
    }
    auto souris = [&](QEvent::Type t, QPointF p, Qt::MouseButtons b) {
        QMouseEvent e(t, p, g.mapToGlobal(p), Qt::LeftButton, b, Qt::NoModifier);
        QApplication::sendEvent(&g, &e);
    };
    souris(QEvent::MouseButtonPress, ete, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i) souris(QEvent::MouseMove, ete + QPointF(-12 * i, 4 * i), Qt::LeftButton);
    souris(QEvent::MouseButtonRelease, ete + QPointF(-60, 20), Qt::NoButton);
    cliquer(m, "btnApprendre");
    std::fprintf(stderr, "vue : x %g … %g, y %g … %g\n", g.xAxis->range().lower, g.xAxis->range().upper,
                 g.yAxis->range().lower, g.yAxis->range().upper);
    return enregistrer(m, dossier + "/prevision_zoom.png");
}

// The hourly Seattle temperatures, with the clock, 24 steps ahead.
bool prevision(fenetres& f, const std::string& dossier) {
    TfmMain& m = *f.fmMain;
    if (auto* w = m.findChild<TfmContributions*>("fmContributions")) w->hide();
    m.choisir_mode(1);
    choisir_entree(m, "seattle");
    ctl<QComboBox>(m, "cmbFT1")->setCurrentIndex(2);
    taper(m, "edPFT1", reel_general(0.1));
    taper(m, "edNN1", "4");
    ctl<QComboBox>(m, "cmbFTS")->setCurrentIndex(2);
    taper(m, "edEta1", reel_general(0.001));
    cliquer(m, "cbHorl");
    taper(m, "edPer", "24");
    cliquer(m, "btnCreer");
    taper(m, "edEtenduePrev", "24");
    entree(m, texte_horizon)->trigger();
    auto* w = m.findChild<TfmHorizon*>("fmHorizon");
    w->move(m.frameGeometry().right() + 8, m.y());
    for (int i = 0; i < 30; ++i) {
        cliquer(m, "btnApprendre");
        attendre(10);
    }
    noms.push_back(dossier + "/horizon");
    w->btnExporterHorizon->click();
    return enregistrer(*w, dossier + "/horizon.png") && enregistrer(m, dossier + "/prevision.png") &&
           dessin_prevision(m, dossier) && zoom_prevision(m, dossier);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_extras DOSSIER\n");
        return 2;
    }
    installer_seams_qt();
    construire_tables();
    // The shipped catalogue and series, read where they lie in the sources.
    definir_dossier_programme(DOSSIER_PROGRAMME);
    definir_dossier_donnees(DOSSIER_PROGRAMME);
    const int& fautes = rediriger_messages();
    definir_choix_enregistrer([](const std::string&) -> std::optional<std::string> {
        if (noms.empty()) return std::nullopt;
        std::string n = noms.front();
        noms.pop_front();
        return n;
    });
    fenetres f = creer_fenetres();
    hasard_initialiser(20240611);
    f.fmMain->btnGenererFClick();
    f.fmMain->resize(900, 640);
    f.fmMain->move(0, 0);
    f.fmMain->show();
    attendre(300);
    const bool ok = regression(f, argv[1]) && prevision(f, argv[1]);
    return ok && fautes == 0 ? 0 : 1;
}
