#pragma once
// The continuous training window ("Apprentissage continu…", from the main
// chart's context menu): N passes of "apprendre série", or epochs of RPROP,
// Levenberg–Marquardt or its Bayesian regularization, run in short slices
// from the event loop, with a progress bar, Stop, an optional target for
// "erreur moy", and the seed of the program's generator. The "division" of
// the examples into training, validation and test sets (kept for each
// algorithm between runs) and early stopping on the validation error
// (core/course_divisee.h) belong to it. While a run goes on, the main
// window's controls that would change the network, the samples or the
// options are greyed out; the curve, the statistics and the inspector (and
// the regularization's γ) are redrawn at most ten times a second and once at
// the end.
#include <QString>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/continu.h"
#include "core/course_divisee.h"
#include "gui/widgets/attente.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TfmMain;
class TfmUser;
class apprentissage_lot;
class verrou_controles;

// What the window says when there is no network to train.
inline const char* const message_sans_reseau =
    "Aucun réseau : créez-en un (« créer et initialiser ») ou chargez-en un d'abord.";

class TfmContinu : public QWidget {
    Q_OBJECT

public:
    explicit TfmContinu(QWidget* parent = nullptr);
    ~TfmContinu() override;

    // The main window whose network, samples and options a run uses, and the
    // manual learning window, whose "Modifier" and "Apprendre" a run greys out.
    TfmMain* fmMain = nullptr;
    TfmUser* fmUser = nullptr;
    // Redraws the error history window; run with every redraw of a run.
    std::function<void()> redessiner_historique;

    QComboBox* cmbAlgorithme = nullptr;
    QCheckBox* cbEchelle = nullptr;
    QLineEdit* edPasses = nullptr;
    QLineEdit* edCible = nullptr;
    QPushButton* btnDemarrer = nullptr;
    QPushButton* btnArreter = nullptr;
    QProgressBar* pbProgression = nullptr;
    QLabel* lbProgression = nullptr;
    QLabel* lbEtat = nullptr;
    QLabel* lbNote = nullptr;
    QLineEdit* edGraine = nullptr;
    QPushButton* btnSemer = nullptr;
    // The division and early stopping.
    QLineEdit* edApprentissage = nullptr;
    QLineEdit* edValidation = nullptr;
    QLineEdit* edTest = nullptr;
    QLabel* lbDivision = nullptr;        // "6131 / 1314 / 1314 exemples"
    QCheckBox* cbArretPrecoce = nullptr;
    QLineEdit* edPatience = nullptr;
    QLabel* lbRegularisation = nullptr;  // "γ = 23,4 sur 61 valeurs apprises"

    // Run whenever the division the window is set to may have changed (its
    // shares, the algorithm, the seed): the main window's marking and the
    // diagnostics follow it.
    std::function<void()> division_changee;

    // Shows the window in front, with the generator's seed.
    void montrer();

    // Handlers.
    void btnDemarrerClick();
    void btnArreterClick();
    void btnSemerClick();
    void cmbAlgorithmeChange();
    void edValidationChange();

    // The division the window is set to, for the algorithm chosen, of the
    // main window's samples as its network reads them (the program's seed
    // drawing it in regression); none while the shares do not read or sum
    // to 100, or in forecasting without a network.
    std::optional<division> division_choisie() const;
    // Shows the counts of that division beside its shares (the samples or
    // the network may have changed).
    void montrer_division();

    bool en_cours() const;
    // The passes made by the run under way or the last one.
    long long passes_faites() const;
    // At most this many passes in one slice (0: as many as a slice's time
    // allows), for tests that step a run slice by slice.
    void limiter_tranche(long long passes) { passes_par_tranche_ = passes; }

    // A slice's time: short enough that Stop and every other event are
    // answered at once, long enough that the event loop costs nothing.
    static constexpr std::chrono::milliseconds duree_tranche{5};
    // The progress bar's steps, whatever the number of passes.
    static constexpr int echelons_progression = 10000;
    // How often a run looks whether a long action of the main window has
    // ended, while one goes on.
    static constexpr std::chrono::milliseconds intervalle_en_attente{50};

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void creer_controles();
    void connecter_gestionnaires();
    algorithme algorithme_choisi() const;
    bool preparer_lot(algorithme a, const division& d);
    void creer_division(class QGridLayout* grille, int ligne);
    // The counts shown and division_changee run: the shares, the algorithm
    // or the seed changed.
    void division_modifiee();
    void connecter_division();
    void garder_division(algorithme a);
    void reprendre_division(algorithme a);
    // The shares and early stopping as the edits read (an unreadable one
    // raises its conversion error, naming its field).
    reglages_division reglages_division_lus() const;
    std::optional<forme_exemples> forme_des_exemples() const;
    void montrer_regularisation();
    void conclure();
    void montrer_note();
    void effacer_etat();
    void montrer_graine();
    void montrer_progression();
    void montrer_passe_en_cours(long long faits, long long total);

    etapes_passe etapes_de_course();
    void tranche();
    bilan_passe une_passe();
    void redessiner();
    void vider_compteur();
    void terminer();
    void finir();

    std::unique_ptr<course_continue> course_;
    std::unique_ptr<apprentissage_lot> lot_;
    std::unique_ptr<suivi_division> suivi_;
    algorithme algorithme_course_ = algorithme::passe_decrite;
    // Each algorithm's shares and early stopping as the user left them.
    struct division_gardee {
        QString apprentissage, validation, test;
        bool arret = false;
    };
    std::array<division_gardee, 4> divisions_;
    algorithme algorithme_montre_ = algorithme::passe_decrite;
    bool validation_nulle_ = true;
    bool reprise_ = false;  // the edits being filled from divisions_
    std::unique_ptr<verrou_controles> verrou_;
    etapes_passe etapes_;
    QTimer* minuterie_ = nullptr;
    long long en_attente_ = 0;  // passes made but not yet on the main window's counter
    bool a_jour_ = false;       // the main window shows the last pass already
    long long passes_par_tranche_ = 0;
    attente attente_de_passe_;  // how a long pass of a run shows itself
    bool passe_montree_ = false;  // lbEtat shows the pass under way
};
