/*
 * Builds the network group as nested Qt widgets and returns a plain struct of pointers to them.
 * construire_panneau_structure creates the group box, then sets three parts side by side; the
 * helper of each part stores its controls in the same struct as it makes them. etat_initial_lignes
 * runs last because it follows pointers that the layer table has just filled. Starting values come
 * mostly from the constants in demarrage. The widgets belong to their Qt parents, so copying or
 * dropping the struct frees nothing, and ordre_tabulation needs a struct that is completely
 * filled.
 */
#include "gui/main/panneau_structure.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/demarrage.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"

namespace {
// Items are added in the order of noms_transfert, so the index of the current item is the kind
// itself; reordering the names would change what a stored index means.
QComboBox* liste_transfert(QWidget* parent, const char* nom) {
    QComboBox* c = creer_liste(parent, nom);
    for (const char* t : noms_transfert) c->addItem(QString::fromUtf8(t));
    c->setMaxVisibleItems(11);  // all eleven kinds at once
    return c;
}

// Bounds, layer count, creation and file buttons, the mode.
// The field of an edit of the layer table, for a conversion error:
// "couche « cachée1 », neurones".
QString champ_ligne(const QString& ligne, const char* colonne) {
    return QString::fromUtf8("couche « ") + ligne + QString::fromUtf8(" », ") + QString::fromUtf8(colonne);
}

// An edit of the layer table, with its field named after its row and column;
// it is read "cachée1 neurones".
QLineEdit* edit_ligne(QWidget* hote, const QByteArray& nom, const QString& texte, int tag, int chiffres,
                      const QString& ligne, const char* colonne) {
    QLineEdit* e = creer_edit(hote, nom.constData(), texte, tag, chiffres);
    nommer_champ(e, champ_ligne(ligne, colonne), ligne + ' ' + QString::fromUtf8(colonne));
    return e;
}

// The transfer function and the threshold box of a row, read with the row:
// "cachée1 fonction de transfert", "cachée1 seuil".
void nommer_ligne(ligne_couche& l, const QString& ligne) {
    nommer_accessible(l.cmbFT, ligne + QString::fromUtf8(" fonction de transfert"));
    nommer_accessible(l.cbS, ligne + QString::fromUtf8(" seuil"));
}

// A label tied to its field as Qt's buddy. The field has to exist first, which is why callers
// create the edit, then this label, and only then place the edit in the grid.
QLabel* label_de(QWidget* hote, const char* nom, const QString& texte, QWidget* voisin) {
    QLabel* l = creer_label(hote, nom, texte);
    l->setBuddy(voisin);
    return l;
}

// The counterpart of edit_ligne for edits outside the layer table: a single name is given to
// nommer_champ, as there is no row to read before it.
QLineEdit* edit_nomme(QWidget* hote, const char* nom, const QString& texte, int tag, int chiffres,
                      const char* champ) {
    QLineEdit* e = creer_edit(hote, nom, texte, tag, chiffres);
    nommer_champ(e, QString::fromUtf8(champ));
    return e;
}

// A grid of three columns: the edits and their labels in columns 0 and 1, the file and creation
// buttons in column 2 of rows 0 to 2. The check box and the mode group lie below and span all
// three. Each control is stored in `p` as it is created.
QWidget* partie_gauche(QWidget* parent, panneau_structure& p) {
    auto* hote = new QWidget(parent);
    QGridLayout* g = creer_grille(hote, 2);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(creer_label(hote, "Label25", "borne init."), 0, 0, 1, 2);
    g->addWidget(p.edInit = edit_nomme(hote, "edInit", texte_reel(demarrage::borne_init_min), 10, largeur_edit::coefficient,
                                       "borne init. min"),
                 1, 0);
    g->addWidget(p.edInitM = edit_nomme(hote, "edInitM", texte_reel(demarrage::borne_init_max), 10, largeur_edit::coefficient,
                                        "borne init. max"),
                 1, 1);
    p.edNcachees = edit_nomme(hote, "edNcachees", QString::number(demarrage::couches), 1, largeur_edit::couches, "couches");
    g->addWidget(label_de(hote, "Label1", "couches", p.edNcachees), 2, 0);
    g->addWidget(p.edNcachees, 2, 1);
    p.edBorneP = edit_nomme(hote, "edBorneP", texte_reel(0.1), 10, largeur_edit::coefficient, "borne poids");
    g->addWidget(label_de(hote, "Label20", "borne poids", p.edBorneP), 3, 0);
    g->addWidget(p.edBorneP, 3, 1);
    g->addWidget(p.btnCreer = creer_bouton(hote, "btnCreer", QString::fromUtf8("créer et initialiser")),
                 0, 2);
    g->addWidget(p.btnEnregistrer = creer_bouton(hote, "btnEnregistrer", "enregistrer ..."), 1, 2);
    // Disabled in a new window; montrer_session enables it when a session brings a network.
    p.btnEnregistrer->setEnabled(false);
    g->addWidget(p.btnCharger = creer_bouton(hote, "btnCharger", "charger ..."), 2, 2);
    p.cbConnectionES =
        creer_case(hote, "cbConnectionES", QString::fromUtf8("connection sortie-entrées"), demarrage::connection);
    g->addWidget(p.cbConnectionES, 4, 0, 1, 3);

    p.rgMode = creer_groupe(hote, "rgMode", "mode");
    auto* modes = new QHBoxLayout(p.rgMode);  // two columns, one item each
    modes->setContentsMargins(4, 0, 4, 2);
    auto* reg = new QRadioButton(QString::fromUtf8("régression"), p.rgMode);
    auto* prev = new QRadioButton(QString::fromUtf8("prévision"), p.rgMode);
    reg->setObjectName("rgMode_0");
    prev->setObjectName("rgMode_1");
    reg->setChecked(true);
    modes->addWidget(reg);
    modes->addWidget(prev);
    // The two radio buttons are not kept in the struct: they are reached through this group. The
    // ids are given explicitly so that the checked id is the mode, 0 for "régression" and 1 for
    // "prévision"; without them Qt would assign negative ids.
    p.choixMode = new QButtonGroup(p.rgMode);
    p.choixMode->addButton(reg, 0);
    p.choixMode->addButton(prev, 1);
    arreter_tab_au_choix(p.choixMode);
    g->addWidget(p.rgMode, 5, 0, 2, 3);
    // The mode group takes rows 5 and 6; the empty row 7 absorbs spare height so that the controls
    // stay packed at the top.
    g->setRowStretch(7, 1);
    return hote;
}

// One hidden row, with `ligne` counted from 1. For ligne = 2 the title is "cachée2", the label
// "Label11", the edits "edNN2", "edPFT2" and so on, the neuron count neurones[1], and the grid row
// 4.
void ligne_cachee(QGridLayout* g, QWidget* hote, int ligne, ligne_couche& l) {
    const QString n = QString::number(ligne);
    const QString titre = QString::fromUtf8("cachée") + n;
    // Grid rows 0 to 2 hold the check box, the headings and "entrée", so hidden rows 1 to 3 land
    // on grid rows 3 to 5.
    const int r = ligne + 2;
    // Returns a temporary byte array. Its constData() may only be used inside the same full
    // expression, as in the calls below; keeping the pointer in a variable would leave it
    // dangling.
    auto nom = [&](const char* prefixe) { return (prefixe + n).toLatin1(); };
    const QByteArray label = QString("Label%1").arg(9 + ligne).toLatin1();  // Label10 to Label12
    g->addWidget(creer_label(hote, label.constData(), titre), r, 0);
    g->addWidget(l.edNN = edit_ligne(hote, nom("edNN"), QString::number(demarrage::neurones[ligne - 1]), 1, largeur_edit::compte, titre, "neurones"), r, 1);
    g->addWidget(l.cmbFT = liste_transfert(hote, nom("cmbFT").constData()), r, 2);
    g->addWidget(l.edPFT = edit_ligne(hote, nom("edPFT"), texte_reel(demarrage::param_transfert), 2, largeur_edit::coefficient, titre,
                                      "param. transfert"),
                 r, 3);
    g->addWidget(l.cbS = creer_case(hote, nom("cbS").constData(), {}, demarrage::seuils), r, 4, Qt::AlignHCenter);
    g->addWidget(l.edEta = edit_ligne(hote, nom("edEta"), texte_reel(demarrage::eta), 10, largeur_edit::coefficient, titre,
                                      "eta"),
                 r, 5);
    g->addWidget(l.edAlpha = edit_ligne(hote, nom("edAlpha"), texte_reel(0), 10, largeur_edit::coefficient,
                                        titre, "alpha"),
                 r, 6);
    nommer_ligne(l, titre);
}

// The layer table, seven columns wide: title, neurons, transfer function, its parameter,
// threshold, eta, alpha. Grid row 0 has only the check box, placed over the eta and alpha columns;
// row 1 has the headings, row 2 "entrée", rows 3 to 5 the hidden layers and row 6 "sortie". The
// heading of the transfer function spans two columns because the list and its parameter share it.
QWidget* table_couches(QWidget* parent, panneau_structure& p) {
    auto* hote = new QWidget(parent);
    QGridLayout* g = creer_grille(hote, 2);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(p.cbLies = creer_case(hote, "cbLies", "memes coeffs", demarrage::coefficients_lies), 0, 5, 1, 2);
    g->addWidget(creer_label(hote, "Label14", "neurones"), 1, 1);
    g->addWidget(creer_label(hote, "Label15", "fonction transfert & param"), 1, 2, 1, 2);
    g->addWidget(creer_label(hote, "Label19", "seuil"), 1, 4);
    g->addWidget(creer_label(hote, "Label16", "eta"), 1, 5);
    g->addWidget(creer_label(hote, "Label17", "alpha"), 1, 6);

    g->addWidget(creer_label(hote, "Label2", QString::fromUtf8("entrée")), 2, 0);
    g->addWidget(p.edNNE = edit_ligne(hote, "edNNE", QString::number(demarrage::entrees_regression), 1, largeur_edit::compte, QString::fromUtf8("entrée"),
                                      "neurones"),
                 2, 1);
    p.edNNE->setEnabled(false);
    g->addWidget(p.lbFTE = creer_label(hote, "lbFTE", QString::fromUtf8("identité")), 2, 2);
    nommer_resultat(p.lbFTE, QString::fromUtf8("entrée fonction de transfert"));
    // The array counts from 0 and ligne_cachee from 1: cachees[0] is "cachée1".
    for (int i = 0; i < 3; ++i) ligne_cachee(g, hote, i + 1, p.cachees[i]);

    // The output row repeats the columns of ligne_cachee by hand because its object names end in
    // "S" instead of a number. Its neuron count is neurones[3], the entry after the three used by
    // the hidden rows. A column added to one must be added to the other.
    ligne_couche& s = p.sortie;
    g->addWidget(creer_label(hote, "Label13", "sortie"), 6, 0);
    const QString sortie = "sortie";
    g->addWidget(s.edNN = edit_ligne(hote, "edNNS", QString::number(demarrage::neurones[3]), 1, largeur_edit::compte, sortie, "neurones"), 6, 1);
    g->addWidget(s.cmbFT = liste_transfert(hote, "cmbFTS"), 6, 2);
    g->addWidget(s.edPFT = edit_ligne(hote, "edPFTS", texte_reel(demarrage::param_transfert), 2, largeur_edit::coefficient, sortie,
                                      "param. transfert"),
                 6, 3);
    g->addWidget(s.cbS = creer_case(hote, "cbSS", {}, demarrage::seuils), 6, 4, Qt::AlignHCenter);
    g->addWidget(s.edEta = edit_ligne(hote, "edEtaS", texte_reel(demarrage::eta), 10, largeur_edit::coefficient, sortie,
                                      "eta"),
                 6, 5);
    g->addWidget(s.edAlpha = edit_ligne(hote, "edAlphaS", texte_reel(0), 10, largeur_edit::coefficient, sortie,
                                        "alpha"),
                 6, 6);
    nommer_ligne(s, sortie);
    g->setRowStretch(7, 1);
    return hote;
}

// The state of the form: only "cachée1" of the hidden rows is in use, and
// the momentum edits wait for "inertie".
void etat_initial_lignes(panneau_structure& p) {
    // Starts at 1 so that cachees[0] keeps its enabled controls. The alpha edits are absent from
    // this list because the loop after it disables them in all four rows.
    for (int i = 1; i < 3; ++i) {
        ligne_couche& l = p.cachees[i];
        // The casts give the braced list a single element type; with mixed widget pointers the
        // range-based for could not deduce one.
        for (QWidget* w : {static_cast<QWidget*>(l.edNN), static_cast<QWidget*>(l.cmbFT),
                           static_cast<QWidget*>(l.edPFT), static_cast<QWidget*>(l.cbS),
                           static_cast<QWidget*>(l.edEta)})
            w->setEnabled(false);
    }
    for (ligne_couche* l : {&p.cachees[0], &p.cachees[1], &p.cachees[2], &p.sortie})
        l->edAlpha->setEnabled(false);
}

// The stretch after the last button keeps the three at the top of the frame, whatever the height
// of the table beside it.
QWidget* boutons_droite(QWidget* parent, panneau_structure& p) {
    auto* panneau = new QFrame(parent);
    panneau->setObjectName("Panel2");
    auto* v = new QVBoxLayout(panneau);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(p.Button1 = creer_bouton(panneau, "Button1", "aide"));
    v->addWidget(p.Button2 = creer_bouton(panneau, "Button2", "a propos"));
    v->addWidget(p.Button3 = creer_bouton(panneau, "Button3", "quitter"));
    v->addStretch(1);
    return panneau;
}
}  // namespace

