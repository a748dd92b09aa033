// The continuous training window's "division" of the examples into training,
// validation and test sets, and its early stopping: the controls, each
// algorithm's shares kept between runs, and the counts they give.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/division.h"
#include "network/bayes.h"
#include "network/apprentissage_lot.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "platform/qt/garde.h"
#include "gui/fenetre_continu.h"
#include "gui/main/main.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/rangee_division.h"

namespace {
QLineEdit* edit_de_part(QWidget* parent, const char* nom, const char* champ) {
    QLineEdit* e = creer_edit(parent, nom, "", 1, 3);
    nommer_champ(e, QString::fromUtf8(champ));
    return e;
}
}  // namespace

// Fills two rows of the grid: the shares and their counts on "ligne", early stopping on the next.
// The kept divisions come after the controls, because reprendre_division writes in the fields and
// reaches lbDivision through division_modifiee.
void TfmContinu::creer_division(QGridLayout* grille, int ligne) {
    edApprentissage = edit_de_part(this, "edApprentissage", "division, apprentissage (%)");
    edValidation = edit_de_part(this, "edValidation", "division, validation (%)");
    edTest = edit_de_part(this, "edTest", "division, test (%)");
    QHBoxLayout* parts = rangee_division(this, edApprentissage, edValidation, edTest);
    QLabel* titre = creer_label(this, "lbDivisionTitre", QString::fromUtf8("division :"),
                                QString::fromUtf8("apprentissage / validation / test, en pour cent des exemples"));
    titre->setBuddy(edApprentissage);
    grille->addWidget(titre, ligne, 0);
    grille->addLayout(parts, ligne, 1, 1, 2);
    lbDivision = creer_label(this, "lbDivision", "");
    nommer_resultat(lbDivision, "exemples de la division",
                    QString::fromUtf8("exemples d'apprentissage, de validation et de test"));
    grille->addWidget(lbDivision, ligne, 3);

    cbArretPrecoce = creer_case(this, "cbArretPrecoce", QString::fromUtf8("arrêt précoce"), false,
                                QString::fromUtf8("La course s'arrête quand l'erreur de validation n'a pas baissé "
                                                  "sous sa meilleure depuis « patience » époques, et le réseau "
                                                  "reprend les poids et seuils de sa meilleure époque"));
    grille->addWidget(cbArretPrecoce, ligne + 1, 0, 1, 2);
    edPatience = creer_edit(this, "edPatience", QString::number(patience_par_defaut), 1, 4);
    nommer_champ(edPatience, "patience");
    QLabel* patience = creer_label(this, "lbPatience", "patience :");
    patience->setBuddy(edPatience);
    grille->addWidget(patience, ligne + 1, 2, Qt::AlignRight);
    grille->addWidget(edPatience, ligne + 1, 3, Qt::AlignLeft);

    // The index is the algorithm's enum value, as in garder_division and reprendre_division. Early
    // stopping starts ticked where the default validation share is not 0.
    for (std::size_t i = 0; i < divisions_.size(); ++i) {
        const parts_division p = division_par_defaut(static_cast<algorithme>(i));
        divisions_[i] = {QString::number(p.apprentissage), QString::number(p.validation), QString::number(p.test),
                         p.validation != 0};
    }
    reprendre_division(algorithme::passe_decrite);
}

void TfmContinu::connecter_division() {
    for (QLineEdit* e : {edApprentissage, edTest})
        connecter(e, &QLineEdit::textChanged, this, [this] { division_modifiee(); });
    connecter(edValidation, &QLineEdit::textChanged, this, [this] { edValidationChange(); });
    // The patience belongs to early stopping.
    connecter(cbArretPrecoce, &QCheckBox::toggled, this, [this](bool oui) {
        effacer_etat();
        edPatience->setEnabled(oui);
    });
    connecter(edPatience, &QLineEdit::textChanged, this, [this] { effacer_etat(); });
}

// Early stopping follows the validation share when it becomes 0 or stops
// being 0; in between it stays as the user set it.
void TfmContinu::edValidationChange() {
    // While reprendre_division writes the fields the box must not follow them: it gets its own
    // kept state afterwards.
    if (!reprise_) {
        const std::optional<int> v = entier_si_lisible(edValidation);
        if (v) {
            const bool nulle = *v == 0;
            // With 15 before, 0 unticks the box, 20 leaves it alone, and 15 after a 0 ticks it
            // again. An emptied field changes neither the box nor validation_nulle_, so going from
            // 15 to 20 through an empty field keeps the user's choice.
            if (nulle != validation_nulle_) cbArretPrecoce->setChecked(!nulle);
            validation_nulle_ = nulle;
        }
    }
    division_modifiee();
}

