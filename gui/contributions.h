#pragma once
// "Contributions des neurones cachés": a window of its own whose chart
// draws, for a network with one hidden layer, each hidden neuron's term of
// the output as its own thin curve, with the output threshold and the
// network's curve, and a legend; a note says how they add up.
#include <QWidget>
#include <string>

class QLabel;
class graphique;
struct contributions_cachees;

class TfmContributions : public QWidget {
    Q_OBJECT
public:
    explicit TfmContributions(QWidget* parent = nullptr);

    graphique* chContributions = nullptr;
    QLabel* lbExplication = nullptr;

    // Draws the terms (or, when they cannot be drawn, empties the chart and
    // says why).
    void montrer(const contributions_cachees& c);
    // Empties the chart and shows the text in the note.
    void montrer_texte(const std::string& texte);
};
