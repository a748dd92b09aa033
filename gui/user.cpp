/*
 * Builds the manual learning window and runs its buttons. Everything is keyed by one index: entry
 * i of the parameter descriptions gives value i its row, its curve, its record in parametres and
 * its slot in minimums_. Controls are created first under composed names, then looked up by those
 * names to fill the records, and the handlers work through the records. A sweep reads the main
 * window's network without changing it, while "Modifier" writes the typed values into that same
 * network and has it evaluated again.
 */
#include "gui/user.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

namespace {
// The curves' colours, in the order of the values.
const QColor couleurs[nb_parametres] = {Qt::red,  QColor(0, 255, 0),     QColor(255, 255, 0), Qt::blue,
                                        Qt::white, QColor(128, 128, 128), QColor(255, 0, 255)};
// Those colours as the chart's description names them.
const char* const noms_couleurs[nb_parametres] = {"rouge", "vert", "jaune", "bleu", "blanc", "gris", "fuchsia"};

// Builds a control's object name: "lb", "Poids11" and "m" give "lbPoids11m". Creation and lookup
// both go through here, so the prefixes and suffixes used in creer_tableau and FormCreate must
// agree.
std::string nom_de(const char* prefixe, const char* nom, const char* suffixe = "") {
    return std::string(prefixe) + nom + suffixe;
}

// Looks a control up by type and name at any depth, since the edits and labels sit inside the
// table widget rather than directly under the window. A missing name throws here, so no null
// pointer gets into a record.
template <class T>
T* trouver(const QWidget* fenetre, const std::string& nom) {
    T* w = fenetre->findChild<T*>(QString::fromStdString(nom));
    if (!w) throw erreur_indice("Contrôle introuvable : " + nom);
    return w;
}
}  // namespace

