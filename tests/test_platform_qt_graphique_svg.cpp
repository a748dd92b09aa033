// A chart saved as an SVG drawing: a forecast's many markers in few paths,
// each colour's markers together, the drawing a fraction of one element a
// marker; the markers where they lie, in their colours, the one drawn last
// on top where they overlap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "application_de_test.h"
#include "platform/qt/graphique.h"
#include "platform/qt/groupes_marqueurs.h"
#include "platform/qt/image_graphique.h"

namespace {

// What the drawing holds: its path elements, the colours they are drawn in
// (the stroke or fill of the group around them) and its other shapes.
struct contenu_svg {
    int chemins = 0;
    int autres_formes = 0;  // circles, ellipses, rectangles beyond the background
    std::set<std::string> couleurs;
};

contenu_svg lire(const QByteArray& svg) {
    contenu_svg c;
    QXmlStreamReader xml(svg);
    std::vector<QXmlStreamAttributes> groupes;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) groupes.pop_back();
        if (!xml.isStartElement()) continue;
        const auto nom = xml.name();
        if (nom == QLatin1String("g")) {
            groupes.push_back(xml.attributes());
        } else if (nom == QLatin1String("path")) {
            ++c.chemins;
            const QXmlStreamAttributes& g = groupes.back();
            const QString trait = g.value("stroke").toString(), fond = g.value("fill").toString();
            c.couleurs.insert((trait != "none" ? trait : fond).toStdString());
        } else if (nom == QLatin1String("circle") || nom == QLatin1String("ellipse") || nom == QLatin1String("rect")) {
            ++c.autres_formes;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return c;
}

QImage rendre(const QByteArray& svg, QSize taille) {
    QSvgRenderer r(svg);
    EXPECT_TRUE(r.isValid());
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    r.render(&p);
    return image;
}

class DessinSvg : public ::testing::Test {
protected:
    void SetUp() override { g.resize(600, 400); }
    QApplication& app = application_de_test();
    graphique g;
};

// A forecast of a long series, H = 24, each step in its shade of green: the
// points of every step cross those of the others all along. One element a
// marker, with its own style, took some 210 bytes a marker.
TEST_F(DessinSvg, lesMarqueursDUnePrevisionTiennentEnPeuDeChemins) {
    constexpr int H = 24, departs = 3000;
    courbe* c = g.ajouter_courbe("Series3", {genre_courbe::points, Qt::black, forme_point::cercle, 2, 2});
    std::set<std::string> teintes;
    for (int h = 0; h < H; ++h) teintes.insert(QColor(0, 255 * h / H, 0).name().toStdString());
    c->ajouter_points(static_cast<std::size_t>(departs * H), [&](auto& ajout) {
        for (int t = 0; t < departs; ++t)
            for (int h = 0; h < H; ++h) {
                const double x = t + h + 1;
                ajout(x, 10 * std::sin(x * 0.004) + 0.3 * h * std::sin(x * 0.05 + h), qRgb(0, 255 * h / H, 0));
            }
    });
    const QByteArray svg = dessiner_graphique(g, format_image::svg, g.size());
    const contenu_svg vu = lire(svg);
    EXPECT_LE(vu.chemins, static_cast<int>(H * tours_melanges));
    EXPECT_EQ(vu.autres_formes, 1);  // the background
    EXPECT_EQ(vu.couleurs, teintes);
    EXPECT_LT(svg.size(), 40 * departs * H);
    // Every shade shows in the picture drawn again.
    const QImage image = rendre(svg, g.size());
    std::set<std::string> vues;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) vues.insert(image.pixelColor(x, y).name().toStdString());
    for (const std::string& t : teintes) EXPECT_TRUE(vues.count(t)) << t;
}

// Few markers: each where it lies in its colour, nothing between them, and
// where two of other colours overlap, the one added later on top.
TEST_F(DessinSvg, chaqueMarqueurEstALaPlaceDansSaCouleurLeDernierDessus) {
    g.fixer_axe_vertical(0, 10);
    courbe* c = g.ajouter_courbe("Series1", {genre_courbe::points, Qt::red, forme_point::carre, 4, 4});
    c->ajouter(1, 5, Qt::blue);
    c->ajouter(3, 5, QColor(0, 160, 0));
    c->ajouter(6, 5, Qt::blue);  // then red on it
    c->ajouter(6, 5, Qt::red);
    c->ajouter(8, 5, Qt::red);  // then blue on it
    c->ajouter(8, 5, Qt::blue);
    c->ajouter(10, 5, Qt::red);
    g.replot();
    auto pixel = [&](double x, double y) {
        return QPoint(static_cast<int>(std::lround(g.xAxis->coordToPixel(x))),
                      static_cast<int>(std::lround(g.yAxis->coordToPixel(y))));
    };
    const QImage image = rendre(dessiner_graphique(g, format_image::svg, g.size()), g.size());
    EXPECT_EQ(image.pixelColor(pixel(1, 5)), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(pixel(3, 5)), QColor(0, 160, 0));
    EXPECT_EQ(image.pixelColor(pixel(6, 5)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(pixel(8, 5)), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(pixel(10, 5)), QColor(Qt::red));
    c->setVisible(false);
    const QImage sans = rendre(dessiner_graphique(g, format_image::svg, g.size()), g.size());
    for (const QPoint p : {pixel(2, 5), pixel(4.5, 5), pixel(1, 5) + QPoint(0, 4), pixel(1, 5) + QPoint(-4, 0)})
        EXPECT_EQ(image.pixelColor(p), sans.pixelColor(p));
    EXPECT_NE(image.pixelColor(pixel(1, 5)), sans.pixelColor(pixel(1, 5)));
}

}  // namespace
