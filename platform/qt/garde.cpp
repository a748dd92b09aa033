#include "platform/qt/garde.h"

#include <QThread>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "platform/dialogues.h"

namespace {
int profondeur = 0;
// The error of a nested handler, waiting for changer() or the outermost guard.
std::exception_ptr en_attente;
// Event-loop level at which the innermost running guarded handler started.
int boucle_courante = -1;

int niveau_boucle() { return QThread::currentThread()->loopLevel(); }

// One guarded handler running: counted while it runs, uncounted however it
// ends, an exception included.
class niveau {
public:
    niveau() : boucle_precedente_(std::exchange(boucle_courante, niveau_boucle())) { ++profondeur; }
    ~niveau() {
        --profondeur;
        boucle_courante = boucle_precedente_;
    }
    niveau(const niveau&) = delete;
    niveau& operator=(const niveau&) = delete;

private:
    int boucle_precedente_;
};

// A handler is nested when another guarded handler called it directly. One
// that a dialog's event loop (opened by a handler) dispatches is not: its
// exception would have to cross that loop, so it is shown where it stops.
bool imbrique() { return profondeur > 0 && boucle_courante == niveau_boucle(); }

void relancer_en_attente() {
    if (en_attente) std::rethrow_exception(std::exchange(en_attente, nullptr));
}

std::optional<std::string> executer(const std::function<void()>& gestionnaire) {
    niveau n;
    try {
        gestionnaire();
        relancer_en_attente();
    } catch (const std::bad_alloc&) {
        return "Mémoire insuffisante";
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return "Erreur inattendue";
    }
    return std::nullopt;
}
}  // namespace

void garder(const std::function<void()>& gestionnaire) {
    if (imbrique()) {
        niveau n;
        try {
            gestionnaire();
        } catch (...) {
            // Kept aside rather than thrown through the Qt code that emitted
            // the signal; the first error of a change is the one that counts.
            if (!en_attente) en_attente = std::current_exception();
        }
        return;
    }
    // A handler that a dialog's loop dispatches starts with nothing kept
    // aside; what the handler that opened the dialog kept waits for it.
    const std::exception_ptr du_gestionnaire_ouvrant = std::exchange(en_attente, nullptr);
    struct restaurer {
        std::exception_ptr e;
        ~restaurer() { en_attente = e; }
    } r{du_gestionnaire_ouvrant};
    // The error box runs its own event loop: it opens once this handler no
    // longer counts, so the handlers it dispatches are outermost again.
    const std::optional<std::string> erreur = executer(gestionnaire);
    if (!erreur) return;
    try {
        afficher_erreur(*erreur);
    } catch (...) {
        // Nothing is left to show the display's own failure with.
    }
}

void changer(const std::function<void()>& changement) {
    changement();
    relancer_en_attente();
}

int profondeur_garde() { return profondeur; }
