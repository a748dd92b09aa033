/*
 * Carries settings both ways between the main window's controls and a session value.
 * session_des_controles gathers them with one small reader per group, and edits are taken as text,
 * so nothing has to be converted to a number in these readers. montrer_session goes the other way
 * and runs the window's handlers, so its order matters: a handler may overwrite fields that a
 * later step then sets to the session's values. Its steps run through premiere_erreur collectors,
 * so that one failure does not stop the others.
 */
#include "gui/main/session_fenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "network/mlp_file.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "core/catalogue.h"
#include "core/demarrage.h"
#include "gui/fenetre_continu.h"
#include "gui/main/etat_controles.h"
#include "gui/main/main.h"
#include "gui/widgets/fabrique.h"

namespace {
options_session options_de(const panneau_gauche& g) {
    options_session o;
    o.stochastic = g.cbStochastic->isChecked();
    o.inertie = g.cbInertie->isChecked();
    o.aleatoire = g.cbAleatoire->isChecked();
    o.adaptation = g.cbInertieAuto->isChecked();
    o.partiel = g.cbApprPartiel->isChecked();
    o.horloge = g.cbHorl->isChecked();
    o.periode = texte_de(g.edPer);
    return o;
}

// The values are matched to the members by position: range, sample count, horizon, index, noise.
// As they are all texts, swapping two would still compile and would fill the wrong fields.
evaluation_session evaluation_de(const panneau_gauche& g) {
    return {texte_de(g.edXminE), texte_de(g.edXmaxE), texte_de(g.edNechantE),
            texte_de(g.edEtenduePrev), texte_de(g.edIndex), texte_de(g.edBruitP)};
}

fonction_session fonction_de_groupe(const panneau_gauche& g) {
    return {texte_de(g.edXminF), texte_de(g.edXmaxF), texte_de(g.edNechantF), texte_de(g.edBruitF)};
}

// The continuous window may not exist. The session then keeps its default values, except the
// passes, which take the number used at start-up.
continu_session continu_de(const TfmContinu* c) {
    continu_session s;
    s.passes = entier_texte(demarrage::passes);
    if (!c) return s;
    s.algorithme = c->cmbAlgorithme->currentIndex();
    s.echelle = c->cbEchelle->isChecked();
    s.passes = texte_de(c->edPasses);
    s.cible = texte_de(c->edCible);
    s.apprentissage = texte_de(c->edApprentissage);
    s.validation = texte_de(c->edValidation);
    s.test = texte_de(c->edTest);
    s.arret_precoce = c->cbArretPrecoce->isChecked();
    s.patience = texte_de(c->edPatience);
    return s;
}

// "inertie" before "auto", which it enables; "stochastic" before
// "aléatoire"; the clock before its period.
void montrer_options(const panneau_gauche& g, const options_session& o, premiere_erreur& erreur) {
    // One attempt per control: if the handler of one box throws, the boxes after it are still set.
    erreur.essayer([&] { cocher(g.cbStochastic, o.stochastic); });
    erreur.essayer([&] { cocher(g.cbAleatoire, o.aleatoire); });
    erreur.essayer([&] { cocher(g.cbInertie, o.inertie); });
    erreur.essayer([&] { cocher(g.cbInertieAuto, o.adaptation); });
    erreur.essayer([&] { cocher(g.cbApprPartiel, o.partiel); });
    erreur.essayer([&] { cocher(g.cbHorl, o.horloge); });
    erreur.essayer([&] { ecrire(g.edPer, o.periode); });
}

// The texts cmbFonctionChange does not write.
void montrer_evaluation(const panneau_gauche& g, const evaluation_session& e, premiere_erreur& erreur) {
    // The evaluation's range is missing here on purpose: choosing the source would overwrite it,
    // so montrer_fonction writes it afterwards.
    erreur.essayer([&] { ecrire(g.edNechantE, e.echantillons); });
    erreur.essayer([&] { ecrire(g.edEtenduePrev, e.horizon); });
    erreur.essayer([&] { ecrire(g.edIndex, e.index); });
    erreur.essayer([&] { ecrire(g.edBruitP, e.bruit); });
}

// The entry of the source selected as the user picks it, after it is added
// as "ajouter ..." adds one when the catalogue holds none of that source.
void choisir_source(TfmMain& f, const source_session& s) {
    const std::optional<fonction> nouvelle = fonction_de(s);
    // A source that gives no function leaves the catalogue and the selection as they are.
    if (!nouvelle) return;
    int i = entree_de_source(f.catalogue, s);
    if (i < 0) {
        // The new entry goes just past the last one: with 5 entries it takes index 5 and the count
        // becomes 6. The catalogue must have a free place. The item is appended to the list in the
        // same step, because an index in the list must stay an index in the catalogue.
        i = f.catalogue.nombre;
        f.catalogue.fonctions[static_cast<std::size_t>(i)] = *nouvelle;
        f.catalogue.nombre = i + 1;
        f.gauche.cmbFonction->addItem(QString::fromStdString(etiquette(i, *nouvelle)));
    }
    // Selecting from code does not emit the signal of a user's choice, and nothing changes when
    // entry `i` is already current, so the handler is called directly.
    f.gauche.cmbFonction->setCurrentIndex(i);
    f.cmbFonctionChange();
}

// Runs after choisir_source, whose handler writes these texts from the catalogue entry; the
// session's own texts must be the last ones written. It takes the whole session because the
// evaluation's range is written here too.
void montrer_fonction(const panneau_gauche& g, const session& s, premiere_erreur& erreur) {
    const fonction_session& t = s.fonction;
    erreur.essayer([&] { ecrire(g.edXminF, t.xmin); });
    erreur.essayer([&] { ecrire(g.edXmaxF, t.xmax); });
    erreur.essayer([&] { ecrire(g.edNechantF, t.echantillons); });
    erreur.essayer([&] { ecrire(g.edBruitF, t.bruit); });
    erreur.essayer([&] { ecrire(g.edXminE, s.evaluation.xmin); });
    erreur.essayer([&] { ecrire(g.edXmaxE, s.evaluation.xmax); });
}

// The algorithm first, which shows the division it was left with; then the
// shares, whose validation share may check or clear early stopping; then
// early stopping as the session has it.
void montrer_continu(TfmContinu* c, const continu_session& s, premiere_erreur& erreur) {
    if (!c) return;
    erreur.essayer([&] { changer([&] { c->cmbAlgorithme->setCurrentIndex(s.algorithme); }); });
    erreur.essayer([&] { cocher(c->cbEchelle, s.echelle); });
    erreur.essayer([&] { ecrire(c->edPasses, s.passes); });
    erreur.essayer([&] { ecrire(c->edCible, s.cible); });
    erreur.essayer([&] { ecrire(c->edApprentissage, s.apprentissage); });
    erreur.essayer([&] { ecrire(c->edValidation, s.validation); });
    erreur.essayer([&] { ecrire(c->edTest, s.test); });
    erreur.essayer([&] { cocher(c->cbArretPrecoce, s.arret_precoce); });
    erreur.essayer([&] { ecrire(c->edPatience, s.patience); });
}

// The seed as "semer" sets it in the continuous window.
void semer(TfmContinu* c, unsigned graine) {
    // The generator is seeded even without a continuous window; the edit only shows the value.
    hasard_initialiser(graine);
    if (c) ecrire(c->edGraine, entier_texte(graine));
}
}  // namespace

