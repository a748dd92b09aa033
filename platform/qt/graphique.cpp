#include "platform/qt/graphique.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/erreurs.h"
#include "platform/qt/graduation_decades.h"
#include "platform/qt/groupes_marqueurs.h"

namespace {
const char* const maximum_trop_petit = "Le maximum de l'axe doit être supérieur ou égal au minimum";
const char* const minimum_trop_grand = "Le minimum de l'axe doit être inférieur ou égal au maximum";
const char* const hors_courbe = "Indice de point hors de la série";

// A range QCustomPlot can show: an empty or degenerate one is opened around
// its centre.
QCPRange plage_visible(double bas, double haut) {
    const double ampleur = std::max(std::abs(bas), std::abs(haut));
    if (QCPRange::validRange(bas, haut) && haut - bas > ampleur * 1e-12) return QCPRange(bas, haut);
    const double centre = (bas + haut) / 2;
    const double demi = std::abs(centre) > 1e-200 ? std::abs(centre) * 0.05 : 0.5;
    return QCPRange(centre - demi, centre + demi);
}

// Pixels far outside the plot are brought nearer, so the painter never meets
// coordinates it cannot hold; the clip hides them anyway.
QPointF borne(QPointF p) {
    constexpr double loin = 1e5;
    return {std::clamp(p.x(), -loin, loin), std::clamp(p.y(), -loin, loin)};
}

// Qt SVG reads no more than 32767 commands of a path and drops the rest: the
// markers of a colour go out in paths of at most this many elements (an
// ellipse is 13, with 5 commands).
constexpr int elements_par_trace = 30000;

// A point of a vector drawing to the hundredth of a pixel, far finer than the
// eye sees, which keeps the numbers a drawing writes short.
QPointF au_centieme(QPointF p) {
    const QPointF q = borne(p);
    return {std::round(q.x() * 100) / 100, std::round(q.y() * 100) / 100};
}
}  // namespace

// ---- courbe -----------------------------------------------------------------

courbe::courbe(QCPAxis* x, QCPAxis* y, const aspect_courbe& aspect)
    : QCPAbstractPlottable(x, y), aspect_(aspect) {
    setSelectable(QCP::stNone);
    setPen(QPen(aspect.couleur));
    setBrush(QBrush(aspect.couleur));
    setAntialiased(aspect.genre == genre_courbe::ligne);
}

