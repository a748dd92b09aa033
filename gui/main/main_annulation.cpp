// Undo and redo of the changes of the network and of the catalogue, in the
// one history: Ctrl+Z gives back the network, the pass counter, the
// structure panel and the error history as they were before the last change
// of the network, or the catalogue as it was before the last "ajouter ...",
// "supprimer" or "enregistrer"; Ctrl+Shift+Z gives the change back.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "network/multilayer_network.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/etat_controles.h"
#include "gui/main/extras.h"
#include "gui/main/main.h"
#include "gui/spy.h"

namespace {
// No network: the groups that need one disabled, and no curve, statistics,
// result or grid of a network, as at start-up.
void montrer_sans_reseau(TfmMain& f) {
    f.Series2->vider();
    f.Series3->vider();
    ecrire(f.gauche.lbErreurMoy, std::string("-1"));
    ecrire(f.gauche.lbErreurMax, std::string("-1"));
    ecrire(f.gauche.lbResIndex, std::string("0"));
    ecrire(f.gauche.lbResIndexT, std::string("0"));
    if (f.fmSpy) f.fmSpy->vider();
}

// The network and the counter first, which cannot fail; then the panel.
void restaurer_reseau(TfmMain& f, instantane& etat, premiere_erreur& erreur) {
    f.reseau = std::move(etat.reseau);
    f.version_reseau = etat.version_reseau;
    ecrire(f.gauche.lbNApprent, etat.compteur);
    const bool avec_reseau = f.reseau != nullptr;
    f.gauche.gbEval->setEnabled(avec_reseau);
    f.gauche.gbApprentissage->setEnabled(avec_reseau);
    f.structure.btnEnregistrer->setEnabled(avec_reseau);
    montrer_structure_gardee(f, etat.structure, erreur);
}

// The entries back in the selector. A change that moved the selection gives
// it back and generates the entry's samples (evaluating the network on them);
// "enregistrer" moved none, and the selection stays where the user has it.
void restaurer_catalogue(TfmMain& f, catalogue c, bool reselectionner, premiere_erreur& erreur) {
    if (!reselectionner) c.selection = f.catalogue.selection;
    f.catalogue = std::move(c);
    f.remplir_selecteur();
    if (reselectionner) erreur.essayer([&] { f.cmbFonctionChange(); });
}

// What the change touched, then the evaluation of the network given back,
// so that the chart, the statistics and the inspector show it (a new
// selection has evaluated already).
void restaurer(TfmMain& f, instantane etat) {
    premiere_erreur erreur;
    if (etat.reseau_touche) restaurer_reseau(f, etat, erreur);
    const bool evalue = etat.catalogue_garde && etat.reselectionner && f.reseau;
    if (etat.catalogue_garde) restaurer_catalogue(f, std::move(*etat.catalogue_garde), etat.reselectionner, erreur);
    if (etat.reseau_touche && !evalue)
        erreur.essayer([&] {
            if (f.reseau)
                f.btnEvaluerClick();
            else
                montrer_sans_reseau(f);
        });
    erreur.relancer();
}

// The current state of what the step touched, the network moved out of the
// window.
instantane etat_actuel(TfmMain& f, const instantane& pas) {
    instantane e;
    if (pas.reseau_touche) {
        e.reseau = std::move(f.reseau);
        e.compteur = texte_de(f.gauche.lbNApprent);
        e.structure = lire_structure(f);
        e.version_reseau = f.version_reseau;
    }
    if (pas.catalogue_garde) e.catalogue_garde = f.catalogue;
    return e;
}

// "Annuler : apprendre série", or the verb alone when there is nothing to
// name.
QString texte_action(const char* verbe, const instantane* pas) {
    QString t = QString::fromUtf8(verbe);
    if (pas && !pas->nom.empty()) t += QString::fromUtf8(" : ") + QString::fromStdString(pas->nom);
    return t;
}

void mettre_a_jour_actions(TfmMain& f) {
    const instantane* annulation = f.historique.prochaine_annulation();
    const instantane* retablissement = f.historique.prochain_retablissement();
    f.actAnnuler->setText(texte_action(texte_annuler, annulation));
    f.actRetablir->setText(texte_action(texte_retablir, retablissement));
    f.actAnnuler->setEnabled(annulation != nullptr);
    f.actRetablir->setEnabled(retablissement != nullptr);
}

QAction* action(TfmMain* f, const char* nom, const QString& texte, const QString& aide, const QKeySequence& touches) {
    auto* a = new QAction(texte, f);
    a->setObjectName(nom);
    a->setShortcut(touches);
    a->setToolTip(aide);
    a->setStatusTip(aide);
    a->setWhatsThis(aide);
    f->addAction(a);
    return a;
}
}  // namespace

