#include "platform/qt/image_graphique.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QSvgGenerator>
#include <qcustomplot.h>
#include <string>

#include "platform/erreurs.h"

namespace {
[[noreturn]] void echec(const char* quoi, QSize taille) {
    throw erreur_fichier(std::string("Impossible de dessiner le graphique en ") + quoi + " de " +
                         std::to_string(taille.width()) + " × " + std::to_string(taille.height()) + " pixels.");
}

// QCustomPlot's own raster export (savePng draws the same way), into memory.
QByteArray en_png(QCustomPlot& g, QSize taille) {
    const QPixmap image = g.toPixmap(taille.width(), taille.height());
    if (image.isNull()) echec("PNG", taille);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG")) echec("PNG", taille);
    return octets;
}

// A vector painter: every line, marker and text goes out as a shape, as
// QCustomPlot's own PDF export draws.
bool peindre_vectoriel(QCustomPlot& g, QPaintDevice& cible, QSize taille) {
    QCPPainter peintre;
    if (!peintre.begin(&cible)) return false;
    peintre.setMode(QCPPainter::pmVectorized);
    peintre.setMode(QCPPainter::pmNoCaching);
    g.toPainter(&peintre, taille.width(), taille.height());
    return peintre.end();
}

QByteArray en_svg(QCustomPlot& g, QSize taille) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(taille);
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    svg.setResolution(96);
    svg.setTitle("Graphique");
    if (!peindre_vectoriel(g, svg, taille) || octets.isEmpty()) echec("SVG", taille);
    return octets;
}

// One page of the chart's size, one point per pixel, without margins, as
// QCustomPlot's savePdf lays it out.
QByteArray en_pdf(QCustomPlot& g, QSize taille) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setResolution(72);
        pdf.setCreator("Workbench MLP");
        pdf.setTitle("Graphique");
        const QPageLayout page(QPageSize(QSizeF(taille), QPageSize::Point, QString(), QPageSize::ExactMatch),
                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf.setPageLayout(page);
        if (!peindre_vectoriel(g, pdf, taille)) echec("PDF", taille);
    }
    if (!octets.startsWith("%PDF")) echec("PDF", taille);
    return octets;
}
}  // namespace

QByteArray dessiner_graphique(QCustomPlot& g, format_image format, QSize taille) {
    if (taille.width() < 1 || taille.height() < 1 || taille.width() > cote_max_image || taille.height() > cote_max_image)
        echec(format == format_image::png ? "PNG" : format == format_image::svg ? "SVG" : "PDF", taille);
    // The axes fitted to the data now, not at the next turn of the event loop.
    g.replot(QCustomPlot::rpImmediateRefresh);
    QByteArray octets;
    switch (format) {
        case format_image::png: octets = en_png(g, taille); break;
        case format_image::svg: octets = en_svg(g, taille); break;
        case format_image::pdf: octets = en_pdf(g, taille); break;
    }
    // Laid out for the picture's size until then: back to the size shown.
    g.replot(QCustomPlot::rpQueuedReplot);
    return octets;
}
