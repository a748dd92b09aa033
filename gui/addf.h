#pragma once
// The add-function dialog of the catalogue (modal): an expression, parsed and
// shown back in its printed form so that the user sees how it was understood,
// or a values file; beyond the described dialog, below them, a text table
// (CSV ...) set in its import window. It is created once and reused: the
// text typed, the last tree, the choice between expression, file and table,
// the file name and the table's settings stay from one showing to the next.
// "ok" closes it with QDialog::Accepted, "annuler" (or Escape) with
// QDialog::Rejected.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "core/tableau.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QRadioButton;
class arbre;
class label_lien;

class TfmAjouterF : public QDialog {
    Q_OBJECT

public:
    explicit TfmAjouterF(QWidget* parent = nullptr);
    ~TfmAjouterF() override;

    // What the main window reads once the dialog has closed.
    // Whether "Fonction" is checked: the new entry is an expression.
    bool fonction_choisie() const;
    // The normal form of the last interpreted expression, to store as the
    // entry's expression (not the text being edited, if it changed since).
    std::string texte_fonction() const;
    // The file name last chosen in the file dialog; empty if none yet.
    std::string fichier_choisi() const;
    // Whether "Tableau (CSV, texte)" is checked, and the settings of the table
    // last accepted in the import window (none before).
    bool tableau_coche() const;
    const std::optional<reglages_tableau>& tableau_choisi() const { return tableau_; }

    // A file given to the program (dropped on the main window, or named at
    // start-up), before the dialog shows: a values file is chosen as
    // "Fichier" would choose it; a table opens its import window, and only
    // its "ok" makes it the dialog's choice. Whether the dialog is ready to
    // show with it.
    bool preparer_valeurs(const std::string& chemin);
    bool preparer_tableau(const std::string& chemin);

    QRadioButton* rbFonction = nullptr;
    QGroupBox* gbFonction = nullptr;
    QLineEdit* edFonction = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edInterpret = nullptr;
    // Shown after an expression the engine rejected: the help page's section
    // on writing expressions, which it opens.
    label_lien* lbAideExpressions = nullptr;
    QPushButton* btnInterpret = nullptr;
    QRadioButton* rbValeurs = nullptr;
    QGroupBox* gbValeurs = nullptr;
    QPushButton* Button1 = nullptr;
    QRadioButton* rbTableau = nullptr;   // "Tableau (CSV, texte)"
    QGroupBox* gbTableau = nullptr;      // below the expression group; holds the two below
    QPushButton* btnTableau = nullptr;   // "Fichier": a table, then its import window
    QLabel* lbTableau = nullptr;         // the table chosen: "weather.csv [temp_max]"
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnuler = nullptr;

    // Handlers.
    void FormCreate();
    void btnInterpretClick();
    // "ok": closes with QDialog::Accepted, unless the expression (or the file
    // name) is longer than the catalogue keeps, which a message refuses.
    void btnOkClick();
    void rbClick();
    void Button1Click();
    void lbAideExpressionsClick();
    void btnTableauClick();

private:
    void creer_controles();
    void creer_groupe_fonction(const QRect& cadre);
    void creer_groupe_valeurs(const QRect& cadre);
    void creer_groupe_tableau(const QRect& cadre);
    void creer_boutons(const QRect& tableau, const QRect& valeurs);
    // The import window on the file; its "ok" makes the table the choice.
    bool importer(const std::string& chemin);
    void connecter_gestionnaires();
    void connecter_choix(QRadioButton* rb);

    // The tree of the last interpretation.
    std::unique_ptr<arbre> arbre_;
    // The file name held by the file dialog: the last one chosen.
    std::string fichier_;
    // The table accepted last in the import window.
    std::optional<reglages_tableau> tableau_;
};
