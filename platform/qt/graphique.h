#pragma once
// The chart: a QCustomPlot holding series whose points keep ascending x and
// carry a colour each. Changes replot once, at the next turn of the event loop,
// however many points a handler adds.
#include <QColor>
#include <QImage>
#include <QString>
#include <qcustomplot.h>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/erreurs.h"

enum class genre_courbe {
    points,        // markers only
    ligne,         // segments, each in the colour of the point it leads to, and markers unless forme is aucune
    ligne_rapide,  // segments only, never markers, not smoothed
};

enum class forme_point { aucune, carre, cercle };

struct aspect_courbe {
    genre_courbe genre = genre_courbe::points;
    QColor couleur = Qt::red;              // the series' own colour: points added without one, legend
    forme_point forme = forme_point::carre;
    int largeur = 2;                       // marker width in pixels
    int hauteur = 2;                       // marker height in pixels
};

// One series, made and owned by its chart (graphique::ajouter_courbe); its
// objectName is the name it was made with.
class courbe : public QCPAbstractPlottable {
    Q_OBJECT
    struct point {
        double x, y;
        QRgb couleur;
    };

public:
    courbe(QCPAxis* x, QCPAxis* y, const aspect_courbe& aspect);

    void vider();                                  // removes every point
    void ajouter(double x, double y);              // adds a point in the series' colour
    void ajouter(double x, double y, QColor c);    // adds a point after every point whose x is not greater; erreur_arithmetique if not finite
    // Many points at once, as as many calls of ajouter but at the cost of a
    // vector's push_back each: remplir(ajout) calls ajout(x, y, rgb) for
    // every point, n being room reserved beforehand. A point that is not
    // finite raises erreur_arithmetique; the points before it stay.
    template <class Remplir>
    void ajouter_points(std::size_t n, Remplir&& remplir);
    // Points gathered beforehand, on any thread (nothing here touches the
    // chart), then handed over at once by ajouter_lot on the chart's thread:
    // the same as the calls of ajouter they stand for. A point that is not
    // finite raises erreur_arithmetique as it is gathered; the points before
    // it stay in the lot.
    class lot_points {
    public:
        void reserver(std::size_t n) { points_.reserve(n); }
        void ajouter(double x, double y, QRgb couleur) {
            if (!std::isfinite(x) || !std::isfinite(y)) [[unlikely]] {
                arith::fini(x);
                arith::fini(y);
            }
            en_ordre_ = en_ordre_ && (points_.empty() || points_.back().x <= x);
            points_.push_back({x, y, couleur});
        }
        std::size_t taille() const { return points_.size(); }

    private:
        friend class courbe;
        std::vector<point> points_;
        bool en_ordre_ = true;  // ascending x throughout
    };
    // The lot's points after those there, the lot left empty.
    void ajouter_lot(lot_points&& lot);
    int nombre() const;                            // number of points
    double x(int i) const;                         // x of point i in ascending order; erreur_indice outside 0 .. nombre()-1
    double y(int i) const;                         // y of point i; erreur_indice likewise
    QColor couleur(int i) const;                   // colour of point i; erreur_indice likewise
    void definir_titre(const QString& titre);      // the text of its legend entry
    const aspect_courbe& aspect() const { return aspect_; }  // its look, as made
    // The memory a point added by ajouter_points may take (bytes): itself,
    // and as much again in the buffer of the merge that sorts points added
    // out of order.
    static constexpr std::size_t octets_par_point();

    // QCustomPlot's side.
    double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    const std::vector<point>& tries() const;
    void points_ajoutes(bool en_ordre);
    const point& point_n(int i) const;
    bool avec_marqueurs() const;
    void tracer_segments(QCPPainter* painter, std::size_t debut, std::size_t fin) const;
    void tracer_marqueurs(QCPPainter* painter, std::size_t debut, std::size_t fin) const;
    void tracer_marqueurs_vectoriels(QCPPainter* painter, std::size_t debut, std::size_t fin) const;
    void tracer_marqueur(QCPPainter* painter, const QRectF& r) const;
    bool marqueur_bloc() const;
    void ajouter_marqueur(QPainterPath& trace, QPointF c) const;
    QImage image_marqueur(QColor couleur) const;

    aspect_courbe aspect_;
    // Points [0, tries_) are in order; later ones, added with a smaller x than
    // the last, are merged in at the next read (a stable merge: an equal x
    // stays after the points added before it).
    mutable std::vector<point> points_;
    mutable std::size_t tries_ = 0;
};

