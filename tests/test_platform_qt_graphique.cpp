// The chart adapter: the order of the points, their reading, the vertical
// axis's refusals, automatic axes, one replot per handler, and the colours
// that really reach the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "application_de_test.h"
#include "platform/erreurs.h"
#include "platform/qt/graphique.h"

namespace {

class Graphique : public ::testing::Test {
protected:
    void SetUp() override {
        g.resize(400, 300);
        points = g.ajouter_courbe("Series1", aspect_courbe{});
    }
    // The points of the series as (x, y) pairs, in their stored order.
    std::vector<std::pair<double, double>> contenu() const {
        std::vector<std::pair<double, double>> r;
        for (int i = 0; i < points->nombre(); ++i) r.emplace_back(points->x(i), points->y(i));
        return r;
    }
    QApplication& app = application_de_test();  // before any widget
    graphique g;
    courbe* points = nullptr;
};

TEST_F(Graphique, EqualXGoesAfterThePointsAlreadyThere) {
    points->ajouter(2, 10);
    points->ajouter(1, 20);
    points->ajouter(2, 30);
    points->ajouter(1, 40);
    points->ajouter(3, 50);
    points->ajouter(2, 60);
    points->ajouter(0, 70);
    const std::vector<std::pair<double, double>> attendu = {{0, 70}, {1, 20}, {1, 40}, {2, 10},
                                                            {2, 30}, {2, 60}, {3, 50}};
    EXPECT_EQ(contenu(), attendu);
}

// Many points in a seeded random order, with many equal x, read between the
// additions or only at the end: the order is the one of inserting each point
// after every point whose x is not greater.
TEST_F(Graphique, OrderMatchesInsertionAfterEveryNotGreaterX) {
    for (const bool lire_en_route : {false, true}) {
        SCOPED_TRACE(lire_en_route ? "lu en route" : "lu à la fin");
        points->vider();
        std::mt19937 hasard(20240611);
        std::uniform_int_distribution<int> abscisse(-20, 20);
        std::vector<std::pair<double, double>> reference;
        for (int k = 0; k < 600; ++k) {
            const double x = abscisse(hasard) * 0.5;
            const double y = k;
            auto place = reference.begin();
            while (place != reference.end() && place->first <= x) ++place;
            reference.insert(place, {x, y});
            points->ajouter(x, y);
            if (lire_en_route && k % 7 == 0) {
                ASSERT_EQ(points->x(k / 2), reference[k / 2].first);
            }
        }
        EXPECT_EQ(contenu(), reference);
    }
}

TEST_F(Graphique, ReadingOutsideThePointsRaisesTheIndexError) {
    EXPECT_THROW(points->x(0), erreur_indice);
    points->ajouter(1, 2);
    points->ajouter(3, 4);
    for (const int i : {-1, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(i);
        EXPECT_THROW(points->x(i), erreur_indice);
        EXPECT_THROW(points->y(i), erreur_indice);
        EXPECT_THROW(points->couleur(i), erreur_indice);
    }
    EXPECT_EQ(points->y(1), 4);
}

TEST_F(Graphique, ClearingEmptiesTheSeriesWhichThenFillsAgain) {
    for (int i = 0; i < 5; ++i) points->ajouter(5 - i, i);
    EXPECT_EQ(points->nombre(), 5);
    points->vider();
    EXPECT_EQ(points->nombre(), 0);
    EXPECT_THROW(points->x(0), erreur_indice);
    points->ajouter(7, 1);
    points->ajouter(-7, 2);
    EXPECT_EQ(contenu(), (std::vector<std::pair<double, double>>{{-7, 2}, {7, 1}}));
}

TEST_F(Graphique, EachPointKeepsItsColour) {
    points->ajouter(2, 0, QColor(0, 128, 0));
    points->ajouter(1, 0);
    EXPECT_EQ(points->couleur(0), QColor(Qt::red));  // the series' own colour
    EXPECT_EQ(points->couleur(1), QColor(0, 128, 0));
}

// A chart never fills with infinities or not-a-number.
TEST_F(Graphique, NonFiniteValuesAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{inf, 0}, {0, -inf}, {nan, 0}, {0, nan}}) {
        EXPECT_THROW(points->ajouter(x, y), erreur_arithmetique);
    }
    EXPECT_EQ(points->nombre(), 0);
}

TEST_F(Graphique, SeriesAreFoundByNameAndByRank) {
    courbe* deux = g.ajouter_courbe("Series2", aspect_courbe{genre_courbe::ligne, Qt::green, forme_point::cercle, 1, 2});
    EXPECT_EQ(g.nombre_courbes(), 2);
    EXPECT_EQ(g.courbe_n(0), points);
    EXPECT_EQ(g.courbe_n(1), deux);
    EXPECT_EQ(g.courbe_n(2), nullptr);
    EXPECT_EQ(g.findChild<courbe*>("Series2"), deux);
}

