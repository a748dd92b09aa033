#include "gui/widgets/lien.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

label_lien::label_lien(QWidget* parent, const char* nom, const QString& texte) : QLabel(texte, parent) {
    setObjectName(nom);
    setTextFormat(Qt::PlainText);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void label_lien::activer() { emit clique(); }

void label_lien::mouseReleaseEvent(QMouseEvent* evenement) {
    QLabel::mouseReleaseEvent(evenement);
    if (evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint()))
        activer();
}

// The space bar only: every other key goes on to the window, whose Enter and
// Escape keep their meaning.
void label_lien::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Space && evenement->modifiers() == Qt::NoModifier) {
        activer();
        evenement->accept();
        return;
    }
    QLabel::keyPressEvent(evenement);
}

// The text, framed in the highlight colour while it has the focus.
void label_lien::paintEvent(QPaintEvent* evenement) {
    QLabel::paintEvent(evenement);
    if (!hasFocus()) return;
    const QRect texte = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), isEnabled(), text());
    QPainter peintre(this);
    peintre.setPen(palette().color(QPalette::Highlight));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(texte.adjusted(-1, 0, 1, -1) & rect().adjusted(0, 0, -1, -1));
}
