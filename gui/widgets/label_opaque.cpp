#include "gui/widgets/label_opaque.h"

#include <QPainter>
#include <QPicture>
#include <QStyle>

label_opaque::label_opaque(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

label_opaque::etat_fond label_opaque::etat_actuel() const {
    etat_fond e;
    e.geometrie = geometry();
    e.densite = devicePixelRatioF();
    e.fenetre_active = isActiveWindow();
    for (const QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        e.parents.push_back({w->isWindow() ? QRect(QPoint(), w->size()) : w->geometry(), w->palette().cacheKey(), w->style(), w->isEnabled()});
    return e;
}

// The parents from the window down, each without its children, over this
// label's rectangle: what the window would paint there before the label.
void label_opaque::prendre_fond() {
    std::vector<QWidget*> parents;
    for (QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) parents.push_back(w);
    const qreal densite = devicePixelRatioF();
    QPixmap image(size() * densite);
    image.setDevicePixelRatio(densite);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
            QWidget* w = *it;
            const QRect ici(mapTo(w, QPoint(0, 0)), size());
            w->render(&p, QPoint(0, 0), QRegion(ici),
                      w->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        }
    }
    fond_ = image;
}

// A label of plain text alone, as the statistics are: no frame, margin,
// indent, picture, wrapping, selection or shortcut. QLabel draws its text
// through the style then, over its contents rectangle.
bool label_opaque::texte_seul() const {
    return textFormat() == Qt::PlainText && frameShape() == QFrame::NoFrame && margin() == 0 && indent() <= 0 &&
           !wordWrap() && pixmap().isNull() && !movie() && picture().isNull() && !buddy() &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable));
}

void label_opaque::paintEvent(QPaintEvent* evenement) {
    etat_fond e = etat_actuel();
    if (fond_.isNull() || !(e == etat_fond_)) {
        prendre_fond();
        etat_fond_ = std::move(e);
    }
    if (!texte_seul()) {
        {
            QPainter p(this);
            p.drawPixmap(0, 0, fond_);
        }
        QLabel::paintEvent(evenement);
        return;
    }
    // The picture and the text with one painter, the text as QLabel draws it.
    QPainter p(this);
    p.drawPixmap(0, 0, fond_);
    const QString t = text();
    const Qt::LayoutDirection sens = t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int drapeaux = QStyle::visualAlignment(sens, alignment()) |
                         (sens == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&p, contentsRect(), drapeaux, palette(), isEnabled(), t, foregroundRole());
}
