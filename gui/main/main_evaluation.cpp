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
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"
#include "gui/spy.h"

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

// Without montrer, the same computations, which raise the same errors, with
// nothing shown (see evaluer_sans_montrer). The statistics go to
// *statistiques as soon as they are computed.
void evaluer_en_regression(TfmMain& f, bool montrer = true, std::optional<erreurs_passe>* statistiques = nullptr) {
    const panneau_gauche& g = f.gauche;
    refuser_courbe_trop_longue(g.edNechantE);
    if (montrer) f.Series2->vider();
    const double xmin = reel_de(g.edXminE), xmax = reel_de(g.edXmaxE);
    const int m = entier_de(g.edNechantE);
    // The step first, as the curve computes it first, so that the division
    // by zero of a single point names its field.
    pas_de_courbe(xmin, xmax, m, champ_texte(g.edNechantE));
    if (!montrer) {
        calculs_regression(*f.reseau, f.serie, {xmin, xmax, m}, [&f] { return amplitude_de(f); });
        return;
    }
    // Room for the points asked, within the budget checked above.
    const std::size_t place = static_cast<std::size_t>(std::max(m, 0));
    const QRgb noir = QColor(Qt::black).rgba();
    f.Series2->ajouter_points(place, [&](auto& ajout) {
        points_regression(*f.reseau, xmin, xmax, m, [&](double x, double y) { ajout(x, y, noir); });
    });
    for (const auto& suite : f.apres_regression) suite({xmin, xmax, m});
    const erreurs_regression e = statistiques_regression(*f.reseau, f.serie, amplitude_de(f));
    if (statistiques) *statistiques = erreurs_passe{e.moyenne, e.maximum};
    // A diverging network's errors in the exponent form, not as 160 digits.
    ecrire(g.lbErreurMoy, formater_ou_exposant("0.000000000", e.moyenne));
    ecrire(g.lbErreurMax, formater_ou_exposant("0.000000000", e.maximum));
    remplir_inspecteur(f);
}

// Each step ahead in its own shade, from black (one step) to bright green.
void montrer_previsions(courbe& serie3, const nuage_prevision& p) {
    std::vector<QRgb> verts(static_cast<std::size_t>(p.horizon));
    for (int h = 0; h < p.horizon; ++h) verts[static_cast<std::size_t>(h)] = qRgb(0, vert_de_prevision(h, p.horizon), 0);
    serie3.ajouter_points(p.nombre(), [&](auto& ajout) {
        p.pour_chaque_point([&](double x, double y, int h) { ajout(x, y, verts[static_cast<std::size_t>(h)]); });
    });
}

void evaluer_en_prevision(TfmMain& f, bool montrer = true) {
    const panneau_gauche& g = f.gauche;
    if (montrer) {
        f.Series3->vider();
        f.previsions_montrees.reset();
    }
    reglages_prevision r;
    r.horizon = entier_de(g.edEtenduePrev);
    r.horloge = g.cbHorl->isChecked();
    QLineEdit* edPer = g.edPer;
    r.periode = [edPer] { return entier_de(edPer); };
    r.champ_periode = champ_texte(edPer);
    if (!montrer) {
        calculs_prevision(*f.reseau, f.serie, r);
        return;
    }
    prevoir(*f.reseau, f.serie, r, [&f](const nuage_prevision& p) {
        f.previsions_montrees = std::make_shared<const nuage_prevision>(p);
        montrer_previsions(*f.Series3, p);
        for (const auto& suite : f.apres_prevision) suite(p);
    });
    remplir_inspecteur(f);
}
}  // namespace

void TfmMain::evaluer_sans_montrer() {
    if (!reseau) return;
    if (mode() == 1)
        evaluer_en_prevision(*this, false);
    else
        evaluer_en_regression(*this, false);
}

void TfmMain::btnEvaluerClick() { evaluer(nullptr); }

void TfmMain::evaluer(std::optional<erreurs_passe>* statistiques) {
    if (!reseau) return;
    if (mode() == 1)
        evaluer_en_prevision(*this);
    else
        evaluer_en_regression(*this, true, statistiques);
}

void TfmMain::btnEvalIndexClick() {
    if (!reseau) return;
    const resultat_index r = evaluer_index(*reseau, serie, entier_de(gauche.edIndex));
    ecrire(gauche.lbResIndex, formater("#.###", r.sortie));
    ecrire(gauche.lbResIndexT, formater("#.###", r.theorique));
    remplir_inspecteur(*this);
}

void TfmMain::btnBruitClick() {
    if (!reseau) return;
    avant_changement_reseau();
    ecrire(gauche.lbNApprent, std::string("0"));
    // The weights are finite: only a noise this large can make one overflow.
    avec_champ_de(gauche.edBruitP, [&] { bruiter_pourcentage(*reseau, reel_de(gauche.edBruitP)); });
    btnEvaluerClick();
}
