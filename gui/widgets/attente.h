#pragma once
// Long actions: a piece of work that may take seconds (a pass of a large
// network, its evaluation, an export of millions of lines) runs on a thread
// of its own while this thread keeps the windows alive, and the handler that
// asked waits for it, as it would for a call: whatever the work raises is
// raised again in the handler once the work has ended, and nothing of the
// handler runs meanwhile.
//
// What the user sees: nothing for a quarter of a second, as before; then a
// busy cursor; past half a second, a progress window over the window that
// asked (fenetre_attente), modal to the whole program, redrawn 25 times a
// second, with "arrêter" while the work may stop cleanly. The window goes
// when its work ends; the cursor stays busy until the event loop is free
// again, and the next long work of the same handler (a pass, then its
// evaluation) shows the window again at once.
//
// Why a thread: one example of a network at the memory budget takes over a
// second, so a window redrawn between examples would still freeze for
// seconds; the engine stays as it is and its loops untouched. Nothing else
// touches the network meanwhile: this thread runs only the events that do
// not come from the user until the window shows (the user's input waits, as
// it did during a freeze), then a loop in which the progress window is
// modal and every input to another window is refused; the timers that could
// change the network (the continuous run's) ask action_longue_en_cours()
// first. The network is not copied: it may take half the machine's memory.
#include <QString>
#include <chrono>
#include <functional>
#include <string>

class QAbstractButton;
class QWidget;
class suivi_travail;

enum class issue_attente { faite, arretee };

// How a long action shows itself.
struct attente {
    QString texte;              // what the progress window says: "apprentissage…"
    QWidget* fenetre = nullptr;  // the window it stands over
    // Instead of a progress window, a button of a window already showing the
    // work (the continuous run's Stop): the only control that answers while
    // the work goes on, whose click asks the stop; and what shows the
    // progress there, run on this thread 25 times a second.
    QAbstractButton* arret = nullptr;
    std::function<void(long long faits, long long total)> montrer_progression;
};

// The usual one: a progress window over `fenetre` saying `texte`.
inline attente attente_fenetre(const QString& texte, QWidget* fenetre) {
    attente a;
    a.texte = texte;
    a.fenetre = fenetre;
    return a;
}

// What the window says of a file being written or read: "écriture de
// « donnees.csv »…", "lecture de « reseau.mlp »…" (the file's own name).
QString texte_ecriture(const std::string& chemin);
QString texte_lecture(const std::string& chemin);

// Runs `travail` and returns once it has ended. A work whose estimated cost
// (`operations`, see core/suivi.h) is below reglages_des_attentes().
// operations_min runs on this thread without suivi, exactly as a call; a
// longer one runs on a thread of its own with a suivi, shown as above. The
// work's error is raised again here; a work that stopped at the user's
// request (travail_arrete) gives arretee.
issue_attente executer_long(const attente& a, double operations, const std::function<void(suivi_travail*)>& travail);

// Whether a long action is waiting for its work: a handler that a timer
// runs and that would touch the network or the samples does nothing then.
bool action_longue_en_cours();

// When a long action shows itself, which tests change so that a small work
// runs on its thread and shows its window.
struct reglages_attente {
    double operations_min = 2e7;  // about 20 ms of work
    std::chrono::milliseconds delai_curseur{250};
    std::chrono::milliseconds delai_fenetre{500};
    std::chrono::milliseconds intervalle{40};  // between two redraws of the progress
    // Run on the working thread at each report, with the units done so far
    // in the stage and the stage's total, before the work looks whether it
    // is asked to stop: tests hold the work there while they look at the
    // window. None in the program.
    std::function<void(long long faits, long long total)> au_rapport;
};
reglages_attente& reglages_des_attentes();
