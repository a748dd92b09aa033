#pragma once
// The error history window ("Historique des erreurs", from the main chart's
// context menu): "erreur moy" and "erreur max" of every pass since the
// network was created or loaded, against the pass number, on a logarithmic
// axis. It draws what the history gained, ten times a second while shown;
// its chart zooms and pans with the mouse (see graphique).
#include <QWidget>
#include <cstddef>

class QCPGraph;
class graphique;
class QLabel;
class QTimer;
class TfmMain;

class TfmHistorique : public QWidget {
    Q_OBJECT

public:
    explicit TfmHistorique(QWidget* parent = nullptr);

    // The main window whose history the window shows.
    TfmMain* fmMain = nullptr;

    graphique* Chart1 = nullptr;
    QCPGraph* SerieMoy = nullptr;  // "erreur moy"
    QCPGraph* SerieMax = nullptr;  // "erreur max"
    QLabel* lbNote = nullptr;
    QLabel* lbPasses = nullptr;

    // Shows the window in front, drawn up to date.
    void montrer();
    // Draws the points the history gained since the last call, or all of
    // them again when it began anew.
    void rafraichir();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void creer_controles();
    void montrer_note();
    void legende_au_dessus();

    QTimer* minuterie_ = nullptr;
    long long version_vue_ = -1;
    std::size_t points_vus_ = 0;
};
