#include "gui/application.h"

#include "gui/widgets/accessibilite.h"
#include "gui/main/extras.h"

namespace {
// "Apprentissage continu…" and "Historique des erreurs".
void creer_annexes(fenetres& f) {
    f.fmContinu = std::make_unique<TfmContinu>();
    f.fmHistorique = std::make_unique<TfmHistorique>();
    TfmContinu* continu = f.fmContinu.get();
    TfmHistorique* historique = f.fmHistorique.get();
    continu->fmMain = f.fmMain.get();
    continu->fmUser = f.fmUser.get();
    continu->redessiner_historique = [historique] {
        if (historique->isVisible()) historique->rafraichir();
    };
    historique->fmMain = f.fmMain.get();
    f.fmMain->fmContinu = continu;
    // The division the continuous window is set to is the one the main
    // window marks and the diagnostics split by.
    TfmMain* m = f.fmMain.get();
    m->division_courante = [continu] { return continu->division_choisie(); };
    continu->division_changee = [m] {
        for (const auto& suite : m->apres_division) suite();
    };
    // Its counts follow the samples and the network.
    m->apres_division.push_back([continu] { continu->montrer_division(); });
    m->apres_regression.push_back([continu](const plage_courbe&) { continu->montrer_division(); });
    m->apres_prevision.push_back([continu](const nuage_prevision&) { continu->montrer_division(); });
    f.fmMain->ajouter_au_menu_graphique(QString::fromUtf8("Apprentissage continu…"), [continu] { continu->montrer(); });
    f.fmMain->ajouter_au_menu_graphique("Historique des erreurs", [historique] { historique->montrer(); });
}
}  // namespace

fenetres creer_fenetres() {
    preparer_accessibilite();
    fenetres f;
    f.fmMain = std::make_unique<TfmMain>();
    f.fmSpy = std::make_unique<TfmSpy>();
    f.fmUser = std::make_unique<TfmUser>();
    f.fmAjouterF = std::make_unique<TfmAjouterF>();
    f.Form2 = std::make_unique<TForm2>();
    f.fmMain->fmSpy = f.fmSpy.get();
    f.fmMain->fmUser = f.fmUser.get();
    f.fmMain->fmAjouterF = f.fmAjouterF.get();
    f.fmMain->Form2 = f.Form2.get();
    f.fmUser->fmMain = f.fmMain.get();
    f.fmUser->evaluer = [m = f.fmMain.get()] { m->btnEvaluerClick(); };
    // The extras of the main chart's context menu.
    creer_annexes(f);
    installer_exports(*f.fmMain);
    installer_diagnostics(*f.fmMain);
    return f;
}
