#pragma once
// The markers of a vector drawing (a chart saved as SVG or PDF) gathered
// into groups of one colour, each drawn as one path: a drawing with one
// element per marker, and a style of its own at every change of colour,
// is tens of megabytes for a forecast of a whole series, where the colour
// changes from point to point.
#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <cstddef>
#include <vector>

// Opaque markers in the order they are drawn, each on top of those before it.
struct marqueurs_a_grouper {
    std::vector<QPointF> centres;
    std::vector<QRgb> couleurs;
    std::vector<std::size_t> rangs;  // each one's rank among the points of its x (0 for the first)
};

struct groupe_marqueurs {
    QRgb couleur;
    std::vector<std::size_t> marqueurs;  // indexes into the markers, in their order
};

// More groups than this and the exact order gives way to turns (see
// grouper_marqueurs): each group is a style and a path, some 250 bytes.
inline constexpr std::size_t groupes_exacts_max = 1000;
// The turns of each colour when the order is not kept exactly.
inline constexpr std::size_t tours_melanges = 32;

// The groups, to be drawn one after the other. The colours take turns in a
// fixed order, the order their markers come among the points of the same x
// on average (the forecasts: from the last step to the first, as each x
// draws them). Markers touch when their centres are less than `voisinage`
// apart across and down (the marker's size and a pixel for the smoothed
// edge). Each marker goes into the first turn of its colour after those of
// the touching markers of other colours drawn before it, which gives the
// very same picture: where nothing of another colour lies near, a colour's
// markers make one group. When that takes more than groupes_exacts_max
// groups (many colours overlapping everywhere, as in a dense forecast, where
// it takes nearly one group a marker), each marker goes instead into one of
// tours_melanges turns of its colour, drawn from its index: where markers
// overlap, the one on top is then one of them at random, as it is, in the
// order drawn, the one whose x comes last, and the picture looks the same.
std::vector<groupe_marqueurs> grouper_marqueurs(const marqueurs_a_grouper& m, QSizeF voisinage);
