/*
 * Draws the main window's error history on a logarithmic chart and follows it while the window is
 * shown. A timer started by showEvent and stopped by hideEvent calls rafraichir, which compares
 * the history's version, size and best epochs with what was last drawn. New points go through
 * ajouter_point to the curves of their kind, and marquer_meilleures redraws the marks; a new
 * version clears the curves and draws everything again. The legend and the note are then chosen
 * from the curves that hold data, so both must follow the points.
 */
#include "gui/fenetre_historique.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <qcustomplot.h>

#include "core/division.h"
#include "core/historique.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/clavier.h"
#include "gui/widgets/couleurs_division.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

namespace {
const char* const note_regression =
    "« erreur moy » et « erreur max » de chaque passe, comme les montre la fenêtre principale.";
const char* const note_prevision =
    "En prévision, où la fenêtre principale montre -1 : l'erreur absolue moyenne et la plus grande "
    "d'une prévision à un pas sur les exemples appris, divisées par l'amplitude.";
const char* const note_zero = " Une erreur nulle ne peut figurer sur l'axe logarithmique.";
const char* const note_division =
    " Pour une course sur une division : l'erreur moyenne des exemples d'apprentissage, de validation et de "
    "test de chaque époque, et un cercle à la meilleure époque de validation.";
constexpr double rien = std::numeric_limits<double>::quiet_NaN();  // a gap in a curve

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
    // The index is the subset number that ajouter_point passes to point_historique::sous_ensemble,
    // so names, colours and errors must keep one order.
    for (int i = 0; i < nombre_sous_ensembles; ++i)
        SeriesDivision[static_cast<std::size_t>(i)] = trace(Chart1, noms_sous_ensembles[i], couleur_sous_ensemble(i));
    SerieMeilleure = trace(Chart1, "meilleure validation", couleur_sous_ensemble(sous_ensemble::validation));
    // Circles without a line: the best epochs of different runs do not form a curve.
    SerieMeilleure->setLineStyle(QCPGraph::lsNone);
    SerieMeilleure->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, couleur_sous_ensemble(1), 9));
    // Comes after the six curves exist, as it reads them all. The plot puts each new graph in its
    // legend by default; with no data yet, this leaves the first two.
    legende_des_courbes();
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
    // take releases the legend from the layout laid over the plot without deleting it, so it can
    // be placed elsewhere.
    Chart1->axisRect()->insetLayout()->take(l);
    l->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    l->setBorderPen(Qt::NoPen);
    l->setBrush(Qt::NoBrush);
    auto* rangee = new QCPLayoutGrid;
    Chart1->plotLayout()->insertRow(0);
    Chart1->plotLayout()->addElement(0, 0, rangee);
    // A tiny stretch factor beside the default 1 keeps the legend's row near its minimum height
    // and leaves the rest to the plot.
    Chart1->plotLayout()->setRowStretchFactor(0, 0.001);
    // This empty element and the one in column 2 share the spare width equally, which centres the
    // legend between them.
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
    // Catches up at once with what the history gained while hidden, without waiting for the first
    // tick.
    garder([this] { rafraichir(); });
    minuterie_->start();
}

void TfmHistorique::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    minuterie_->stop();
}

void TfmHistorique::montrer_note() {
    const bool prevision = fmMain && fmMain->mode() == 1;
    const bool divise = !SeriesDivision[0]->data()->isEmpty();
    lbNote->setText(QString::fromUtf8(prevision ? note_prevision : note_regression) +
                    QString::fromUtf8(divise ? note_division : "") + QString::fromUtf8(note_zero));
}

// A point to the curves of its kind, after a gap in the others when the kind
// changes, so that no line joins a run on a division to passes without one.
void TfmHistorique::ajouter_point(const point_historique& p) {
    const double x = static_cast<double>(p.passe);
    if (p.divise() != dernier_divise_) {
        // Passes 1 to 50 without a division, then 51 with one: "erreur moy" and "erreur max" get a
        // gap at 51, so if they resume at 61 no line runs from 50 to 61. An empty curve gets no
        // gap, which keeps isEmpty meaning that no point was drawn.
        for (QCPGraph* g : p.divise() ? std::vector<QCPGraph*>{SerieMoy, SerieMax}
                                      : std::vector<QCPGraph*>(SeriesDivision.begin(), SeriesDivision.end()))
            if (!g->data()->isEmpty()) g->addData(x, rien);
        dernier_divise_ = p.divise();
    }
    if (!p.divise()) {
        if (p.moyenne > 0) SerieMoy->addData(x, p.moyenne);
        if (p.maximum > 0) SerieMax->addData(x, p.maximum);
        return;
    }
    for (int i = 0; i < nombre_sous_ensembles; ++i) {
        const std::optional<double> e = p.sous_ensemble(i);
        if (e && *e > 0) SeriesDivision[static_cast<std::size_t>(i)]->addData(x, *e);
    }
}

