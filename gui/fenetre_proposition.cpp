/*
 * Runs a search over candidate networks on the main window's samples, ranks them in a table and
 * gives the chosen one to the main window. btnLancerClick reads and checks the settings, then
 * creates recherche_ and starts a timer; each tick, sonder copies the results of candidates that
 * ended, rebuilds the table and, once the search is over, calls finir. termines_ and connus_ are
 * indexed by candidate, while lignes_ gives the candidate shown on each table row, so a row number
 * must go through lignes_ before it reaches the other two. The settings stay locked from the start
 * until finir, even after a stop was asked for.
 */
#include "gui/fenetre_proposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "gui/fenetre_continu.h"
#include "gui/main/main.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/clavier.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/rangee_division.h"

namespace {
// The algorithms offered, in the order of the list.
constexpr algorithme algorithmes_offerts[] = {algorithme::levenberg_marquardt, algorithme::bayesien};
// Same order as algorithmes_offerts: reglages_lus uses the list's index to pick the algorithm. A
// third entry would also need the upper bound of its clamp raised.
const char* const noms_offerts[] = {"Levenberg–Marquardt, arrêt précoce",
                                    "Levenberg–Marquardt, régularisation bayésienne, arrêt précoce"};

const char* const note =
    "Chaque candidat apprend avec « mettre à l'échelle » depuis chacun de ses départs, comme l'apprentissage continu, "
    "sur la division choisie, avec l'arrêt précoce (patience 6) ; il garde le départ de la plus petite erreur de "
    "validation. Les erreurs sont absolues moyennes, dans l'unité des échantillons (en prévision, à un pas) : la "
    "validation classe les candidats, le test les juge sur des exemples qu'aucun n'a vus.";

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, QWidget* pour) {
    QLabel* l = creer_label(parent, nom, texte);
    l->setBuddy(pour);
    return l;
}

QLineEdit* champ(QWidget* parent, const char* nom, const QString& texte, int chiffres, const char* nom_champ) {
    QLineEdit* e = creer_edit(parent, nom, texte, 1, chiffres);
    nommer_champ(e, QString::fromUtf8(nom_champ));
    return e;
}

// An error with four significant digits, "0,05512", "1,234", "12,35".
std::string texte_erreur(double v) {
    // The power of ten of the first digit sets the decimals: 0.05512 gives -2, so 5 decimals;
    // 12.35 gives 1, so 2. A zero has no logarithm and is written with 3 decimals. The limit of 9
    // leaves values below 0.000001 with fewer than four significant digits.
    const int ordre = v > 0 ? static_cast<int>(std::floor(std::log10(v))) : 0;
    const int decimales = std::clamp(3 - ordre, 0, 9);
    return formater(decimales == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(decimales), '0'), v);
}

// "1 min 05 s", "12 s", "0,4 s".
std::string texte_duree(double s) {
    if (s < 10) return formater("0.#", s) + " s";
    // Rounded before it is split, so 59.6 becomes 60 and reads "1 min 00 s", not "60 s". Hours are
    // not split off: 3700 s reads "61 min 40 s".
    const long long t = std::llround(s);
    if (t < 60) return entier_texte(t) + " s";
    const long long m = t / 60, r = t % 60;
    return entier_texte(m) + " min " + (r < 10 ? "0" : "") + entier_texte(r) + " s";
}

// The list of a field, or its conversion error naming it.
std::vector<int> liste_de(const QLineEdit* e) {
    const std::optional<std::vector<int>> v = lire_liste_entiers(texte_de(e));
    if (!v)
        throw erreur_conversion("« " + texte_de(e) +
                                " » n'est pas une liste de nombres entiers comme « 1-3, 12, 24 » (" + champ_texte(e) + ")");
    return *v;
}

QTableWidgetItem* cellule(const std::string& texte, bool nombre = true) {
    auto* c = new QTableWidgetItem(QString::fromStdString(texte));
    // Leaves out the editable flag that a new item has by default; the row can still be selected.
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (nombre) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}
}  // namespace