// Keeps the texts and not numbers, so a half-typed share comes back as it was. The patience is not
// kept per algorithm.
void TfmContinu::garder_division(algorithme a) {
    divisions_[static_cast<std::size_t>(a)] = {edApprentissage->text(), edValidation->text(), edTest->text(),
                                               cbArretPrecoce->isChecked()};
}

void TfmContinu::reprendre_division(algorithme a) {
    const division_gardee& g = divisions_[static_cast<std::size_t>(a)];
    reprise_ = true;
    edApprentissage->setText(g.apprentissage);
    edValidation->setText(g.validation);
    edTest->setText(g.test);
    reprise_ = false;
    cbArretPrecoce->setChecked(g.arret);
    // A box that already had this state emits no toggled, so the patience field is set here as
    // well.
    edPatience->setEnabled(g.arret);
    // edValidationChange skipped this while the fields were written, so the state it compares with
    // is set again here. An unreadable share counts as 0: typing 15 over it then ticks the box.
    const std::optional<int> v = entier_si_lisible(edValidation);
    validation_nulle_ = !v || *v == 0;
    algorithme_montre_ = a;
    // Needed even when no text differs, since setText with the same text emits nothing and the
    // counts must still be refreshed.
    division_modifiee();
}

reglages_division TfmContinu::reglages_division_lus() const {
    reglages_division r;
    r.parts = {entier_de(edApprentissage), entier_de(edValidation), entier_de(edTest)};
    r.arret_precoce = cbArretPrecoce->isChecked();
    // Not read while early stopping is off, so a text left in the disabled field cannot stop the
    // reading of the settings.
    if (r.arret_precoce) r.patience = entier_de(edPatience);
    return r;
}

std::optional<forme_exemples> TfmContinu::forme_des_exemples() const {
    if (!fmMain) return std::nullopt;
    forme_exemples f;
    f.prevision = fmMain->mode() == 1;
    if (f.prevision) {
        // In forecasting the shape needs the network's input count, so without a network there is
        // no shape.
        if (!fmMain->reseau) return std::nullopt;
        f.nb_entrees = fmMain->reseau->nb_entrees;
    }
    return f;
}

std::optional<division> TfmContinu::division_choisie() const {
    const std::optional<forme_exemples> f = forme_des_exemples();
    const std::optional<int> a = entier_si_lisible(edApprentissage), v = entier_si_lisible(edValidation),
                             t = entier_si_lisible(edTest);
    // A shape implies that fmMain is set, which the call to diviser relies on. An unreadable or
    // refused share gives no division rather than an error.
    if (!f || !a || !v || !t) return std::nullopt;
    const parts_division p{*a, *v, *t};
    if (!refus_parts(p).empty()) return std::nullopt;
    return diviser(fmMain->serie, p, *f, hasard_graine());
}

// The counts of the division, or what keeps the shares from making one.
void TfmContinu::montrer_division() {
    if (!lbDivision) return;
    QString texte;
    const std::optional<int> a = entier_si_lisible(edApprentissage), v = entier_si_lisible(edValidation),
                             t = entier_si_lisible(edTest);
    if (a && v && t) {
        const parts_division p{*a, *v, *t};
        const std::string refus = refus_parts(p);
        if (!refus.empty()) {
            // 70, 15 and 10 make 95 and get the message about the sum; refused shares that do add
            // up to 100, such as 110, -10 and 0, get the one about the range.
            texte = QString::fromUtf8(a && v && t && *a + *v + *t != 100 ? "la somme doit faire 100 %"
                                                                          : "parts de 0 à 100 %");
        } else if (const std::optional<forme_exemples> f = forme_des_exemples()) {
            // The counts need just the number of examples and the shares, so no division is made
            // here. Without a shape the label stays empty, as with an unreadable field.
            texte = QString::fromStdString(texte_comptes(compter(nombre_exemples(fmMain->serie.nombre(), *f), p)));
        }
    }
    lbDivision->setText(texte);
}

void TfmContinu::division_modifiee() {
    effacer_etat();
    montrer_division();
    if (division_changee) division_changee();
}

void TfmContinu::montrer_regularisation() {
    // No batch, or one without such a state, empties the label, so the figures of an earlier run
    // do not stay.
    const std::optional<etat_bayes> e = lot_ ? lot_->regularisation() : std::nullopt;
    lbRegularisation->setText(e ? QString::fromStdString(texte_regularisation(*e)) : QString());
}
