// The main window's side of "Proposer un réseau": the network proposed put
// in place as a load puts a network read from a file, with the mode and the
// clock it learned with.
#include <QCheckBox>
#include <QLineEdit>

#include "network/multilayer_network.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "gui/main/main.h"
#include "gui/widgets/fabrique.h"

void TfmMain::appliquer_reseau(std::unique_ptr<TANN> r, const std::string& nom, bool prevision, bool horloge,
                               int periode) {
    if (!r) return;
    avant_changement_reseau(nom, true);
    reseau = std::move(r);
    nouveau_reseau(false);
    montrer_structure(*reseau);
    // A forecasting network of one input reads as regression by its inputs alone.
    if (prevision && mode() != 1) {
        choisir_mode(1);
        ecrire(structure.edNNE, entier_texte(reseau->nb_entrees));
    }
    if (prevision) {
        changer([&] { gauche.cbHorl->setChecked(horloge); });
        if (horloge) ecrire(gauche.edPer, entier_texte(periode));
    }
    btnEvaluerClick();
}
