/*
 * Copies the structure panel into an etat_structure and writes one back through the controls, so
 * that their handlers run as for a user's edit. Both directions walk the layer table through
 * lignes_de, which ties each index of etat_structure::lignes to the same row. Writing back
 * collects failures in the caller's premiere_erreur and throws none of those itself, so the caller
 * must call relancer to learn of them.
 */
#include "gui/main/etat_controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "platform/qt/garde.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

namespace {
// The rows of the layer table in the order of etat_structure::lignes.
std::array<const ligne_couche*, 4> lignes_de(const panneau_structure& s) {
    // Pointers into the panel, valid only as long as it lives; the output row comes last, at index
    // 3.
    return {&s.cachees[0], &s.cachees[1], &s.cachees[2], &s.sortie};
}

void ecrire_ligne(const ligne_couche& l, const etat_ligne& e, premiere_erreur& erreur) {
    // Each control has its own essayer, so a rejected neuron count still lets the row's other five
    // settings through.
    erreur.essayer([&] { ecrire(l.edNN, e.neurones); });
    erreur.essayer([&] { changer([&] { l.cmbFT->setCurrentIndex(e.transfert); }); });
    erreur.essayer([&] { ecrire(l.edPFT, e.parametre); });
    erreur.essayer([&] { cocher(l.cbS, e.seuils); });
    erreur.essayer([&] { ecrire(l.edEta, e.eta); });
    erreur.essayer([&] { ecrire(l.edAlpha, e.alpha); });
}
}  // namespace

void cocher(QCheckBox* c, bool oui) {
    // Qt signals only a real change: a box already in the wanted state runs no handler.
    changer([&] { c->setChecked(oui); });
}

etat_structure lire_structure(const TfmMain& f) {
    const panneau_structure& s = f.structure;
    etat_structure e;
    e.mode = f.mode();
    // Texts are kept as typed, without conversion, so an unfinished or invalid number comes back
    // unchanged.
    e.borne_init = texte_de(s.edInit);
    e.borne_init_max = texte_de(s.edInitM);
    e.couches = texte_de(s.edNcachees);
    e.borne_poids = texte_de(s.edBorneP);
    e.entrees = texte_de(s.edNNE);
    e.connection = s.cbConnectionES->isChecked();
    e.coeffs_lies = s.cbLies->isChecked();
    const auto lignes = lignes_de(s);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const ligne_couche& l = *lignes[i];
        e.lignes[i] = {texte_de(l.edNN), l.cmbFT->currentIndex(), texte_de(l.edPFT),
                       l.cbS->isChecked(), texte_de(l.edEta), texte_de(l.edAlpha)};
    }
    return e;
}

void montrer_structure_gardee(TfmMain& f, const etat_structure& e, premiere_erreur& erreur) {
    const panneau_structure& s = f.structure;
    erreur.essayer([&] { cocher(s.cbLies, false); });
    erreur.essayer([&] { f.choisir_mode(e.mode); });
    erreur.essayer([&] { ecrire(s.edNcachees, e.couches); });
    erreur.essayer([&] { cocher(s.cbConnectionES, e.connection); });
    const auto lignes = lignes_de(s);
    // These rows depend on the layer count written above, whose handler enables them.
    for (std::size_t i = 0; i < lignes.size(); ++i) ecrire_ligne(*lignes[i], e.lignes[i], erreur);
    erreur.essayer([&] { ecrire(s.edNNE, e.entrees); });
    erreur.essayer([&] { ecrire(s.edInit, e.borne_init); });
    erreur.essayer([&] { ecrire(s.edInitM, e.borne_init_max); });
    erreur.essayer([&] { ecrire(s.edBorneP, e.borne_poids); });
    erreur.essayer([&] { cocher(s.cbLies, e.coeffs_lies); });
}