void courbe::vider() {
    points_.clear();
    tries_ = 0;
    mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

void courbe::ajouter(double x, double y) { ajouter(x, y, aspect_.couleur); }

void courbe::ajouter(double x, double y, QColor c) {
    const point p{arith::fini(x), arith::fini(y), c.rgba()};
    const bool en_ordre = tries_ == points_.size() && (points_.empty() || points_.back().x <= p.x);
    points_.push_back(p);
    if (en_ordre) tries_ = points_.size();
    mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

void courbe::ajouter_lot(lot_points&& lot) {
    bool en_ordre = tries_ == points_.size() && lot.en_ordre_;
    if (points_.empty()) {
        points_.swap(lot.points_);
    } else {
        en_ordre = en_ordre && (lot.points_.empty() || points_.back().x <= lot.points_.front().x);
        points_.insert(points_.end(), lot.points_.begin(), lot.points_.end());
    }
    lot.points_.clear();
    lot.en_ordre_ = true;
    points_ajoutes(en_ordre);
}

// After points added in bulk: all in order, or the ordered run [0, tries_)
// goes on as far as the points keep ascending x (the stable merge of the
// rest on reading gives the same order wherever the run ends).
void courbe::points_ajoutes(bool en_ordre) {
    if (en_ordre) {
        tries_ = points_.size();
    } else {
        if (tries_ == 0 && !points_.empty()) tries_ = 1;
        while (tries_ < points_.size() && points_[tries_ - 1].x <= points_[tries_].x) ++tries_;
    }
    mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

const std::vector<courbe::point>& courbe::tries() const {
    if (tries_ < points_.size()) {
        auto par_x = [](const point& a, const point& b) { return a.x < b.x; };
        const auto milieu = points_.begin() + static_cast<std::ptrdiff_t>(tries_);
        std::stable_sort(milieu, points_.end(), par_x);
        std::inplace_merge(points_.begin(), milieu, points_.end(), par_x);
        tries_ = points_.size();
    }
    return points_;
}

int courbe::nombre() const { return static_cast<int>(points_.size()); }

const courbe::point& courbe::point_n(int i) const {
    if (i < 0 || i >= nombre()) throw erreur_indice(hors_courbe);
    return tries()[static_cast<std::size_t>(i)];
}

double courbe::x(int i) const { return point_n(i).x; }
double courbe::y(int i) const { return point_n(i).y; }
QColor courbe::couleur(int i) const { return QColor::fromRgba(point_n(i).couleur); }

void courbe::definir_titre(const QString& titre) {
    setName(titre);
    mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

double courbe::selectTest(const QPointF&, bool, QVariant*) const { return -1; }

QCPRange courbe::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    QCPRange plage;
    foundRange = false;
    for (const point& p : tries()) {
        if ((inSignDomain == QCP::sdNegative && p.x >= 0) || (inSignDomain == QCP::sdPositive && p.x <= 0))
            continue;
        plage = foundRange ? plage.expanded(p.x) : QCPRange(p.x, p.x);
        foundRange = true;
    }
    return plage;
}

QCPRange courbe::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain, const QCPRange& inKeyRange) const {
    const bool toute_abscisse = inKeyRange == QCPRange();
    QCPRange plage;
    foundRange = false;
    for (const point& p : tries()) {
        if (!toute_abscisse && !inKeyRange.contains(p.x)) continue;
        if ((inSignDomain == QCP::sdNegative && p.y >= 0) || (inSignDomain == QCP::sdPositive && p.y <= 0))
            continue;
        plage = foundRange ? plage.expanded(p.y) : QCPRange(p.y, p.y);
        foundRange = true;
    }
    return plage;
}

bool courbe::avec_marqueurs() const {
    return aspect_.genre != genre_courbe::ligne_rapide && aspect_.forme != forme_point::aucune &&
           aspect_.largeur > 0 && aspect_.hauteur > 0;
}

void courbe::draw(QCPPainter* painter) {
    const std::vector<point>& p = tries();
    if (p.empty() || !keyAxis() || !valueAxis()) return;
    // Only the points within the horizontal range, and one on each side for
    // the segments that cross its edges.
    const QCPRange vue = keyAxis()->range();
    auto par_x = [](const point& a, double x) { return a.x < x; };
    std::size_t debut = static_cast<std::size_t>(std::lower_bound(p.begin(), p.end(), vue.lower, par_x) - p.begin());
    std::size_t fin = static_cast<std::size_t>(
        std::upper_bound(p.begin(), p.end(), vue.upper, [](double x, const point& a) { return x < a.x; }) - p.begin());
    if (aspect_.genre != genre_courbe::points)
        tracer_segments(painter, debut > 0 ? debut - 1 : 0, std::min(fin + 1, p.size()));
    if (avec_marqueurs()) tracer_marqueurs(painter, debut, fin);
}

// The segment that leads to point i takes point i's colour; runs of one
// colour go out as one polyline. Where many points fall in one pixel column,
// the first, the lowest, the highest and the last are enough: the stroke is
// the same.
void courbe::tracer_segments(QCPPainter* painter, std::size_t debut, std::size_t fin) const {
    if (fin - debut < 2) return;
    if (aspect_.genre == genre_courbe::ligne) applyDefaultAntialiasingHint(painter);
    else painter->setAntialiasing(false);
    painter->setBrush(Qt::NoBrush);
    QPolygonF trait;
    qsizetype debut_colonne = 0;  // where the points of the last pixel column begin in trait
    QRgb couleur_trait = 0;
    // Runs of a single segment, where the colour changes at every point, go
    // out together, one call per colour.
    std::unordered_map<QRgb, std::vector<QLineF>> seuls;
    auto envoyer = [&] {
        if (trait.size() == 2) {
            seuls[couleur_trait].emplace_back(trait[0], trait[1]);
        } else if (trait.size() > 2) {
            painter->setPen(QPen(QColor::fromRgba(couleur_trait), 0));
            painter->drawPolyline(trait);
        }
        trait.clear();
    };
    auto colonne = [](const QPointF& p) { return std::floor(p.x()); };
    auto prolonger = [&](const QPointF& p) {
        const qsizetype n = trait.size();
        if (n > 0 && colonne(trait[n - 1]) == colonne(p) && n - debut_colonne >= 4) {
            // trait ends with first, a, b, last of this column: a and b become
            // its extremes, p its last.
            QPointF& a = trait[n - 3];
            QPointF& b = trait[n - 2];
            const QPointF& dernier = trait[n - 1];
            const double haut = std::min({a.y(), b.y(), dernier.y()});
            const double bas = std::max({a.y(), b.y(), dernier.y()});
            a.setY(haut);
            b.setY(bas);
            trait[n - 1] = p;
            return;
        }
        if (n == 0 || colonne(trait[n - 1]) != colonne(p)) debut_colonne = n;
        trait << p;
    };
    QPointF depart = borne(coordsToPixels(points_[debut].x, points_[debut].y));
    for (std::size_t i = debut + 1; i < fin; ++i) {
        const QPointF arrivee = borne(coordsToPixels(points_[i].x, points_[i].y));
        if (trait.isEmpty() || points_[i].couleur != couleur_trait) {
            envoyer();
            couleur_trait = points_[i].couleur;
            prolonger(depart);
        }
        prolonger(arrivee);
        depart = arrivee;
    }
    envoyer();
    for (const auto& [couleur, segments] : seuls) {
        painter->setPen(QPen(QColor::fromRgba(couleur), 0));
        painter->drawLines(segments.data(), static_cast<int>(segments.size()));
    }
}

// Markers in the order of the points, so later ones lie on top. Each is a
// small image made once per colour and copied at whole pixels, which keeps
// 10^5 of them within a few milliseconds; a point on the pixel of the one just
// drawn, in its colour, changes nothing and is skipped. A vector painter (a
// chart saved as SVG or PDF) gets them as paths (tracer_marqueurs_vectoriels).
void courbe::tracer_marqueurs(QCPPainter* painter, std::size_t debut, std::size_t fin) const {
    if (debut >= fin) return;
    if (painter->modes().testFlag(QCPPainter::pmVectorized)) {
        tracer_marqueurs_vectoriels(painter, debut, fin);
        return;
    }
    const int l = aspect_.largeur, h = aspect_.hauteur;
    const QRectF cadre = QRectF(clipRect()).adjusted(-l, -h, l, h);
    std::unordered_map<QRgb, QImage> images;
    const QImage* image = nullptr;
    QRgb couleur_image = 0;
    QPoint precedent(std::numeric_limits<int>::min(), 0);
    for (std::size_t i = debut; i < fin; ++i) {
        const QPointF c = coordsToPixels(points_[i].x, points_[i].y);
        if (!cadre.contains(c)) continue;
        const QPoint coin(static_cast<int>(std::lround(c.x() - l / 2.0)), static_cast<int>(std::lround(c.y() - h / 2.0)));
        if (image && points_[i].couleur == couleur_image && coin == precedent) continue;
        if (!image || points_[i].couleur != couleur_image) {
            couleur_image = points_[i].couleur;
            auto [place, nouveau] = images.try_emplace(couleur_image);
            if (nouveau) place->second = image_marqueur(QColor::fromRgba(couleur_image));
            image = &place->second;
        }
        painter->drawImage(coin, *image);
        precedent = coin;
    }
}

// A vector painter (a chart saved as SVG or PDF) gets the markers in few
// paths, one per colour as far as the picture allows (see grouper_marqueurs).
// Blocks are stroked: a stroke as wide as the block's smaller side along its
// larger one, with flat ends, is the block itself, two numbers a corner
// fewer than its outline, and quick to draw.
void courbe::tracer_marqueurs_vectoriels(QCPPainter* painter, std::size_t debut, std::size_t fin) const {
    const double l = aspect_.largeur, h = aspect_.hauteur;
    const QRectF cadre = QRectF(clipRect()).adjusted(-l, -h, l, h);
    marqueurs_a_grouper m;
    std::size_t debut_x = debut;  // the first point of the same x as point i
    for (std::size_t i = debut; i < fin; ++i) {
        if (points_[i].x != points_[debut_x].x) debut_x = i;
        const QPointF c = au_centieme(coordsToPixels(points_[i].x, points_[i].y));
        if (!cadre.contains(c)) continue;
        // The same marker again, just drawn, adds nothing.
        if (!m.centres.empty() && c == m.centres.back() && points_[i].couleur == m.couleurs.back()) continue;
        m.centres.push_back(c);
        m.couleurs.push_back(points_[i].couleur);
        m.rangs.push_back(i - debut_x);
    }
    const bool blocs = marqueur_bloc();
    for (const groupe_marqueurs& g : grouper_marqueurs(m, QSizeF(l + 1, h + 1))) {
        const QColor couleur = QColor::fromRgba(g.couleur);
        if (blocs) {
            painter->setPen(QPen(couleur, std::min(l, h), Qt::SolidLine, Qt::FlatCap));
            painter->setBrush(Qt::NoBrush);
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(couleur);
        }
        QPainterPath trace;
        trace.setFillRule(Qt::WindingFill);  // markers of a colour that overlap stay filled
        for (const std::size_t k : g.marqueurs) {
            if (trace.elementCount() >= elements_par_trace) {
                painter->drawPath(trace);
                trace.clear();
            }
            ajouter_marqueur(trace, m.centres[k]);
        }
        painter->drawPath(trace);
    }
}

// Whether a marker is a block, as image_marqueur draws it on screen: a
// square, or a disc only a pixel or two across.
bool courbe::marqueur_bloc() const {
    return aspect_.forme == forme_point::carre || aspect_.largeur <= 2 || aspect_.hauteur <= 2;
}

// One marker centred on c: a block's segment (see tracer_marqueurs_vectoriels)
// or an ellipse.
void courbe::ajouter_marqueur(QPainterPath& trace, QPointF c) const {
    const double l = aspect_.largeur, h = aspect_.hauteur;
    if (!marqueur_bloc()) {
        trace.addEllipse(c, l / 2, h / 2);
    } else if (l >= h) {
        trace.moveTo(c.x() - l / 2, c.y());
        trace.lineTo(c.x() + l / 2, c.y());
    } else {
        trace.moveTo(c.x(), c.y() - h / 2);
        trace.lineTo(c.x(), c.y() + h / 2);
    }
}

// One marker: a filled square, or a disc (a block when it is only a pixel or
// two across, as a disc that small is).
QImage courbe::image_marqueur(QColor couleur) const {
    QImage image(aspect_.largeur, aspect_.hauteur, QImage::Format_ARGB32_Premultiplied);
    if (marqueur_bloc()) {
        image.fill(couleur);
        return image;
    }
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawEllipse(QRectF(0, 0, aspect_.largeur, aspect_.hauteur));
    return image;
}

void courbe::tracer_marqueur(QCPPainter* painter, const QRectF& r) const {
    if (aspect_.forme == forme_point::carre) painter->drawRect(r);
    else painter->drawEllipse(r);
}

void courbe::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    if (aspect_.genre != genre_courbe::points) {
        painter->setPen(QPen(aspect_.couleur, 0));
        painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
    }
    if (avec_marqueurs()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(aspect_.couleur);
        const double l = std::max(aspect_.largeur, 3), h = std::max(aspect_.hauteur, 3);
        tracer_marqueur(painter, QRectF(rect.center().x() - l / 2, rect.center().y() - h / 2, l, h));
    }
}

// ---- graphique --------------------------------------------------------------

graphique::graphique(QWidget* parent) : QCustomPlot(parent) {
    setBackground(palette().color(QPalette::Window));
    legend->setVisible(false);
    connect(this, &QCustomPlot::beforeReplot, this, &graphique::ajuster_axes);
}

// A chart that Tab reaches shows a frame in the highlight colour while it
// has the focus, drawn over the plot's edge (the style's focus frame would
// tint the whole plot).
void graphique::paintEvent(QPaintEvent* evenement) {
    QCustomPlot::paintEvent(evenement);
    if (!hasFocus()) return;
    QPainter peintre(this);
    peintre.setPen(QPen(palette().color(QPalette::Highlight), 2));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

courbe* graphique::ajouter_courbe(const QString& nom, const aspect_courbe& aspect) {
    auto* c = new courbe(xAxis, yAxis, aspect);
    c->setObjectName(nom);
    c->setName(nom);
    replot(rpQueuedReplot);
    return c;
}

// QCustomPlot hands out its plottables through a non-const call only.
QCPAbstractPlottable* graphique::trace_n(int i) const { return const_cast<graphique*>(this)->plottable(i); }

courbe* graphique::courbe_n(int i) const {
    return i >= 0 && i < plottableCount() ? qobject_cast<courbe*>(trace_n(i)) : nullptr;
}

int graphique::nombre_courbes() const { return plottableCount(); }

void graphique::montrer_legende(bool visible) {
    legend->setVisible(visible);
    replot(rpQueuedReplot);
}

void graphique::fixer_axe_vertical(double minimum, double maximum) {
    minimum = arith::fini(minimum);
    maximum = arith::fini(maximum);
    if (maximum < minimum) throw erreur_arithmetique(maximum_trop_petit);
    fixer(minimum, maximum);
}

void graphique::definir_maximum_vertical(double v) {
    v = arith::fini(v);
    const double minimum = minimum_vertical();
    if (v < minimum) throw erreur_arithmetique(maximum_trop_petit);
    fixer(minimum, v);
}

void graphique::definir_minimum_vertical(double v) {
    v = arith::fini(v);
    const double maximum = maximum_vertical();
    if (v > maximum) throw erreur_arithmetique(minimum_trop_grand);
    fixer(v, maximum);
}

void graphique::axe_vertical_automatique() {
    vertical_auto_ = true;
    y_tenu_ = false;
    replot(rpQueuedReplot);
}

void graphique::axe_vertical_logarithmique() {
    yAxis->setScaleType(QCPAxis::stLogarithmic);
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new graduation_decades(yAxis)));
    replot(rpQueuedReplot);
}

