#pragma once
// A chart drawn as a picture file's bytes, at any size, whatever size it is
// shown at: a PNG image, an SVG drawing or a PDF page. The bytes are made in
// memory, so that whoever writes them can replace a file whole.
#include <QByteArray>
#include <QSize>

class QCustomPlot;

enum class format_image { png, svg, pdf };

// The largest side of a picture, in pixels (a PNG of 6000 × 6000 takes
// 144 Mio while it is drawn).
inline constexpr int cote_max_image = 6000;

// The chart as a picture of `taille` pixels (a PDF page of as many points),
// laid out for that size as if shown at it; the chart on screen is
// unchanged. A size outside 1 .. cote_max_image, or a picture that cannot
// be drawn, raises erreur_fichier.
QByteArray dessiner_graphique(QCustomPlot& graphique, format_image format, QSize taille);
