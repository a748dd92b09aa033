#pragma once
// The error history window ("Historique des erreurs", from the main chart's
// context menu): "erreur moy" and "erreur max" of every pass since the
// network was created or loaded, against the pass number, on a logarithmic
// axis; for the passes of runs with a division, the errors of its training,
// validation and test examples instead, and each run's best validation epoch
// marked. The legend names the curves that have points. It draws what the
// history gained, ten times a second while shown; its chart zooms and pans
// with the mouse (see graphique).
#include <QWidget>
#include <array>
#include <cstddef>
#include <vector>

class QCPGraph;
class QCPItemStraightLine;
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
    // "apprentissage", "validation", "test": the subsets of runs with a division.
    std::array<QCPGraph*, 3> SeriesDivision{};
    QCPGraph* SerieMeilleure = nullptr;  // "meilleure validation": a circle on each run's best epoch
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
    void ajouter_point(const struct point_historique& p);
    void marquer_meilleures();
    void legende_des_courbes();

    QTimer* minuterie_ = nullptr;
    long long version_vue_ = -1;
    std::size_t points_vus_ = 0;
    bool dernier_divise_ = false;              // the last point drawn was of a division
    std::vector<long long> meilleures_vues_;   // the marks drawn
    std::vector<QCPItemStraightLine*> traits_;  // a dashed line at each mark
};
