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

// Long enough to run on a thread of its own and show itself (executer_long).
bool passe_longue(const TANN& reseau, const ::serie& s) {
    return operations_passe(reseau, s) >= reglages_des_attentes().operations_min;
}
}  // namespace

// A pass long enough to show itself may be stopped half-way, which leaves
// everything as before the click: its undo step, prepared before anything
// changes, goes into the history only once the pass is made (or has failed,
// which leaves what it changed). A shorter pass, which cannot stop, takes its
// step as every change does (past 50 steps, the oldest one's network reused).
void TfmMain::btnApprendreClick() {
    if (!reseau) return;
    changement c;
    c.nom = "apprendre série";
    if (!passe_longue(*reseau, serie)) {
        avant_changement(c);
        avancer_compteur(1);
        apprendre_serie();
        evaluer_et_noter();
        return;
    }
    historique_annulation::etape_preparee etape = preparer_changement(c);
    const std::string compteur = texte_de(gauche.lbNApprent);
    bool faite = false;
    try {
        avancer_compteur(1);
        faite = apprendre_serie(nullptr, etape.etat.reseau.get());
    } catch (...) {
        engager_changement(std::move(etape));
        throw;
    }
    if (!faite) {
        ecrire(gauche.lbNApprent, compteur);
        return;
    }
    engager_changement(std::move(etape));
    evaluer_et_noter();
}

// The history takes the statistics the evaluation computed; where it
// computes none (forecasting, an error before them, or an evaluation the
// user stopped) the measure is made beside the network, so that the neurons
// stay as the described steps leave them. An evaluation that fails still has
// its pass noted.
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

bool TfmMain::apprendre_serie(const attente* a, const TANN* copie) { return apprendre_serie(serie, a, copie); }

// A continuous run makes thousands of these a second: a short pass costs
// nothing beyond the described one.
bool TfmMain::apprendre_serie(const ::serie& s, const attente* a, const TANN* copie) {
    const double operations = operations_passe(*reseau, s);
    const bool longue = passe_longue(*reseau, s);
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
    } const pass{*reseau, s, r, reprise.get()};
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
    avant_changement_reseau("appr. index");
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
