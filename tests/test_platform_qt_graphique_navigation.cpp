// The chart's navigation by the mouse: the wheel zooms about the pointer
// (horizontally only with Ctrl, vertically only with Shift), a left drag
// pans, a double click brings back the automatic ranges; a zoomed axis keeps
// its range while the data change; an untouched chart fits its data exactly
// as a chart without navigation does.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <random>
#include <vector>

#include "application_de_test.h"
#include "platform/qt/graphique.h"
#include "souris_outils.h"

namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        for (graphique* c : {&g, &temoin}) {
            c->resize(400, 300);
            c->show();
        }
        g.permettre_navigation(true);
        serie = g.ajouter_courbe("Series1", aspect_courbe{});
        serie_temoin = temoin.ajouter_courbe("Series1", aspect_courbe{});
        ajouter({{-3, 10}, {0, 2}, {5, -2}});
    }
    // The same points in the chart and in its twin without navigation.
    void ajouter(const std::vector<std::pair<double, double>>& p) {
        for (const auto& [x, y] : p) {
            serie->ajouter(x, y);
            serie_temoin->ajouter(x, y);
        }
        g.replot();
        temoin.replot();
    }
    QPointF centre() const { return QRectF(g.axisRect()->rect()).center(); }
    QPointF donnee(QPointF pixel) const { return {g.xAxis->pixelToCoord(pixel.x()), g.yAxis->pixelToCoord(pixel.y())}; }
    // The chart's ranges are those its twin fits to the same data.
    void comme_le_temoin() const {
        EXPECT_EQ(g.xAxis->range(), temoin.xAxis->range());
        EXPECT_EQ(g.yAxis->range(), temoin.yAxis->range());
        EXPECT_FALSE(g.vue_tenue(Qt::Horizontal));
        EXPECT_FALSE(g.vue_tenue(Qt::Vertical));
    }

    QApplication& app = application_de_test();
    graphique g, temoin;
    courbe* serie = nullptr;
    courbe* serie_temoin = nullptr;
};

// Each notch forward keeps 0.85 of the range of each axis it zooms, about
// the data under the pointer, which stays under it; back, it widens by as
// much; the modifiers choose the axes.
TEST_F(Navigation, LaMoletteZoomeAutourDuPointeurSurLesAxesQueChoisissentLesTouches) {
    struct cas {
        Qt::KeyboardModifiers touches;
        bool horizontal, vertical;
    } liste[] = {{Qt::NoModifier, true, true},
                 {Qt::ControlModifier, true, false},
                 {Qt::ShiftModifier, false, true},
                 {Qt::ControlModifier | Qt::ShiftModifier, true, true}};
    for (const cas& c : liste) {
        for (const double crans : {1.0, -2.0}) {
            SCOPED_TRACE(testing::Message() << "touches " << c.touches.toInt() << ", crans " << crans);
            g.vue_automatique();
            g.replot();
            const QCPRange x = g.xAxis->range(), y = g.yAxis->range();
            const QPointF ou = centre() + QPointF(37, -21);
            const QPointF sous = donnee(ou);
            souris::molette(g, ou, crans, c.touches);
            // As the wheel turned: the replot may then widen the margin for
            // longer labels, and move the plot.
            const double facteur = std::pow(0.85, crans);
            EXPECT_NEAR(g.xAxis->range().size(), c.horizontal ? x.size() * facteur : x.size(), 1e-9 * x.size());
            EXPECT_NEAR(g.yAxis->range().size(), c.vertical ? y.size() * facteur : y.size(), 1e-9 * y.size());
            EXPECT_NEAR(donnee(ou).x(), sous.x(), 1e-9 * x.size());
            EXPECT_NEAR(donnee(ou).y(), sous.y(), 1e-9 * y.size());
            EXPECT_EQ(g.vue_tenue(Qt::Horizontal), c.horizontal);
            EXPECT_EQ(g.vue_tenue(Qt::Vertical), c.vertical);
            g.replot();
            if (!c.horizontal) {
                EXPECT_EQ(g.xAxis->range(), x);
            }
            if (!c.vertical) {
                EXPECT_EQ(g.yAxis->range(), y);
            }
        }
    }
}

// A drag with the left button moves the data with the pointer.
TEST_F(Navigation, GlisserDeplaceLesDonneesAvecLePointeur) {
    const QPointF de = centre(), vers = centre() + QPointF(60, -35);
    const QPointF prise = donnee(de);
    const QCPRange x = g.xAxis->range(), y = g.yAxis->range();
    souris::glisser(g, de, vers);
    EXPECT_NEAR(donnee(vers).x(), prise.x(), 1e-9 * x.size());  // before the replot, as for the wheel
    EXPECT_NEAR(donnee(vers).y(), prise.y(), 1e-9 * y.size());
    g.replot();
    EXPECT_LT(g.xAxis->range().lower, x.lower);  // moved right: what lay left comes into view
    EXPECT_LT(g.yAxis->range().upper, y.upper);  // moved up: what lay below
    EXPECT_NEAR(g.xAxis->range().size(), x.size(), 1e-9 * x.size());
    EXPECT_TRUE(g.vue_tenue(Qt::Horizontal));
    EXPECT_TRUE(g.vue_tenue(Qt::Vertical));
}

// A click, even one that shakes a little, the right button (the context
// menu's) and a drag from outside the plot change no range.
TEST_F(Navigation, UnClicUnBoutonDroitOuUnAppuiHorsDuTraceNeDeplacentRien) {
    const QPointF c = centre();
    souris::glisser(g, c, c + QPointF(2, 1));
    souris::glisser(g, c, c + QPointF(80, 40), Qt::RightButton);
    souris::glisser(g, QPointF(2, 2), QPointF(90, 60));
    g.replot();
    comme_le_temoin();
}

