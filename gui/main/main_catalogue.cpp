// The "FONCTION" group of the main window: the catalogue selector, adding,
// deleting and storing entries, generating the sample set; and the catalogue
// loaded at start-up and written when the window closes.
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <optional>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/erreurs.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "platform/qt/modal.h"
#include "gui/addf.h"
#include "core/budget_points.h"
#include "gui/widgets/fabrique.h"
#include "core/evaluation.h"
#include "core/generation.h"
#include "core/tableau.h"
#include "gui/main/main.h"

namespace {
// fonctions.ini where the program keeps it (emplacement_du_catalogue); the
// user's configuration folder is Qt's.
std::string chemin_fonctions_ini() {
    return emplacement_du_catalogue(dossier_donnees(), dossier_programme(), [] {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
    });
}

std::string message_fonctions_ignorees(int ignorees) {
    return "Le catalogue ne peut tenir que " + std::to_string(catalogue::capacite) +
           " fonctions : les " + std::to_string(catalogue::capacite) +
           " premières de fonctions.ini sont chargées, les " + std::to_string(ignorees) +
           " autres sont ignorées et le fichier les garde.";
}
}  // namespace

void TfmMain::connecter_catalogue() {
    panneau_gauche& g = gauche;
    // The user's pick; code that changes the selection calls the handler itself.
    connecter(g.cmbFonction, &QComboBox::activated, this, [this] { cmbFonctionChange(); });
    auto clic = [this](QAbstractButton* b, void (TfmMain::*h)()) {
        connecter(b, &QAbstractButton::clicked, this, [this, h](auto&&...) { (this->*h)(); });
    };
    clic(g.btnAddF, &TfmMain::btnAddFClick);
    clic(g.btnSupprF, &TfmMain::btnSupprFClick);
    clic(g.btnEnregF, &TfmMain::btnEnregFClick);
    clic(g.btnGenererF, &TfmMain::btnGenererFClick);
    nommer_champ(g.edNechantF, QString::fromUtf8("FONCTION, échant."));
}

// The end of FormCreate: the stored catalogue and its selection, whose
// samples are generated at once.
void TfmMain::charger_catalogue_au_demarrage() {
    int ignorees = 0;
    try {
        ignorees = charger_catalogue(chemin_fonctions_ini(), catalogue);
    } catch (...) {
        remplir_selecteur();  // the entries read before the fault
        throw;
    }
    remplir_selecteur();
    if (ignorees > 0) afficher_message(message_fonctions_ignorees(ignorees));
    cmbFonctionChange();
}

// One label per entry, and the catalogue's selection.
void TfmMain::remplir_selecteur() {
    QComboBox* liste = gauche.cmbFonction;
    liste->clear();
    for (int i = 0; i < catalogue.nombre; ++i)
        liste->addItem(QString::fromStdString(etiquette(i, catalogue.fonctions[i])));
    liste->setCurrentIndex(catalogue.selection);
}

void TfmMain::cmbFonctionChange() {
    panneau_gauche& g = gauche;
    catalogue.selection = g.cmbFonction->currentIndex();
    if (catalogue.nombre == 0) {
        g.btnGenererF->setEnabled(false);
        return;
    }
    g.btnGenererF->setEnabled(true);
    const fonction* f = catalogue.selectionnee();
    if (!f) return;  // nothing is selected until the user picks an entry
    for (QLineEdit* e : {g.edXminF, g.edXmaxF, g.edNechantF, g.edBruitF}) e->setEnabled(!f->fichier);
    if (!f->fichier) {
        const textes_fonction t = textes_de_fonction(*f);
        ecrire(g.edXminF, t.xmin);
        ecrire(g.edXmaxF, t.xmax);
        ecrire(g.edXminE, g.edXminF->text());
        ecrire(g.edXmaxE, g.edXmaxF->text());
        ecrire(g.edBruitF, t.bruit);
        ecrire(g.edNechantF, t.nechant);
    }
    btnGenererFClick();
    evaluer_si_reseau();
}

void TfmMain::btnAddFClick() { ajouter_fonction(nullptr); }

// "ajouter ...", the dialog first prepared by `preparer` (a file given to the
// program), which may decline: nothing is shown then.
void TfmMain::ajouter_fonction(const std::function<bool(TfmAjouterF&)>& preparer) {
    if (catalogue.nombre >= catalogue::capacite) {
        afficher_message("Le catalogue est plein : il tient au plus " + std::to_string(catalogue::capacite) +
                         " fonctions. Supprimez-en une avant d'en ajouter une autre.");
        return;
    }
    if (!fmAjouterF) return;
    if (preparer && !preparer(*fmAjouterF)) return;
    if (executer_modal(*fmAjouterF) != QDialog::Accepted) return;
    avant_changement_catalogue("ajouter une fonction", true);
    const int n = catalogue.nombre;
    fonction& f = catalogue.fonctions[n];
    f.tableau.clear();  // the slot may hold a table deleted before
    if (fmAjouterF->fonction_choisie()) {
        const panneau_gauche& g = gauche;
        f.fichier = false;
        f.expr = fmAjouterF->texte_fonction();
        stocker_reglages(f, reel_de(g.edXminF), reel_de(g.edXmaxF), reel_de(g.edNechantF), reel_de(g.edBruitF));
    } else if (fmAjouterF->tableau_coche() && fmAjouterF->tableau_choisi()) {
        const reglages_tableau& r = *fmAjouterF->tableau_choisi();
        f.fichier = true;  // read as a values file by older programs
        f.expr = r.chemin;
        f.tableau = reglages_en_texte(r);
    } else {
        f.fichier = true;
        f.expr = fmAjouterF->fichier_choisi();  // the other fields stay as the slot held them
    }
    catalogue.nombre = n + 1;
    gauche.cmbFonction->addItem(QString::fromStdString(etiquette(n, f)));
    gauche.cmbFonction->setCurrentIndex(n);
    cmbFonctionChange();
}