TfmProposer::TfmProposer(QWidget* parent) : QWidget(parent) {
    setObjectName("fmProposer");
    setWindowTitle(QString::fromUtf8("Proposer un réseau"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program
    fermer_par_echap(this);  // which stops a search, as the title bar's button does
    creer_controles();
    connecter_gestionnaires();
}

TfmProposer::~TfmProposer() = default;

void TfmProposer::creer_controles() {
    auto* colonne = new QVBoxLayout(this);
    auto* grille = new QGridLayout;
    colonne->addLayout(grille);
    creer_reglages(grille);

    auto* boutons = new QHBoxLayout;
    colonne->addLayout(boutons);
    btnLancer = creer_bouton(this, "btnLancer", "lancer");
    btnArreter = creer_bouton(this, "btnArreter", QString::fromUtf8("arrêter"));
    btnArreter->setEnabled(false);
    btnAppliquer = creer_bouton(this, "btnAppliquer", "appliquer");
    btnAppliquer->setToolTip(QString::fromUtf8("Le réseau de la ligne choisie devient celui de la fenêtre principale"));
    btnAppliquer->setEnabled(false);
    for (QPushButton* b : {btnLancer, btnArreter, btnAppliquer}) boutons->addWidget(b);
    boutons->addStretch(1);

    pbProgression = new QProgressBar(this);
    pbProgression->setObjectName("pbProgression");
    nommer_accessible(pbProgression, "progression");
    // The bar has a fixed scale, onto which montrer_progression maps the starts done, so it needs
    // no new range for each search.
    pbProgression->setRange(0, echelons_progression);
    pbProgression->setValue(0);
    colonne->addWidget(pbProgression);
    lbProgression = creer_label(this, "lbProgression", "");
    nommer_resultat(lbProgression, "candidats faits", QString::fromUtf8("candidats faits sur leur total, temps restant"));
    colonne->addWidget(lbProgression);
    lbEtat = creer_label(this, "lbEtat", "");
    nommer_resultat(lbEtat, QString::fromUtf8("état de la recherche"));
    colonne->addWidget(lbEtat);
    creer_table();
    colonne->addWidget(tbCandidats, 1);
    lbNote = creer_label(this, "lbNote", QString::fromUtf8(note));
    nommer_resultat(lbNote, "note");
    lbNote->setWordWrap(true);
    colonne->addWidget(lbNote);
    // Comes once all the controls exist. The table stands before "appliquer", although it lies
    // below it, because a row is chosen before it is applied.
    ordonner_tabulation({edFenetres, edCachees, cmbAlgorithme, edApprentissage, edValidation, edTest, edDeparts,
                         edEpoques, edGraine, btnLancer, btnArreter, tbCandidats, btnAppliquer});

    // Only prepared here: btnLancerClick starts it and finir stops it, so nothing is polled
    // between searches.
    minuterie_ = new QTimer(this);
    minuterie_->setObjectName("minuterieProposition");
    minuterie_->setInterval(intervalle_sondage_ms);
}

void TfmProposer::creer_reglages(QGridLayout* grille) {
    // Empty until montrer_fenetres_par_defaut proposes windows that suit the main window's clock.
    edFenetres = champ(this, "edFenetres", "", 24, "fenêtres d'entrée");
    edFenetres->setToolTip(QString::fromUtf8("Prévision : les nombres de valeurs passées à essayer en entrée (« 1-3, 12, "
                                             "24 »), l'horloge en plus quand elle est cochée"));
    grille->addWidget(etiquette(this, "lbFenetres", QString::fromUtf8("fenêtres d'entrée :"), edFenetres), 0, 0);
    grille->addWidget(edFenetres, 0, 1, 1, 3);
    edCachees = champ(this, "edCachees", "2, 4, 8, 16", 24, "neurones cachés");
    grille->addWidget(etiquette(this, "lbCachees", QString::fromUtf8("neurones cachés :"), edCachees), 1, 0);
    grille->addWidget(edCachees, 1, 1, 1, 3);

    cmbAlgorithme = creer_liste(this, "cmbAlgorithme");
    for (const char* nom : noms_offerts) cmbAlgorithme->addItem(QString::fromUtf8(nom));
    nommer_accessible(cmbAlgorithme, "algorithme");
    grille->addWidget(etiquette(this, "lbAlgorithme", "algorithme :", cmbAlgorithme), 2, 0);
    grille->addWidget(cmbAlgorithme, 2, 1, 1, 3);

    // The first algorithm's default shares serve for both: choosing the other in the list does not
    // rewrite them.
    const parts_division p = division_par_defaut(algorithme::levenberg_marquardt);
    edApprentissage = champ(this, "edApprentissage", QString::number(p.apprentissage), 3, "division, apprentissage (%)");
    edValidation = champ(this, "edValidation", QString::number(p.validation), 3, "division, validation (%)");
    edTest = champ(this, "edTest", QString::number(p.test), 3, "division, test (%)");
    QHBoxLayout* parts = rangee_division(this, edApprentissage, edValidation, edTest);
    grille->addWidget(etiquette(this, "lbDivisionTitre", "division :", edApprentissage), 3, 0);
    grille->addLayout(parts, 3, 1, 1, 3);

    // The defaults shown are those of the settings structure itself, so the two cannot drift
    // apart.
    const reglages_proposition defaut;
    edDeparts = champ(this, "edDeparts", QString::number(defaut.departs), 3, "départs par candidat");
    grille->addWidget(etiquette(this, "lbDeparts", QString::fromUtf8("départs par candidat :"), edDeparts), 4, 0);
    grille->addWidget(edDeparts, 4, 1);
    edEpoques = champ(this, "edEpoques", QString::number(defaut.epoques), 6, "époques au plus");
    grille->addWidget(etiquette(this, "lbEpoques", QString::fromUtf8("époques au plus :"), edEpoques), 4, 2);
    grille->addWidget(edEpoques, 4, 3);
    edGraine = champ(this, "edGraine", "", 10, "graine");
    edGraine->setToolTip(QString::fromUtf8("La même graine, les mêmes réglages et les mêmes échantillons redonnent la "
                                           "même table, quel que soit le nombre de cœurs"));
    grille->addWidget(etiquette(this, "lbGraine", "graine :", edGraine), 5, 0);
    grille->addWidget(edGraine, 5, 1);
}

void TfmProposer::creer_table() {
    tbCandidats = new QTableWidget(0, nb_colonnes, this);
    tbCandidats->setObjectName("tbCandidats");
    nommer_accessible(tbCandidats, "candidats", QString::fromUtf8("les candidats, classés par erreur de validation"));
    // The labels follow the order of the col_ constants with which remplir_table places its cells,
    // and there must be nb_colonnes of them.
    tbCandidats->setHorizontalHeaderLabels({QString::fromUtf8("entrées"), QString::fromUtf8("cachés"),
                                            QString::fromUtf8("valeurs apprises"), QString::fromUtf8("validation"),
                                            "test", QString::fromUtf8("époques"), "temps", "remarque"});
    tbCandidats->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbCandidats->setSelectionMode(QAbstractItemView::SingleSelection);
    tbCandidats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbCandidats->verticalHeader()->setVisible(false);
    tbCandidats->horizontalHeader()->setStretchLastSection(true);
    tbCandidats->setMinimumHeight(220);
}

void TfmProposer::connecter_gestionnaires() {
    auto clic = [this](QPushButton* b, void (TfmProposer::*h)()) {
        // The generic lambda swallows the "checked" argument of clicked, so handlers without
        // parameters can be given as member pointers.
        connecter(b, &QPushButton::clicked, this, [this, h](auto&&...) { (this->*h)(); });
    };
    clic(btnLancer, &TfmProposer::btnLancerClick);
    clic(btnArreter, &TfmProposer::btnArreterClick);
    clic(btnAppliquer, &TfmProposer::btnAppliquerClick);
    connecter(minuterie_, &QTimer::timeout, this, [this] { sonder(); });
    connecter(tbCandidats, &QTableWidget::itemSelectionChanged, this, [this] { montrer_appliquer(); });
}

// The row selected, -1 for none.
int TfmProposer::ligne_choisie() const {
    // Whole rows are selected, so any selected cell gives the row.
    const QList<QTableWidgetItem*> choisis = tbCandidats->selectedItems();
    const int ligne = choisis.isEmpty() ? -1 : choisis.front()->row();
    // btnLancerClick empties lignes_ before the table, so a selection change can arrive while old
    // rows are still there. Counting such a row as none keeps montrer_appliquer from reading past
    // the end of lignes_.
    return ligne < static_cast<int>(lignes_.size()) ? ligne : -1;
}

// "appliquer" for a row whose candidate has a network.
void TfmProposer::montrer_appliquer() {
    const int ligne = ligne_choisie();
    // Goes from the row to the candidate through lignes_, then to its result. Empty "valeurs" mean
    // there is no network to apply. A candidate that ended can be applied while the others still
    // learn.
    btnAppliquer->setEnabled(recherche_ && ligne >= 0 &&
                             !termines_[static_cast<std::size_t>(lignes_[static_cast<std::size_t>(ligne)])].valeurs.empty());
}

void TfmProposer::montrer() {
    // During a search the locked fields show the settings it runs with, so they are left alone.
    // Otherwise each opening writes a seed again, over the one in the field.
    if (!en_cours()) {
        montrer_fenetres_par_defaut();
        ecrire(edGraine, entier_texte(hasard_graine()));
    }
    show();
    raise();
    activateWindow();
}

// The windows follow the main window's clock until the user writes others.
void TfmProposer::montrer_fenetres_par_defaut() {
    if (!fmMain) return;
    const bool prevision = fmMain->mode() == 1;
    edFenetres->setEnabled(prevision);
    const bool horloge = fmMain->gauche.cbHorl->isChecked();
    const std::optional<int> periode = entier_si_lisible(fmMain->gauche.edPer);
    // With the clock ticked but its period unreadable, the windows proposed are those without a
    // clock, and the 0 stands in for the missing period.
    const QString proposees =
        QString::fromStdString(texte_liste_entiers(fenetres_par_defaut(horloge && periode, periode.value_or(0))));
    // A text equal to the last proposal counts as untouched and follows the clock; any other is
    // the user's and stays, until it is emptied. The comparison needs the old proposal, so
    // fenetres_proposees_ is updated after it.
    if (edFenetres->text().trimmed().isEmpty() || edFenetres->text() == fenetres_proposees_) ecrire(edFenetres, proposees);
    fenetres_proposees_ = proposees;
}

bool TfmProposer::en_cours() const { return en_cours_; }

// ---- a search ----------------------------------------------------------------------

// Every field read, each error naming its field, before anything changes.
reglages_proposition TfmProposer::reglages_lus() const {
    reglages_proposition r;
    r.prevision = fmMain->mode() == 1;
    // The clock counts in forecasting alone. The period and the windows are likewise read just
    // when they serve, so an unreadable text in one of them does not stop a search that ignores
    // it.
    r.horloge = r.prevision && fmMain->gauche.cbHorl->isChecked();
    if (r.horloge) r.periode = entier_de(fmMain->gauche.edPer);
    if (r.prevision) r.fenetres = liste_de(edFenetres);
    r.cachees = liste_de(edCachees);
    // A list with nothing chosen has the index -1, which becomes the first algorithm.
    r.algo = algorithmes_offerts[std::clamp(cmbAlgorithme->currentIndex(), 0, 1)];
    r.parts = {entier_de(edApprentissage), entier_de(edValidation), entier_de(edTest)};
    r.departs = entier_de(edDeparts);
    r.epoques = entier_de(edEpoques);
    const int graine = entier_de(edGraine);
    // Refused before the conversion to unsigned, which would turn -1 into a huge seed.
    if (graine < 0)
        throw erreur_conversion("« " + texte_de(edGraine) + " » : la graine est un nombre entier de 0 à " +
                                entier_texte(graine_max) + " (graine)");
    r.graine = static_cast<unsigned>(graine);
    return r;
}

void TfmProposer::btnLancerClick() {
    if (en_cours() || !fmMain) return;
    // Reading and checking come before any change: if a field is wrong or the settings are
    // refused, the previous search and its table remain usable.
    const reglages_proposition r = reglages_lus();
    if (const std::string refus = refus_proposition(r, fmMain->serie); !refus.empty()) {
        afficher_message(refus);
        return;
    }
    // The old search is destroyed before the new one is built; the assignment alone would have
    // both alive for a moment.
    recherche_.reset();
    recherche_ = std::make_unique<recherche_reseau>(fmMain->serie, r, fils);
    const std::size_t n = recherche_->candidats().size();
    // Both vectors get one place per candidate, so the indices the search announces are valid in
    // them. connus_ tells a result that arrived from an initial one.
    termines_.assign(n, resultat_candidat{});
    connus_.assign(n, false);
    lignes_.clear();
    tbCandidats->setRowCount(0);
    btnAppliquer->setEnabled(false);
    // Set before montrer_progression, which uses it to choose between the time left and the time
    // taken.
    en_cours_ = true;
    verrouiller(true);
    lbEtat->setText(QString::fromUtf8("en cours sur ") + QString::number(recherche_->fils()) +
                    QString::fromUtf8(recherche_->fils() > 1 ? " fils" : " fil"));
    montrer_progression();
    minuterie_->start();
}

// The table and "appliquer" are not locked, so results can be looked at and applied during the
// search.
void TfmProposer::verrouiller(bool pendant) {
    for (QWidget* w : {static_cast<QWidget*>(edCachees), static_cast<QWidget*>(cmbAlgorithme),
                       static_cast<QWidget*>(edApprentissage), static_cast<QWidget*>(edValidation),
                       static_cast<QWidget*>(edTest), static_cast<QWidget*>(edDeparts),
                       static_cast<QWidget*>(edEpoques), static_cast<QWidget*>(edGraine),
                       static_cast<QWidget*>(btnLancer)})
        w->setEnabled(!pendant);
    // Unlocking must not enable the windows outside forecasting, so this field has a condition of
    // its own.
    edFenetres->setEnabled(!pendant && fmMain && fmMain->mode() == 1);
    btnArreter->setEnabled(pendant);
}

void TfmProposer::sonder() {
    if (!recherche_) return;
    const bool fini = recherche_->termine();  // read first: every candidate ended before it is then announced
    bool nouveaux = false;
    for (int i : recherche_->nouveaux_termines()) {
        // The result is copied, so the table is rebuilt from termines_ without asking the search
        // again for candidates already known.
        termines_[static_cast<std::size_t>(i)] = recherche_->resultat(i);
        connus_[static_cast<std::size_t>(i)] = true;
        nouveaux = true;
    }
    if (nouveaux) remplir_table();
    montrer_progression();
    // If the last candidate ends between the reading of "fini" and the list, "fini" is still false
    // and the next tick finishes. en_cours_ keeps finir to one call per search.
    if (fini && en_cours_) finir();
}

// The rows of the candidates ended, by validation error; the choice stays on its candidate.
void TfmProposer::remplir_table() {
    const int ligne = ligne_choisie();
    // Remembers the candidate and not the row, since a better one arriving moves the rows down; it
    // must be read before lignes_ is rebuilt.
    const int choisi = ligne >= 0 ? lignes_[static_cast<std::size_t>(ligne)] : -1;
    std::vector<resultat_candidat> connus;
    std::vector<int> indices;
    for (std::size_t i = 0; i < termines_.size(); ++i)
        if (connus_[i]) {
            connus.push_back(termines_[i]);
            indices.push_back(static_cast<int>(i));
        }
    lignes_.clear();
    // The order refers to places in "connus", and indices turns them back into candidates. If 2
    // and 5 have ended and 5 is better, indices is {2, 5}, the order {1, 0} and lignes_ becomes
    // {5, 2}.
    for (int k : ordre_par_validation(connus)) lignes_.push_back(indices[static_cast<std::size_t>(k)]);
    tbCandidats->setRowCount(static_cast<int>(lignes_.size()));
    for (std::size_t l = 0; l < lignes_.size(); ++l) {
        const resultat_candidat& c = termines_[static_cast<std::size_t>(lignes_[l])];
        const int row = static_cast<int>(l);
        // Without a validation error in the first row no candidate is called best.
        const bool meilleur = l == 0 && c.validation;
        // The first case that holds wins. An error shows just when no validation error was
        // obtained, so a candidate that has both keeps its figures without that remark.
        std::string remarque = c.refuse() ? "refusé : " + c.refus
                               : !c.erreur.empty() && !c.validation ? "erreur : " + c.erreur
                               : meilleur ? "meilleur"
                                          : "";
        // Added to what is already there, as in "meilleur ; arrêté, 2 départ(s) sur 5".
        if (c.arrete)
            remarque += (remarque.empty() ? "" : " ; ") + std::string("arrêté, ") + entier_texte(c.departs_faits) +
                        " départ(s) sur " + entier_texte(recherche_->reglages().departs);
        // The mode and clock are those of the search, not of the main window, which may have
        // changed since. A window of 12 reads "(12)" or "(12 + horloge)".
        const std::string fenetre = recherche_->reglages().prevision
                                        ? " (" + entier_texte(c.c.fenetre) + (recherche_->reglages().horloge ? " + horloge)" : ")")
                                        : "";
        tbCandidats->setItem(row, col_entrees, cellule(entier_texte(c.entrees) + fenetre));
        tbCandidats->setItem(row, col_cachees, cellule(entier_texte(c.c.cachees)));
        tbCandidats->setItem(row, col_valeurs, cellule(entier_texte(c.valeurs_apprises)));
        // A missing error leaves the cell blank, where a 0 would read as a perfect result.
        tbCandidats->setItem(row, col_validation, cellule(c.validation ? texte_erreur(*c.validation) : ""));
        tbCandidats->setItem(row, col_test, cellule(c.test ? texte_erreur(*c.test) : ""));
        tbCandidats->setItem(row, col_epoques, cellule(c.departs_faits > 0 ? entier_texte(c.epoques) : ""));
        tbCandidats->setItem(row, col_temps, cellule(c.departs_faits > 0 ? texte_duree(c.secondes) : ""));
        tbCandidats->setItem(row, col_remarque, cellule(remarque, false));
        // Bold comes after the row's cells are placed, as item must find one in each column.
        if (meilleur)
            for (int k = 0; k < nb_colonnes; ++k) {
                QFont gras = tbCandidats->item(row, k)->font();
                gras.setBold(true);
                tbCandidats->item(row, k)->setFont(gras);
            }
    }
    tbCandidats->resizeColumnsToContents();
    // The old selection would stay on its row number, which may now show another candidate. With
    // no earlier choice "choisi" is -1, which is not in lignes_, so nothing is selected.
    tbCandidats->clearSelection();
    const auto ou = std::find(lignes_.begin(), lignes_.end(), choisi);
    if (ou != lignes_.end()) tbCandidats->selectRow(static_cast<int>(ou - lignes_.begin()));
    // Called in any case, because the same row may now stand for another candidate without a last
    // selection signal to say so.
    montrer_appliquer();
}

void TfmProposer::montrer_progression() {
    if (!recherche_) return;
    const int total = recherche_->total(), faits = recherche_->faits();
    // Multiplied as long long so that the product does not overflow an int, and before the
    // division so that 3 starts of 12 fill a quarter of the bar. With no start to make, the bar is
    // full.
    pbProgression->setValue(total > 0 ? static_cast<int>(static_cast<long long>(faits) * echelons_progression / total)
                                      : echelons_progression);
    int candidats = 0;
    for (bool c : connus_) candidats += c;
    std::string t = entier_texte(candidats) + " / " + entier_texte(static_cast<long long>(connus_.size())) +
                    " candidats (" + entier_texte(faits) + " / " + entier_texte(total) + " départs)";
    // No time left is given once a stop was asked for. After the end the time taken replaces it.
    if (en_cours_)
        if (const std::optional<double> reste = recherche_->secondes_restantes(); reste && !recherche_->arret_demande())
            t += ", reste " + texte_duree(*reste);
    if (!en_cours_) t += ", en " + texte_duree(recherche_->secondes());
    lbProgression->setText(QString::fromStdString(t));
}

void TfmProposer::btnArreterClick() {
    if (!en_cours()) return;
    // Asks without waiting: the timer goes on, and sonder calls finir once the search reports its
    // end. The fields stay locked until then.
    recherche_->arreter();
    lbEtat->setText(QString::fromUtf8("arrêt demandé : les départs en cours finissent leur époque"));
}

void TfmProposer::finir() {
    minuterie_->stop();
    // Cleared before verrouiller and montrer_progression, the second of which then writes the time
    // taken.
    en_cours_ = false;
    verrouiller(false);
    lbEtat->setText(QString::fromUtf8(recherche_->arret_demande() ? "arrêté" : "terminé"));
    montrer_progression();
    // The best row chosen, unless the user chose another.
    if (ligne_choisie() < 0 && !lignes_.empty() && termines_[static_cast<std::size_t>(lignes_[0])].validation)
        tbCandidats->selectRow(0);
    // Selecting a row already calls this, but nothing does when the selection did not change.
    montrer_appliquer();
}

// The chosen row's network, with the mode and the clock it learned with.
void TfmProposer::btnAppliquerClick() {
    const int ligne = ligne_choisie();
    // A click needs a search, a main window and a row; the row is turned into a candidate just
    // after, as the search knows no table order.
    if (!recherche_ || !fmMain || ligne < 0) return;
    const int i = lignes_[static_cast<std::size_t>(ligne)];
    if (termines_[static_cast<std::size_t>(i)].valeurs.empty()) return;
    // A continuous run learns the main window's network with examples of its shape.
    if (fmMain->fmContinu && fmMain->fmContinu->en_cours()) {
        afficher_message(message_course_en_cours);
        return;
    }
    // Taken from the search and not from the fields, which are unlocked after it and may hold
    // other values by now.
    const reglages_proposition& r = recherche_->reglages();
    fmMain->appliquer_reseau(recherche_->reseau(i), "appliquer un réseau proposé", r.prevision, r.horloge, r.periode);
}

void TfmProposer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closing the window asks for the stop but does not end the polling: the timer goes on while
    // it is hidden, so finir still runs and unlocks the fields for the next opening.
    if (en_cours()) garder([this] { btnArreterClick(); });
}
