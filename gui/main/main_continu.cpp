// The main window's side of what the program offers beyond the described
// panels: the error history of every pass, and what the continuous training
// window needs to know of the network.
#include <QCheckBox>
#include <QLineEdit>

#include "network/multilayer_network.h"
#include "core/continu.h"
#include "core/evaluation.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

// The former copy of drawn values goes before the new one is made, so that
// the two are never held together (the creation's budget counts on it).
void TfmMain::nouveau_reseau(bool tire) {
    historique_des_erreurs.vider();
    valeurs_tirees = std::vector<double>{};
    if (tire && reseau) valeurs_tirees = valeurs_du_reseau(*reseau);
}

reglages_mesure TfmMain::reglages_de_mesure() const {
    reglages_mesure r;
    r.prevision = mode() == 1;
    r.horloge = gauche.cbHorl->isChecked();
    if (r.prevision && r.horloge) r.periode = entier_de(gauche.edPer);
    r.amplitude = amplitude_de_selection(catalogue);
    return r;
}

// A pass whose errors cannot be measured (no selected entry, an amplitude of
// 0 ...) still counts; the evaluation that follows a click reports what it
// finds wrong, as it always has.
std::optional<erreurs_passe> TfmMain::noter_passe(std::optional<erreurs_passe> evaluees) {
    return ::noter_passe(*reseau, serie, historique_des_erreurs, mesure_des_passes_, [this] { return reglages_de_mesure(); },
                         evaluees);
}
