#include "gui/fenetre_historique.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "gui/widgets/accessibilite.h"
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
    creer_controles();
    resize(560, 380);
}

void TfmHistorique::creer_controles() {
    auto* colonne = new QVBoxLayout(this);
    Chart1 = new QCustomPlot(this);
    Chart1->setObjectName("Chart1");
    nommer_graphique(Chart1, "Historique des erreurs",
                     QString::fromUtf8("« erreur moy » et « erreur max » de chaque passe selon son numéro, "
                                       "sur un axe logarithmique"));
    Chart1->setMinimumSize(320, 200);
    Chart1->setBackground(palette().window());
    Chart1->xAxis->setLabel("passe");
    Chart1->yAxis->setLabel("erreur");
    Chart1->yAxis->setScaleType(QCPAxis::stLogarithmic);
    Chart1->yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    Chart1->yAxis->setNumberFormat("g");
    Chart1->yAxis->setNumberPrecision(3);
    SerieMoy = trace(Chart1, "erreur moy", Qt::black);
    SerieMax = trace(Chart1, "erreur max", Qt::red);
    Chart1->legend->setVisible(true);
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
    Chart1->rescaleAxes();
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}
