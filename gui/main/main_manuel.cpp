// "manuel": the manual learning window, for a network it can work on.
#include "network/multilayer_network.h"
#include "platform/messages.h"
#include "gui/main/main.h"
#include "core/manuel.h"
#include "gui/user.h"

// Shown without waiting for it; a network of another shape, a hidden layer of
// other than two neurons included, is refused.
void TfmMain::btnApprManuelClick() {
    if (!forme_manuelle(reseau.get())) {
        afficher_message(message_pas_bon_reseau);
        return;
    }
    if (!fmUser) return;
    fmUser->show();
    fmUser->raise();
    fmUser->activateWindow();
}
