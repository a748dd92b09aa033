#pragma once
// The main window of the workbench: the structure panel across the top, the
// left panel with its groups, and the chart. It owns the current network.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/annulation.h"
#include "core/catalogue.h"
#include "core/entrainement.h"
#include "core/historique.h"
#include "gui/main/panneau_gauche.h"
#include "gui/main/panneau_structure.h"
#include "core/serie.h"

class QCloseEvent;
class QAction;
class QLineEdit;
class QMenu;
class TANN;
class arbre;
struct fonction;
class courbe;
class graphique;
class TfmSpy;
class TfmUser;
class TfmAjouterF;
class TForm2;
struct plan_reseau;
struct lecteurs_tailles;
struct plage_courbe;
class nuage_prevision;
struct attente;

class TfmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // The current network; none before the first creation or load.
    std::unique_ptr<TANN> reseau;
    // The current sample set, shown by Series1.
    ::serie serie;
    // The function catalogue, mirrored by cmbFonction.
    ::catalogue catalogue;
    // The current target expression: the tree of the last expression entry
    // generated; none before.
    std::unique_ptr<arbre> expression_cible;

    // The other windows, created after this one (see creer_fenetres).
    TfmSpy* fmSpy = nullptr;
    TfmUser* fmUser = nullptr;
    TfmAjouterF* fmAjouterF = nullptr;
    TForm2* Form2 = nullptr;

    // The controls, by group.
    panneau_structure structure;
    panneau_gauche gauche;
    graphique* Chart1 = nullptr;
    courbe* Series1 = nullptr;  // the samples: red squares
    courbe* Series2 = nullptr;  // the network's curve in regression: a line with markers
    courbe* Series3 = nullptr;  // the forecasts: points in shades from black to green
    // The chart's context menu (right click): the entries that open the
    // program's extra windows. Each extra adds its own entry.
    QMenu* menuGraphique = nullptr;
    QAction* ajouter_au_menu_graphique(const QString& texte, std::function<void()> action);
    // The forecasts Series3 shows, each with the step it was made at; none
    // while it shows none. Kept for the exports and the diagnostics.
    std::shared_ptr<const nuage_prevision> previsions_montrees;
    // Called after every regression evaluation once its curve is drawn, with
    // the curve's range, and after every forecasting evaluation once its
    // points are shown: the extra windows that follow the evaluation. They
    // raise nothing.
    std::vector<std::function<void(const plage_courbe&)>> apres_regression;
    std::vector<std::function<void(const nuage_prevision&)>> apres_prevision;

    // Beyond the described program (main_continu.cpp): the errors of every
    // pass, kept until a network is created or loaded, and the values the
    // last creation drew (none after a load).
    historique_erreurs historique_des_erreurs;
    std::vector<double> valeurs_tirees;
    // A network created (tire) or loaded: a new history.
    void nouveau_reseau(bool tire);
    // The parts of "apprendre série" that a continuous run repeats: the
    // counter moved on by n, and one pass (the coefficients in, the pass, the
    // coefficients back with "auto") without the evaluation. A long pass
    // shows itself as `a` says (by default the progress window over this
    // one, see gui/widgets/attente.h) and can be stopped half-way when the
    // network can be given back as it was (from `copie`, the network as it
    // is, kept by the caller, or see reprise_reseau::pour_passe): stopped,
    // it returns false, and the network, its coefficients, the generator and
    // the edits are as before.
    void avancer_compteur(long long n);
    bool apprendre_serie(const attente* a = nullptr, const TANN* copie = nullptr);
    // How the history measures the network, read from the controls.
    reglages_mesure reglages_de_mesure() const;
    // The evaluation's computations, the same propagations and the same
    // errors, with nothing shown: a network with a "stochastic" layer draws
    // as it propagates, so a run makes the draws of a click's evaluation.
    void evaluer_sans_montrer();
    // btnEvaluerClick, telling whether the evaluation was made: false when
    // the user stopped it, which leaves the chart, the statistics, the
    // inspector and the network's values as they were.
    bool evaluer();
    // The pass just made, into the history, with the errors it noted (none
    // when they could not be measured); never raises.
    std::optional<erreurs_passe> noter_passe();

    // The selected item of "mode": 0 "régression", 1 "prévision". Selecting
    // another item runs rgModeClick.
    int mode() const;
    void choisir_mode(int item);

    // Handlers.
    void FormCreate();
    void btnCreerClick();
    void edNcacheesChange();
    void edNNEChange();
    void edCoeffsChange(QLineEdit* Sender);
    void rgModeClick();
    void cbHorlClick();
    void cbApprentClick();
    void edKeyDown(QLineEdit* Sender, int touche);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void btnSpyClick();
    void btnApprManuelClick();
    void btnEnregistrerClick();
    void btnChargerClick();
    // Training (main_apprentissage.cpp) and evaluation (main_evaluation.cpp).
    void btnApprendreClick();
    void btnApprIndexClick();
    void btnEvaluerClick();
    void btnEvalIndexClick();
    void btnBruitClick();
    // The catalogue ("FONCTION" group) and the closing of the window.
    void cmbFonctionChange();
    void btnAddFClick();
    void btnSupprFClick();
    void btnEnregFClick();
    void btnGenererFClick();
    void FormClose();
    // FormClose, or when the catalogue cannot be written the question whether
    // to leave without it: whether the program may end.
    bool catalogue_ecrit_ou_abandonne();

    // Undo (main_annulation.cpp). Every change of the network (a pass, a
    // single step, noise, a manual modification, a creation, a load, a
    // continuous run) calls avant_changement_reseau once at its start,
    // before anything changes: the network, the counter and the structure
    // panel become the step that annuler (Ctrl+Z) gives back, and what
    // retablir (Ctrl+Shift+Z) would have given is forgotten.
    void avant_changement_reseau();
    // The same in two steps, for a change that may be stopped half-way: the
    // step prepared (the copy made) before anything changes, then handed to
    // the history once the change is made or has failed; a step never
    // handed over leaves the history as it was.
    historique_annulation::etape_preparee preparer_changement_reseau();
    void engager_changement_reseau(historique_annulation::etape_preparee etape);
    void annuler();
    void retablir();
    historique_annulation historique;
    QAction* actAnnuler = nullptr;   // Ctrl+Z
    QAction* actRetablir = nullptr;  // Ctrl+Shift+Z

