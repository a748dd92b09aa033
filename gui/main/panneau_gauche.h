#pragma once
// The left panel of the main window (Panel1): the groups "FONCTION",
// "EVALUATION", "APPRENTISSAGE" and "STATISTIQUES", the clock row and the
// button "montrer poids".
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

#include <vector>

struct panneau_gauche {
    QFrame* Panel1 = nullptr;

    QGroupBox* gbFonction = nullptr;
    QPushButton* btnEnregF = nullptr;
    QPushButton* btnAddF = nullptr;
    QPushButton* btnSupprF = nullptr;
    QComboBox* cmbFonction = nullptr;
    QLineEdit* edXminF = nullptr;
    QLineEdit* edXmaxF = nullptr;
    QLineEdit* edNechantF = nullptr;
    QPushButton* btnGenererF = nullptr;
    QLineEdit* edBruitF = nullptr;

    QGroupBox* gbEval = nullptr;
    QLineEdit* edXminE = nullptr;
    QLineEdit* edXmaxE = nullptr;
    QLineEdit* edNechantE = nullptr;
    QPushButton* btnEvaluer = nullptr;
    QStackedWidget* plEvalPlace = nullptr;  // the one place shared by the two panels below
    QWidget* plEvalReg = nullptr;
    QPushButton* btnEvalIndex = nullptr;
    QLabel* lbResIndex = nullptr;
    QLabel* lbResIndexT = nullptr;
    QWidget* plEvalPrev = nullptr;
    QLineEdit* edEtenduePrev = nullptr;
    QPushButton* btnBruit = nullptr;
    QLineEdit* edBruitP = nullptr;

    QGroupBox* gbApprentissage = nullptr;
    QCheckBox* cbStochastic = nullptr;
    QCheckBox* cbInertie = nullptr;
    QCheckBox* cbAleatoire = nullptr;
    QCheckBox* cbInertieAuto = nullptr;
    QCheckBox* cbApprPartiel = nullptr;
    QPushButton* btnApprendre = nullptr;
    QPushButton* btnApprManuel = nullptr;
    QPushButton* btnApprIndex = nullptr;
    QLineEdit* edIndex = nullptr;

    QGroupBox* gbStats = nullptr;
    QLabel* lbNApprent = nullptr;
    QLabel* lbErreurMoy = nullptr;
    QLabel* lbErreurMax = nullptr;

    QFrame* plHorl = nullptr;
    QCheckBox* cbHorl = nullptr;
    QLineEdit* edPer = nullptr;
    QPushButton* btnSpy = nullptr;
};

// Builds the panel with the texts, Tags and enabled states of a new window.
panneau_gauche construire_panneau_gauche(QWidget* parent);

// The panel's controls in the order Tab visits them: group after group, each
// top to bottom and left to right, then the clock row and "montrer poids".
std::vector<QWidget*> ordre_tabulation(const panneau_gauche& p);
