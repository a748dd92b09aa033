/*
 * Builds the column of controls at the left of the main window: four titled groups, a clock row
 * and a button, stacked in one frame. Each group function creates its widgets, lays them out and
 * stores the pointers in the same `panneau_gauche`, which the builder then returns. Nothing is
 * connected here: the controls get their starting text and enabled state, and reacting to them is
 * left to whoever holds the struct. The tab order is a separate list read from those pointers, so
 * it can be asked for only once the panel is built.
 */
#include "gui/main/panneau_gauche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/demarrage.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/label_opaque.h"

namespace {
// The empty string is the object name: a plain caption is not meant to be found by name. The text
// goes through UTF-8 because some captions have accents, such as "échant.".
QLabel* texte(QWidget* parent, const char* t) { return creer_label(parent, "", QString::fromUtf8(t)); }

// "label [edit]" pairs side by side from column `colonne` on; the label
// names the edit for the clients that follow it.
void paire(QGridLayout* g, int ligne, int colonne, QLabel* label, QLineEdit* edit) {
    // A pair takes two grid columns, so the next one on the same row starts two further on: 0, 2,
    // 4 fills columns 0 to 5.
    label->setBuddy(edit);
    g->addWidget(label, ligne, colonne);
    g->addWidget(edit, ligne, colonne + 1);
}

// An edit whose field, for a conversion error, is named `champ`.
QLineEdit* edit_nomme(QWidget* parent, const char* nom, const QString& texte, int tag, int chiffres,
                      const QString& champ) {
    QLineEdit* e = creer_edit(parent, nom, texte, tag, chiffres);
    // The field name is kept apart from the object name: `nom` identifies the widget in code,
    // `champ` is wording for the user.
    nommer_champ(e, champ);
    return e;
}

// "FONCTION" and "EVALUATION" share their labels ("x min", "échant." ...), so
// the field of one of their edits names its group too: "FONCTION, x min".
QString champ_groupe(const QGroupBox* gb, const char* label) {
    // Reads the title from the group itself, so the group must already have it; renaming a group
    // renames its fields with it.
    return gb->title() + ", " + QString::fromUtf8(label);
}

QGroupBox* groupe_fonction(QWidget* parent, panneau_gauche& p) {
    // The pointers are stored in `p` inside the calls that create the widgets. C++ does not fix
    // the order in which a call's arguments are evaluated, so a caption may be created before or
    // after its edit; nothing here may depend on that order.
    QGroupBox* gb = p.gbFonction = creer_groupe(parent, "gbFonction", "FONCTION");
    QGridLayout* g = creer_grille(gb, 4);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(p.btnEnregF = creer_bouton(gb, "btnEnregF", "enregistrer"));
    boutons->addWidget(p.btnAddF = creer_bouton(gb, "btnAddF", "ajouter ..."));
    boutons->addWidget(p.btnSupprF = creer_bouton(gb, "btnSupprF", "supprimer"));
    // Six columns is the width of the three label and edit pairs of row 2; the buttons and the
    // list span them all.
    g->addLayout(boutons, 0, 0, 1, 6);
    p.cmbFonction = creer_liste(gb, "cmbFonction");
    // The entries' labels vary; the list takes the group's width whatever they are.
    p.cmbFonction->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the width hint comes from 12 characters and an icon, not from the longest
    // entry, so a long function name cannot widen the panel. The expanding policy below then
    // stretches the list over the group.
    p.cmbFonction->setMinimumContentsLength(12);
    p.cmbFonction->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nommer_accessible(p.cmbFonction, QString::fromUtf8("FONCTION catalogue"));
    g->addWidget(p.cmbFonction, 1, 0, 1, 6);
    paire(g, 2, 0, texte(gb, "x min"),
          p.edXminF = edit_nomme(gb, "edXminF", texte_reel(demarrage::xmin_fonction), 10, largeur_edit::abscisse,
                                 champ_groupe(gb, "x min")));
    paire(g, 2, 2, texte(gb, "x max"),
          p.edXmaxF = edit_nomme(gb, "edXmaxF", texte_reel(demarrage::xmax_fonction), 10, largeur_edit::abscisse,
                                 champ_groupe(gb, "x max")));
    paire(g, 2, 4, texte(gb, "échant."),
          p.edNechantF = edit_nomme(gb, "edNechantF", "30", 1, largeur_edit::compte, champ_groupe(gb, "échant.")));
    paire(g, 3, 0, texte(gb, "bruit (%)"),
          p.edBruitF = edit_nomme(gb, "edBruitF", "2", 1, largeur_edit::pourcentage, champ_groupe(gb, "bruit (%)")));
    g->addWidget(p.btnGenererF = creer_bouton(gb, "btnGenererF", "generer"), 3, 2, 1, 4);
    p.btnGenererF->setEnabled(false);
    return gb;
}

// "eval. index" with its two results, and in the same place the forecast span.
QStackedWidget* panneaux_evaluation(QWidget* parent, panneau_gauche& p) {
    // A stack's size hint covers its largest page, so switching between regression and forecast
    // does not resize the group.
    auto* place = p.plEvalPlace = new QStackedWidget(parent);
    place->setObjectName("plEvalPlace");
    p.plEvalReg = new QWidget(place);
    p.plEvalReg->setObjectName("plEvalReg");
    auto* reg = new QHBoxLayout(p.plEvalReg);
    reg->setContentsMargins(0, 0, 0, 0);
    reg->addWidget(p.btnEvalIndex = creer_bouton(p.plEvalReg, "btnEvalIndex", "eval. index"));
    reg->addWidget(p.lbResIndex =
                       creer_label(p.plEvalReg, "lbResIndex", "0", QString::fromUtf8("sortie réseau")),
                   1);
    reg->addWidget(p.lbResIndexT = creer_label(p.plEvalReg, "lbResIndexT", "0", "sortie theorique"), 1);
    // These two results have no caption beside them, so each is named by its own tooltip; changing
    // the tooltip text changes that name too.
    nommer_resultat(p.lbResIndex, p.lbResIndex->toolTip());
    nommer_resultat(p.lbResIndexT, p.lbResIndexT->toolTip());
    p.plEvalPrev = new QWidget(place);
    p.plEvalPrev->setObjectName("plEvalPrev");
    auto* prev = new QHBoxLayout(p.plEvalPrev);
    prev->setContentsMargins(0, 0, 0, 0);
    QLabel* duree = texte(p.plEvalPrev, "Durée max prev. :");
    prev->addWidget(duree);
    prev->addWidget(p.edEtenduePrev = edit_nomme(p.plEvalPrev, "edEtenduePrev", QString::number(demarrage::etendue_prevision), 1, largeur_edit::periode,
                                                 QString::fromUtf8("EVALUATION, Durée max prev.")));
    // Done by hand because this row is a horizontal box and `paire` only fills a grid.
    duree->setBuddy(p.edEtenduePrev);
    prev->addStretch(1);
    place->addWidget(p.plEvalReg);
    place->addWidget(p.plEvalPrev);
    place->setCurrentWidget(p.plEvalReg);
    return place;
}

QGroupBox* groupe_evaluation(QWidget* parent, panneau_gauche& p) {
    QGroupBox* gb = p.gbEval = creer_groupe(parent, "gbEval", "EVALUATION");
    QGridLayout* g = creer_grille(gb, 4);
    paire(g, 0, 0, texte(gb, "x min"),
          p.edXminE = edit_nomme(gb, "edXminE", texte_reel(-0.15), 10, largeur_edit::abscisse,
                                 champ_groupe(gb, "x min")));
    paire(g, 0, 2, texte(gb, "x max"),
          p.edXmaxE = edit_nomme(gb, "edXmaxE", texte_reel(0.15), 10, largeur_edit::abscisse,
                                 champ_groupe(gb, "x max")));
    paire(g, 0, 4, texte(gb, "échant."),
          p.edNechantE = edit_nomme(gb, "edNechantE", QString::number(demarrage::echantillons_evaluation), 1, largeur_edit::compte, champ_groupe(gb, "échant.")));
    g->addWidget(p.btnEvaluer = creer_bouton(gb, "btnEvaluer", "evaluer série"), 1, 0, 1, 2);
    g->addWidget(panneaux_evaluation(gb, p), 1, 2, 1, 4);
    g->addWidget(p.btnBruit = creer_bouton(gb, "btnBruit", "bruiter (%)"), 2, 0, 1, 2);
    g->addWidget(p.edBruitP = edit_nomme(gb, "edBruitP", "20", 1, largeur_edit::pourcentage,
                                         champ_groupe(gb, "bruiter (%)")),
                 2, 2);
    // Disabling the group disables everything in it; enabling it later brings back the children
    // that were not disabled themselves.
    gb->setEnabled(false);
    return gb;
}

QGroupBox* groupe_apprentissage(QWidget* parent, panneau_gauche& p) {
    QGroupBox* gb = p.gbApprentissage = creer_groupe(parent, "gbApprentissage", "APPRENTISSAGE");
    QGridLayout* g = creer_grille(gb, 4);
    g->addWidget(p.cbStochastic = creer_case(gb, "cbStochastic", "stochastic", demarrage::stochastic), 0, 0);
    g->addWidget(p.cbInertie = creer_case(gb, "cbInertie", "inertie", demarrage::inertie), 0, 1);
    g->addWidget(p.cbApprPartiel = creer_case(gb, "cbApprPartiel", "partiel", demarrage::partiel,
                                              QString::fromUtf8("n'utilise qu'un exemple sur deux")),
                 0, 2);
    g->addWidget(p.cbAleatoire = creer_case(gb, "cbAleatoire", QString::fromUtf8("aléatoire"), demarrage::aleatoire,
                                            QString::fromUtf8("présentation aléatoire")),
                 1, 0);
    g->addWidget(p.cbInertieAuto = creer_case(gb, "cbInertieAuto", "auto", demarrage::adaptation), 1, 1);
    // These two are disabled on their own account, besides the group below. In Qt such a child
    // stays disabled when its parent is enabled, so enabling the group is not enough: each box
    // needs its own call.
    p.cbAleatoire->setEnabled(false);
    p.cbInertieAuto->setEnabled(false);
    g->addWidget(p.btnApprManuel = creer_bouton(gb, "btnApprManuel", "manuel"), 1, 2);
    g->addWidget(p.btnApprendre = creer_bouton(gb, "btnApprendre", QString::fromUtf8("apprendre série")), 2, 0);
    g->addWidget(p.btnApprIndex = creer_bouton(gb, "btnApprIndex", "appr. index"), 2, 1);
    g->addWidget(p.edIndex = edit_nomme(gb, "edIndex", "0", 1, largeur_edit::compte, "index"), 2, 2);
    gb->setEnabled(false);
    return gb;
}

// A caption that every training step rewrites, of a fixed size with room for
// the text `place`: a new text then repaints the label alone, without laying
// out the window again or repainting the group beneath it. It is read by the
// label beside it, without its colon.
QLabel* label_de_resultat(QWidget* parent, const char* nom, const QString& texte, const char* place,
                          QLabel* voisin) {
    QLabel* l = new label_opaque(parent);
    l->setObjectName(nom);
    // Plain text keeps Qt from examining each new value for rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(texte);
    voisin->setBuddy(l);
    // `text()` returns a copy, so the visible caption keeps its colon: "n apprent. :" gives the
    // name "n apprent.".
    nommer_resultat(l, voisin->text().remove(':').trimmed());
    // Measured once, in the font the label has now, plus 4 pixels. The size no longer follows the
    // text, so `place` must be at least as wide as the longest value to be shown or the end is cut
    // off. The height comes from the text set above, hence the order.
    l->setFixedSize(QFontMetrics(l->font()).horizontalAdvance(QString::fromLatin1(place)) + 4,
                    l->sizeHint().height());
    return l;
}

QGroupBox* groupe_statistiques(QWidget* parent, panneau_gauche& p) {
    QGroupBox* gb = p.gbStats = creer_groupe(parent, "gbStats", "STATISTIQUES");
    QGridLayout* g = creer_grille(gb, 4);
    // `resultat` is a reference to the pointer in `p`, so the assignment inside fills the panel's
    // field. The caption is created first because the result label takes its name from it.
    auto ligne = [&](int r, const char* legende, QLabel*& resultat, const char* nom, const char* texte_initial,
                     const char* place) {
        QLabel* l = texte(gb, legende);
        g->addWidget(l, r, 0);
        g->addWidget(resultat = label_de_resultat(gb, nom, texte_initial, place, l), r, 1);
    };
    ligne(0, "n apprent. :", p.lbNApprent, "lbNApprent", "0", "00000000000");
    ligne(1, "erreur moy :", p.lbErreurMoy, "lbErreurMoy", "-1", "-0000000000000.000000000");
    ligne(2, "erreur max :", p.lbErreurMax, "lbErreurMax", "-1", "-0000000000000.000000000");
    // Spare width goes to the results' column, leaving the captions at their own width.
    g->setColumnStretch(1, 1);
    return gb;
}

// Hidden in regression mode, but it keeps its place so that showing it in
// forecasting mode moves nothing else.
QFrame* ligne_horloge(QWidget* parent, panneau_gauche& p) {
    auto* plHorl = p.plHorl = new QFrame(parent);
    plHorl->setObjectName("plHorl");
    auto* h = new QHBoxLayout(plHorl);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(p.cbHorl = creer_case(plHorl, "cbHorl", QString::fromUtf8("horloge - période :"), demarrage::horloge));
    // Errors name it after the box beside it; its accessible name stays
    // "période", the box being read just before it.
    h->addWidget(p.edPer = creer_edit(plHorl, "edPer", QString::number(demarrage::periode), 0, largeur_edit::periode));
    nommer_champ(p.edPer, QString::fromUtf8("horloge - période"), QString::fromUtf8("période"));
    h->addStretch(1);
    // Disabled separately from the check box, whatever its starting state; ticking the box does
    // not enable the edit by itself.
    p.edPer->setEnabled(false);
    // `sizePolicy()` returns a copy, so the changed policy has to be set back on the frame.
    QSizePolicy garde_place = plHorl->sizePolicy();
    garde_place.setRetainSizeWhenHidden(true);
    plHorl->setSizePolicy(garde_place);
    // An explicit hide lasts when the parent is shown, so the row appears only once it is shown
    // itself.
    plHorl->hide();
    return plHorl;
}
}  // namespace

