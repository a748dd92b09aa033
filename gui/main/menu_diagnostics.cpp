// The diagnostics of the main chart's context menu. Each window is made on
// its first opening and follows every evaluation of its mode while it is
// shown; a hidden one costs nothing. What the diagnostic cannot compute is
// said in the window, never raised into the evaluation that called it.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "network/multilayer_network.h"
#include "core/ajustement.h"
#include "gui/contributions.h"
#include "gui/histogramme_erreurs.h"
#include "gui/regression_sorties.h"
#include "gui/widgets/fabrique.h"
#include "core/diagnostics.h"
#include "core/evaluation.h"
#include "gui/main/extras.h"
#include "gui/horizon.h"
#include "gui/main/main.h"

namespace {
const char* const pas_de_regression =
    "Aucune courbe évaluée en régression pour l'instant : créez un réseau et cliquez sur « evaluer série ».";
const char* const en_prevision =
    "Les contributions suivent la courbe de la régression : le mode est « prévision ».";
const char* const pas_de_prevision =
    "Aucune prévision pour l'instant : passez en mode « prévision » et évaluez le réseau.";

template <class F>
void sans_lever(F&& calcul, const std::function<void(const std::string&)>& dire) {
    try {
        calcul();
    } catch (const std::exception& e) {
        dire(e.what());
    }
}

void ouvrir(QWidget& w) {
    w.show();
    w.raise();
    w.activateWindow();
}

// ---- contributions ----------------------------------------------------------------

struct suivi_contributions {
    QPointer<TfmContributions> fenetre;
    std::optional<plage_courbe> plage;  // the range of the last regression curve
};

void mettre_a_jour(TfmMain& f, suivi_contributions& s) {
    TfmContributions& w = *s.fenetre;
    if (f.mode() == 1) {
        w.montrer_texte(en_prevision);
        return;
    }
    if (!s.plage) {
        w.montrer_texte(f.reseau ? pas_de_regression : explication(calculer_contributions(nullptr, {})));
        return;
    }
    sans_lever([&] { w.montrer(calculer_contributions(f.reseau.get(), *s.plage)); },
               [&](const std::string& t) { w.montrer_texte(t); });
}

void installer_contributions(TfmMain& f) {
    auto s = std::make_shared<suivi_contributions>();
    f.apres_regression.push_back([&f, s](const plage_courbe& p) {
        s->plage = p;
        if (s->fenetre && s->fenetre->isVisible()) mettre_a_jour(f, *s);
    });
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_contributions), [&f, s] {
        if (!s->fenetre) s->fenetre = new TfmContributions(&f);
        mettre_a_jour(f, *s);
        ouvrir(*s->fenetre);
    });
}

// ---- error by horizon ----------------------------------------------------------------

void montrer_horizon(TfmMain& f, TfmHorizon& w, const nuage_prevision& p) {
    sans_lever([&] { w.montrer(erreurs_selon_horizon(p, f.serie, amplitude_de_selection(f.catalogue))); },
               [&](const std::string& t) { w.montrer_texte(t); });
}

void installer_horizon(TfmMain& f) {
    auto fenetre = std::make_shared<QPointer<TfmHorizon>>();
    f.apres_prevision.push_back([&f, fenetre](const nuage_prevision& p) {
        if (*fenetre && (*fenetre)->isVisible()) montrer_horizon(f, **fenetre, p);
    });
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_horizon), [&f, fenetre] {
        if (!*fenetre) *fenetre = new TfmHorizon(&f);
        TfmHorizon& w = **fenetre;
        if (f.previsions_montrees) montrer_horizon(f, w, *f.previsions_montrees);
        else w.montrer_texte(pas_de_prevision);
        ouvrir(w);
    });
}
// ---- judging the fit on the division's subsets ---------------------------------------

// How the examples are read: the mode, the clock and its period (the
// amplitude plays no part).
reglages_mesure lecture_de(const TfmMain& f) {
    reglages_mesure r;
    r.prevision = f.mode() == 1;
    r.horloge = f.gauche.cbHorl->isChecked();
    if (r.prevision && r.horloge) r.periode = entier_de(f.gauche.edPer);
    return r;
}

// The examples' outputs and targets by subset given to `montrer`, or what
// keeps them from being computed said in the window.
template <class Fenetre, class Montrer>
void ajuster(TfmMain& f, Fenetre& w, Montrer&& montrer) {
    if (!f.reseau) {
        w.montrer_texte(message_ajustement_sans_reseau);
        return;
    }
    if (f.serie.vide()) {
        w.montrer_texte(message_ajustement_sans_echantillon);
        return;
    }
    sans_lever(
        [&] {
            const sorties_et_cibles p =
                calculer_sorties_et_cibles(*f.reseau, f.serie, f.division_montree(), lecture_de(f));
            if (p.nombre() == 0)
                w.montrer_texte(message_ajustement_sans_exemple);
            else
                montrer(p);
        },
        [&](const std::string& t) { w.montrer_texte(t); });
}

void montrer_regression(TfmMain& f, TfmRegression& w) {
    ajuster(f, w, [&](const sorties_et_cibles& p) { w.montrer(p, f.mode() == 1); });
}

void montrer_histogramme(TfmMain& f, TfmHistogramme& w) {
    ajuster(f, w, [&](const sorties_et_cibles& p) { w.montrer(calculer_histogramme(p), f.mode() == 1); });
}

// A window made on its first opening that follows every evaluation, in
// both modes, and every change of the division, while it is shown.
template <class Fenetre>
void installer_ajustement(TfmMain& f, const char* texte, void (*montrer)(TfmMain&, Fenetre&)) {
    auto fenetre = std::make_shared<QPointer<Fenetre>>();
    auto suivre = [&f, fenetre, montrer] {
        if (*fenetre && (*fenetre)->isVisible()) montrer(f, **fenetre);
    };
    f.apres_regression.push_back([suivre](const plage_courbe&) { suivre(); });
    f.apres_prevision.push_back([suivre](const nuage_prevision&) { suivre(); });
    f.apres_division.push_back(suivre);
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte), [&f, fenetre, montrer] {
        if (!*fenetre) *fenetre = new Fenetre(&f);
        montrer(f, **fenetre);
        ouvrir(**fenetre);
    });
}
}  // namespace

void installer_diagnostics(TfmMain& f) {
    f.separer_dans_menu_graphique();
    installer_contributions(f);
    installer_horizon(f);
    installer_ajustement<TfmRegression>(f, texte_regression_sorties, montrer_regression);
    installer_ajustement<TfmHistogramme>(f, texte_histogramme_erreurs, montrer_histogramme);
    installer_marquage(f);
}
