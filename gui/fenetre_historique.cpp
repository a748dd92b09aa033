#include "gui/fenetre_historique.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/clavier.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

namespace {
const char* const note_regression =
    "« erreur moy » et « erreur max » de chaque passe, comme les montre la fenêtre principale.";
const char* const note_prevision =
    "En prévision, où la fenêtre principale montre -1 : l'erreur absolue moyenne et la plus grande "
    "d'une prévision à un pas sur les exemples appris, divisées par l'amplitude.";
const char* const note_zero = " Une erreur nulle ne peut figurer sur l'axe logarithmique.";

QCPGraph* trace(QCustomPlot* c, const char* nom, const QColor& couleur) {
    QCPGraph* g = c->addGraph();
    g->setName(QString::fromUtf8(nom));
    g->setPen(QPen(couleur, 1.5));
    return g;
}
}  // namespace

TfmHistorique::TfmHistorique(QWidget* parent) : QWidget(parent) {
    setObjectName("fmHistorique");
    setWindowTitle("Historique des erreurs");
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program
    fermer_par_echap(this);
    creer_controles();
    resize(560, 380);
}

void TfmHistorique::creer_controles() {
    auto* colonne = new QVBoxLayout(this);
    Chart1 = new graphique(this);
    Chart1->setObjectName("Chart1");
    nommer_graphique(Chart1, "Historique des erreurs",
                     QString::fromUtf8("« erreur moy » et « erreur max » de chaque passe selon son numéro, "
                                       "sur un axe logarithmique"));
    Chart1->setMinimumSize(320, 200);
    Chart1->xAxis->setLabel("passe");
    Chart1->yAxis->setLabel("erreur");
    Chart1->axe_vertical_logarithmique();
    Chart1->yAxis->setNumberFormat("g");
    Chart1->yAxis->setNumberPrecision(3);
    Chart1->permettre_navigation(true);
    SerieMoy = trace(Chart1, "erreur moy", Qt::black);
    SerieMax = trace(Chart1, "erreur max", Qt::red);
    legende_au_dessus();
    colonne->addWidget(Chart1, 1);
    lbPasses = creer_label(this, "lbPasses", "0 passe");
    nommer_resultat(lbPasses, "passes de l'historique");
    colonne->addWidget(lbPasses);
    lbNote = creer_label(this, "lbNote", "");
    nommer_resultat(lbNote, "note");
    lbNote->setWordWrap(true);
    colonne->addWidget(lbNote);
    minuterie_ = new QTimer(this);
    minuterie_->setInterval(100);
    connecter(minuterie_, &QTimer::timeout, this, [this] { rafraichir(); });
}

// The legend in a row of its own above the plot, centred, where no curve
// can pass under it.
void TfmHistorique::legende_au_dessus() {
    QCPLegend* l = Chart1->legend;
    Chart1->axisRect()->insetLayout()->take(l);
    l->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    l->setBorderPen(Qt::NoPen);
    l->setBrush(Qt::NoBrush);
    auto* rangee = new QCPLayoutGrid;
    Chart1->plotLayout()->insertRow(0);
    Chart1->plotLayout()->addElement(0, 0, rangee);
    Chart1->plotLayout()->setRowStretchFactor(0, 0.001);
    rangee->addElement(0, 0, new QCPLayoutElement(Chart1));
    rangee->addElement(0, 1, l);
    rangee->addElement(0, 2, new QCPLayoutElement(Chart1));
    rangee->setColumnStretchFactor(1, 0.001);
    rangee->setMargins(QMargins(0, 4, 0, 0));
    Chart1->montrer_legende(true);
}

void TfmHistorique::montrer() {
    show();
    raise();
    activateWindow();
}

void TfmHistorique::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    garder([this] { rafraichir(); });
    minuterie_->start();
}

void TfmHistorique::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    minuterie_->stop();
}

void TfmHistorique::montrer_note() {
    const bool prevision = fmMain && fmMain->mode() == 1;
    lbNote->setText(QString::fromUtf8(prevision ? note_prevision : note_regression) + QString::fromUtf8(note_zero));
}

// Points of a zero error are left out: a logarithmic axis has no place for them.
void TfmHistorique::rafraichir() {
    montrer_note();
    if (!fmMain) return;
    const historique_erreurs& h = fmMain->historique_des_erreurs;
    if (h.version() != version_vue_) {
        SerieMoy->data()->clear();
        SerieMax->data()->clear();
        version_vue_ = h.version();
        points_vus_ = 0;
    }
    const std::vector<point_historique>& p = h.points();
    const long long passes = h.passes();
    lbPasses->setText(QString::fromStdString(entier_texte(passes) + (passes > 1 ? " passes" : " passe")));
    if (points_vus_ == p.size()) return;
    for (std::size_t i = points_vus_; i < p.size(); ++i) {
        const double x = static_cast<double>(p[i].passe);
        if (p[i].moyenne > 0) SerieMoy->addData(x, p[i].moyenne);
        if (p[i].maximum > 0) SerieMax->addData(x, p[i].maximum);
    }
    points_vus_ = p.size();
    Chart1->replot(QCustomPlot::rpQueuedReplot);  // the chart fits its axes, those the user did not zoom
}
