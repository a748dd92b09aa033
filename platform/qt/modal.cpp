/*
 * Routes dialogs through one shared, replaceable function, created on first use.
 */
#include "platform/qt/modal.h"

#include <QDialog>
#include <utility>

namespace {
executeur_modal& executeur() {
    static executeur_modal e = [](QDialog& d) { return d.exec(); };
    return e;
}
}  // namespace

int executer_modal(QDialog& dialogue) { return executeur()(dialogue); }

// After an empty `nouveau`, executer_modal throws std::bad_function_call.
executeur_modal definir_executeur_modal(executeur_modal nouveau) {
    return std::exchange(executeur(), std::move(nouveau));
}