TfmUser::TfmUser(QWidget* parent) : QWidget(parent) {
    setObjectName("fmUser");
    setWindowTitle(QString::fromUtf8("apprentissage manuel"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont petite = font();
    petite.setPixelSize(11);
    setFont(petite);
    creer_controles();
    // Needs the controls to exist already, and must come before ordonner_controles, which reads
    // the check boxes and edits from the records filled here.
    garder([this] { FormCreate(); });
    connecter_gestionnaires();
    ordonner_controles();
    // 720 by 420 is only a starting size: either dimension grows if the layout's minimum is
    // larger.
    resize(QSize(720, 420).expandedTo(minimumSizeHint()));
}

void TfmUser::creer_controles() {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(6);
    auto* gauche = new QVBoxLayout;
    gauche->setSpacing(6);
    gauche->addWidget(creer_tableau());
    gauche->addWidget(creer_commandes());
    gauche->addStretch(1);
    h->addLayout(gauche);
    creer_graphique();
    // The stretch of 1 gives the chart the width gained when the window is enlarged.
    h->addWidget(Chart1, 1);
}

// One row per value: its check box, its edit, its two results.
QWidget* TfmUser::creer_tableau() {
    auto* tableau = new QWidget(this);
    QGridLayout* g = creer_grille(tableau, 0);
    for (int i = 0; i < nb_parametres; ++i) {
        const description_parametre& d = descriptions_parametres[i];
        const QString titre = QString::fromUtf8(d.titre);
        g->addWidget(creer_case(tableau, nom_de("cb", d.nom).c_str(), titre, false), i, 0);
        QLineEdit* e = creer_edit(tableau, nom_de("ed", d.nom).c_str(), QString(), 0, 9);
        nommer_champ(e, titre, titre + QString::fromUtf8(" valeur"));
        g->addWidget(e, i, 1);
        QLabel* m = creer_label(tableau, nom_de("lb", d.nom, "m").c_str(), "-");
        nommer_resultat(m, titre + QString::fromUtf8(" valeur à l'erreur minimale"));
        g->addWidget(m, i, 2);
        QLabel* err = creer_label(tableau, nom_de("lb", d.nom, "e").c_str(), "-");
        nommer_resultat(err, titre + QString::fromUtf8(" erreur minimale"));
        g->addWidget(err, i, 3);
    }
    // The result labels start as "-"; the minimum widths reserve room for the numbers that replace
    // it.
    g->setColumnMinimumWidth(2, 56);
    g->setColumnMinimumWidth(3, 56);
    return tableau;
}

// The buttons, the sweep's range, the chart's vertical range and the copy of
// the main window's mean error.
QWidget* TfmUser::creer_commandes() {
    auto* bloc = new QWidget(this);
    QGridLayout* g = creer_grille(bloc, 0);
    // The grid has six columns: a button spans two of them, while a label and its edit take one
    // each, so two pairs and "appliq" fill a row.
    g->addWidget(btnCalculer = creer_bouton(bloc, "btnCalculer", "Calculer"), 0, 0, 1, 2);
    g->addWidget(btnModifier = creer_bouton(bloc, "btnModifier", "Modifier"), 0, 2, 1, 2);
    g->addWidget(btnApprendre = creer_bouton(bloc, "btnApprendre", "Apprendre"), 0, 4, 1, 2);
    g->addWidget(btnSelTous = creer_bouton(bloc, "btnSelTous", QString::fromUtf8("sel. tous")), 1, 0, 1, 2);
    g->addWidget(btnSelMin = creer_bouton(bloc, "btnSelMin", QString::fromUtf8("sel. min")), 1, 2, 1, 2);
    // The edit is passed as a reference to the member pointer, so each call both places the edit
    // and sets the member that the handlers read later.
    auto paire = [&](int ligne, int colonne, const char* texte, QLineEdit*& edit, const char* nom,
                     const char* valeur) {
        QLabel* label = creer_label(bloc, "", texte);
        g->addWidget(label, ligne, colonne);
        g->addWidget(edit = creer_edit(bloc, nom, valeur, 0, 5), ligne, colonne + 1);
        label->setBuddy(edit);
        nommer_champ(edit, texte);
    };
    paire(2, 0, "x min", edXminE, "edXminE", "-10");
    paire(2, 2, "x max", edXmaxE, "edXmaxE", "10");
    paire(3, 0, "y min", edYmin, "edYmin", "0");
    paire(3, 2, "y max", edYmax, "edYmax", "1");
    g->addWidget(btnAppliq = creer_bouton(bloc, "btnAppliq", "appliq"), 3, 4, 1, 2);
    g->addWidget(lbErreur = creer_label(bloc, "lbErreur", "lbErreur"), 4, 0, 1, 6);
    nommer_resultat(lbErreur, "erreur moy", QString::fromUtf8("l'erreur moyenne de la fenêtre principale"));
    return bloc;
}

// Seven line curves titled and coloured by value; the vertical axis fixed.
void TfmUser::creer_graphique() {
    Chart1 = new graphique(this);
    Chart1->setObjectName("Chart1");
    Chart1->setMinimumSize(240, 200);
    Chart1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (int i = 0; i < nb_parametres; ++i) {
        const aspect_courbe aspect{genre_courbe::ligne, couleurs[i], forme_point::aucune, 0, 0};
        // Names run from "Series1", one above the index, and FormCreate rebuilds the same names to
        // find the curves.
        courbe* c = Chart1->ajouter_courbe(QString("Series%1").arg(i + 1), aspect);
        c->definir_titre(QString::fromUtf8(descriptions_parametres[i].titre));
    }
    Chart1->montrer_legende(true);
    // This range holds until "appliq" is clicked; the 0 and 1 shown in the y edits are not applied
    // at creation.
    Chart1->fixer_axe_vertical(-0.001, 0.5);
    Chart1->permettre_navigation(true);
    QStringList courbes;
    // Colour names are paired with curves by index, so noms_couleurs has to be reordered together
    // with couleurs.
    for (int i = 0; i < nb_parametres; ++i)
        courbes << QString::fromUtf8(descriptions_parametres[i].titre) + ' ' + QString::fromUtf8(noms_couleurs[i]);
    nommer_graphique(Chart1, QString::fromUtf8("erreur selon chaque valeur"),
                     QString::fromUtf8("une courbe par valeur, l'erreur sur les échantillons quand seule cette "
                                       "valeur change : ") +
                         courbes.join(", "));
}

// Tab follows the layout: the table row by row, the commands, the chart last.
void TfmUser::ordonner_controles() {
    std::vector<QWidget*> ordre;
    for (const parametre& p : parametres) ordre.insert(ordre.end(), {p.cb, p.ed});
    ordre.insert(ordre.end(), {btnCalculer, btnModifier, btnApprendre, btnSelTous, btnSelMin, edXminE, edXmaxE,
                               edYmin, edYmax, btnAppliq, Chart1});
    ordonner_tabulation(ordre);
}

void TfmUser::FormCreate() {
    for (int i = 0; i < nb_parametres; ++i) {
        const char* nom = descriptions_parametres[i].nom;
        parametre& p = parametres[i];
        p.nom = QString::fromUtf8(nom);
        p.Series = trouver<courbe>(this, "Series" + std::to_string(i + 1));
        p.cb = trouver<QCheckBox>(this, nom_de("cb", nom));
        p.ed = trouver<QLineEdit>(this, nom_de("ed", nom));
        p.lbm = trouver<QLabel>(this, nom_de("lb", nom, "m"));
        p.lbe = trouver<QLabel>(this, nom_de("lb", nom, "e"));
    }
}

void TfmUser::connecter_gestionnaires() {
    // The generic lambda swallows the checked flag that clicked sends, which lets the handlers
    // take no argument.
    auto clic = [this](QPushButton* b, void (TfmUser::*h)()) {
        connecter(b, &QPushButton::clicked, this, [this, h](auto&&...) { (this->*h)(); });
    };
    clic(btnCalculer, &TfmUser::btnCalculerClick);
    clic(btnModifier, &TfmUser::btnModifierClick);
    clic(btnApprendre, &TfmUser::btnModifierClick);
    clic(btnSelTous, &TfmUser::btnSelTousClick);
    clic(btnSelMin, &TfmUser::btnSelMinClick);
    clic(btnAppliq, &TfmUser::btnAppliqClick);
}

// A non-null result also means that fmMain is set, which is why the callers use fmMain without
// testing it again. On null the message has already been shown and the caller just returns.
TANN* TfmUser::reseau_manuel() const {
    TANN* r = fmMain ? fmMain->reseau.get() : nullptr;
    if (forme_manuelle(r)) return r;
    afficher_message(message_pas_bon_reseau);
    return nullptr;
}

void TfmUser::copier_erreur_moyenne() {
    if (fmMain) lbErreur->setText(fmMain->gauche.lbErreurMoy->text());
}

void TfmUser::btnCalculerClick() {
    const TANN* r = reseau_manuel();
    if (!r) return;
    // The network's values replace whatever was typed in the seven edits. This happens before the
    // range is read, so an unreadable x min or x max leaves the edits reloaded but the curves and
    // minimums of the previous sweep in place.
    const valeurs_manuelles v = lire_parametres(*r);
    for (int i = 0; i < nb_parametres; ++i) {
        parametres[i].valeur_courante = v[i];
        ecrire(parametres[i].ed, formater("0.####", v[i]));
    }
    const double a = reel_strict_de(edXminE);
    const double b = reel_strict_de(edXmaxE);
    // Layer 1 is the hidden layer of the 1-2-1 network; its transfer function and parameter apply
    // to the whole sweep.
    const couche& cachee = r->couches[1];
    const auto courbes = balayer(v, cachee.type_transfert, cachee.param_transfert, fmMain->serie, a, b);
    for (int i = 0; i < nb_parametres; ++i) {
        const parametre& p = parametres[i];
        // Without emptying the curve, a second "Calculer" would add its points to the earlier
        // ones.
        p.Series->vider();
        for (const point_balayage& pt : courbes[i].points) p.Series->ajouter(pt.valeur, pt.erreur);
        ecrire(p.lbm, formater("0.####", courbes[i].minimum.valeur));
        ecrire(p.lbe, formater("0.####", courbes[i].minimum.erreur));
        // Kept as a number, not reread from the label, for btnSelMinClick to use.
        minimums_[i] = courbes[i].minimum.valeur;
    }
    copier_erreur_moyenne();
}

void TfmUser::btnModifierClick() {
    TANN* r = reseau_manuel();
    if (!r) return;
    // Each record keeps what it read, even when a later edit does not read.
    for (parametre& p : parametres) p.valeur_courante = reel_strict_de(p.ed);
    valeurs_manuelles v{};
    for (int i = 0; i < nb_parametres; ++i) v[i] = parametres[i].valeur_courante;
    // Comes after all the edits have been read, so an unreadable one leaves the network untouched,
    // and before the write, so the call still finds the old values. The pointer r was taken
    // earlier, so this call must not replace the network object.
    fmMain->avant_changement_reseau("modification manuelle");
    ecrire_parametres(*r, v);
    // Evaluation precedes the copy so that the label takes the mean error that follows the change.
    if (evaluer) evaluer();
    copier_erreur_moyenne();
}

void TfmUser::btnSelTousClick() {
    for (const parametre& p : parametres) changer([&] { p.cb->setChecked(true); });
}

// Fills only the checked rows, and none before a first sweep has set minimums_. With boxes 1 and 3
// checked, edits 1 and 3 change and the other five keep their text. The network itself changes
// only on "Modifier". Each minimum was found by moving one value alone, so several taken together
// form a combination that no sweep has evaluated.
void TfmUser::btnSelMinClick() {
    for (int i = 0; i < nb_parametres; ++i)
        if (parametres[i].cb->isChecked() && minimums_[i])
            ecrire(parametres[i].ed, formater("0.####", *minimums_[i]));
}

// The maximum first, then the minimum: a step the axis refuses ends the
// handler, its error naming the edit it refused.
void TfmUser::btnAppliqClick() {
    // Going from -0.001..0.5 to 1..2, the maximum becomes 2 first, so the minimum 1 does not pass
    // above it. The minimum is read only afterwards: if its text is unreadable, the new maximum
    // stays.
    const double maximum = reel_strict_de(edYmax);
    avec_champ_de(edYmax, [&] { Chart1->definir_maximum_vertical(maximum); });
    const double minimum = reel_strict_de(edYmin);
    avec_champ_de(edYmin, [&] { Chart1->definir_minimum_vertical(minimum); });
}