void TfmMain::btnSupprFClick() {
    if (!catalogue.selectionnee()) return;
    avant_changement_catalogue("supprimer une fonction", true);
    catalogue.selection = supprimer_fonction(catalogue, catalogue.selection);
    remplir_selecteur();
    cmbFonctionChange();
}

void TfmMain::btnEnregFClick() {
    fonction* f = catalogue.selectionnee();
    if (!f) return;
    avant_changement_catalogue("enregistrer une fonction", false);
    const panneau_gauche& g = gauche;
    stocker_reglages(*f, reel_de(g.edXminF), reel_de(g.edXmaxF), reel_de(g.edNechantF), reel_de(g.edBruitF));
}

namespace {
// What to do with a values file that reads as text.
const char* const conseil_tableau =
    "Pour le lire comme un tableau, ajoutez-le avec « ajouter ... » et le choix « Tableau (CSV, texte) ».";

// A sample count that the memory budget cannot hold, with the chart's point
// of each, is refused before the samples, the chart or the target
// expression change; a text that is not a whole number is left to its
// reading, in its place.
void refuser_trop_d_echantillons(const QLineEdit* edNechantF) {
    if (const std::optional<int> n = entier_si_lisible(edNechantF))
        refuser_si_trop_de_points(*n, serie::octets_par_echantillon + courbe::octets_par_point(),
                                  "Trop d'échantillons", "échantillons", champ_texte(edNechantF));
}
}  // namespace

// Series1 shows the serie as generation left it, also when it stopped on an
// error part-way. A values file too large to read, or one that reads as
// text, is refused first, and every field of the group is read before
// anything is cleared: a field that does not read leaves the samples shown
// and the entry's amplitude as they were; a table is read whole before
// anything changes, and when it cannot be they stay too.
void TfmMain::btnGenererFClick() {
    fonction* f = catalogue.selectionnee();
    if (!f) return;
    if (est_tableau(*f)) {
        f->amplitude = generer_tableau(*f, dossier_donnees(), serie).amplitude;
        montrer_serie();
        avertir_si_x_irreguliers();
        return;
    }
    if (f->fichier) verifier_valeurs(chemin_valeurs(f->expr, dossier_donnees()), conseil_tableau);
    else refuser_trop_d_echantillons(gauche.edNechantF);
    const std::optional<grille_generation> grille = lire_grille(*f, lecteurs_du_groupe());
    serie.vider();
    Series1->vider();
    try {
        generer(*f, grille);
    } catch (...) {
        montrer_serie();
        throw;
    }
    montrer_serie();
    avertir_si_x_irreguliers();
}

void TfmMain::avertir_si_x_irreguliers() {
    if (mode() == 1 && !x_reguliers(serie)) afficher_message(message_x_irreguliers);
}

// The "FONCTION" edits as they show.
lecteurs_fonction TfmMain::lecteurs_du_groupe() const {
    const panneau_gauche& g = gauche;
    auto reel = [](const QLineEdit* e) { return [e] { return reel_de(e); }; };
    const QLineEdit* nechant = g.edNechantF;
    return {reel(g.edXminF), reel(g.edXmaxF), [nechant] { return entier_de(nechant); }, reel(g.edBruitF)};
}

void TfmMain::generer(fonction& f, const std::optional<grille_generation>& grille) {
    const panneau_gauche& g = gauche;
    const champs_generation champs{champ_texte(g.edNechantF), champ_texte(g.edBruitF)};
    generer_fonction(f, serie, dossier_donnees(), grille, expression_cible, champs);
}

void TfmMain::montrer_serie() {
    Series1->vider();
    const std::vector<echantillon>& e = serie.echantillons();
    const QRgb rouge = Series1->aspect().couleur.rgba();
    Series1->ajouter_points(e.size(), [&](auto& ajout) {
        for (const echantillon& s : e) ajout(s.x, s.y, rouge);
    });
    for (const auto& suite : apres_division) suite();  // new samples, a new division
}

// Runs the evaluation on the new samples once a network exists (the
// "EVALUATION" group is enabled from the first creation or load on).
void TfmMain::evaluer_si_reseau() {
    if (!gauche.gbEval->isEnabled()) return;
    btnEvaluerClick();
}

void TfmMain::FormClose() { enregistrer_catalogue(chemin_fonctions_ini(), catalogue); }

bool TfmMain::catalogue_ecrit_ou_abandonne() {
    try {
        FormClose();
        return true;
    } catch (const erreur_fichier& e) {
        return poser_question(question_catalogue_non_ecrit(e));
    }
}

// The network's question first, which can keep the program; the catalogue is
// written last, when the program ends.
void TfmMain::closeEvent(QCloseEvent* event) {
    bool quitter = false;
    garder([&] { quitter = reseau_enregistre_ou_abandonne() && catalogue_ecrit_ou_abandonne(); });
    if (quitter)
        event->accept();
    else
        event->ignore();
}
