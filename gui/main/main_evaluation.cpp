// "evaluer série", "eval. index" and "bruiter (%)": the network's curve and
// errors in regression, its forecasts in forecasting, each ending with the
// weight inspector's grid filled again.
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "network/multilayer_network.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "core/budget_points.h"
#include "core/evaluation.h"
#include "core/suivi.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"
#include "gui/spy.h"
#include "gui/widgets/attente.h"

namespace {
void remplir_inspecteur(TfmMain& f) {
    if (f.fmSpy) f.fmSpy->remplir(*f.reseau);
}

// A count of points that the memory budget cannot hold is refused before the
// curve changes; a text that is not a whole number is left to its reading,
// after the curve is cleared.
void refuser_courbe_trop_longue(const QLineEdit* edNechantE) {
    if (const std::optional<int> m = entier_si_lisible(edNechantE))
        refuser_si_trop_de_points(*m, courbe::octets_par_point(), "Courbe trop longue", "points",
                                  champ_texte(edNechantE));
}

double amplitude_de(const TfmMain& f) { return amplitude_de_selection(f.catalogue); }

attente attente_evaluation(TfmMain& f) { return attente_fenetre(QString::fromUtf8("évaluation…"), &f); }

// The computations alone (see evaluer_sans_montrer).
void calculer_en_regression(TfmMain& f) {
    const panneau_gauche& g = f.gauche;
    refuser_courbe_trop_longue(g.edNechantE);
    const double xmin = reel_de(g.edXminE), xmax = reel_de(g.edXmaxE);
    const int m = entier_de(g.edNechantE);
    pas_de_courbe(xmin, xmax, m, champ_texte(g.edNechantE));
    calculs_regression(*f.reseau, f.serie, {xmin, xmax, m}, [&f] { return amplitude_de(f); });
}

// The described evaluation clears the curve first, so an unreadable count
// leaves it cleared. The computations then run (a long one on a thread of
// its own); what they give is shown once they are all made, the curve
// cleared then, so that a stop leaves the chart, the statistics and the
// inspector as they were, and an error shows what came before it, as if
// drawn point by point. The statistics go to *statistiques once shown.
bool evaluer_en_regression(TfmMain& f, std::optional<erreurs_passe>* statistiques) {
    const panneau_gauche& g = f.gauche;
    refuser_courbe_trop_longue(g.edNechantE);
    plage_courbe plage;
    try {
        plage = {reel_de(g.edXminE), reel_de(g.edXmaxE), entier_de(g.edNechantE)};
        // The step first, as the curve computes it first, so that the division
        // by zero of a single point names its field.
        pas_de_courbe(plage.xmin, plage.xmax, plage.m, champ_texte(g.edNechantE));
    } catch (...) {
        f.Series2->vider();
        throw;
    }
    courbe::lot_points lot;
    // Room for the points asked, within the budget checked above.
    lot.reserver(static_cast<std::size_t>(std::max(plage.m, 0)));
    const QRgb noir = QColor(Qt::black).rgba();
    regression_calculee r;
    const double operations =
        (std::max(plage.m, 0) + static_cast<double>(f.serie.nombre())) * operations_propagation(*f.reseau);
    TANN& reseau = *f.reseau;
    const catalogue& c = f.catalogue;
    const issue_attente issue = executer_long(attente_evaluation(f), operations, [&](suivi_travail* suivi) {
        r = calculer_regression(reseau, f.serie, plage, [&c] { return amplitude_de_selection(c); },
                                [&](double x, double y) { lot.ajouter(x, y, noir); }, suivi);
    });
    if (issue == issue_attente::arretee) return false;
    f.Series2->vider();
    f.Series2->ajouter_lot(std::move(lot));
    if (!r.courbe_entiere) std::rethrow_exception(r.erreur);
    for (const auto& suite : f.apres_regression) suite(plage);
    if (r.erreur) std::rethrow_exception(r.erreur);
    if (statistiques) *statistiques = erreurs_passe{r.erreurs->moyenne, r.erreurs->maximum};
    // A diverging network's errors in the exponent form, not as 160 digits.
    ecrire(g.lbErreurMoy, formater_ou_exposant("0.000000000", r.erreurs->moyenne));
    ecrire(g.lbErreurMax, formater_ou_exposant("0.000000000", r.erreurs->maximum));
    remplir_inspecteur(f);
    return true;
}

// Each step ahead in its own shade, from black (one step) to bright green.
void lot_de_previsions(courbe::lot_points& lot, const nuage_prevision& p) {
    std::vector<QRgb> verts(static_cast<std::size_t>(p.horizon));
    for (int h = 0; h < p.horizon; ++h) verts[static_cast<std::size_t>(h)] = qRgb(0, vert_de_prevision(h, p.horizon), 0);
    lot.reserver(p.nombre());
    p.pour_chaque_point([&](double x, double y, int h) { lot.ajouter(x, y, verts[static_cast<std::size_t>(h)]); });
}

reglages_prevision reglages_de_prevision(const panneau_gauche& g) {
    reglages_prevision r;
    r.horizon = entier_de(g.edEtenduePrev);
    r.horloge = g.cbHorl->isChecked();
    // Read when the forecast asks, as the edit stands now.
    r.periode = entier_differe_de(g.edPer);
    r.champ_periode = champ_texte(g.edPer);
    return r;
}

// As in regression: the forecasts cleared first, shown once all are made.
bool evaluer_en_prevision(TfmMain& f) {
    reglages_prevision r;
    try {
        r = reglages_de_prevision(f.gauche);
    } catch (...) {
        f.Series3->vider();
        f.previsions_montrees.reset();
        throw;
    }
    std::optional<nuage_prevision> nuage;
    courbe::lot_points lot;
    const int departs = std::max(0, f.serie.nombre() - f.reseau->nb_entrees + 1);
    const double operations =
        static_cast<double>(departs) * std::max(r.horizon, 0) * operations_propagation(*f.reseau);
    TANN& reseau = *f.reseau;
    std::exception_ptr erreur;
    const issue_attente issue = executer_long(attente_evaluation(f), operations, [&](suivi_travail* suivi) {
        erreur = calculer_prevision(reseau, f.serie, r, [&](const nuage_prevision& p) {
            nuage = p;
            lot_de_previsions(lot, p);
        }, suivi);
    });
    if (issue == issue_attente::arretee) return false;
    f.Series3->vider();
    f.previsions_montrees.reset();
    if (nuage) {
        f.previsions_montrees = std::make_shared<const nuage_prevision>(*nuage);
        f.Series3->ajouter_lot(std::move(lot));
        for (const auto& suite : f.apres_prevision) suite(*nuage);
    }
    if (erreur) std::rethrow_exception(erreur);
    remplir_inspecteur(f);
    return true;
}

void calculer_en_prevision(TfmMain& f) { calculs_prevision(*f.reseau, f.serie, reglages_de_prevision(f.gauche)); }
}  // namespace