// "appliq": the maximum first, then the minimum; the first refusal stops the
// sequence and leaves the axis as it was.
TEST_F(Graphique, VerticalAxisRefusesAMaximumBelowTheMinimumAndTheReverse) {
    struct cas {
        double ymin, ymax;
        bool accepte;
        double min_final, max_final;
    };
    const std::vector<cas> liste = {
        {1, 2, true, 1, 2},              // the maximum goes up first, then the minimum fits below it
        {-5, -1, false, -0.001, 0.5},    // -1 is below the minimum -0.001: refused at once
        {0.9, 0.7, false, -0.001, 0.7},  // 0.7 is taken, then 0.9 is above it: the first step stays
        {-1, 0.5, true, -1, 0.5},
        {0.5, 0.5, true, 0.5, 0.5},      // an equal maximum and minimum is no contradiction
    };
    for (const cas& c : liste) {
        SCOPED_TRACE(testing::Message() << c.ymin << " .. " << c.ymax);
        g.fixer_axe_vertical(-0.001, 0.5);
        bool accepte = true;
        try {
            g.definir_maximum_vertical(c.ymax);
            g.definir_minimum_vertical(c.ymin);
        } catch (const erreur_arithmetique&) {
            accepte = false;
        }
        EXPECT_EQ(accepte, c.accepte);
        EXPECT_EQ(g.minimum_vertical(), c.min_final);
        EXPECT_EQ(g.maximum_vertical(), c.max_final);
        EXPECT_FALSE(g.vertical_automatique());
    }
}

TEST_F(Graphique, RefusedStepChangesNeitherTheValuesNorTheShownRange) {
    g.fixer_axe_vertical(-0.001, 0.5);
    const QCPRange avant = g.yAxis->range();
    EXPECT_THROW(g.definir_minimum_vertical(0.7), erreur_arithmetique);
    EXPECT_THROW(g.definir_maximum_vertical(-0.01), erreur_arithmetique);
    EXPECT_THROW(g.fixer_axe_vertical(1, 0), erreur_arithmetique);
    EXPECT_THROW(g.definir_maximum_vertical(std::numeric_limits<double>::infinity()), erreur_arithmetique);
    EXPECT_EQ(g.minimum_vertical(), -0.001);
    EXPECT_EQ(g.maximum_vertical(), 0.5);
    EXPECT_EQ(g.yAxis->range(), avant);
    EXPECT_EQ(avant, QCPRange(-0.001, 0.5));
}

TEST_F(Graphique, RefusalCarriesAFrenchText) {
    g.fixer_axe_vertical(0, 1);
    try {
        g.definir_maximum_vertical(-1);
        FAIL() << "refus attendu";
    } catch (const erreur_arithmetique& e) {
        EXPECT_STREQ(e.what(), "Le maximum de l'axe doit être supérieur ou égal au minimum");
    }
}

// Automatic axes fit the data at each replot; a fixed vertical axis stays put
// while the horizontal one still fits.
TEST_F(Graphique, AutomaticAxesFitTheDataAndAFixedOneStays) {
    points->ajouter(-3, 10);
    points->ajouter(5, -2);
    g.replot();
    EXPECT_TRUE(g.xAxis->range().contains(-3) && g.xAxis->range().contains(5));
    EXPECT_TRUE(g.yAxis->range().contains(10) && g.yAxis->range().contains(-2));
    EXPECT_LT(g.xAxis->range().size(), 8 * 1.2);  // fitted, not merely wide
    EXPECT_LE(g.minimum_vertical(), -2);
    EXPECT_GE(g.maximum_vertical(), 10);

    g.fixer_axe_vertical(0, 1);
    points->ajouter(20, 100);
    g.replot();
    EXPECT_EQ(g.yAxis->range(), QCPRange(0, 1));
    EXPECT_TRUE(g.xAxis->range().contains(20));

    g.axe_vertical_automatique();
    g.replot();
    EXPECT_TRUE(g.vertical_automatique());
    EXPECT_TRUE(g.yAxis->range().contains(100) && g.yAxis->range().contains(-2));
}

TEST_F(Graphique, ConstantDataStillGetsARange) {
    for (int i = 0; i < 10; ++i) points->ajouter(i, 3);
    g.replot();
    EXPECT_TRUE(g.yAxis->range().contains(3));
    EXPECT_GT(g.yAxis->range().size(), 0);
}

