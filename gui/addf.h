#pragma once
// The add-function dialog of the catalogue (modal): an expression, parsed and
// shown back in its printed form so that the user sees how it was understood,
// or a values file. It is created once and reused: the text typed, the last
// tree, the choice between expression and file and the file name stay from
// one showing to the next. "ok" closes it with QDialog::Accepted, "annuler"
// (or Escape) with QDialog::Rejected.
#include <QDialog>
#include <memory>
#include <string>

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

private:
    void creer_controles();
    void creer_groupe_fonction(const QRect& cadre);
    void creer_groupe_valeurs(const QRect& cadre);
    void creer_boutons(const QRect& fonction, const QRect& valeurs);
    void connecter_gestionnaires();
    void connecter_choix(QRadioButton* rb);

    // The tree of the last interpretation.
    std::unique_ptr<arbre> arbre_;
    // The file name held by the file dialog: the last one chosen.
    std::string fichier_;
};
