// "créer et initialiser": the structure panel becomes the current network.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "network/multilayer_network.h"
#include "platform/messages.h"
#include "core/creation.h"
#include "core/suivi.h"
#include "gui/widgets/attente.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

void TfmMain::btnCreerClick() {
    const int c = entier_de(structure.edNcachees);
    std::vector<int> tailles = lire_tailles(c, lecteurs_des_tailles());
    if (auto refus = refus_structure(c, tailles)) {
        afficher_message(*refus);
        return;
    }
    // Built whole before it replaces the current network, so that a failure
    // on the way leaves the previous network in place, and no undo step; the
    // budget counts what is held beside it meanwhile.
    const plan_reseau plan = plan_du_panneau(std::move(tailles));
    const tenu_a_cote a_cote = a_cote_de_creation(reseau.get(), valeurs_tirees, plan);
    std::unique_ptr<TANN> nouveau;
    executer_long(attente_fenetre(QString::fromUtf8("création du réseau…"), this),
                  operations_creation(nombre_de_poids(plan.tailles, plan.connection)),
                  [&](suivi_travail*) { nouveau = construire_reseau(plan, a_cote); });
    avant_changement_reseau("créer et initialiser", true);
    reseau = std::move(nouveau);
    nouveau_reseau(true);
    marquer_reseau_enregistre();  // a network as created has nothing to lose yet
    if (gauche.cbInertieAuto->isChecked()) remettre_coefficients();
    gauche.lbNApprent->setText("0");
    gauche.gbEval->setEnabled(true);
    gauche.gbApprentissage->setEnabled(true);
    structure.btnEnregistrer->setEnabled(true);
}

lecteurs_tailles TfmMain::lecteurs_des_tailles() const {
    const panneau_structure& s = structure;
    auto lecteur = [](const QLineEdit* e) { return [e] { return entier_de(e); }; };
    return {lecteur(s.edNNE), lecteur(s.cachees[0].edNN), lecteur(s.cachees[1].edNN),
            lecteur(s.cachees[2].edNN), lecteur(s.sortie.edNN)};
}

namespace {
reglage_couche reglage_de(const ligne_couche& l) {
    return {l.cmbFT->currentIndex(), reel_de(l.edPFT), l.cbS->isChecked()};
}
}  // namespace

// The rows as they show (reading them changes nothing and raises nothing).
plan_reseau TfmMain::plan_du_panneau(std::vector<int> tailles) const {
    const panneau_structure& s = structure;
    const reglages_lignes lignes = {reglage_de(s.cachees[0]), reglage_de(s.cachees[1]), reglage_de(s.cachees[2]),
                                    reglage_de(s.sortie)};
    plan_reseau plan = plan_du_tableau(std::move(tailles), lignes, s.cbConnectionES->isChecked(),
                                       reel_de(s.edInit), reel_de(s.edInitM));
    plan.champ_borne_min = champ_texte(s.edInit);
    plan.champ_borne_max = champ_texte(s.edInitM);
    return plan;
}