constexpr std::size_t courbe::octets_par_point() { return 2 * sizeof(point); }

template <class Remplir>
void courbe::ajouter_points(std::size_t n, Remplir&& remplir) {
    points_.reserve(points_.size() + n);
    // Whether the points keep ascending x from the last one there, noted as
    // they come so that the order needs no second look.
    bool en_ordre = tries_ == points_.size();
    double dernier = points_.empty() ? -HUGE_VAL : points_.back().x;
    auto ajout = [&](double x, double y, QRgb couleur) {
        if (!std::isfinite(x) || !std::isfinite(y)) [[unlikely]] {
            arith::fini(x);
            arith::fini(y);
        }
        en_ordre = en_ordre && dernier <= x;
        dernier = x;
        points_.push_back({x, y, couleur});
    };
    try {
        remplir(ajout);
    } catch (...) {
        points_ajoutes(en_ordre);
        throw;
    }
    points_ajoutes(en_ordre);
}

// The chart widget. The horizontal axis always fits the data; the vertical
// axis fits it too until it is fixed. Background: the window colour.
// A chart may let the user look closer with the mouse (permettre_navigation):
// the wheel zooms about the pointer (horizontally only with Ctrl, vertically
// only with Shift, both without either), a drag with the left button pans,
// a double click brings back the automatic ranges. An axis the user zoomed or
// panned keeps its range while the data change, until that double click;
// one the user has not touched fits the data exactly as without navigation.
class graphique : public QCustomPlot {
    Q_OBJECT
public:
    explicit graphique(QWidget* parent = nullptr);

    courbe* ajouter_courbe(const QString& nom, const aspect_courbe& aspect);  // a new series named nom, drawn above the earlier ones
    courbe* courbe_n(int i) const;                 // series i in order of creation, nullptr outside
    int nombre_courbes() const;                    // number of series
    void montrer_legende(bool visible);            // legend with the series' titles (hidden at first)

    // The vertical axis fixed by the program; each of these shows the range
    // it sets, whatever the user's zoom held.
    void fixer_axe_vertical(double minimum, double maximum);  // fixed vertical axis; erreur_arithmetique (nothing changed) if maximum < minimum
    void definir_maximum_vertical(double v);       // fixes the axis at [minimum, v]; erreur_arithmetique (nothing changed) if v < minimum
    void definir_minimum_vertical(double v);       // fixes the axis at [v, maximum]; erreur_arithmetique (nothing changed) if v > maximum
    void axe_vertical_automatique();               // the vertical axis fits the data again
    bool vertical_automatique() const;             // whether it does
    double minimum_vertical() const;               // the vertical axis's minimum (as fitted to the data when automatic)
    double maximum_vertical() const;               // the vertical axis's maximum (likewise)
    // A logarithmic vertical axis with a tick at every decade (graduation_decades),
    // fitted to the data's positive values.
    void axe_vertical_logarithmique();

    void permettre_navigation(bool oui);           // zoom, pan and double click as above (off at first)
    bool navigation_permise() const;
    bool vue_tenue(Qt::Orientation axe) const;     // whether the user's zoom or pan holds that axis
    void vue_automatique();                        // what the double click does: both axes back to their own ranges

protected:
    void paintEvent(QPaintEvent* evenement) override;  // the plot, framed while it has the focus
    void wheelEvent(QWheelEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

private:
    QCPAbstractPlottable* trace_n(int i) const;
    QCPRange plage_ajustee(QCPAxis* axe) const;    // the range an automatic axis takes for the data now
    void ajuster_axes();                           // sets the ranges, just before each replot
    void fixer(double minimum, double maximum);
    void zoomer(QCPAxis* axe, double facteur, double pixel);
    void deplacer(QCPAxis* axe, const QCPRange& depart, double de, double vers);
    void tenir(QCPAxis* axe);

    bool vertical_auto_ = true;
    double minimum_ = 0;
    double maximum_ = 0;

    bool navigation_ = false;
    bool x_tenu_ = false;                          // the user's range holds the horizontal axis
    bool y_tenu_ = false;                          // and the vertical one
    QCPRange x_avant_, y_avant_;                   // their ranges when the user took them
    bool appui_ = false;                           // the left button went down in the plot
    bool glisse_ = false;                          // and has moved far enough to pan
    QPointF depart_glisse_;
    QCPRange x_depart_, y_depart_;                 // the ranges when the button went down
};