// Each run's best validation epoch: a circle on its validation error and a
// dashed line across the plot.
void TfmHistorique::marquer_meilleures() {
    const historique_erreurs& h = fmMain->historique_des_erreurs;
    // Relies on version_vue_ still being the old one: after a restart the marks are redrawn even
    // if the list of best epochs is the same.
    if (h.meilleures_validations() == meilleures_vues_ && version_vue_ == h.version()) return;
    meilleures_vues_ = h.meilleures_validations();
    SerieMeilleure->data()->clear();
    // removeItem deletes the line, so the pointers in traits_ must be dropped straight after.
    for (QCPItemStraightLine* t : traits_) Chart1->removeItem(t);
    traits_.clear();
    const std::vector<point_historique>& p = h.points();
    for (long long passe : meilleures_vues_) {
        auto trait = new QCPItemStraightLine(Chart1);
        trait->setPen(QPen(couleur_sous_ensemble(sous_ensemble::validation), 1, Qt::DashLine));
        // The item is an endless line through two points: the same x makes it vertical, and 1 and
        // 10 are just two different heights that a logarithmic axis accepts.
        trait->point1->setCoords(static_cast<double>(passe), 1);
        trait->point2->setCoords(static_cast<double>(passe), 10);
        traits_.push_back(trait);
        // The binary search needs the points in increasing order of pass.
        const auto it = std::lower_bound(p.begin(), p.end(), passe,
                                         [](const point_historique& q, long long n) { return q.passe < n; });
        if (it == p.end() || it->passe != passe) continue;  // dropped as the history thinned out
        if (const std::optional<double> v = it->sous_ensemble(1); v && *v > 0)
            SerieMeilleure->addData(static_cast<double>(passe), *v);
    }
}

// The legend names the curves that have points ("erreur moy" and "erreur
// max" while none has).
void TfmHistorique::legende_des_courbes() {
    bool aucune = true;
    std::vector<QCPGraph*> toutes = {SerieMoy, SerieMax, SeriesDivision[0], SeriesDivision[1], SeriesDivision[2],
                                     SerieMeilleure};
    for (QCPGraph* g : toutes) aucune = aucune && g->data()->isEmpty();
    for (QCPGraph* g : toutes) {
        const bool montree = aucune ? (g == SerieMoy || g == SerieMax) : !g->data()->isEmpty();
        if (montree) g->addToLegend();
        else g->removeFromLegend();
    }
}

// Points of a zero error are left out: a logarithmic axis has no place for them.
void TfmHistorique::rafraichir() {
    montrer_note();
    if (!fmMain) return;
    const historique_erreurs& h = fmMain->historique_des_erreurs;
    bool nouveaux = h.version() != version_vue_;
    if (nouveaux) {
        SerieMoy->data()->clear();
        SerieMax->data()->clear();
        for (QCPGraph* g : SeriesDivision) g->data()->clear();
        points_vus_ = 0;
        // The curves were just emptied, so the first point has nothing to be separated from.
        dernier_divise_ = false;
    }
    const std::vector<point_historique>& p = h.points();
    const long long passes = h.passes();
    lbPasses->setText(QString::fromStdString(entier_texte(passes) + (passes > 1 ? " passes" : " passe")));
    // Must precede marquer_meilleures, which overwrites meilleures_vues_. A best epoch can change
    // without a new point, and the chart must then be redrawn too.
    nouveaux = nouveaux || h.meilleures_validations() != meilleures_vues_;
    marquer_meilleures();
    version_vue_ = h.version();
    if (points_vus_ == p.size() && !nouveaux) return;
    // With 120 points drawn and 125 in the history, adds those at 120 to 124. Earlier points are
    // taken as unchanged while the version is the same.
    for (std::size_t i = points_vus_; i < p.size(); ++i) ajouter_point(p[i]);
    points_vus_ = p.size();
    legende_des_courbes();
    // Repeated because the points just added may be the first of a division, which lengthens the
    // note.
    montrer_note();
    Chart1->replot(QCustomPlot::rpQueuedReplot);  // the chart fits its axes, those the user did not zoom
}
