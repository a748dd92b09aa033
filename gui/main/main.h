#pragma once
// The main window of the workbench: the structure panel across the top, the
// left panel with its groups, and the chart. It owns the current network.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/annulation.h"
#include "core/catalogue.h"
#include "core/division.h"
#include "core/entrainement.h"
#include "core/generation.h"
#include "core/historique.h"
#include "gui/main/panneau_gauche.h"
#include "gui/main/panneau_structure.h"
#include "core/serie.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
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
class TfmContinu;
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
    void separer_dans_menu_graphique();  // a separator before the next extra's entry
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
    // The same pass over other samples: a run's training part of the set.
    bool apprendre_serie(const ::serie& s, const attente* a = nullptr, const TANN* copie = nullptr);
    // How the history measures the network, read from the controls.
    reglages_mesure reglages_de_mesure() const;
    // The evaluation's computations, the same propagations and the same
    // errors, with nothing shown: a network with a "stochastic" layer draws
    // as it propagates, so a run makes the draws of a click's evaluation.
    void evaluer_sans_montrer();
    // The pass just made, into the history, with the errors it noted (none
    // when they could not be measured); never raises. Its errors are those
    // given (the statistics the evaluation computed), else measured beside
    // the network, which leaves its neurons as they are.
    std::optional<erreurs_passe> noter_passe(std::optional<erreurs_passe> evaluees = std::nullopt);
    // "evaluer série", and into *statistiques (when given) the errors a
    // regression evaluation computed, once they are shown. Whether the
    // evaluation was made: false when the user stopped it, which leaves the
    // chart, the statistics, the inspector, the network's values and
    // *statistiques as they were.
    bool evaluer(std::optional<erreurs_passe>* statistiques = nullptr);
    // The division of the samples into training, validation and test sets
    // that the continuous training window is set to (none without it, or
    // while it cannot make one); and what follows it whenever it may have
    // changed: the chart's marking, the diagnostics (gui/main/menu_division.cpp).
    std::function<std::optional<::division>()> division_courante;
    std::vector<std::function<void()>> apres_division;
    // That division, or every example learned when there is none: what the
    // diagnostics split their figures by.
    ::division division_montree() const;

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
    // Beyond the described program: a file given to the program, dropped
    // on the window or named at start-up, opened by its extension (see
    // main_depot.cpp): ".prv" in the add-function dialog as "Valeurs",
    // ".csv" and ".tsv" as "Tableau" after its import window. Other kinds
    // (sessions) add their own. Whether the extension is one of them; an
    // unknown one shows a message that lists those it knows.
    using ouverture_fichier = std::function<void(const std::string& chemin)>;
    void ajouter_ouverture(std::vector<std::string> extensions, ouverture_fichier ouvrir);
    bool ouvrir_fichier(const std::string& chemin);
    // Whether a file of that name would open (for the drop's cursor).
    bool ouvre(const std::string& chemin) const;
    // The files named on the command line (`workbench FILE`), each taken
    // from the current folder when its path is relative, opened in turn;
    // an error with one is shown and the next one opens.
    void ouvrir_arguments(const std::vector<std::string>& arguments);
    void btnSupprFClick();
    void btnEnregFClick();
    void btnGenererFClick();
    void FormClose();
    // FormClose, or when the catalogue cannot be written the question whether
    // to leave without it: whether the program may end.
    bool catalogue_ecrit_ou_abandonne();

    // Undo (main_annulation.cpp). Every change of the network (a pass, a
    // single step, noise, a manual modification, a creation, a load, a
    // continuous run, a session opened) calls avant_changement_reseau once
    // at its start, before anything changes, with the name the menus give
    // it ("apprendre série"): the network, the counter, the structure panel
    // and the error history's side become the step that annuler (Ctrl+Z)
    // gives back, and what retablir (Ctrl+Shift+Z) would have given is
    // forgotten. A creation or a load begins a new error history: the one
    // before goes into the step. "ajouter ...", "supprimer" and
    // "enregistrer" of the catalogue call avant_changement_catalogue: the
    // catalogue becomes the step, in the same history.
    struct changement {
        std::string nom;
        bool reseau = true;              // the network, the counter, the panel, the error history
        bool nouvel_historique = false;  // a creation or a load
        bool catalogue = false;          // the catalogue's entries and selection
        bool reselectionner = false;     // undone, the selection is made again (and generates)
    };
    void avant_changement(const changement& c);
    void avant_changement_reseau(const std::string& nom = {}, bool nouvel_historique = false);
    void avant_changement_catalogue(const std::string& nom, bool reselectionner);
    // A change of the network in two steps, for one that may be stopped
    // half-way (a long pass): the step prepared (its copy made, never the
    // oldest step's taken over) before anything changes, which moves nothing,
    // not even the network's version; then handed to the history once the
    // change is made or has failed, the network's version moving on then. A
    // step never handed over leaves the history, the version and the error
    // history as they were. For a change that continues the error history.
    historique_annulation::etape_preparee preparer_changement(const changement& c);
    void engager_changement(historique_annulation::etape_preparee etape);
    void annuler();
    void retablir();
    historique_annulation historique;
    QAction* actAnnuler = nullptr;   // Ctrl+Z, "Annuler : <change>" in the chart's menu
    QAction* actRetablir = nullptr;  // Ctrl+Shift+Z, "Rétablir : <change>"

    // Which state of the network the window holds, and which was last
    // written to a file (or created, or loaded): the network has changed
    // since it was saved when they differ. Undo and redo give the state back.
    long long version_reseau = 0;
    long long version_enregistree = 0;
    bool reseau_modifie() const;
    void marquer_reseau_enregistre();

    // Sessions (main_session.cpp): "Enregistrer la session…" (Ctrl+S) and
    // "Ouvrir une session…" (Ctrl+O) of the chart's menu; a session opened
    // at start-up. The continuous training window, whose settings a
    // session keeps.
    TfmContinu* fmContinu = nullptr;
    QAction* actEnregistrerSession = nullptr;
    QAction* actOuvrirSession = nullptr;
    void enregistrer_session();
    void ouvrir_session();
    // The session in that file, as if the user had set every control by
    // hand; an unknown version, a damaged file or a missing sample file is
    // a message naming it, and nothing changes.
    void ouvrir_session(const std::string& chemin);
    // Whether the program may end as far as the network goes: it has not
    // changed since it was saved, or the user saves it ("Enregistrer…") or
    // leaves it ("Quitter"); "Annuler" keeps the program.
    bool reseau_enregistre_ou_abandonne();

    // "appliquer" of "Proposer un réseau" (main_proposition.cpp): that network
    // becomes the window's, one step of undo named `nom` that begins a new
    // error history; the structure panel set from it as a load sets it, the
    // mode and the clock as it learned with them; then evaluated and drawn.
    void appliquer_reseau(std::unique_ptr<TANN> r, const std::string& nom, bool prevision, bool horloge,
                          int periode);

    // One label per entry in cmbFonction, and the catalogue's selection.
    void remplir_selecteur();

