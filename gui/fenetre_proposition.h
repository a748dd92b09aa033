#pragma once
// "Proposer un réseau…" (from the main chart's context menu): a search over
// the input windows and hidden sizes of a one-hidden-layer network on the
// main window's samples (core/proposition.h), run on worker threads while
// this window polls them from a timer; a table of the candidates filled in
// as they end, sorted by their validation error, the best marked; and
// "appliquer", which makes the chosen row's network the main window's. The
// workers never touch a widget: they work on their own copies of the
// samples and of every network.
#include <QWidget>
#include <memory>
#include <vector>

#include "core/proposition.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class TfmMain;

// What "appliquer" says while the continuous training window runs.
inline const char* const message_course_en_cours =
    "Un apprentissage continu est en cours sur le réseau de la fenêtre principale : arrêtez-le avant d'appliquer "
    "un réseau proposé.";

class TfmProposer : public QWidget {
    Q_OBJECT

public:
    explicit TfmProposer(QWidget* parent = nullptr);
    ~TfmProposer() override;

    // The main window whose samples are searched and whose network "appliquer" replaces.
    TfmMain* fmMain = nullptr;
    // Threads of a search (0: as many as the machine runs at once), for tests.
    int fils = 0;

    QLineEdit* edFenetres = nullptr;
    QLineEdit* edCachees = nullptr;
    QComboBox* cmbAlgorithme = nullptr;
    QLineEdit* edApprentissage = nullptr;
    QLineEdit* edValidation = nullptr;
    QLineEdit* edTest = nullptr;
    QLineEdit* edDeparts = nullptr;
    QLineEdit* edEpoques = nullptr;
    QLineEdit* edGraine = nullptr;
    QPushButton* btnLancer = nullptr;
    QPushButton* btnArreter = nullptr;
    QPushButton* btnAppliquer = nullptr;
    QProgressBar* pbProgression = nullptr;
    QLabel* lbProgression = nullptr;  // "5 / 32 candidats, reste 12 s"
    QLabel* lbEtat = nullptr;
    QLabel* lbNote = nullptr;
    QTableWidget* tbCandidats = nullptr;

    // The table's columns.
    enum colonne { col_entrees, col_cachees, col_valeurs, col_validation, col_test, col_epoques, col_temps, col_remarque, nb_colonnes };

    // Shows the window in front, its windows and seed from the main window's settings.
    void montrer();

    // Handlers.
    void btnLancerClick();
    void btnArreterClick();
    void btnAppliquerClick();

    bool en_cours() const;
    // The search under way or the last one; none before the first.
    const recherche_reseau* recherche() const { return recherche_.get(); }
    // The candidate of each row of the table, top to bottom.
    const std::vector<int>& candidats_des_lignes() const { return lignes_; }
    // Polls the search: its rows, its progress, its end (the timer's work).
    void sonder();

    static constexpr int intervalle_sondage_ms = 100;
    static constexpr int echelons_progression = 10000;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void creer_controles();
    void creer_reglages(class QGridLayout* grille);
    void creer_table();
    void connecter_gestionnaires();
    reglages_proposition reglages_lus() const;
    void montrer_fenetres_par_defaut();
    void verrouiller(bool pendant);
    void remplir_table();
    int ligne_choisie() const;
    void montrer_appliquer();
    void montrer_progression();
    void finir();

    std::unique_ptr<recherche_reseau> recherche_;
    std::vector<resultat_candidat> termines_;  // by candidate; set once it has ended
    std::vector<bool> connus_;
    std::vector<int> lignes_;
    QTimer* minuterie_ = nullptr;
    QString fenetres_proposees_;  // the default windows last written, replaced while left as they are
    bool en_cours_ = false;
};
