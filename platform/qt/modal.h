#pragma once
// Showing a dialog modally. The windows go through this seam so that tests
// answer a dialog (accept it, reject it, act on its controls first) without
// blocking on its event loop.
#include <functional>

class QDialog;

// Shows the dialog modally and returns its result (QDialog::Accepted or
// QDialog::Rejected). By default this is QDialog::exec().
using executeur_modal = std::function<int(QDialog& dialogue)>;
int executer_modal(QDialog& dialogue);
// Replaces the way dialogs are shown and returns the previous one.
executeur_modal definir_executeur_modal(executeur_modal nouveau);
