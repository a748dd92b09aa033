// "apprendre série" and "appr. index": the coefficients of the layer table go
// into the network, the network learns, the adapted coefficients come back
// with "auto", and the evaluation shows the result.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "network/multilayer_network.h"
#include "platform/nombres.h"
#include "core/annulation.h"
#include "core/entrainement.h"
#include "core/reprise.h"
#include "core/suivi.h"
#include "gui/widgets/attente.h"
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

// With `differe`, the period is read when the pass asks, as the edit stands
// now (nothing can change it meanwhile), so that a pass on another thread
// never touches the edit.
reglages_apprentissage reglages_du_panneau(const TfmMain& f, bool differe = false) {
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
    if (differe)
        r.periode = entier_differe_de(edPer);
    else
        r.periode = [edPer] { return entier_de(edPer); };
    r.champ_periode = champ_texte(edPer);
    return r;
}
}  // namespace

// A pass stopped half-way leaves everything as before the click: the undo
// step, prepared before anything changes, goes into the history only once
// the pass is made (or has failed, which leaves what it changed).
void TfmMain::btnApprendreClick() {
    if (!reseau) return;
    historique_annulation::etape_preparee etape = preparer_changement_reseau();
    const std::string compteur = texte_de(gauche.lbNApprent);
    bool faite = false;
    try {
        avancer_compteur(1);
        faite = apprendre_serie(nullptr, etape.etat.reseau.get());
    } catch (...) {
        engager_changement_reseau(std::move(etape));
        throw;
    }
    if (!faite) {
        ecrire(gauche.lbNApprent, compteur);
        return;
    }
    engager_changement_reseau(std::move(etape));
    noter_passe();
    btnEvaluerClick();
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

// A continuous run makes thousands of these a second: a short pass costs
// nothing beyond the described one.
bool TfmMain::apprendre_serie(const attente* a, const TANN* copie) {
    const double operations = operations_passe(*reseau, serie);
    const bool longue = operations >= reglages_des_attentes().operations_min;
    const reglages_apprentissage r = reglages_du_panneau(*this, longue);
    // What gives the network back, made before the coefficients go in; only
    // for a pass long enough to be stopped (it holds the generator's state,
    // kilobytes that a short pass need not even clear).
    std::unique_ptr<reprise_reseau> reprise;
    if (longue)
        if (auto p = reprise_reseau::pour_passe(*reseau, r.stochastic, copie, budget_annulation()))
            reprise = std::make_unique<reprise_reseau>(std::move(*p));
    copier_coefficients(*reseau, coefficients_courants());
    struct {
        TANN& reseau;
        const ::serie& echantillons;
        const reglages_apprentissage& r;
        reprise_reseau* reprise;
    } const pass{*reseau, serie, r, reprise.get()};
    const attente fenetre = a ? attente{} : attente_fenetre(QStringLiteral("apprentissage…"), this);
    const issue_attente issue = executer_long(a ? *a : fenetre, operations, [&pass](suivi_travail* suivi) {
        passe(pass.reseau, pass.echantillons, pass.r, suivi, pass.reprise);
    });
    if (issue == issue_attente::arretee) return false;
    if (gauche.cbInertieAuto->isChecked()) ecrire_coefficients(structure, *reseau);
    return true;
}

// One example, which cannot stop half-way; one of a large network still
// takes long enough to show itself.
void TfmMain::btnApprIndexClick() {
    if (!reseau) return;
    avant_changement_reseau();
    copier_coefficients(*reseau, coefficients_courants());
    const std::function<int()> index = entier_differe_de(gauche.edIndex);
    const reglages_apprentissage r = reglages_du_panneau(*this);
    TANN& reseau_appris = *reseau;
    executer_long(attente_fenetre(QString::fromUtf8("apprentissage…"), this),
                  operations_retropropagation(reseau_appris),
                  [&](suivi_travail*) { apprendre_index(reseau_appris, serie, index, r); });
    if (gauche.cbInertieAuto->isChecked()) ecrire_coefficients(structure, *reseau);
    btnEvaluerClick();
    btnEvalIndexClick();
}
