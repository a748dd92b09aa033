// The charts of the windows under the mouse: each zooms and pans and comes
// back to its own ranges with a double click; an evaluation keeps a zoomed
// view; an untouched main chart fits its data as it always did; a click
// changes nothing and the right button still opens the context menu; the
// history ticks every decade, its legend above the curves.
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/qt/graphique.h"
#include "souris_outils.h"
#include "test_workbench_outils.h"
#include "gui/contributions.h"
#include "gui/fenetre_historique.h"
#include "gui/horizon.h"
#include "gui/main/extras.h"
#include "gui/main/main.h"
#include "gui/user.h"

namespace {

struct plages {
    QCPRange x, y;
    bool operator==(const plages&) const = default;
};

plages plages_de(const graphique& g) { return {g.xAxis->range(), g.yAxis->range()}; }

class Graphiques : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        fenetre->resize(900, 640);
        fenetre->show();
    }
    QAction* entree(const char* texte) const {
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(texte)) return a;
        throw std::runtime_error(std::string("pas d'entrée ") + texte);
    }
    void regression_evaluee() {
        charger(parabole(30));
        creer();
        cliquer("btnEvaluer");
        ASSERT_TRUE(erreurs.empty());
    }
    // The chart laid out and drawn as shown.
    static plages dessine(graphique& g) {
        QApplication::processEvents();
        g.replot();
        return plages_de(g);
    }
    static QPointF centre(const graphique& g) { return QRectF(g.axisRect()->rect()).center(); }
    // What the chart's automatic axes take for its data: every point of its
    // series, with a margin of 3 % of the range on each side.
    static plages ajustees(const graphique& g) {
        double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
        for (int s = 0; s < g.nombre_courbes(); ++s)
            for (int i = 0; i < g.courbe_n(s)->nombre(); ++i) {
                x0 = std::min(x0, g.courbe_n(s)->x(i));
                x1 = std::max(x1, g.courbe_n(s)->x(i));
                y0 = std::min(y0, g.courbe_n(s)->y(i));
                y1 = std::max(y1, g.courbe_n(s)->y(i));
            }
        return {QCPRange(x0 - (x1 - x0) * 0.03, x1 + (x1 - x0) * 0.03),
                QCPRange(y0 - (y1 - y0) * 0.03, y1 + (y1 - y0) * 0.03)};
    }
};

void egales(const plages& a, const plages& b) {
    EXPECT_NEAR(a.x.lower, b.x.lower, 1e-12 * b.x.size());
    EXPECT_NEAR(a.x.upper, b.x.upper, 1e-12 * b.x.size());
    EXPECT_NEAR(a.y.lower, b.y.lower, 1e-12 * b.y.size());
    EXPECT_NEAR(a.y.upper, b.y.upper, 1e-12 * b.y.size());
}

// Every chart of the windows: the wheel zooms it, the double click gives its
// ranges back as they were.
TEST_F(Graphiques, chaqueGraphiqueZoomeEtRevientASesPlagesAuDoubleClic) {
    regression_evaluee();
    entree(texte_contributions)->trigger();
    cliquer("btnApprManuel");
    f.fmHistorique->montrer();
    cliquer("btnApprendre");
    f.fmHistorique->rafraichir();
    fenetre->choisir_mode(1);
    charger(grille_de(60, 0, 5.9, [](double x) { return std::sin(x); }));
    creer();
    cliquer("btnEvaluer");
    entree(texte_horizon)->trigger();
    auto* contributions = fenetre->findChild<TfmContributions*>("fmContributions");
    auto* horizon = fenetre->findChild<TfmHorizon*>("fmHorizon");
    ASSERT_NE(contributions, nullptr);
    ASSERT_NE(horizon, nullptr);
    const std::pair<const char*, graphique*> graphiques[] = {{"principal", fenetre->Chart1},
                                                             {"historique", f.fmHistorique->Chart1},
                                                             {"manuel", f.fmUser->Chart1},
                                                             {"contributions", contributions->chContributions},
                                                             {"horizon", horizon->chHorizon}};
    for (const auto& [nom, g] : graphiques) {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(g->isVisible());
        EXPECT_TRUE(g->navigation_permise());
        const plages avant = dessine(*g);
        souris::molette(*g, centre(*g), 2);
        const plages zoomees = dessine(*g);
        EXPECT_LT(zoomees.x.size(), avant.x.size() * 0.8);
        EXPECT_LT(zoomees.y.size(), avant.y.size() * 0.8);
        souris::double_clic(*g, centre(*g));
        EXPECT_EQ(dessine(*g), avant);
        EXPECT_FALSE(g->vue_tenue(Qt::Horizontal) || g->vue_tenue(Qt::Vertical));
    }
}

// Zoomed and panned, the main chart keeps its view through evaluations and
// passes; the double click fits it to what it shows then.
TEST_F(Graphiques, uneEvaluationGardeLaVueZoomeeJusquAuDoubleClic) {
    regression_evaluee();
    graphique& g = *fenetre->Chart1;
    const plages avant = dessine(g);
    souris::molette(g, centre(g) + QPointF(30, 10), 3);
    souris::glisser(g, centre(g), centre(g) + QPointF(-50, 20));
    const plages vue = dessine(g);
    EXPECT_NE(vue, avant);
    cliquer("btnEvaluer");
    EXPECT_EQ(dessine(g), vue);
    for (int i = 0; i < 3; ++i) cliquer("btnApprendre");
    cliquer("btnBruit");
    EXPECT_EQ(dessine(g), vue);
    souris::double_clic(g, centre(g));
    egales(dessine(g), ajustees(g));
    for (int i = 0; i < 3; ++i) cliquer("btnApprendre");  // fitted again at each evaluation
    egales(dessine(g), ajustees(g));
}

