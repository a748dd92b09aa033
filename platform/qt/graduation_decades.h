#pragma once
// The ticks of a logarithmic axis: one at every decade of its range, each
// labelled while the labels have room (otherwise one in two, one in three
// ...), with the unlabelled 2 … 9 between them while a decade is tall
// enough to show them. QCustomPlot's own logarithmic ticker leaves decades
// out once the range holds more than its tick count. A range of less than
// about a decade and a half, which would hold a single decade's tick or
// none, gets the ticks of a linear axis, so that some values are labelled.
#include <qcustomplot.h>

class graduation_decades : public QCPAxisTickerLog {
public:
    explicit graduation_decades(QCPAxis* axe);  // the axis it graduates, whose length and font it reads

protected:
    int getSubTickCount(double tickStep) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override;

private:
    double pixels_par_decade(const QCPRange& range) const;

    QCPAxis* axe_;
    bool decades_ = false;          // the last ticks were the decades (not the linear ones)
    double pixels_decade_ = 0;      // and the axis's pixels a decade then
};