// The helpers receive the same local struct by reference, and it is returned by value once
// complete. The stretch between the table and the right-hand buttons takes the spare width, so
// widening the window moves the buttons and leaves the table next to the left part.
panneau_structure construire_panneau_structure(QWidget* parent) {
    panneau_structure p;
    p.gbStructure = creer_groupe(parent, "gbStructure", "STRUCTURE RESEAU");
    auto* h = new QHBoxLayout(p.gbStructure);
    h->setContentsMargins(6, 2, 6, 4);
    h->setSpacing(6);
    h->addWidget(partie_gauche(p.gbStructure, p));
    h->addWidget(table_couches(p.gbStructure, p));
    h->addStretch(1);
    h->addWidget(boutons_droite(p.gbStructure, p));
    etat_initial_lignes(p);
    return p;
}

// Lists 39 controls: 8 on the left, 2 mode buttons, "memes coeffs", the input size, 6 for each of
// 4 rows, and 3 on the right. Disabled ones are listed too, since they may be enabled later and Qt
// passes over them meanwhile. lbFTE is left out, being a label. A new control must be added here
// as well as in its builder.
std::vector<QWidget*> ordre_tabulation(const panneau_structure& p) {
    std::vector<QWidget*> ordre = {p.edInit,   p.edInitM,        p.edNcachees, p.edBorneP,
                                   p.btnCreer, p.btnEnregistrer, p.btnCharger, p.cbConnectionES};
    // The group returns its buttons in the order they were added, so "régression" comes before
    // "prévision".
    for (QAbstractButton* b : p.choixMode->buttons()) ordre.push_back(b);
    ordre.push_back(p.cbLies);
    ordre.push_back(p.edNNE);
    for (const ligne_couche* l : {&p.cachees[0], &p.cachees[1], &p.cachees[2], &p.sortie})
        ordre.insert(ordre.end(), {l->edNN, l->cmbFT, l->edPFT, l->cbS, l->edEta, l->edAlpha});
    ordre.insert(ordre.end(), {p.Button1, p.Button2, p.Button3});
    return ordre;
}