// The struct holds plain pointers and owns nothing: the widgets belong to their Qt parents, under
// `Panel1`, and die with it. Copying the struct is cheap, but no copy may be used after the frame
// is destroyed. The caller still has to place `Panel1` in a layout.
panneau_gauche construire_panneau_gauche(QWidget* parent) {
    panneau_gauche p;
    p.Panel1 = new QFrame(parent);
    p.Panel1->setObjectName("Panel1");
    auto* v = new QVBoxLayout(p.Panel1);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(groupe_fonction(p.Panel1, p));
    v->addWidget(groupe_evaluation(p.Panel1, p));
    v->addWidget(groupe_apprentissage(p.Panel1, p));
    v->addWidget(groupe_statistiques(p.Panel1, p));
    v->addWidget(ligne_horloge(p.Panel1, p));
    v->addWidget(p.btnSpy = creer_bouton(p.Panel1, "btnSpy", "montrer poids"));
    // Takes the height left over, keeping the groups packed at the top.
    v->addStretch(1);
    return p;
}

// Follows the rows of each group as laid out above, so a control added or moved there must be
// added or moved here too. Disabled and hidden widgets are listed as well, since Qt passes over
// them when tabbing and they take their place once available.
std::vector<QWidget*> ordre_tabulation(const panneau_gauche& p) {
    return {// FONCTION
            p.btnEnregF, p.btnAddF, p.btnSupprF, p.cmbFonction, p.edXminF, p.edXmaxF, p.edNechantF, p.edBruitF,
            p.btnGenererF,
            // EVALUATION: of the two panels in one place, only the one shown is reached
            p.edXminE, p.edXmaxE, p.edNechantE, p.btnEvaluer, p.btnEvalIndex, p.edEtenduePrev, p.btnBruit,
            p.edBruitP,
            // APPRENTISSAGE
            p.cbStochastic, p.cbInertie, p.cbApprPartiel, p.cbAleatoire, p.cbInertieAuto, p.btnApprManuel,
            p.btnApprendre, p.btnApprIndex, p.edIndex,
            // the clock row, then "montrer poids"
            p.cbHorl, p.edPer, p.btnSpy};
}
