// "enregistrer ..." and "charger ...": the current network written to a
// network file and read back from one, and the structure panel set from the
// network read.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/dialogues.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "core/creation.h"
#include "core/regles.h"
#include "core/suivi.h"
#include "gui/widgets/attente.h"
#include "gui/widgets/fabrique.h"
#include "gui/main/main.h"

namespace {
const char* const filtre_reseaux = "Réseaux MLP|*.mlp";

void cocher(QCheckBox* c, bool oui) {
    changer([&] { c->setChecked(oui); });
}

// A network file holds about 8 bytes a weight, each written or read as a
// weight is drawn.
double operations_fichier(const TANN& r) { return operations_creation(operations_propagation(r)); }

double operations_lecture(const std::string& chemin) {
    std::error_code e;
    const auto octets = std::filesystem::file_size(chemin, e);
    return e ? 0 : operations_creation(static_cast<double>(octets) / 8);
}

// One row of the layer table from a layer, in the order of its columns. The
// transfer lists have no change handler.
void ecrire_ligne(const ligne_couche& l, const couche& c) {
    ecrire(l.edNN, entier_texte(c.nb_neurones));
    l.cmbFT->setCurrentIndex(c.type_transfert);
    ecrire(l.edPFT, reel_general(c.param_transfert));
    cocher(l.cbS, c.seuil_actif);
    ecrire(l.edEta, reel_general(c.eta));
    ecrire(l.edAlpha, reel_general(c.alpha));
}
}  // namespace

// A file that cannot be written is reported by the general error display,
// naming it; a file that was there stays as it was. An existing file of the
// name written (the one chosen, ".mlp" added) is replaced only if the user
// says so.
void TfmMain::btnEnregistrerClick() {
    if (!reseau) return;
    const auto nom = choisir_nom_enregistrement(filtre_reseaux, nom_fichier_reseau);
    if (!nom) return;
    const TANN& r = *reseau;
    executer_long(attente_fenetre(texte_ecriture(*nom), this), operations_fichier(r), [&](suivi_travail*) {
        ecrire_reseau(r, *nom);
    });
    marquer_reseau_enregistre();
}

void TfmMain::btnChargerClick() {
    const auto nom = choisir_fichier_ouvrir(filtre_reseaux);
    if (!nom) return;
    bool incomplet = false;
    const tenu_a_cote a_cote = a_cote_de_chargement(reseau.get(), valeurs_tirees);
    std::unique_ptr<TANN> lu;
    executer_long(attente_fenetre(texte_lecture(*nom), this), operations_lecture(*nom), [&](suivi_travail*) {
        lu = lire_reseau(*nom, &incomplet, a_cote.octets);
    });
    if (!lu) {
        afficher_message(message_mauvais_fichier);
        return;
    }
    avant_changement_reseau("charger un réseau", true);
    reseau = std::move(lu);
    nouveau_reseau(false);
    marquer_reseau_enregistre();
    montrer_structure(*reseau);
    if (incomplet) afficher_message(message_fichier_incomplet);
}

// Each control is set through its own handler, as a user's change would run
// it: the mode first (it resets what the later steps overwrite), then the
// layer count (it enables the rows), the rows from the highest down, the
// inputs and the output row.
void TfmMain::montrer_structure(const TANN& r) {
    choisir_mode(mode_pour_entrees(r.nb_entrees));
    ecrire(structure.edNcachees, entier_texte(r.nb_couches));
    if (r.couches[r.nb_couches].connection) cocher(structure.cbConnectionES, true);
    for (int L = r.nb_couches - 1; L >= 1; --L) ecrire_ligne(structure.cachees[L - 1], r.couches[L]);
    ecrire(structure.edNNE, entier_texte(r.nb_entrees));
    ecrire_ligne(structure.sortie, r.couches[r.nb_couches]);
    gauche.lbNApprent->setText("0");
    gauche.gbEval->setEnabled(true);
    gauche.gbApprentissage->setEnabled(true);
    structure.btnEnregistrer->setEnabled(true);
}
