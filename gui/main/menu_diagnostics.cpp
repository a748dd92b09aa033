// The diagnostics of the main chart's context menu. Each window is made on
// its first opening and follows every evaluation of its mode while it is
// shown; a hidden one costs nothing. What the diagnostic cannot compute is
// said in the window, never raised into the evaluation that called it.
#include <QMenu>
#include <QPointer>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "network/multilayer_network.h"
#include "gui/contributions.h"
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
}  // namespace

void installer_diagnostics(TfmMain& f) {
    f.separer_dans_menu_graphique();
    installer_contributions(f);
    installer_horizon(f);
}
