#pragma once
// The import window of a text table (CSV, TSV, columns separated by spaces),
// opened by the add-function dialog on the file chosen: the first rows as a
// table, the field separator, the decimal separator and the header line as
// detection proposes them, the y column, x as a column (of numbers or of
// dates) or the row's number, and what the whole table then gives (samples,
// rows left out with their first lines, the unit of dated x). Every change
// of a setting redraws the rows and reads the table again. Modal; "ok"
// closes it with QDialog::Accepted, "annuler" with QDialog::Rejected.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/tableau.h"
#include "core/tableau_resume.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TfmImportTableau : public QDialog {
    Q_OBJECT

public:
    explicit TfmImportTableau(QWidget* parent = nullptr);
    ~TfmImportTableau() override;

    // Reads the file whole and shows it with the settings detection proposes,
    // or with `depart` (the settings chosen for that file before), its
    // columns found again by their names. A file missing, too large, that
    // cannot be read, or whose first rows break a limit raises erreur_fichier
    // naming it: the window is then not to be shown.
    void ouvrir(const std::string& chemin, const std::optional<reglages_tableau>& depart = std::nullopt);

    // The settings shown, as "ok" leaves them.
    const reglages_tableau& reglages() const { return r_; }
    // The reading of the whole table with them; none when it failed.
    const std::optional<lecture_tableau>& lecture() const { return lecture_; }

    QLabel* lbFichier = nullptr;
    QTableWidget* twApercu = nullptr;       // the first rows; the header line as the columns' titles
    QComboBox* cmbSeparateur = nullptr;     // "virgule", "point-virgule", "tabulation", "espaces"
    QComboBox* cmbDecimale = nullptr;       // "point", "virgule"
    QCheckBox* cbEntete = nullptr;          // the first row names the columns
    QComboBox* cmbX = nullptr;              // "numéro de ligne", then the columns
    QComboBox* cmbY = nullptr;              // the columns
    QCheckBox* cbFiltre = nullptr;          // the data export's own samples only; shown for an export
    QLabel* lbUnite = nullptr;              // what x counts
    QLabel* lbIgnorees = nullptr;           // samples and rows left out, or what stops the reading
    QPushButton* btnOk = nullptr;           // enabled when the table gives samples
    QPushButton* btnAnnuler = nullptr;

    // Handlers, one per setting.
    void cmbSeparateurChange();
    void cmbDecimaleChange();
    void cbEnteteClick();
    void cmbXChange();
    void cmbYChange();
    void cbFiltreClick();

private:
    void creer_controles();
    void creer_reglages(class QGridLayout* grille);
    void connecter_gestionnaires();

    // The rows, the lists and the summary after a change of r_.
    void rafraichir();
    void remplir_listes();
    void remplir_apercu();
    void lire_tout();
    void montrer_resume();
    // A column of r_ by its name in the header line when it has one there,
    // otherwise by its index, named as the header names it.
    void caler(colonne_tableau& c) const;

    std::vector<std::uint8_t> octets_;
    reglages_tableau r_;
    apercu_tableau apercu_;
    std::vector<colonne_tableau> colonnes_;
    std::optional<lecture_tableau> lecture_;
    std::string erreur_;   // of the last reading, when it failed
    bool export_ = false;  // the table is the program's data export: its filter is offered
    bool remplissage_ = false;  // the lists are being filled: their changes are not the user's
};
