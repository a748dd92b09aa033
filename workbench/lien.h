#pragma once
// A label that reads as a link (blue, underlined, hand cursor) and signals a
// click of the left button released over it.
#include <QLabel>

class label_lien : public QLabel {
    Q_OBJECT

public:
    label_lien(QWidget* parent, const char* nom, const QString& texte);

signals:
    void clique();

protected:
    void mouseReleaseEvent(QMouseEvent* evenement) override;
};