protected:
    // Closing writes the catalogue (FormClose); when it cannot be written the
    // window closes only if the user agrees to leave without it.
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the window open as ouvrir_fichier opens them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The structure panel and the mode set from a network read from a file.
    void montrer_structure(const TANN& r);
    void creer_controles();
    void creer_graphique();
    void ordonner_controles();
    void creer_menu_graphique();
    void creer_annulation();
    void creer_sessions();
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
    QAction* fin_des_annexes_ = nullptr;  // the separator after the extras' entries in menuGraphique
    long long derniere_version_ = 0;
    // The step of a change but for its network (see avant_changement).
    instantane etat_avant_changement(const changement& c);
    const coefficients_panneau& coefficients_courants();
    // The evaluation after a pass, then the pass into the history.
    void evaluer_et_noter();
    mesure_a_cote mesure_des_passes_;

    void activer_ligne(int ligne, bool active);
    void remettre_coefficients();
    std::vector<QLineEdit*> edits_eta() const;
    std::vector<QLineEdit*> edits_alpha() const;
    lecteurs_tailles lecteurs_des_tailles() const;
    plan_reseau plan_du_panneau(std::vector<int> tailles) const;

    // The catalogue's side of the window (main_catalogue.cpp).
    void connecter_catalogue();
    // "ajouter ..." with the dialog prepared first (a file given to the
    // program); a preparation that declines shows nothing.
    void ajouter_fonction(const std::function<bool(TfmAjouterF&)>& preparer);
    // The files the window opens, by their extension (lower case, with the dot).
    struct genre_fichier {
        std::vector<std::string> extensions;
        ouverture_fichier ouvrir;
    };
    std::vector<genre_fichier> genres_fichiers_;
    void creer_ouvertures();
    void charger_catalogue_au_demarrage();
    lecteurs_fonction lecteurs_du_groupe() const;
    void generer(fonction& f, const std::optional<grille_generation>& grille);
    void montrer_serie();
    void evaluer_si_reseau();
    // In forecasting, the message that the samples' x are not evenly spaced,
    // when they are not; run when a sample set comes into that mode.
    void avertir_si_x_irreguliers();
};
