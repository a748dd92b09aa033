#pragma once
// A label that a handler rewrites often, painting what lies beneath it
// itself: a picture of its parents over its rectangle, taken once and taken
// again only when that rectangle, a parent's size, palette, style or enabled
// state, or the window's activation changes. So a new text repaints the label
// alone, not the group box and the window beneath it, and the label looks
// exactly as a plain label over the same parents.
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <vector>

class label_opaque : public QLabel {
    Q_OBJECT
public:
    explicit label_opaque(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    // What the picture beneath depends on, parent by parent up to the window.
    struct etat_parent {
        QRect geometrie;
        qint64 palette = 0;
        const void* style = nullptr;
        bool actif = false;
        bool operator==(const etat_parent&) const = default;
    };
    struct etat_fond {
        QRect geometrie;
        qreal densite = 0;
        bool fenetre_active = false;
        std::vector<etat_parent> parents;
        bool operator==(const etat_fond&) const = default;
    };
    etat_fond etat_actuel() const;
    bool texte_seul() const;
    void prendre_fond();

    QPixmap fond_;
    etat_fond etat_fond_;
};
