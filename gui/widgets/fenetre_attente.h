#pragma once
// The progress window of a long action ("apprentissage…", "évaluation…",
// "écriture de « … »…"): what is being done, a bar (moving to and fro when
// the amount of work is not known), the time gone by, and "arrêter", enabled
// while the work may stop without leaving anything half done. Modal to the
// whole program while it shows. It never closes itself: Escape and the
// window's close button ask the stop, as "arrêter" does.
#include <QDialog>
#include <functional>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

class fenetre_attente : public QDialog {
    Q_OBJECT

public:
    explicit fenetre_attente(QWidget* parent);

    QLabel* lbAttente = nullptr;
    QProgressBar* pbAttente = nullptr;
    QLabel* lbTemps = nullptr;
    QPushButton* btnArreter = nullptr;

    // Run when the user asks the stop.
    std::function<void()> arreter;

    // The action shown: its text.
    void commencer(const QString& texte);
    // Where it is: `faits` of `total` units (total 0: not known), whether it
    // may stop now, whether the stop was asked, the seconds gone by.
    void montrer(long long faits, long long total, bool arretable, bool arret_demande, double secondes);

    // The bar's steps, whatever the number of units.
    static constexpr int echelons = 1000;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void demander_arret();
};