protected:
    // Closing writes the catalogue (FormClose); when it cannot be written the
    // window closes only if the user agrees to leave without it.
    void closeEvent(QCloseEvent* event) override;

private:
    // The structure panel and the mode set from a network read from a file.
    void montrer_structure(const TANN& r);
    void creer_controles();
    void creer_graphique();
    void ordonner_controles();
    void creer_menu_graphique();
    void creer_annulation();
    void connecter_gestionnaires();
    void surveiller_fleches();
    QSize taille_initiale() const;

    // The layer table's coefficients as last read, kept until one of its
    // edits changes or the decimal separator does: a continuous run reads
    // them at every pass, and reading eight edits costs more than a small
    // network's pass.
    struct coefficients_lus {
        char separateur = 0;
        coefficients_panneau valeurs{};
    };
    std::optional<coefficients_lus> coefficients_lus_;
    const coefficients_panneau& coefficients_courants();

    void activer_ligne(int ligne, bool active);
    void remettre_coefficients();
    std::vector<QLineEdit*> edits_eta() const;
    std::vector<QLineEdit*> edits_alpha() const;
    lecteurs_tailles lecteurs_des_tailles() const;
    plan_reseau plan_du_panneau(std::vector<int> tailles) const;

    // The catalogue's side of the window (main_catalogue.cpp).
    void connecter_catalogue();
    void charger_catalogue_au_demarrage();
    void remplir_selecteur();
    void generer(fonction& f);
    void montrer_serie();
    void evaluer_si_reseau();
};
