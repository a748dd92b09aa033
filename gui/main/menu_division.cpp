// The division of the samples as the main window shows it: the division the
// continuous training window is set to, and the chart's marking of the
// validation and test samples, switched on from the context menu (off at
// first, and then the chart is exactly the described one).
#include <QAction>
#include <QMenu>
#include <memory>

#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "platform/qt/graphique.h"
#include "gui/main/extras.h"
#include "gui/main/main.h"
#include "gui/widgets/couleurs_division.h"

division TfmMain::division_montree() const {
    if (division_courante)
        if (std::optional<::division> d = division_courante()) return *std::move(d);
    forme_exemples f;
    f.prevision = mode() == 1;
    f.nb_entrees = reseau ? reseau->nb_entrees : 1;
    return diviser(serie, parts_division{}, f, hasard_graine());
}

namespace {
// The marking's own series, made when it is switched on and removed when it
// is switched off.
struct marquage {
    QAction* action = nullptr;
    courbe* serie = nullptr;
};

void retirer(TfmMain& f, marquage& m) {
    if (!m.serie) return;
    f.Chart1->removePlottable(m.serie);
    m.serie = nullptr;
    f.Chart1->replot(QCustomPlot::rpQueuedReplot);
}

// The validation and test samples, each a disc of its subset's colour under
// its square.
void marquer(TfmMain& f, marquage& m) {
    if (!m.action->isChecked()) {
        retirer(f, m);
        return;
    }
    if (!m.serie) {
        m.serie = f.Chart1->ajouter_courbe("SerieDivision", {genre_courbe::points, couleur_sous_ensemble(1),
                                                             forme_point::cercle, 6, 6});
        // Beneath the samples and the network's points: a halo around each
        // held-out sample, hiding none of the forecasts.
        if (!f.Chart1->layer("marquage")) f.Chart1->addLayer("marquage", f.Chart1->layer("main"), QCustomPlot::limBelow);
        m.serie->setLayer("marquage");
    }
    m.serie->vider();
    const division d = f.division_montree();
    const QRgb validation = couleur_sous_ensemble(sous_ensemble::validation).rgba();
    const QRgb test = couleur_sous_ensemble(sous_ensemble::test).rgba();
    const std::vector<echantillon>& e = f.serie.echantillons();
    m.serie->ajouter_points(e.size(), [&](auto& ajout) {
        for (std::size_t k = 0; k < e.size() && k < d.echantillons.size(); ++k) {
            const sous_ensemble s = d.echantillons[k];
            if (s == sous_ensemble::validation) ajout(e[k].x, e[k].y, validation);
            else if (s == sous_ensemble::test) ajout(e[k].x, e[k].y, test);
        }
    });
    f.Chart1->replot(QCustomPlot::rpQueuedReplot);
}
}  // namespace

void installer_marquage(TfmMain& f) {
    auto m = std::make_shared<marquage>();
    m->action = f.ajouter_au_menu_graphique(QString::fromUtf8(texte_marquer_division), [&f, m] { marquer(f, *m); });
    m->action->setObjectName("actMarquerDivision");
    m->action->setCheckable(true);
    m->action->setChecked(false);
    auto suivre = [&f, m] {
        if (m->action->isChecked()) marquer(f, *m);
    };
    f.apres_division.push_back(suivre);
    f.apres_regression.push_back([suivre](const plage_courbe&) { suivre(); });
    f.apres_prevision.push_back([suivre](const nuage_prevision&) { suivre(); });
}
