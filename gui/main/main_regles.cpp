// The rules by which the main window's controls keep one another consistent,
// and the buttons of the right-hand panel.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "core/demarrage.h"
#include "platform/dialogues.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "platform/qt/modal.h"
#include "gui/apropos.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"
#include "core/regles.h"
#include "gui/spy.h"

void TfmMain::edNcacheesChange() {
    QLineEdit* ed = structure.edNcachees;
    if (ed->text().isEmpty()) return;
    const int c = entier_de(ed);
    if (couches_admises(c) != c) {
        // The corrected text runs this handler again, which sets the rows.
        ecrire(ed, entier_texte(couches_admises(c)));
        return;
    }
    for (int ligne = 1; ligne <= 3; ++ligne)
        if (!ligne_utilisee(ligne, c)) activer_ligne(ligne, false);
    for (int ligne = 3; ligne >= 1; --ligne)
        if (ligne_utilisee(ligne, c)) activer_ligne(ligne, true);
}

// A row in use takes its momentum edit along only while "inertie" is checked.
void TfmMain::activer_ligne(int ligne, bool active) {
    const ligne_couche& l = structure.cachees[ligne - 1];
    l.edNN->setEnabled(active);
    l.cmbFT->setEnabled(active);
    l.edPFT->setEnabled(active);
    l.cbS->setEnabled(active);
    l.edEta->setEnabled(active);
    l.edAlpha->setEnabled(active && gauche.cbInertie->isChecked());
}

void TfmMain::edNNEChange() {
    if (auto etendue = etendue_prevision(texte_de(structure.edNNE)))
        ecrire(gauche.edEtenduePrev, *etendue);
}

void TfmMain::edCoeffsChange(QLineEdit* Sender) {
    if (!structure.cbLies->isChecked()) return;
    const QString texte = Sender->text();
    // An edit that already shows the text signals nothing, so this stops
    // after one round.
    const bool eta = est_edit_eta(Sender->objectName().toStdString());
    for (QLineEdit* e : eta ? edits_eta() : edits_alpha()) ecrire(e, texte);
}

void TfmMain::rgModeClick() {
    const bool prevision = mode() == 1;
    (prevision ? Series2 : Series3)->vider();  // the curve of the mode that is left
    if (!prevision) previsions_montrees.reset();
    structure.edNNE->setEnabled(prevision);
    ecrire(structure.edNNE, QString::number(prevision ? demarrage::entrees_prevision : demarrage::entrees_regression));
    for (QLineEdit* e : {gauche.edXminE, gauche.edXmaxE, gauche.edNechantE}) e->setEnabled(!prevision);
    gauche.plEvalPlace->setCurrentWidget(prevision ? gauche.plEvalPrev : gauche.plEvalReg);
    if (prevision) {
        ecrire(gauche.edEtenduePrev, QString::number(demarrage::etendue_prevision));
        gauche.lbErreurMoy->setText("-1");
        gauche.lbErreurMax->setText("-1");
    }
    gauche.plHorl->setVisible(prevision);
    if (prevision) avertir_si_x_irreguliers();
}

void TfmMain::cbHorlClick() { gauche.edPer->setEnabled(gauche.cbHorl->isChecked()); }

void TfmMain::cbApprentClick() {
    const bool inertie = gauche.cbInertie->isChecked();
    gauche.cbInertieAuto->setEnabled(inertie);
    gauche.cbAleatoire->setEnabled(gauche.cbStochastic->isChecked());
    // The rows of the panel's layer count, whatever network exists.
    const int c = entier_de(structure.edNcachees);
    for (int ligne = 1; ligne <= 3; ++ligne)
        if (ligne_utilisee(ligne, c)) structure.cachees[ligne - 1].edAlpha->setEnabled(inertie);
    structure.sortie.edAlpha->setEnabled(inertie);
}

void TfmMain::edKeyDown(QLineEdit* Sender, int touche) {
    if (touche != Qt::Key_Up && touche != Qt::Key_Down) return;
    const fleche sens = touche == Qt::Key_Up ? fleche::haut : fleche::bas;
    const int tag = tag_de(Sender);
    // Read before anything is written: a text that is not a whole number is
    // left as it was, and the error names the edit's field.
    const std::string texte = pas_entier(tag) ? entier_apres_fleche(entier_de(Sender), sens)
                                              : reel_apres_fleche(tag, reel_de(Sender), sens);
    ecrire(Sender, texte);
}

void TfmMain::Button1Click() { ouvrir_shell_ou_signaler(dossier_donnees() + "/aide.html"); }

void TfmMain::Button2Click() {
    if (Form2) executer_modal(*Form2);
}

// Writes the catalogue as closing the window does, then ends the event loop
// (without the closing handler, which would write it again). A network
// changed since it was saved, or a catalogue that cannot be written, ends it
// only if the user agrees to leave without it, as the close does.
void TfmMain::Button3Click() {
    if (reseau_enregistre_ou_abandonne() && catalogue_ecrit_ou_abandonne()) QCoreApplication::exit(0);
}

void TfmMain::btnSpyClick() {
    if (fmSpy) fmSpy->show();
}
