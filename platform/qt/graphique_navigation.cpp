// The chart's navigation by the mouse: zoom with the wheel, pan with the left
// button, back to the automatic ranges with a double click.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "platform/qt/graphique.h"

namespace {
// The range kept of each notch of the wheel turned forward (QCustomPlot's own
// factor); a notch back widens it by its inverse.
constexpr double facteur_cran = 0.85;
constexpr double unites_cran = 120;  // QWheelEvent's units in a notch
}  // namespace

void graphique::permettre_navigation(bool oui) {
    navigation_ = oui;
    if (!oui) vue_automatique();
}

bool graphique::navigation_permise() const { return navigation_; }

bool graphique::vue_tenue(Qt::Orientation axe) const { return axe == Qt::Horizontal ? x_tenu_ : y_tenu_; }

// The range an axis had when the user took it: what it goes back to while
// no data give it one of their own.
void graphique::tenir(QCPAxis* axe) {
    bool& tenu = axe == xAxis ? x_tenu_ : y_tenu_;
    if (!tenu) (axe == xAxis ? x_avant_ : y_avant_) = axe->range();
    tenu = true;
}

// A fixed vertical axis goes back to the range the program fixed.
void graphique::vue_automatique() {
    if (x_tenu_) xAxis->setRange(x_avant_);
    if (y_tenu_) yAxis->setRange(y_avant_);
    x_tenu_ = false;
    y_tenu_ = false;
    if (!vertical_auto_) fixer(minimum_, maximum_);
    replot(rpQueuedReplot);
}

// Zooms about the data under the pointer, which stays under it.
void graphique::zoomer(QCPAxis* axe, double facteur, double pixel) {
    axe->scaleRange(facteur, axe->pixelToCoord(pixel));
}

// The range `depart` moved by the pointer's way from pixel de to vers, so that
// the data under the pointer follow it (a ratio on a logarithmic axis).
void graphique::deplacer(QCPAxis* axe, const QCPRange& depart, double de, double vers) {
    axe->setRange(depart);
    if (axe->scaleType() == QCPAxis::stLogarithmic) {
        const double rapport = axe->pixelToCoord(de) / axe->pixelToCoord(vers);
        axe->setRange(depart.lower * rapport, depart.upper * rapport);
    } else {
        const double ecart = axe->pixelToCoord(de) - axe->pixelToCoord(vers);
        axe->setRange(depart.lower + ecart, depart.upper + ecart);
    }
}

// Over the plot and its axes; elsewhere (a legend beside it) the wheel does
// what it did.
void graphique::wheelEvent(QWheelEvent* evenement) {
    const QPointF ou = evenement->position();
    if (!navigation_ || !axisRect()->outerRect().contains(ou.toPoint())) {
        QCustomPlot::wheelEvent(evenement);
        return;
    }
    evenement->accept();
    const QPoint angle = evenement->angleDelta();
    const double crans = (angle.y() != 0 ? angle.y() : angle.x()) / unites_cran;
    if (crans == 0) return;
    const Qt::KeyboardModifiers touches = evenement->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const double facteur = std::pow(facteur_cran, crans);
    if (touches != Qt::ShiftModifier) {
        tenir(xAxis);
        zoomer(xAxis, facteur, ou.x());
    }
    if (touches != Qt::ControlModifier) {
        tenir(yAxis);
        zoomer(yAxis, facteur, ou.y());
    }
    replot(rpQueuedReplot);
}

// A click alone (the chart takes the focus, say) changes no range: the pan
// starts once the pointer has gone the platform's drag distance, and then
// follows it from where the button went down.
void graphique::mousePressEvent(QMouseEvent* evenement) {
    QCustomPlot::mousePressEvent(evenement);
    if (!navigation_ || evenement->button() != Qt::LeftButton ||
        !axisRect()->rect().contains(evenement->position().toPoint()))
        return;
    appui_ = true;
    glisse_ = false;
    depart_glisse_ = evenement->position();
    x_depart_ = xAxis->range();
    y_depart_ = yAxis->range();
}

void graphique::mouseMoveEvent(QMouseEvent* evenement) {
    QCustomPlot::mouseMoveEvent(evenement);
    if (!appui_ || !(evenement->buttons() & Qt::LeftButton)) return;
    const QPointF ou = evenement->position();
    if (!glisse_ && (ou - depart_glisse_).manhattanLength() < QApplication::startDragDistance()) return;
    if (!glisse_) {
        setCursor(Qt::ClosedHandCursor);
        tenir(xAxis);
        tenir(yAxis);
    }
    glisse_ = true;
    deplacer(xAxis, x_depart_, depart_glisse_.x(), ou.x());
    deplacer(yAxis, y_depart_, depart_glisse_.y(), ou.y());
    replot(rpQueuedReplot);
}

void graphique::mouseReleaseEvent(QMouseEvent* evenement) {
    QCustomPlot::mouseReleaseEvent(evenement);
    if (evenement->button() != Qt::LeftButton) return;
    if (glisse_) unsetCursor();
    appui_ = false;
    glisse_ = false;
}

void graphique::mouseDoubleClickEvent(QMouseEvent* evenement) {
    QCustomPlot::mouseDoubleClickEvent(evenement);
    if (navigation_ && evenement->button() == Qt::LeftButton &&
        axisRect()->outerRect().contains(evenement->position().toPoint()))
        vue_automatique();
}