bool graphique::vertical_automatique() const { return vertical_auto_; }

double graphique::minimum_vertical() const { return vertical_auto_ ? plage_ajustee(yAxis).lower : minimum_; }

double graphique::maximum_vertical() const { return vertical_auto_ ? plage_ajustee(yAxis).upper : maximum_; }

void graphique::fixer(double minimum, double maximum) {
    vertical_auto_ = false;
    y_tenu_ = false;
    minimum_ = minimum;
    maximum_ = maximum;
    yAxis->setRange(plage_visible(minimum, maximum));
    replot(rpQueuedReplot);
}

// The data of every visible series, with a small margin so that the markers
// at the edges show whole; on a logarithmic axis, the positive values and a
// margin of as large a ratio.
QCPRange graphique::plage_ajustee(QCPAxis* axe) const {
    const bool log = axe->scaleType() == QCPAxis::stLogarithmic;
    const QCP::SignDomain signes = log ? QCP::sdPositive : QCP::sdBoth;
    bool trouve = false;
    QCPRange plage;
    for (int i = 0; i < plottableCount(); ++i) {
        const QCPAbstractPlottable* p = trace_n(i);
        if (!p->realVisibility()) continue;
        bool ici = false;
        const QCPRange r = axe->orientation() == Qt::Horizontal ? p->getKeyRange(ici, signes) : p->getValueRange(ici, signes);
        if (!ici) continue;
        plage = trouve ? plage.expanded(r) : r;
        trouve = true;
    }
    if (!trouve) return axe->range();
    if (log) {
        const double rapport = std::pow(plage.upper / plage.lower, 0.03);
        return plage_visible(plage.lower / rapport, plage.upper * rapport);
    }
    const double marge = plage.size() * 0.03;
    return plage_visible(plage.lower - marge, plage.upper + marge);
}

// An axis the user holds keeps the range the user gave it.
void graphique::ajuster_axes() {
    if (!x_tenu_) xAxis->setRange(plage_ajustee(xAxis));
    if (vertical_auto_ && !y_tenu_) yAxis->setRange(plage_ajustee(yAxis));
}
