#pragma once
// A word-wrapped label that keeps, whatever it shows, the room its longest
// text takes: a text that comes or goes moves nothing around it.
#include <QLabel>
#include <QStringList>

class label_reserve : public QLabel {
    Q_OBJECT
public:
    // textes: every text the label may show (the longest decides).
    label_reserve(QWidget* parent, const QStringList& textes);

    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    // The label's height at that width with each of its texts, the most.
    int hauteur_reservee(int largeur) const;
    void preparer_gabarit(const QString& texte) const;

    QStringList textes_;
    // Measures the texts not shown with the label's own font and margins.
    mutable QLabel gabarit_;
};
