#include "gui/fenetre_continu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/demarrage.h"
#include "network/apprentissage_lot.h"
#include "network/echelle.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/clavier.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/label_reserve.h"
#include "gui/main/main.h"
#include "gui/user.h"
#include "gui/widgets/verrou.h"
#include "core/suivi.h"

namespace {
const char* const note_prevision =
    "En prévision, « erreur moy » est ici l'erreur absolue moyenne d'une prévision à un pas sur les "
    "exemples appris, divisée par l'amplitude.";

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, QWidget* pour) {
    QLabel* l = creer_label(parent, nom, texte);
    l->setBuddy(pour);
    return l;
}
}  // namespace

TfmContinu::TfmContinu(QWidget* parent) : QWidget(parent) {
    setObjectName("fmContinu");
    setWindowTitle(QString::fromUtf8("Apprentissage continu"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program
    // Escape closes it as its title bar does, which stops a run.
    fermer_par_echap(this);
    creer_controles();
    connecter_gestionnaires();
    // A long pass of a run shows itself here, where Stop is: no progress window.
    attente_de_passe_.texte = QString::fromUtf8("apprentissage…");
    attente_de_passe_.fenetre = this;
    attente_de_passe_.arret = btnArreter;
    attente_de_passe_.montrer_progression = [this](long long faits, long long total) {
        montrer_passe_en_cours(faits, total);
    };
}

TfmContinu::~TfmContinu() = default;

void TfmContinu::creer_controles() {
    auto* colonne = new QVBoxLayout(this);
    auto* grille = new QGridLayout;
    colonne->addLayout(grille);

    cmbAlgorithme = creer_liste(this, "cmbAlgorithme");
    for (const char* nom : noms_algorithmes) cmbAlgorithme->addItem(QString::fromUtf8(nom));
    nommer_accessible(cmbAlgorithme, "algorithme");
    grille->addWidget(etiquette(this, "lbAlgorithme", "algorithme", cmbAlgorithme), 0, 0);
    grille->addWidget(cmbAlgorithme, 0, 1, 1, 2);
    cbEchelle = creer_case(this, "cbEchelle", QString::fromUtf8("mettre à l'échelle"), false,
                           QString::fromUtf8("RPROP et Levenberg–Marquardt (avec ou sans régularisation) : entrées "
                                             "et cibles ramenées à [−1, 1] pendant l'apprentissage, puis repliées "
                                             "dans le réseau"));
    cbEchelle->setEnabled(false);
    grille->addWidget(cbEchelle, 0, 3);

    edPasses = creer_edit(this, "edPasses", QString::number(demarrage::passes), 1, largeur_edit::compte);
    nommer_champ(edPasses, "passes");
    grille->addWidget(etiquette(this, "lbPasses", "passes :", edPasses), 1, 0);
    grille->addWidget(edPasses, 1, 1);
    edCible = creer_edit(this, "edCible", "", 10, largeur_edit::abscisse);
    nommer_champ(edCible, QString::fromUtf8("erreur moy visée"));
    grille->addWidget(etiquette(this, "lbCible", QString::fromUtf8("erreur moy visée :"), edCible), 1, 2);
    grille->addWidget(edCible, 1, 3);
    creer_division(grille, 2);

    auto* boutons = new QHBoxLayout;
    colonne->addLayout(boutons);
    btnDemarrer = creer_bouton(this, "btnDemarrer", QString::fromUtf8("démarrer"));
    btnArreter = creer_bouton(this, "btnArreter", QString::fromUtf8("arrêter"));
    btnArreter->setEnabled(false);
    boutons->addWidget(btnDemarrer);
    boutons->addWidget(btnArreter);
    boutons->addStretch(1);

    pbProgression = new QProgressBar(this);
    pbProgression->setObjectName("pbProgression");
    nommer_accessible(pbProgression, "progression");
    pbProgression->setRange(0, echelons_progression);
    pbProgression->setValue(0);
    colonne->addWidget(pbProgression);
    lbProgression = creer_label(this, "lbProgression", QString::fromStdString("0 / " + entier_texte(demarrage::passes) + " passes"));
    nommer_resultat(lbProgression, "passes faites", QString::fromUtf8("passes faites, passes par seconde, temps restant"));
    colonne->addWidget(lbProgression);
    lbEtat = creer_label(this, "lbEtat", "");
    nommer_resultat(lbEtat, QString::fromUtf8("état de l'apprentissage"));
    colonne->addWidget(lbEtat);
    lbRegularisation = creer_label(this, "lbRegularisation", "");
    nommer_resultat(lbRegularisation, QString::fromUtf8("régularisation"),
                    QString::fromUtf8("paramètres effectifs γ de la régularisation bayésienne et valeurs apprises"));
    colonne->addWidget(lbRegularisation);
    // Its room kept for both notes at once, so that a note coming with the
    // mode or the algorithm moves nothing below it.
    lbNote = new label_reserve(this, {QString::fromUtf8(message_entrees_seules) + "\n" + QString::fromUtf8(note_prevision)});
    lbNote->setObjectName("lbNote");
    lbNote->setTextFormat(Qt::PlainText);
    lbNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // the room left over below the note
    nommer_resultat(lbNote, "note");
    colonne->addWidget(lbNote);

    auto* hasard = new QHBoxLayout;
    colonne->addLayout(hasard);
    edGraine = creer_edit(this, "edGraine", "", 1, 10);
    nommer_champ(edGraine, "graine du hasard");
    hasard->addWidget(etiquette(this, "lbGraine", "graine du hasard :", edGraine));
    hasard->addWidget(edGraine);
    btnSemer = creer_bouton(this, "btnSemer", "semer");
    btnSemer->setToolTip(QString::fromUtf8("Réinitialise le générateur avec cette graine : la même graine, la même "
                                           "structure et les mêmes étapes redonnent les mêmes poids"));
    hasard->addWidget(btnSemer);
    hasard->addStretch(1);
    colonne->addStretch(1);
    ordonner_tabulation({cmbAlgorithme, cbEchelle, edPasses, edCible, edApprentissage, edValidation, edTest,
                         cbArretPrecoce, edPatience, btnDemarrer, btnArreter, edGraine, btnSemer});

    minuterie_ = new QTimer(this);
    minuterie_->setObjectName("minuterieContinu");
    minuterie_->setInterval(0);
}

void TfmContinu::connecter_gestionnaires() {
    auto clic = [this](QPushButton* b, void (TfmContinu::*h)()) {
        connecter(b, &QPushButton::clicked, this, [this, h](auto&&...) { (this->*h)(); });
    };
    clic(btnDemarrer, &TfmContinu::btnDemarrerClick);
    clic(btnArreter, &TfmContinu::btnArreterClick);
    clic(btnSemer, &TfmContinu::btnSemerClick);
    connecter(cmbAlgorithme, &QComboBox::currentIndexChanged, this, [this] { cmbAlgorithmeChange(); });
    connecter(cbEchelle, &QCheckBox::toggled, this, [this] {
        effacer_etat();
        montrer_note();
    });
    for (QLineEdit* e : {edPasses, edCible})
        connecter(e, &QLineEdit::textChanged, this, [this] { effacer_etat(); });
    connecter_division();
    connecter(minuterie_, &QTimer::timeout, this, [this] { tranche(); });
}

void TfmContinu::montrer() {
    montrer_graine();
    montrer_note();
    montrer_division();
    show();
    raise();
    activateWindow();
}

bool TfmContinu::en_cours() const { return course_ && course_->en_cours(); }

long long TfmContinu::passes_faites() const { return course_ ? course_->faites() : 0; }

algorithme TfmContinu::algorithme_choisi() const { return static_cast<algorithme>(cmbAlgorithme->currentIndex()); }

// "mettre à l'échelle" belongs to the batch algorithms; each algorithm
// shows the division it was left with.
void TfmContinu::cmbAlgorithmeChange() {
    effacer_etat();
    cbEchelle->setEnabled(algorithme_choisi() != algorithme::passe_decrite);
    garder_division(algorithme_montre_);
    reprendre_division(algorithme_choisi());
    montrer_note();
}

// What the figures mean for the network and the mode at hand.
void TfmContinu::montrer_note() {
    QStringList notes;
    const TANN* r = fmMain ? fmMain->reseau.get() : nullptr;
    const bool lot = algorithme_choisi() != algorithme::passe_decrite;
    if (lot && cbEchelle->isChecked() && r && !sortie_lineaire(r->couches[r->nb_couches]))
        notes << QString::fromUtf8(message_entrees_seules);
    if (fmMain && fmMain->mode() == 1) notes << QString::fromUtf8(note_prevision);
    lbNote->setText(notes.join("\n"));
}

// What the last run ended on no longer says what the settings would do.
void TfmContinu::effacer_etat() {
    if (lbEtat && !en_cours()) lbEtat->clear();  // none yet while the controls are made
}

void TfmContinu::montrer_graine() { ecrire(edGraine, entier_texte(hasard_graine())); }

void TfmContinu::btnSemerClick() {
    const int graine = entier_de(edGraine);
    if (graine < 0)
        throw erreur_conversion("« " + texte_de(edGraine) + " » : la graine est un nombre entier de 0 à " +
                                entier_texte(graine_max) + " (graine du hasard)");
    hasard_initialiser(static_cast<unsigned>(graine));
    montrer_graine();
    division_modifiee();  // regression draws its division from the seed
}

// ---- a run -------------------------------------------------------------------------

namespace {
reglages_course reglages_de(const QLineEdit* passes, const QLineEdit* cible) {
    reglages_course r;
    r.passes = entier_de(passes);
    if (r.passes < 1)
        throw erreur_conversion("« " + texte_de(passes) + " » : il faut au moins une passe (passes)");
    if (!cible->text().trimmed().isEmpty()) r.cible = reel_strict_de(cible);
    return r;
}

// What would change the network, the samples or the options while a run
// reads them: the structure panel but for "aide", "a propos" and "quitter",
// the catalogue, the learning options, the noise, the clock, the manual
// window's writes.
std::vector<QWidget*> controles_du_reseau(TfmMain& m, TfmUser* u) {
    std::vector<QWidget*> c;
    QWidget* boutons_droits = m.structure.Button1->parentWidget();
    for (QWidget* w : m.structure.gbStructure->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != boutons_droits) c.push_back(w);
    const panneau_gauche& g = m.gauche;
    for (QWidget* w : {static_cast<QWidget*>(g.gbFonction), static_cast<QWidget*>(g.gbApprentissage),
                       static_cast<QWidget*>(g.btnBruit), static_cast<QWidget*>(g.edBruitP),
                       static_cast<QWidget*>(g.plHorl)})
        c.push_back(w);
    if (u) {
        c.push_back(u->btnModifier);
        c.push_back(u->btnApprendre);
    }
    return c;
}
}  // namespace

void TfmContinu::btnDemarrerClick() {
    if (en_cours() || !fmMain) return;
    if (!fmMain->reseau) {
        afficher_message(message_sans_reseau);
        return;
    }
    const reglages_course r = reglages_de(edPasses, edCible);
    const algorithme a = algorithme_choisi();
    const reglages_division rd = reglages_division_lus();
    if (const std::string refus = refus_parts(rd.parts); !refus.empty()) {
        afficher_message(refus);
        return;
    }
    division d = diviser(fmMain->serie, rd.parts, *forme_des_exemples(), hasard_graine());
    if (const std::string refus = refus_division(d, rd); !refus.empty()) {
        afficher_message(refus);
        return;
    }
    lot_.reset();
    suivi_.reset();
    if (a != algorithme::passe_decrite && !preparer_lot(a, d)) return;
    // The whole run is one step of undo, taken before anything changes.
    fmMain->avant_changement_reseau("apprentissage continu");
    if (lot_) commencer_lot(*lot_, *fmMain->reseau, cbEchelle->isChecked(), fmMain->valeurs_tirees);
    if (!d.entiere()) suivi_ = std::make_unique<suivi_division>(std::move(d), fmMain->serie, rd);
    algorithme_course_ = a;
    std::vector<QWidget*> verrouilles = controles_du_reseau(*fmMain, fmUser);
    for (QWidget* w : {static_cast<QWidget*>(cmbAlgorithme), static_cast<QWidget*>(cbEchelle),
                       static_cast<QWidget*>(edPasses), static_cast<QWidget*>(edCible),
                       static_cast<QWidget*>(edApprentissage), static_cast<QWidget*>(edValidation),
                       static_cast<QWidget*>(edTest), static_cast<QWidget*>(cbArretPrecoce),
                       static_cast<QWidget*>(edPatience), static_cast<QWidget*>(btnDemarrer),
                       static_cast<QWidget*>(edGraine), static_cast<QWidget*>(btnSemer)})
        verrouilles.push_back(w);
    verrou_ = std::make_unique<verrou_controles>(verrouilles, std::vector<QAction*>{fmMain->actAnnuler, fmMain->actRetablir, fmMain->actOuvrirSession});
    btnArreter->setEnabled(true);
    en_attente_ = 0;
    a_jour_ = true;
    etapes_ = etapes_de_course();
    course_ = std::make_unique<course_continue>(r, [this] { return une_passe(); });
    pbProgression->setValue(0);
    lbEtat->setText(QString::fromUtf8(texte_fin(fin_course::aucune)));
    montrer_progression();
    montrer_regularisation();
    minuterie_->start();
}

// The batch algorithm and its examples, built from the samples as the pass
// presents them, the training ones of the division; nothing changes yet.
// Levenberg–Marquardt refuses a network too large for it with its own
// message. (With scaling, a network still as its creation drew it then
// starts from its weights read as those of the scaled problem.)
bool TfmContinu::preparer_lot(algorithme a, const division& d) {
    TfmMain& m = *fmMain;
    TANN& r = *m.reseau;
    if (const std::string refus = refus_algorithme(r, a); !refus.empty()) {
        afficher_message(refus);
        return false;
    }
    lecture_serie l;
    l.prevision = m.mode() == 1;
    l.horloge = m.gauche.cbHorl->isChecked();
    if (l.prevision && l.horloge) l.periode = entier_de(m.gauche.edPer);
    l.champ_periode = champ_texte(m.gauche.edPer);
    lot_ = ::preparer_lot(r, m.serie, a, cbEchelle->isChecked(), l, &d);
    montrer_note();
    return true;
}

// The main window's side of each pass: its pass, its measure and its
// evaluation; a failed measure is reported by a redraw, as after a click.
etapes_passe TfmContinu::etapes_de_course() {
    TfmMain* m = fmMain;
    etapes_passe e;
    e.passe_decrite = [this, m](const ::serie& s) {
        const bool faite = m->apprendre_serie(s, &attente_de_passe_);
        if (std::exchange(passe_montree_, false)) lbEtat->setText(QString::fromUtf8(texte_fin(fin_course::aucune)));
        if (!faite) throw travail_arrete();
    };
    e.mesure = [m] { return m->reglages_de_mesure(); };
    e.calculs_evaluation = [m] { m->evaluer_sans_montrer(); };
    e.mesure_echouee = [this] { redessiner(); };
    e.prevision = m->mode() == 1;
    return e;
}

// Runs passes for one slice, then redraws if it is time; an error ends the
// run with the passes before it kept, and is shown as after a click.
void TfmContinu::tranche() {
    // Within another long action (an evaluation asked meanwhile), which runs
    // events while it waits: nothing touches the network then, and the run
    // looks again a little later rather than at every turn of that wait.
    if (action_longue_en_cours()) {
        minuterie_->stop();
        QTimer::singleShot(intervalle_en_attente, this, [this] {
            if (en_cours()) minuterie_->start();
        });
        return;
    }
    if (!en_cours()) {
        minuterie_->stop();
        return;
    }
    // A long pass or redraw runs events while it waits: no slice within this one.
    minuterie_->stop();
    try {
        course_->tranche(duree_tranche, passes_par_tranche_);
        const bool finie = !en_cours();
        if (finie) conclure();
        if (course_->redessin_du() && !a_jour_) redessiner();
        if (!finie && !en_cours()) conclure();  // the redraw's evaluation was stopped by the user
    } catch (...) {
        course_->echouer();
        finir();
        throw;
    }
    if (en_cours())
        minuterie_->start();
    else
        finir();
}

// One pass of "apprendre série", exactly as a click makes it but for the
// evaluation, which the redraws make, or one epoch of the batch algorithm
// (passe_de_course); the counter moves on before the pass, as a click's does.
bilan_passe TfmContinu::une_passe() {
    const bool a_jour = a_jour_;
    ++en_attente_;
    a_jour_ = false;
    try {
        return passe_de_course(*fmMain->reseau, fmMain->serie, lot_.get(), fmMain->historique_des_erreurs, etapes_,
                               suivi_.get());
    } catch (const travail_arrete&) {
        // Stopped half-way: the pass was not made.
        --en_attente_;
        a_jour_ = a_jour;
        throw;
    }
}

void TfmContinu::vider_compteur() {
    if (en_attente_ == 0) return;
    const long long n = en_attente_;
    en_attente_ = 0;
    fmMain->avancer_compteur(n);
}

// The main window as after a click: the counter, the curve or the
// forecasts, the statistics and the inspector; then the progress and the
// history.
void TfmContinu::redessiner() {
    vider_compteur();
    montrer_progression();
    montrer_regularisation();
    if (redessiner_historique) redessiner_historique();
    a_jour_ = true;
    // An evaluation the user stopped stops the run: that was what "arrêter" asked.
    if (!fmMain->reseau->a_couche_stochastique()) {
        if (!fmMain->evaluer()) course_->arreter();
        return;
    }
    // Shown in passing: the draws stay those that the clicks would make.
    const etat_hasard avant = hasard_etat();
    bool faite = true;
    try {
        faite = fmMain->evaluer();
    } catch (...) {
        hasard_retablir(avant);
        throw;
    }
    hasard_retablir(avant);
    if (!faite) course_->arreter();
}

// "en cours : passe 12 à 40 %" while a long pass goes on.
void TfmContinu::montrer_passe_en_cours(long long faits, long long total) {
    if (!course_) return;
    passe_montree_ = true;
    QString t = QString::fromUtf8(texte_fin(fin_course::aucune)) + " : passe " +
                QString::fromStdString(entier_texte(course_->faites()));
    if (total > 0)
        t += QString::fromUtf8(" à ") + QString::number(std::min(100LL, faits * 100 / total)) + " %";
    lbEtat->setText(t);
}

void TfmContinu::montrer_progression() {
    if (!course_) return;
    const double part = static_cast<double>(course_->faites()) / static_cast<double>(course_->demandees());
    pbProgression->setValue(static_cast<int>(std::min(1.0, part) * echelons_progression));
    lbProgression->setText(QString::fromStdString(texte_progression(*course_)));
}

// During a long pass, the pass itself is asked to stop (the wait of
// executer_long hears the click too) and the run ends once it has: nothing
// else may touch the network before.
void TfmContinu::btnArreterClick() {
    if (!en_cours()) return;
    course_->arreter();
    if (action_longue_en_cours()) return;
    conclure();
    terminer();
}

// With early stopping, the network ends on its best validation epoch's
// values, however the run ended but by an error; the last redraw shows them.
void TfmContinu::conclure() {
    if (suivi_ && suivi_->conclure(*fmMain->reseau, course_->fin())) a_jour_ = false;
}

// The last redraw, then the controls given back.
void TfmContinu::terminer() {
    try {
        if (course_->redessin_du() && !a_jour_) redessiner();
    } catch (...) {
        finir();
        throw;
    }
    finir();
}

void TfmContinu::finir() {
    minuterie_->stop();
    vider_compteur();
    verrou_.reset();
    btnArreter->setEnabled(false);
    montrer_progression();
    if (!course_) return;
    const std::string fin = texte_fin(course_->fin(), algorithme_course_);
    lbEtat->setText(QString::fromStdString(suivi_ ? texte_fin_division(fin, course_->fin(), *suivi_) : fin));
}

void TfmContinu::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (en_cours()) garder([this] { btnArreterClick(); });
}
