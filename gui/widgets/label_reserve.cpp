#include "gui/widgets/label_reserve.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

label_reserve::label_reserve(QWidget* parent, const QStringList& textes) : QLabel(parent), textes_(textes) {
    setWordWrap(true);
    gabarit_.setWordWrap(true);
}

void label_reserve::preparer_gabarit(const QString& texte) const {
    gabarit_.setFont(font());
    gabarit_.setTextFormat(textFormat());
    gabarit_.setContentsMargins(contentsMargins());
    gabarit_.setMargin(margin());
    gabarit_.setIndent(indent());
    gabarit_.setText(texte);
}

int label_reserve::hauteur_reservee(int largeur) const {
    int h = 0;
    for (const QString& t : textes_) {
        preparer_gabarit(t);
        h = std::max(h, gabarit_.heightForWidth(largeur));
    }
    return h;
}

int label_reserve::heightForWidth(int largeur) const {
    return std::max(QLabel::heightForWidth(largeur), hauteur_reservee(largeur));
}

// The width each text asks for on its own (a word-wrapped label chooses its
// width from its text), the largest of them; the height of the longest text
// at the width the label has once laid out, else at that width.
QSize label_reserve::sizeHint() const {
    int largeur = QLabel::sizeHint().width();
    for (const QString& t : textes_) {
        preparer_gabarit(t);
        largeur = std::max(largeur, gabarit_.sizeHint().width());
    }
    return {largeur, heightForWidth(testAttribute(Qt::WA_Resized) || isVisible() ? width() : largeur)};
}

// The room taken depends on the font and the style: asked again when they
// change (the layout keeps the heights it was given).
void label_reserve::changeEvent(QEvent* evenement) {
    QLabel::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange ||
        evenement->type() == QEvent::PolishRequest)
        updateGeometry();
}

// A new width, new heights: the layout asks again (once for each width).
void label_reserve::resizeEvent(QResizeEvent* evenement) {
    QLabel::resizeEvent(evenement);
    if (evenement->size().width() != evenement->oldSize().width()) updateGeometry();
}