void TfmMain::creer_annulation() {
    actAnnuler = action(this, "actAnnuler", QString::fromUtf8(texte_annuler),
                        QString::fromUtf8("Remettre le réseau, le compteur et la structure d'avant la "
                                          "dernière modification du réseau, ou le catalogue d'avant sa "
                                          "dernière modification"),
                        QKeySequence(Qt::CTRL | Qt::Key_Z));
    actRetablir = action(this, "actRetablir", QString::fromUtf8(texte_retablir),
                         QString::fromUtf8("Refaire la modification annulée"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connecter(actAnnuler, &QAction::triggered, this, [this] { annuler(); });
    connecter(actRetablir, &QAction::triggered, this, [this] { retablir(); });
    menuGraphique->addAction(actAnnuler);
    menuGraphique->addAction(actRetablir);
    mettre_a_jour_actions(*this);
}

// The step of a change but for its network; a creation or a load moves the
// error history into it, and a new one begins.
instantane TfmMain::etat_avant_changement(const changement& c) {
    instantane e;
    e.nom = c.nom;
    e.reseau_touche = c.reseau;
    if (c.reseau) {
        e.compteur = texte_de(gauche.lbNApprent);
        e.structure = lire_structure(*this);
        e.version_reseau = version_reseau;
        e.erreurs = c.nouvel_historique ? trace_erreurs::avant_nouveau(historique_des_erreurs)
                                        : trace_erreurs::avant_suite(historique_des_erreurs);
    }
    if (c.catalogue) {
        e.catalogue_garde = catalogue;
        e.reselectionner = c.reselectionner;
    }
    return e;
}

// A state too large for the history is not kept: the change then cannot be
// undone, and neither can the ones before it.
void TfmMain::avant_changement(const changement& c) {
    const bool reseau_touche = c.reseau;
    historique.enregistrer(etat_avant_changement(c), reseau.get());
    if (reseau_touche) version_reseau = ++derniere_version_;
    mettre_a_jour_actions(*this);
}

historique_annulation::etape_preparee TfmMain::preparer_changement(const changement& c) {
    changement suite = c;
    suite.nouvel_historique = false;  // nothing moves before the change is made
    return historique.preparer(etat_avant_changement(suite), reseau.get());
}

void TfmMain::engager_changement(historique_annulation::etape_preparee etape) {
    const bool reseau_touche = etape.etat.reseau_touche;
    historique.ajouter(std::move(etape));
    if (reseau_touche) version_reseau = ++derniere_version_;
    mettre_a_jour_actions(*this);
}

void TfmMain::avant_changement_reseau(const std::string& nom, bool nouvel_historique) {
    changement c;
    c.nom = nom;
    c.nouvel_historique = nouvel_historique;
    avant_changement(c);
}

void TfmMain::avant_changement_catalogue(const std::string& nom, bool reselectionner) {
    changement c;
    c.nom = nom;
    c.reseau = false;
    c.catalogue = true;
    c.reselectionner = reselectionner;
    avant_changement(c);
}

bool TfmMain::reseau_modifie() const { return reseau && version_reseau != version_enregistree; }

void TfmMain::marquer_reseau_enregistre() { version_enregistree = version_reseau; }

void TfmMain::annuler() {
    const instantane* pas = historique.prochaine_annulation();
    if (!pas) return;
    instantane avant = historique.annuler(etat_actuel(*this, *pas), &historique_des_erreurs);
    mettre_a_jour_actions(*this);
    restaurer(*this, std::move(avant));
}

void TfmMain::retablir() {
    const instantane* pas = historique.prochain_retablissement();
    if (!pas) return;
    instantane apres = historique.retablir(etat_actuel(*this, *pas), &historique_des_erreurs);
    mettre_a_jour_actions(*this);
    restaurer(*this, std::move(apres));
}
