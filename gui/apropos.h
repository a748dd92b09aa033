#pragma once
// The about box (modal): the work, its author and its year, a link to the
// help page shipped with the program (in its data folder) and, when the
// build sets one, the contact address.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QToolButton;
class label_lien;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    // `adresse`: the contact address lbMail shows and writes to; the label is
    // hidden when it is empty.
    explicit TForm2(QWidget* parent = nullptr, const QString& adresse = adresse_contact());

    // The contact address set when the program was built (empty when none was).
    static QString adresse_contact();

    QLabel* Label2 = nullptr;  // "QELM 2003-2004"
    QLabel* Label3 = nullptr;  // the title of the work, on two lines
    QFrame* Bevel2 = nullptr;
    QLabel* Label1 = nullptr;  // what the program does
    QFrame* Bevel1 = nullptr;
    QLabel* Label8 = nullptr;  // the author's name
    label_lien* lbMail = nullptr;
    label_lien* lbURL = nullptr;
    QToolButton* sbOK = nullptr;

    // Handlers.
    void sbOKClick();
    // Escape and Enter close the dialog, whatever the modifiers; other keys
    // do nothing. Returns whether the key was one of the two.
    bool FormKeyDown(int touche);
    void lbMailClick();
    void lbURLClick();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void creer_controles();
    QWidget* bande_du_bas();
    void connecter_gestionnaires();

    QString adresse_;
};
