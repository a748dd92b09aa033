#pragma once
// "Histogramme des erreurs": a window of its own whose chart counts the
// errors target − output of every example in 20 equal bins, the subsets of
// the division stacked in their colours, with the zero line. Its chart saves
// as a picture from its context menu, as the main chart does.
#include <QWidget>
#include <string>

class QLabel;
class graphique;
struct histogramme_erreurs;

class TfmHistogramme : public QWidget {
    Q_OBJECT
public:
    explicit TfmHistogramme(QWidget* parent = nullptr);

    graphique* chHistogramme = nullptr;
    QLabel* lbHistogramme = nullptr;

    // Draws the bins (a subset without an example has no bars); in
    // forecasting the errors are those of one-step predictions.
    void montrer(const histogramme_erreurs& h, bool prevision);
    // Empties the chart and shows the text instead.
    void montrer_texte(const std::string& texte);
};