session session_des_controles(const TfmMain& f) {
    session s;
    s.reseau = encoder_reseau(*f.reseau);
    s.structure = lire_structure(f);
    s.apprentissage = options_de(f.gauche);
    s.evaluation = evaluation_de(f.gauche);
    s.fonction = fonction_de_groupe(f.gauche);
    // With no entry selected, the session keeps its default source.
    if (const fonction* e = f.catalogue.selectionnee()) s.source = source_de(*e);
    s.continu = continu_de(f.fmContinu);
    s.graine = hasard_graine();
    return s;
}

// Three collectors keep errors apart. What fails in `selection` is dropped, because that run still
// used the entry's own texts and not the session's. `erreur` is raised before `fin`: if a setting
// and the final generation both fail, the setting's error is reported, being the likelier cause.
void montrer_session(TfmMain& f, const session& s) {
    panneau_gauche& g = f.gauche;
    g.lbNApprent->setText("0");
    g.gbEval->setEnabled(true);
    g.gbApprentissage->setEnabled(true);
    f.structure.btnEnregistrer->setEnabled(true);
    premiere_erreur erreur;
    montrer_structure_gardee(f, s.structure, erreur);
    montrer_options(g, s.apprentissage, erreur);
    montrer_evaluation(g, s.evaluation, erreur);
    premiere_erreur selection;
    selection.essayer([&] { choisir_source(f, s.source); });
    montrer_fonction(g, s, erreur);
    montrer_continu(f.fmContinu, s.continu, erreur);
    // Seeded after the selection, which already generates once, so that numbers drawn by earlier
    // steps do not shift the generation below.
    erreur.essayer([&] { semer(f.fmContinu, s.graine); });
    premiere_erreur fin;
    fin.essayer([&] { f.btnGenererFClick(); });
    fin.essayer([&] { f.btnEvaluerClick(); });
    erreur.relancer();
    fin.relancer();
}

std::string message_catalogue_plein_session(const std::string& chemin) {
    return "La session « " + chemin + " » lit ses échantillons d'une fonction que le catalogue n'a pas, et il est "
           "plein : il tient au plus " + std::to_string(catalogue::capacite) +
           " fonctions. Supprimez-en une avant d'ouvrir la session.";
}
