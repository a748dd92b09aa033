// Points added in bulk to a chart series: the same series as the same points
// added one by one, in any order, and a point that is not finite refused
// with the points before it kept.
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "application_de_test.h"
#include "platform/erreurs.h"
#include "platform/qt/graphique.h"

namespace {
// Fills two series of one chart with identical points, one through ajouter_points and the other
// through ajouter, then compares what reads back. contenu copies a series in its stored order and
// memes compares two copies position by position, so a wrong order among equal x fails as surely
// as a wrong value. The refusal test uses the bulk series alone.
struct point {
    double x, y;
    QRgb c;
};

std::vector<point> contenu(const courbe& c) {
    std::vector<point> p;
    for (int i = 0; i < c.nombre(); ++i) p.push_back({c.x(i), c.y(i), c.couleur(i).rgba()});
    return p;
}

// Exact comparison of doubles is right here: both series receive the very same values, with no
// arithmetic between.
bool memes(const std::vector<point>& a, const std::vector<point>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].c != b[i].c) return false;
    return true;
}

class AjoutEnLot : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the application must exist before the chart, a
    // widget, and the chart before its two series.
    QApplication& app = application_de_test();
    graphique g;
    courbe* lot = g.ajouter_courbe("lot", aspect_courbe{});
    courbe* un_par_un = g.ajouter_courbe("un_par_un", aspect_courbe{});
};

TEST_F(AjoutEnLot, donneLaSerieDesAjoutsUnParUn) {
    std::mt19937 hasard(7);
    std::uniform_int_distribution<int> abscisse(-30, 30), teinte(0, 255);
    for (const bool croissant : {true, false}) {
        SCOPED_TRACE(croissant ? "en ordre" : "dans le désordre");
        for (int tour = 0; tour < 3; ++tour) {  // added to what is already there
            std::vector<point> p;
            // The integer division i / 3 gives runs of three equal x: 0, 0, 0, 1 and so on up to
            // 166. The next round starts at 1000, so it stays in ascending order.
            for (int i = 0; i < 500; ++i)
                p.push_back({croissant ? tour * 1000.0 + i / 3 : static_cast<double>(abscisse(hasard)),
                             static_cast<double>(i), qRgb(0, teinte(hasard), 0)});
            lot->ajouter_points(p.size(), [&](auto& ajout) {
                for (const point& q : p) ajout(q.x, q.y, q.c);
            });
            for (const point& q : p) un_par_un->ajouter(q.x, q.y, QColor::fromRgba(q.c));
            EXPECT_TRUE(memes(contenu(*lot), contenu(*un_par_un)));
        }
        lot->vider();
        un_par_un->vider();
    }
}

TEST_F(AjoutEnLot, unPointNonFiniEstRefuseLesPrecedentsRestent) {
    for (const double mauvais : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        lot->vider();
        EXPECT_THROW(lot->ajouter_points(3,
                                         [&](auto& ajout) {
                                             ajout(1, 1, qRgb(0, 0, 0));
                                             ajout(2, mauvais, qRgb(0, 0, 0));
                                             // Never reached, since the exception leaves the
                                             // lambda at the second point; hence one point remains
                                             // although three were announced.
                                             ajout(3, 3, qRgb(0, 0, 0));
                                         }),
                     erreur_arithmetique);
        ASSERT_EQ(lot->nombre(), 1);
        EXPECT_EQ(lot->x(0), 1);
        lot->ajouter(0.5, 2);  // the order still holds after the refusal
        EXPECT_EQ(lot->x(0), 0.5);
    }
}
}  // namespace
