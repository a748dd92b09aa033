#pragma once
// A label that reads as a link (blue, underlined, hand cursor) and signals a
// click of the left button released over it. Tab reaches it (a click does
// not give it the focus) and the space bar follows it, as an accessibility
// client's "press" does.
#include <QLabel>

class label_lien : public QLabel {
    Q_OBJECT

public:
    label_lien(QWidget* parent, const char* nom, const QString& texte);

    // Follows the link, as a click does.
    void activer();

signals:
    void clique();

protected:
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
};
