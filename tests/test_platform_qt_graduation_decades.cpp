// The ticks of a logarithmic axis: every decade of the range, labelled while
// the labels have room; linear ticks on a range of less than about a decade
// and a half.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <vector>

#include "application_de_test.h"
#include "platform/qt/graduation_decades.h"
#include "platform/qt/graphique.h"

namespace {

class Graduation : public ::testing::Test {
protected:
    void SetUp() override {
        g.axe_vertical_logarithmique();
        g.yAxis->setNumberFormat("g");
        g.yAxis->setNumberPrecision(3);
    }
    // The ticks, the labels and the 2 … 9 of the axis for `plage`, with the
    // plot `hauteur` pixels high.
    void graduer(QCPRange plage, int hauteur) {
        g.resize(400, hauteur + 60);
        g.show();
        g.replot();
        ASSERT_GT(g.axisRect()->height(), hauteur - 40);
        g.yAxis->setRange(plage);  // as the ticks are made for it
        ticks.clear();
        sous.clear();
        labels.clear();
        g.yAxis->ticker()->generate(plage, QLocale::c(), 'g', 3, ticks, &sous, &labels);
    }
    int labelles() const {
        int n = 0;
        for (const QString& l : labels) n += !l.isEmpty();
        return n;
    }

    QApplication& app = application_de_test();
    graphique g;
    QVector<double> ticks, sous;
    QVector<QString> labels;
};

TEST_F(Graduation, UnGraphiqueLogarithmiqueGradueSesDecades) {
    EXPECT_EQ(g.yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_NE(dynamic_cast<graduation_decades*>(g.yAxis->ticker().data()), nullptr);
}

// From 10^-k to 1 for many k, on a tall plot: a tick at every decade of the
// range; labels on every one while they fit, otherwise on one in so many,
// never two closer than a label's height, at least two.
TEST_F(Graduation, UneGraduationAChaqueDecade) {
    for (const int k : {2, 5, 9, 14, 30, 60}) {
        SCOPED_TRACE(k);
        graduer(QCPRange(std::pow(10.0, -k) * 0.7, 1.3), 400);
        std::vector<long> exposants;
        for (const double t : ticks) exposants.push_back(std::lround(std::log10(t)));
        ASSERT_EQ(exposants.size(), static_cast<std::size_t>(k + 1));
        for (long e = -k; e <= 0; ++e) EXPECT_EQ(exposants[static_cast<std::size_t>(e + k)], e);
        const double hauteur = QFontMetrics(g.yAxis->tickLabelFont()).height();
        double precedent = -1e9;
        for (qsizetype i = 0; i < ticks.size(); ++i) {
            if (labels[i].isEmpty()) continue;
            EXPECT_EQ(labels[i], QLocale::c().toString(ticks[i], 'g', 3));
            const double y = g.yAxis->coordToPixel(ticks[i]);
            EXPECT_GE(std::abs(y - precedent), hauteur);
            precedent = y;
        }
        if (k <= 5) {
            EXPECT_EQ(labelles(), ticks.size());  // 70 pixels a decade or more
        }
        EXPECT_GE(labelles(), 2);
        EXPECT_EQ(sous.empty(), k >= 14);  // the 2 … 9 while a decade is 40 pixels or more
        if (sous.empty()) continue;
        std::vector<double> entre;  // between the first two decades: 2, 3, … 9 times the first
        for (const double t : sous)
            if (t > ticks[0] && t < ticks[1]) entre.push_back(t / ticks[0]);
        ASSERT_EQ(entre.size(), 8u);
        for (std::size_t m = 0; m < 8; ++m) EXPECT_NEAR(entre[m], m + 2.0, 1e-9);
    }
}

// A short plot labels fewer decades, still ticking each.
TEST_F(Graduation, UnTraceBasLabelliseMoinsDeDecadesSansEnOublier) {
    graduer(QCPRange(1e-9, 1), 100);
    EXPECT_EQ(ticks.size(), 10);
    EXPECT_LT(labelles(), 10);
    EXPECT_GE(labelles(), 2);
}

// Within a decade and a half, linear ticks with labels: a range that holds
// no decade, or a single one, still reads.
TEST_F(Graduation, UnePlageEtroiteALesGraduationsLineaires) {
    for (const QCPRange plage : {QCPRange(0.02, 0.05), QCPRange(0.05, 0.15), QCPRange(3, 9)}) {
        SCOPED_TRACE(plage.lower);
        graduer(plage, 300);
        EXPECT_GE(labelles(), 3);
        for (const double t : ticks) EXPECT_TRUE(plage.contains(t));
    }
}

}  // namespace
