/*
 * Underlines and colours copies of the label's font and palette, and emits clique only when a left
 * release lands inside the label, since Qt also delivers releases dragged outside it.
 */
#include "workbench/lien.h"

#include <QMouseEvent>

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
}

void label_lien::mouseReleaseEvent(QMouseEvent* evenement) {
    QLabel::mouseReleaseEvent(evenement);
    if (evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint()))
        emit clique();
}
