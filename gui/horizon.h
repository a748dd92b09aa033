#pragma once
// "Erreur selon l'horizon": a small window whose chart draws, for each step
// h = 1 … H of the last forecasting evaluation, the mean absolute error of
// the predictions made h steps ahead, divided by the amplitude; "exporter
// (CSV) ..." writes them as a CSV file.
#include <QWidget>
#include <string>
#include <vector>

#include "core/diagnostics.h"

class QLabel;
class QPushButton;
class graphique;

class TfmHorizon : public QWidget {
    Q_OBJECT
public:
    explicit TfmHorizon(QWidget* parent = nullptr);

    graphique* chHorizon = nullptr;
    QLabel* lbHorizon = nullptr;
    QPushButton* btnExporterHorizon = nullptr;

    // Draws the errors, one point per step.
    void montrer(const std::vector<erreur_horizon>& erreurs);
    // Empties the chart and shows the text instead.
    void montrer_texte(const std::string& texte);
    const std::vector<erreur_horizon>& erreurs() const { return erreurs_; }

    // "exporter (CSV) ...": the errors shown, as "h,erreur" lines, written
    // whole to the file chosen (".csv" added to a name without extension).
    void btnExporterHorizonClick();

private:
    std::vector<erreur_horizon> erreurs_;
};
