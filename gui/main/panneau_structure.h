#pragma once
// The "STRUCTURE RESEAU" group across the top of the main window: the bounds
// and layer count on the left, the layer table, and the right-hand buttons.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

#include <vector>

#include "core/creation.h"  // noms_transfert, the items of the transfer lists

// One row of the layer table ("cachée1" ... "cachée3", "sortie").
struct ligne_couche {
    QLineEdit* edNN = nullptr;     // neurons (Tag 1)
    QComboBox* cmbFT = nullptr;    // transfer-function kind 0 to 10
    QLineEdit* edPFT = nullptr;    // transfer parameter (Tag 2)
    QCheckBox* cbS = nullptr;      // thresholds used
    QLineEdit* edEta = nullptr;    // learning rate (Tag 10)
    QLineEdit* edAlpha = nullptr;  // momentum (Tag 10)
};

struct panneau_structure {
    QGroupBox* gbStructure = nullptr;
    QLineEdit* edInit = nullptr;
    QLineEdit* edInitM = nullptr;
    QLineEdit* edNcachees = nullptr;
    QLineEdit* edBorneP = nullptr;
    QCheckBox* cbConnectionES = nullptr;
    QPushButton* btnCreer = nullptr;
    QPushButton* btnEnregistrer = nullptr;
    QPushButton* btnCharger = nullptr;
    QGroupBox* rgMode = nullptr;          // "mode": item 0 "régression", item 1 "prévision"
    QButtonGroup* choixMode = nullptr;    // ids 0 and 1 are the item indexes
    QCheckBox* cbLies = nullptr;          // "memes coeffs"
    QLineEdit* edNNE = nullptr;           // the "entrée" row: its size only
    QLabel* lbFTE = nullptr;
    ligne_couche cachees[3];              // rows 1 to 3
    ligne_couche sortie;
    QPushButton* Button1 = nullptr;       // "aide"
    QPushButton* Button2 = nullptr;       // "a propos"
    QPushButton* Button3 = nullptr;       // "quitter"
};

// Builds the group, with the texts, Tags and enabled states of a new window,
// as a child of `parent`.
panneau_structure construire_panneau_structure(QWidget* parent);

// The group's controls in the order Tab visits them: the left part (the
// bounds and layer count, then the buttons beside them, the check box and the
// mode below), the layer table row by row, then the buttons on the right.
std::vector<QWidget*> ordre_tabulation(const panneau_structure& p);