// Zoomed or panned, the chart keeps its ranges as points come and go; the
// double click fits it to the data as they are then, as its twin is.
TEST_F(Navigation, LaVueTenueResteQuandLesDonneesChangentJusquAuDoubleClic) {
    souris::molette(g, centre(), 3);
    souris::glisser(g, centre(), centre() + QPointF(-40, 25));
    g.replot();
    const QCPRange x = g.xAxis->range(), y = g.yAxis->range();
    ajouter({{40, 300}, {-20, -50}});
    EXPECT_EQ(g.xAxis->range(), x);
    EXPECT_EQ(g.yAxis->range(), y);
    serie->vider();
    serie_temoin->vider();
    ajouter({{1, 1}, {2, 4}, {3, 9}});
    EXPECT_EQ(g.xAxis->range(), x);
    souris::double_clic(g, centre());
    g.replot();
    comme_le_temoin();
    ajouter({{7, 49}});  // fitted again from then on
    comme_le_temoin();
}

// Zoomed across only, the chart's vertical axis still fits the data.
TEST_F(Navigation, UnSeulAxeTenuLAutreSuitLesDonnees) {
    souris::molette(g, centre(), 2, Qt::ControlModifier);
    g.replot();
    const QCPRange x = g.xAxis->range();
    EXPECT_NEAR(x.size(), temoin.xAxis->range().size() * 0.85 * 0.85, 1e-9);
    ajouter({{2, 500}});
    EXPECT_EQ(g.xAxis->range(), x);
    EXPECT_EQ(g.yAxis->range(), temoin.yAxis->range());
    EXPECT_TRUE(g.yAxis->range().contains(500));
}

// Untouched, a chart with navigation takes exactly the ranges of one
// without, over many data sets of all sizes, and so does a fixed axis.
TEST_F(Navigation, UnGraphiqueIntouchePrendLesMemesPlagesQueSansNavigation) {
    std::mt19937 hasard(20240611);
    std::uniform_real_distribution<double> valeur(-1e3, 1e3);
    for (int tour = 0; tour < 20; ++tour) {
        SCOPED_TRACE(tour);
        serie->vider();
        serie_temoin->vider();
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < 1 + tour * 7; ++i) p.emplace_back(valeur(hasard) * tour, valeur(hasard));
        ajouter(p);
        comme_le_temoin();
    }
    for (graphique* c : {&g, &temoin}) c->fixer_axe_vertical(-0.001, 0.5);
    ajouter({{3, 3}});
    comme_le_temoin();
    EXPECT_EQ(g.yAxis->range(), QCPRange(-0.001, 0.5));
}

// A fixed vertical axis (the manual window's): zoomed, then fixed anew, it
// shows the range asked for; zoomed again, the double click brings back the
// fixed range, not one fitted to the data; its minimum and maximum stay the
// fixed ones throughout.
TEST_F(Navigation, UnAxeFixeRevientASaPlageFixeeEtUneNouvellePlageSAffiche) {
    g.fixer_axe_vertical(-0.001, 0.5);
    souris::molette(g, centre(), 2);
    g.replot();
    EXPECT_NE(g.yAxis->range(), QCPRange(-0.001, 0.5));
    EXPECT_EQ(g.minimum_vertical(), -0.001);
    EXPECT_EQ(g.maximum_vertical(), 0.5);
    g.definir_maximum_vertical(2);
    g.definir_minimum_vertical(1);
    g.replot();
    EXPECT_EQ(g.yAxis->range(), QCPRange(1, 2));
    EXPECT_FALSE(g.vue_tenue(Qt::Vertical));
    EXPECT_TRUE(g.vue_tenue(Qt::Horizontal));
    souris::glisser(g, centre(), centre() + QPointF(30, 30));
    souris::double_clic(g, centre());
    g.replot();
    EXPECT_EQ(g.yAxis->range(), QCPRange(1, 2));
    EXPECT_EQ(g.xAxis->range(), temoin.xAxis->range());
}

// Without navigation (the default) the mouse changes nothing.
TEST_F(Navigation, SansNavigationLaSourisNeChangeRien) {
    g.permettre_navigation(false);
    souris::molette(g, centre(), 3);
    souris::glisser(g, centre(), centre() + QPointF(50, 50));
    g.replot();
    comme_le_temoin();
    EXPECT_FALSE(graphique().navigation_permise());
}

// On a logarithmic axis the wheel and the drag keep a positive range and
// scale it by ratios: the data under the pointer stay under it.
TEST_F(Navigation, SurUnAxeLogarithmiqueLesPlagesRestentPositives) {
    g.axe_vertical_logarithmique();
    serie->vider();
    for (int i = 0; i < 50; ++i) serie->ajouter(i, std::pow(10.0, -i / 7.0));
    g.replot();
    EXPECT_GT(g.yAxis->range().lower, 0);
    EXPECT_LE(g.yAxis->range().lower, std::pow(10.0, -49 / 7.0));
    const QPointF ou = centre() + QPointF(0, 40);
    const double sous = donnee(ou).y();
    souris::molette(g, ou, 2, Qt::ShiftModifier);
    EXPECT_NEAR(std::log10(donnee(ou).y()), std::log10(sous), 1e-9);
    g.replot();
    const QPointF prise = donnee(centre());
    souris::glisser(g, centre(), centre() + QPointF(0, -70));
    EXPECT_NEAR(std::log10(donnee(centre() + QPointF(0, -70)).y()), std::log10(prise.y()), 1e-9);
    g.replot();
    EXPECT_GT(g.yAxis->range().lower, 0);
}

}  // namespace