// Untouched, the main chart's axes fit every point shown with a margin of
// 3 %, in regression and in forecasting, evaluation after evaluation.
TEST_F(Graphiques, leGraphiquePrincipalIntoucheSAjusteAuxDonneesCommeToujours) {
    regression_evaluee();
    graphique& g = *fenetre->Chart1;
    egales(dessine(g), ajustees(g));
    for (int i = 0; i < 5; ++i) {
        cliquer("btnApprendre");
        egales(dessine(g), ajustees(g));
    }
    fenetre->choisir_mode(1);
    charger(grille_de(60, 0, 5.9, [](double x) { return 3 * std::sin(x); }));
    creer();
    taper("edEtenduePrev", "6");
    cliquer("btnEvaluer");
    ASSERT_GT(fenetre->Series3->nombre(), 0);
    egales(dessine(g), ajustees(g));
    EXPECT_TRUE(g.vertical_automatique());
}

// A left click (the user picking the chart) moves nothing; the right button
// still opens the chart's menu and moves nothing either.
TEST_F(Graphiques, unClicNeChangeRienEtLeBoutonDroitOuvreToujoursLeMenu) {
    regression_evaluee();
    graphique& g = *fenetre->Chart1;
    const plages avant = dessine(g);
    const QPointF ou = centre(g);
    souris::envoyer(g, QEvent::MouseButtonPress, ou, Qt::LeftButton, Qt::LeftButton);
    souris::envoyer(g, QEvent::MouseButtonRelease, ou, Qt::LeftButton, Qt::NoButton);
    souris::glisser(g, ou, ou + QPointF(60, 60), Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, ou.toPoint(), g.mapToGlobal(ou.toPoint()));
    QApplication::sendEvent(&g, &menu);
    EXPECT_TRUE(fenetre->menuGraphique->isVisible());
    fenetre->menuGraphique->hide();
    EXPECT_EQ(dessine(g), avant);
    EXPECT_FALSE(g.vue_tenue(Qt::Horizontal) || g.vue_tenue(Qt::Vertical));
}

// The manual window's fixed axis: zoomed, "appliq" shows the range typed.
TEST_F(Graphiques, appliqMontreLaPlageTapeeMemeZoome) {
    graphique& g = *f.fmUser->Chart1;
    f.fmUser->show();
    dessine(g);
    souris::molette(g, centre(g), 2);
    dessine(g);
    f.fmUser->edYmin->setText("0.1");
    f.fmUser->edYmax->setText("0.3");
    f.fmUser->btnAppliq->click();
    EXPECT_EQ(dessine(g).y, QCPRange(0.1, 0.3));
    souris::molette(g, centre(g), -1);
    souris::double_clic(g, centre(g));
    EXPECT_EQ(dessine(g).y, QCPRange(0.1, 0.3));
}

class Historique : public Graphiques {
protected:
    // Passes whose errors fall from 1 to 10^-decades.
    void noter(int passes, double decades) {
        for (int i = 0; i < passes; ++i) {
            const double e = std::pow(10.0, -decades * i / (passes - 1));
            fenetre->historique_des_erreurs.noter(erreurs_passe{e / 2, e});
        }
    }
    TfmHistorique& h() { return *f.fmHistorique; }
};

// Errors from 1 down to 10^-9: a tick at each decade, the legend in a row of
// its own above the plot.
TEST_F(Historique, chaqueDecadeASaGraduationEtLaLegendeEstHorsDesCourbes) {
    noter(200, 9);
    h().montrer();
    h().resize(560, 420);
    const plages p = dessine(*h().Chart1);
    const QVector<double> ticks = h().Chart1->yAxis->tickVector();
    for (int e = -9; e <= 0; ++e) {
        const double decade = std::pow(10.0, e);
        if (!p.y.contains(decade)) continue;
        EXPECT_NE(std::find_if(ticks.begin(), ticks.end(), [&](double t) { return std::abs(t / decade - 1) < 1e-9; }),
                  ticks.end())
            << "10^" << e;
    }
    EXPECT_GE(ticks.size(), 9);
    QCPLegend* legende = h().Chart1->legend;
    EXPECT_TRUE(legende->visible());
    EXPECT_EQ(legende->itemCount(), 2);
    EXPECT_FALSE(legende->outerRect().intersects(h().Chart1->axisRect()->rect()));
    EXPECT_LT(legende->outerRect().bottom(), h().Chart1->axisRect()->rect().top() + 1);
    EXPECT_GT(p.y.lower, 0);
}

// Zoomed, the history keeps its view as passes come; the double click fits
// it to them all.
TEST_F(Historique, lHistoriqueGardeSaVueZoomeeQuandLesPassesArrivent) {
    noter(50, 3);
    h().montrer();
    h().rafraichir();
    graphique& g = *h().Chart1;
    const plages avant = dessine(g);
    souris::molette(g, centre(g), 2);
    const plages vue = dessine(g);
    noter(50, 6);
    h().rafraichir();
    EXPECT_EQ(h().SerieMoy->dataCount(), 100);
    EXPECT_EQ(dessine(g), vue);
    souris::double_clic(g, centre(g));
    const plages toutes = dessine(g);
    EXPECT_GT(toutes.x.upper, avant.x.upper);
    EXPECT_LT(toutes.y.lower, 1e-6 / 2);
    EXPECT_TRUE(toutes.y.contains(1));
}

}  // namespace
