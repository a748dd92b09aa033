#include "platform/qt/graduation_decades.h"

#include <QFontMetrics>
#include <cmath>

namespace {
// Fewer decades than this in the range and the ticks are linear ones.
constexpr double decades_min = 1.6;
// The 2 … 9 between decades show from this many pixels a decade on.
constexpr double pixels_sous_graduations = 40;
}  // namespace

graduation_decades::graduation_decades(QCPAxis* axe) : axe_(axe) { setSubTickCount(8); }

double graduation_decades::pixels_par_decade(const QCPRange& range) const {
    const QCPAxisRect* rect = axe_->axisRect();
    const double longueur = axe_->orientation() == Qt::Vertical ? rect->height() : rect->width();
    return longueur / std::log10(range.upper / range.lower);
}

// The decades from the one at or below the range's start to the one at or
// above its end, so that the 2 … 9 are drawn up to its edges.
QVector<double> graduation_decades::createTickVector(double tickStep, const QCPRange& range) {
    decades_ = range.lower > 0 && range.upper > 0 && std::log10(range.upper / range.lower) >= decades_min;
    if (!decades_) return QCPAxisTicker::createTickVector(tickStep, range);
    pixels_decade_ = pixels_par_decade(range);
    QVector<double> ticks;
    const int premiere = static_cast<int>(std::floor(std::log10(range.lower)));
    const int derniere = static_cast<int>(std::ceil(std::log10(range.upper)));
    for (int e = premiere; e <= derniere; ++e) ticks.append(std::pow(10.0, e));
    return ticks;
}

int graduation_decades::getSubTickCount(double tickStep) {
    if (!decades_) return QCPAxisTicker::getSubTickCount(tickStep);
    return pixels_decade_ >= pixels_sous_graduations ? 8 : 0;
}

// One decade in k labelled, k the fewest decades a label needs (its height
// and a half on a vertical axis, its width and a label's height across), the
// labelled ones the multiples of k so that they stay put as the range moves.
QVector<QString> graduation_decades::createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                                      QChar formatChar, int precision) {
    QVector<QString> labels = QCPAxisTicker::createLabelVector(ticks, locale, formatChar, precision);
    if (!decades_ || pixels_decade_ <= 0) return labels;
    const QFontMetrics mesure(axe_->tickLabelFont());
    double place = mesure.height() * 1.5;
    if (axe_->orientation() == Qt::Horizontal) {
        for (const QString& l : labels) place = std::max(place, mesure.horizontalAdvance(l) + mesure.height() * 1.0);
    }
    const int pas = std::max(1, static_cast<int>(std::ceil(place / pixels_decade_)));
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const long e = std::lround(std::log10(ticks[i]));
        if (e % pas != 0) labels[i].clear();
    }
    return labels;
}
