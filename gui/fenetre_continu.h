#pragma once
// The continuous training window ("Apprentissage continu…", from the main
// chart's context menu): N passes of "apprendre série", or epochs of RPROP
// or Levenberg–Marquardt, run in short slices from the event loop, with a
// progress bar, Stop, an optional target for "erreur moy", and the seed of
// the program's generator. While a run goes on, the main window's controls
// that would change the network, the samples or the options are greyed out;
// the curve, the statistics and the inspector are redrawn at most ten times
// a second and once at the end.
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "core/continu.h"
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

    // Shows the window in front, with the generator's seed.
    void montrer();

    // Handlers.
    void btnDemarrerClick();
    void btnArreterClick();
    void btnSemerClick();
    void cmbAlgorithmeChange();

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
    bool preparer_lot(algorithme a);
    void montrer_note();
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
    std::unique_ptr<verrou_controles> verrou_;
    etapes_passe etapes_;
    QTimer* minuterie_ = nullptr;
    long long en_attente_ = 0;  // passes made but not yet on the main window's counter
    bool a_jour_ = false;       // the main window shows the last pass already
    long long passes_par_tranche_ = 0;
    attente attente_de_passe_;  // how a long pass of a run shows itself
    bool passe_montree_ = false;  // lbEtat shows the pass under way
};
