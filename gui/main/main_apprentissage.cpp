// "apprendre série" and "appr. index": the coefficients of the layer table go
// into the network, the network learns, the adapted coefficients come back
// with "auto", and the evaluation shows the result.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "network/multilayer_network.h"
#include "platform/nombres.h"
#include "core/entrainement.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/lecture_memorisee.h"
#include "gui/main/main.h"

namespace {
const ligne_couche& ligne_de(const panneau_structure& s, int ligne) {
    return ligne == ligne_coefficients_sortie ? s.sortie : s.cachees[ligne];
}

coefficients_panneau coefficients_du_panneau(const panneau_structure& s) {
    coefficients_panneau c;
    for (int ligne = 0; ligne <= ligne_coefficients_sortie; ++ligne) {
        const ligne_couche& l = ligne_de(s, ligne);
        c[static_cast<std::size_t>(ligne)] = {reel_de_memorise(l.edEta), reel_de_memorise(l.edAlpha)};
    }
    return c;
}

// Each write runs the edit's change handler, so with "memes coeffs" every
// write is copied on to the other edits of its kind.
void ecrire_coefficients(const panneau_structure& s, const TANN& reseau) {
    for (const texte_coefficients& t : textes_des_coefficients(reseau)) {
        ecrire(ligne_de(s, t.ligne).edEta, t.eta);
        ecrire(ligne_de(s, t.ligne).edAlpha, t.alpha);
    }
}

reglages_apprentissage reglages_du_panneau(const TfmMain& f) {
    const panneau_gauche& g = f.gauche;
    reglages_apprentissage r;
    r.stochastic = g.cbStochastic->isChecked();
    r.inertie = g.cbInertie->isChecked();
    r.adaptation = g.cbInertieAuto->isChecked();
    r.aleatoire = g.cbAleatoire->isChecked();
    r.partiel = g.cbApprPartiel->isChecked();
    r.prevision = f.mode() == 1;
    r.horloge = g.cbHorl->isChecked();
    QLineEdit* edPer = g.edPer;
    r.periode = [edPer] { return entier_de(edPer); };
    r.champ_periode = champ_texte(edPer);
    return r;
}
}  // namespace

void TfmMain::btnApprendreClick() {
    if (!reseau) return;
    avant_changement_reseau("apprendre série");
    avancer_compteur(1);
    apprendre_serie();
    evaluer_et_noter();
}

// The history takes the statistics the evaluation computed; where it
// computes none (forecasting, or an error before them) the measure is made
// beside the network, so that the neurons stay as the described steps leave
// them. An evaluation that fails still has its pass noted.
void TfmMain::evaluer_et_noter() {
    std::optional<erreurs_passe> statistiques;
    try {
        evaluer(&statistiques);
    } catch (...) {
        noter_passe(statistiques);
        throw;
    }
    noter_passe(statistiques);
}

void TfmMain::avancer_compteur(long long n) {
    ecrire(gauche.lbNApprent, entier_texte(lire_entier(texte_de(gauche.lbNApprent)) + n));
}

const coefficients_panneau& TfmMain::coefficients_courants() {
    const char separateur = separateur_utilisateur();
    if (!coefficients_lus_ || coefficients_lus_->separateur != separateur)
        coefficients_lus_ = coefficients_lus{separateur, coefficients_du_panneau(structure)};
    return coefficients_lus_->valeurs;
}

void TfmMain::apprendre_serie() { apprendre_serie(serie); }

void TfmMain::apprendre_serie(const ::serie& s) {
    copier_coefficients(*reseau, coefficients_courants());
    passe(*reseau, s, reglages_du_panneau(*this));
    if (gauche.cbInertieAuto->isChecked()) ecrire_coefficients(structure, *reseau);
}

void TfmMain::btnApprIndexClick() {
    if (!reseau) return;
    avant_changement_reseau("appr. index");
    copier_coefficients(*reseau, coefficients_courants());
    QLineEdit* edIndex = gauche.edIndex;
    apprendre_index(*reseau, serie, [edIndex] { return entier_de(edIndex); }, reglages_du_panneau(*this));
    if (gauche.cbInertieAuto->isChecked()) ecrire_coefficients(structure, *reseau);
    btnEvaluerClick();
    btnEvalIndexClick();
}
