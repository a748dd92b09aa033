#pragma once
// "Régression sorties / cibles": a window of its own whose chart draws the
// network's output against the target of every example, each subset of the
// division in its own colour, with the line y = x, and the correlation
// coefficient R of each subset in the legend. A subset without an example
// has no points and no R. Its chart saves as a picture from its context
// menu, as the main chart does.
#include <QWidget>
#include <optional>
#include <string>

class QLabel;
class graphique;
struct sorties_et_cibles;

class TfmRegression : public QWidget {
    Q_OBJECT
public:
    explicit TfmRegression(QWidget* parent = nullptr);

    graphique* chRegression = nullptr;
    QLabel* lbRegression = nullptr;

    // Draws the pairs and says how many there are; in forecasting each
    // output is the one-step prediction of its example.
    void montrer(const sorties_et_cibles& p, bool prevision);
    // Empties the chart and shows the text instead.
    void montrer_texte(const std::string& texte);
};

// The legend's text of a subset: "test (R = 0,9931)", or its name alone
// when R is none.
std::string titre_avec_r(const char* nom, std::optional<double> r);