void TfmMain::evaluer_sans_montrer() {
    if (!reseau) return;
    if (mode() == 1)
        calculer_en_prevision(*this);
    else
        calculer_en_regression(*this);
}

void TfmMain::btnEvaluerClick() { evaluer(nullptr); }

bool TfmMain::evaluer(std::optional<erreurs_passe>* statistiques) {
    if (!reseau) return true;
    return mode() == 1 ? evaluer_en_prevision(*this) : evaluer_en_regression(*this, statistiques);
}

void TfmMain::btnEvalIndexClick() {
    if (!reseau) return;
    const int k = entier_de(gauche.edIndex);
    resultat_index r;
    TANN& reseau_evalue = *reseau;
    executer_long(attente_evaluation(*this), operations_propagation(reseau_evalue),
                  [&](suivi_travail*) { r = evaluer_index(reseau_evalue, serie, k); });
    ecrire(gauche.lbResIndex, formater("#.###", r.sortie));
    ecrire(gauche.lbResIndexT, formater("#.###", r.theorique));
    remplir_inspecteur(*this);
}

void TfmMain::btnBruitClick() {
    if (!reseau) return;
    avant_changement_reseau("bruiter");
    ecrire(gauche.lbNApprent, std::string("0"));
    // The weights are finite: only a noise this large can make one overflow.
    const double pourcentage = reel_de(gauche.edBruitP);
    const std::string champ = champ_texte(gauche.edBruitP);
    TANN& reseau_bruite = *reseau;
    // A draw a weight, as many as a creation makes.
    executer_long(attente_fenetre(QString::fromUtf8("bruitage des poids…"), this),
                  operations_creation(operations_propagation(reseau_bruite)), [&](suivi_travail*) {
                      en_nommant(champ, [&] { bruiter_pourcentage(reseau_bruite, pourcentage); });
                  });
    btnEvaluerClick();
}
