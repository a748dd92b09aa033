#pragma once
// The manual learning window (non-modal): for a 1-2-1 network, each of its
// seven values swept alone against the error over the sample set, and values
// typed by hand written into the network. It works on the main window's
// network and sample set directly.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/manuel.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TANN;
class TfmMain;
class courbe;
class graphique;

class TfmUser : public QWidget {
    Q_OBJECT

public:
    explicit TfmUser(QWidget* parent = nullptr);

    // The main window whose network, samples and mean error the window uses.
    TfmMain* fmMain = nullptr;
    // The main window's evaluation ("evaluer série"), run by "Modifier"; none
    // until it is set.
    std::function<void()> evaluer;

    // One of the seven values with its controls, found by name at creation.
    struct parametre {
        QString nom;                 // "Poids11" ...
        double valeur_courante = 0;  // the working copy: loaded by "Calculer", pushed by "Modifier"
        courbe* Series = nullptr;    // "Series" + (i + 1)
        QCheckBox* cb = nullptr;     // "cb" + nom
        QLineEdit* ed = nullptr;     // "ed" + nom
        QLabel* lbm = nullptr;       // "lb" + nom + "m": the value at the smallest error
        QLabel* lbe = nullptr;       // "lb" + nom + "e": that error
    };
    std::array<parametre, nb_parametres> parametres;

    QLabel* lbErreur = nullptr;
    QPushButton* btnCalculer = nullptr;
    QPushButton* btnModifier = nullptr;
    QPushButton* btnApprendre = nullptr;
    QPushButton* btnSelTous = nullptr;
    QPushButton* btnSelMin = nullptr;
    QLineEdit* edXminE = nullptr;
    QLineEdit* edXmaxE = nullptr;
    QLineEdit* edYmin = nullptr;
    QLineEdit* edYmax = nullptr;
    QPushButton* btnAppliq = nullptr;
    graphique* Chart1 = nullptr;

    // Handlers.
    void FormCreate();
    void btnCalculerClick();
    void btnModifierClick();  // "Modifier" and "Apprendre"
    void btnSelTousClick();
    void btnSelMinClick();
    void btnAppliqClick();

private:
    void creer_controles();
    QWidget* creer_tableau();
    QWidget* creer_commandes();
    void creer_graphique();
    void ordonner_controles();
    void connecter_gestionnaires();
    // The main window's network when the window can work on it; otherwise
    // "pas bon réseau" is shown and there is none.
    TANN* reseau_manuel() const;
    void copier_erreur_moyenne();

    // The value at the smallest error of each sweep of the last "Calculer".
    std::array<std::optional<double>, nb_parametres> minimums_;
};