// However many points a handler adds, the chart replots once, afterwards.
TEST_F(Graphique, ManyAdditionsReplotOnceAtTheNextTurnOfTheLoop) {
    QApplication::processEvents();
    int traces = 0;
    QObject::connect(&g, &QCustomPlot::afterReplot, &g, [&] { ++traces; });
    for (int i = 0; i < 10000; ++i) points->ajouter(i, std::sin(i * 0.01));
    points->vider();
    for (int i = 0; i < 10000; ++i) points->ajouter(i, std::cos(i * 0.01));
    g.definir_maximum_vertical(2);
    EXPECT_EQ(traces, 0);
    QApplication::processEvents();
    EXPECT_EQ(traces, 1);
    QApplication::processEvents();
    EXPECT_EQ(traces, 1);
}

// What is drawn: each marker and each segment in its point's colour.
class Dessin : public Graphique {
protected:
    void SetUp() override {
        Graphique::SetUp();
        g.fixer_axe_vertical(0, 10);
    }
    QImage rendu() {
        g.replot();  // the axes fitted as they will be shown
        return g.toPixmap(g.width(), g.height()).toImage();
    }
    QPoint pixel(double x, double y) const {
        return QPoint(static_cast<int>(std::lround(g.xAxis->coordToPixel(x))),
                      static_cast<int>(std::lround(g.yAxis->coordToPixel(y))));
    }
    // Whether the colour appears within a pixel of p, blended with the
    // background by at least a half where the drawing is smoothed.
    bool present(const QImage& image, QPoint p, QColor couleur) const {
        const QColor fond = g.palette().color(QPalette::Window);
        auto part = [](int vu, int c, int f) { return c == f ? -1.0 : double(vu - f) / (c - f); };
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor vu = image.pixelColor(p + QPoint(dx, dy));
                bool tout = true;
                for (const double a : {part(vu.red(), couleur.red(), fond.red()),
                                       part(vu.green(), couleur.green(), fond.green()),
                                       part(vu.blue(), couleur.blue(), fond.blue())})
                    if (a != -1.0 && a < 0.5) tout = false;
                if (tout) return true;
            }
        return false;
    }
};

TEST_F(Dessin, MarkersShowTheirOwnColours) {
    points->ajouter(0, 5, Qt::blue);
    points->ajouter(5, 5, QColor(0, 200, 0));
    points->ajouter(10, 5);
    const QImage image = rendu();
    EXPECT_TRUE(present(image, pixel(0, 5), Qt::blue));
    EXPECT_TRUE(present(image, pixel(5, 5), QColor(0, 200, 0)));
    EXPECT_TRUE(present(image, pixel(10, 5), Qt::red));
    EXPECT_FALSE(present(image, pixel(2.5, 5), Qt::blue));  // nothing between markers
}

TEST_F(Dessin, EachSegmentTakesTheColourOfThePointItLeadsTo) {
    for (const genre_courbe genre : {genre_courbe::ligne_rapide, genre_courbe::ligne}) {
        SCOPED_TRACE(static_cast<int>(genre));
        courbe* ligne = g.ajouter_courbe("ligne", aspect_courbe{genre, Qt::green, forme_point::aucune, 0, 0});
        g.courbe_n(0)->setVisible(false);
        ligne->ajouter(0, 2, Qt::black);
        ligne->ajouter(5, 2, Qt::blue);
        ligne->ajouter(10, 2, Qt::red);
        const QImage image = rendu();
        EXPECT_TRUE(present(image, pixel(2.5, 2), Qt::blue));
        EXPECT_TRUE(present(image, pixel(7.5, 2), Qt::red));
        EXPECT_FALSE(present(image, pixel(2.5, 2), Qt::green));
        g.removePlottable(ligne);
    }
}

// Ten thousand points across a few hundred pixels, one of them a spike: the
// thinning of dense lines keeps it.
TEST_F(Dessin, DenseLineKeepsItsSpike) {
    courbe* ligne = g.ajouter_courbe("ligne", aspect_courbe{genre_courbe::ligne_rapide, Qt::blue, forme_point::aucune, 0, 0});
    g.courbe_n(0)->setVisible(false);
    for (int i = 0; i <= 10000; ++i) ligne->ajouter(i * 0.001, i == 5003 ? 9 : 1);
    const QImage image = rendu();
    EXPECT_TRUE(present(image, pixel(5.003, 8.5), Qt::blue));
    EXPECT_TRUE(present(image, pixel(2, 1), Qt::blue));
    EXPECT_FALSE(present(image, pixel(2, 8.5), Qt::blue));
}

}  // namespace
