#pragma once
// "Enregistrer l'image…": the dialog that sets the picture's format and
// size (the size the chart is shown at, unless another is chosen), and the
// action that draws the chart and writes the file whole.
#include <QDialog>
#include <QSize>
#include <string>

#include "platform/qt/image_graphique.h"

class QComboBox;
class QCustomPlot;
class QLineEdit;
class QPushButton;

class TfmImage : public QDialog {
    Q_OBJECT
public:
    // taille_montree: the size the chart is shown at, the size first offered.
    TfmImage(QWidget* parent, QSize taille_montree);

    QComboBox* cmbFormat = nullptr;    // "PNG (image)", "SVG (dessin vectoriel)", "PDF (document)"
    QLineEdit* edLargeur = nullptr;    // pixels, whole numbers stepped by the arrow keys
    QLineEdit* edHauteur = nullptr;
    QPushButton* btnTailleMontree = nullptr;  // back to the size shown
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnuler = nullptr;

    format_image format() const;
    // The size read when "enregistrer ..." accepted the dialog.
    QSize taille() const { return taille_; }

    // "enregistrer ...": both sides read as whole numbers within
    // 1 .. cote_max_image, else the error names the side and the dialog stays.
    void btnOkClick();
    void btnTailleMontreeClick();

private:
    void creer_controles();
    void connecter_gestionnaires();
    QSize taille_montree_;
    QSize taille_;
};

// The filter of the save dialog for a format, and the extension a name
// without one gets.
std::string filtre_image(format_image f);
std::string extension_image(format_image f);

// The file a chosen name and format give: a name ending in ".png", ".svg" or
// ".pdf" (in any case) is written in that format whatever the dialog said;
// any other name in the dialog's format, with its extension added when the
// name has none.
struct fichier_image {
    std::string chemin;
    format_image format;
};
fichier_image fichier_image_de(const std::string& nom, format_image format_choisi);

// The whole action: the dialog, the file's name, the chart drawn and the file
// written whole (ecrire_fichier: a failure raises erreur_fichier naming the
// file, and a file already there stays as it was). Cancelling either dialog
// writes nothing.
void enregistrer_image(QCustomPlot& graphique, QWidget* parent);

// A context menu on a chart of its own window (right click, or the menu key
// once Tab has reached it) with the one entry "Enregistrer l'image…", which
// runs enregistrer_image on it, as the main chart's entry does.
class QMenu;
QMenu* offrir_enregistrement_image(QCustomPlot& graphique, QWidget* parent);
