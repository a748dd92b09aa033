// Undo and redo of the changes of the network: Ctrl+Z gives back the network,
// the pass counter and the structure panel as they were before the last
// change; Ctrl+Shift+Z gives the change back.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <exception>

#include "network/multilayer_network.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"
#include "gui/spy.h"

namespace {
// The rows of the layer table in the order of etat_structure::lignes.
std::array<const ligne_couche*, 4> lignes_de(const panneau_structure& s) {
    return {&s.cachees[0], &s.cachees[1], &s.cachees[2], &s.sortie};
}

etat_structure lire_structure(const TfmMain& f) {
    const panneau_structure& s = f.structure;
    etat_structure e;
    e.mode = f.mode();
    e.borne_init = texte_de(s.edInit);
    e.borne_init_max = texte_de(s.edInitM);
    e.couches = texte_de(s.edNcachees);
    e.borne_poids = texte_de(s.edBorneP);
    e.entrees = texte_de(s.edNNE);
    e.connection = s.cbConnectionES->isChecked();
    e.coeffs_lies = s.cbLies->isChecked();
    const auto lignes = lignes_de(s);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const ligne_couche& l = *lignes[i];
        e.lignes[i] = {texte_de(l.edNN), l.cmbFT->currentIndex(), texte_de(l.edPFT),
                       l.cbS->isChecked(), texte_de(l.edEta), texte_de(l.edAlpha)};
    }
    return e;
}

// The first error of a restoration; the controls after it are still set, so
// that one bad text does not leave the rest of the panel behind.
class premiere_erreur {
public:
    template <class F>
    void essayer(F&& f) {
        try {
            f();
        } catch (...) {
            if (!erreur_) erreur_ = std::current_exception();
        }
    }
    void relancer() const {
        if (erreur_) std::rethrow_exception(erreur_);
    }

private:
    std::exception_ptr erreur_;
};

void cocher(QCheckBox* c, bool oui) {
    changer([&] { c->setChecked(oui); });
}

void ecrire_ligne(const ligne_couche& l, const etat_ligne& e, premiere_erreur& erreur) {
    erreur.essayer([&] { ecrire(l.edNN, e.neurones); });
    erreur.essayer([&] { changer([&] { l.cmbFT->setCurrentIndex(e.transfert); }); });
    erreur.essayer([&] { ecrire(l.edPFT, e.parametre); });
    erreur.essayer([&] { cocher(l.cbS, e.seuils); });
    erreur.essayer([&] { ecrire(l.edEta, e.eta); });
    erreur.essayer([&] { ecrire(l.edAlpha, e.alpha); });
}

// Through the controls, so that their rules run as for the user's changes:
// "memes coeffs" off while the coefficients are written, so that each edit
// gets its own text, and set last, which copies nothing; the mode first (it
// resets the input count), then the layer count (it enables the rows).
void montrer_structure_gardee(TfmMain& f, const etat_structure& e, premiere_erreur& erreur) {
    const panneau_structure& s = f.structure;
    erreur.essayer([&] { cocher(s.cbLies, false); });
    erreur.essayer([&] { f.choisir_mode(e.mode); });
    erreur.essayer([&] { ecrire(s.edNcachees, e.couches); });
    erreur.essayer([&] { cocher(s.cbConnectionES, e.connection); });
    const auto lignes = lignes_de(s);
    for (std::size_t i = 0; i < lignes.size(); ++i) ecrire_ligne(*lignes[i], e.lignes[i], erreur);
    erreur.essayer([&] { ecrire(s.edNNE, e.entrees); });
    erreur.essayer([&] { ecrire(s.edInit, e.borne_init); });
    erreur.essayer([&] { ecrire(s.edInitM, e.borne_init_max); });
    erreur.essayer([&] { ecrire(s.edBorneP, e.borne_poids); });
    erreur.essayer([&] { cocher(s.cbLies, e.coeffs_lies); });
}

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

// The network and the counter first, which cannot fail; then the panel; then
// the evaluation of the network given back, so that the chart, the
// statistics and the inspector show it.
void restaurer(TfmMain& f, instantane etat) {
    f.reseau = std::move(etat.reseau);
    ecrire(f.gauche.lbNApprent, etat.compteur);
    const bool avec_reseau = f.reseau != nullptr;
    f.gauche.gbEval->setEnabled(avec_reseau);
    f.gauche.gbApprentissage->setEnabled(avec_reseau);
    f.structure.btnEnregistrer->setEnabled(avec_reseau);
    premiere_erreur erreur;
    montrer_structure_gardee(f, etat.structure, erreur);
    erreur.essayer([&] {
        if (f.reseau)
            f.btnEvaluerClick();
        else
            montrer_sans_reseau(f);
    });
    erreur.relancer();
}

// The current state, the network moved out of the window.
instantane etat_actuel(TfmMain& f) {
    return {std::move(f.reseau), texte_de(f.gauche.lbNApprent), lire_structure(f)};
}

void mettre_a_jour_actions(TfmMain& f) {
    f.actAnnuler->setEnabled(f.historique.peut_annuler());
    f.actRetablir->setEnabled(f.historique.peut_retablir());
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
    actAnnuler = action(this, "actAnnuler", QString::fromUtf8("Annuler"),
                        QString::fromUtf8("Remettre le réseau, le compteur et la structure d'avant la "
                                          "dernière modification du réseau"),
                        QKeySequence(Qt::CTRL | Qt::Key_Z));
    actRetablir = action(this, "actRetablir", QString::fromUtf8("Rétablir"),
                         QString::fromUtf8("Refaire la modification du réseau annulée"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connecter(actAnnuler, &QAction::triggered, this, [this] { annuler(); });
    connecter(actRetablir, &QAction::triggered, this, [this] { retablir(); });
    mettre_a_jour_actions(*this);
}

// A state too large for the history is not kept: the change then cannot be
// undone, and neither can the ones before it.
void TfmMain::avant_changement_reseau() { engager_changement_reseau(preparer_changement_reseau()); }

historique_annulation::etape_preparee TfmMain::preparer_changement_reseau() {
    return historique.preparer(reseau.get(), texte_de(gauche.lbNApprent), lire_structure(*this));
}

void TfmMain::engager_changement_reseau(historique_annulation::etape_preparee etape) {
    historique.ajouter(std::move(etape));
    mettre_a_jour_actions(*this);
}

void TfmMain::annuler() {
    if (!historique.peut_annuler()) return;
    instantane avant = historique.annuler(etat_actuel(*this));
    mettre_a_jour_actions(*this);
    restaurer(*this, std::move(avant));
}

void TfmMain::retablir() {
    if (!historique.peut_retablir()) return;
    instantane apres = historique.retablir(etat_actuel(*this));
    mettre_a_jour_actions(*this);
    restaurer(*this, std::move(apres));
}
