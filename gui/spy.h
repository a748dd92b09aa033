#pragma once
// The weight inspector: a non-modal window that shows the current network
// neuron by neuron in a read-only grid, StringGrid1. The grid's row 0 and
// column 0 are its fixed header row and column; the table shows exactly the
// grid's cells, with the grid's column widths and row heights.
#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

#include "network/grille.h"

class QTableView;
class TANN;

// The largest grid the inspector shows, in cells: a wider network would take
// hundreds of megabytes for cells that are nearly all empty, so it is named
// instead of shown.
inline constexpr double cellules_max_inspecteur = 5e6;

// The grid as a table model: the grid's row 0 and column 0 are the headers,
// its other cells the table's cells. Only the cells on screen are ever
// asked for, so a grid of any length shows at once.
class modele_grille : public QAbstractTableModel {
    Q_OBJECT
public:
    modele_grille(const grille& g, QObject* parent);
    // Tells the views that the grid has been filled again: new texts in the
    // same shape keep the views' scrolling and selection; a new shape resets
    // them. Returns whether the shape changed.
    bool recharger();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const grille& grille_;
    int lignes_ = 0, colonnes_ = 0;  // the shape the views know
    // The headers the views know, column by column and row by row: a
    // header left as it was is not announced again, which would have the
    // header views measure every section anew.
    std::vector<std::string> entetes_colonnes_, entetes_lignes_;
};

class TfmSpy : public QWidget {
    Q_OBJECT

public:
    explicit TfmSpy(QWidget* parent = nullptr);

    QTableView* StringGrid1 = nullptr;

    // The grid shown: five empty columns and rows until the first fill.
    const grille& grille_courante() const { return grille_; }
    // Fills the grid from the network (remplir_grille) and shows it; a
    // network whose grid would pass cellules_max_inspecteur gets a grid that
    // says so.
    void remplir(const TANN& reseau);
    // Back to the grid of a new window, when there is no network to show.
    void vider();

private:
    void montrer_grille();
    void montrer_trop_grand(long long lignes);

    grille grille_;
    modele_grille* modele_ = nullptr;
    std::vector<int> largeurs_montrees_, hauteurs_montrees_;  // the sizes the view has
};
