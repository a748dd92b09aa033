/*
 * Lets the user settle how a text table is split and which columns give x and y, working on its
 * first rows, while the whole table is read again to show what those settings yield. The file's
 * bytes stay in octets_ and the settings in r_: ouvrir fills both, and a setting's handler then
 * changes r_ and calls rafraichir, which rebuilds the columns, the lists, the full reading, the
 * preview and the summary in that order. Of the handlers, just the field separator's splits the
 * preview rows again. While code fills the lists, remplissage_ keeps their signals from the
 * handlers.
 */
#include "gui/import_tableau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/erreurs.h"
#include "platform/qt/garde.h"
#include "core/tableau_detection.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"

namespace {
// In the order of separateur_champs and separateur_decimal.
const char* const separateurs[] = {"virgule ( , )", "point-virgule ( ; )", "tabulation", "espaces"};
const char* const decimales[] = {"point ( . )", "virgule ( , )"};
const char* const numero_de_ligne = "numéro de ligne";

// The chosen columns' tints, and the rows the reading leaves out in grey.
const QColor teinte_x(221, 232, 255), teinte_y(255, 226, 226), teinte_deux(238, 226, 255);

QString qt(const std::string& t) { return QString::fromStdString(t); }

// Goes by index alone, so two columns with the same header name are still told apart.
bool est_colonne(const colonne_tableau& c, int j) { return c.indice == j; }
}  // namespace

TfmImportTableau::TfmImportTableau(QWidget* parent) : QDialog(parent) {
    setObjectName("fmImportTableau");
    setWindowTitle("importer un tableau");
    // Without this, Qt would count the dialog among the windows whose closing can end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Connecting needs the controls' pointers, so they are built first. The column lists stay
    // empty until ouvrir fills them.
    creer_controles();
    connecter_gestionnaires();
    resize(780, 600);
}

TfmImportTableau::~TfmImportTableau() = default;

void TfmImportTableau::creer_controles() {
    auto* colonne = new QVBoxLayout(this);
    lbFichier = creer_label(this, "lbFichier", "");
    lbFichier->setWordWrap(true);
    nommer_resultat(lbFichier, "fichier");
    colonne->addWidget(lbFichier);
    twApercu = new QTableWidget(this);
    twApercu->setObjectName("twApercu");
    twApercu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twApercu->setSelectionMode(QAbstractItemView::NoSelection);
    twApercu->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    twApercu->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    twApercu->verticalHeader()->setDefaultSectionSize(twApercu->fontMetrics().height() + 6);
    nommer_accessible(twApercu, QString::fromUtf8("premières lignes du tableau"),
                      QString::fromUtf8("les colonnes choisies en couleur, les lignes ignorées en gris"));
    // The stretch factor gives the preview whatever height the labels, settings and buttons leave.
    colonne->addWidget(twApercu, 1);
    auto* grille = new QGridLayout;
    creer_reglages(grille);
    colonne->addLayout(grille);
    lbUnite = creer_label(this, "lbUnite", "");
    nommer_resultat(lbUnite, "unité de x");
    colonne->addWidget(lbUnite);
    lbIgnorees = creer_label(this, "lbIgnorees", "");
    lbIgnorees->setWordWrap(true);
    nommer_resultat(lbIgnorees, QString::fromUtf8("échantillons et lignes ignorées"));
    colonne->addWidget(lbIgnorees);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    btnOk = creer_bouton(this, "btnOk", "ok");
    btnOk->setDefault(true);
    btnAnnuler = creer_bouton(this, "btnAnnuler", "annuler");
    boutons->addWidget(btnOk);
    boutons->addWidget(btnAnnuler);
    colonne->addLayout(boutons);
}

// Two rows: how the text splits, then which columns are read.
void TfmImportTableau::creer_reglages(QGridLayout* grille) {
    cmbSeparateur = creer_liste(this, "cmbSeparateur");
    // An item's position is its enum value: cmbSeparateurChange casts the index to
    // separateur_champs and remplir_listes casts it back, so the items must not be sorted or
    // reordered apart from the enum.
    for (const char* s : separateurs) cmbSeparateur->addItem(QString::fromUtf8(s));
    cmbDecimale = creer_liste(this, "cmbDecimale");
    for (const char* d : decimales) cmbDecimale->addItem(QString::fromUtf8(d));
    cbEntete = creer_case(this, "cbEntete", QString::fromUtf8("ligne d'en-tête (noms des colonnes)"), true);
    cmbX = creer_liste(this, "cmbX");
    cmbY = creer_liste(this, "cmbY");
    cbFiltre = creer_case(this, "cbFiltre",
                          QString::fromUtf8("seulement les échantillons (lignes « echantillon » de l'export)"), true);
    // Hidden at first; remplir_listes shows it according to export_.
    cbFiltre->setVisible(false);
    // Each entry gives the label's cell, and its list goes one column to the right: lbDecimale in
    // row 0, column 2 puts cmbDecimale in column 3. Columns 0 to 3 are thus taken and column 4 is
    // left for the check boxes.
    const struct {
        const char* nom;
        const char* texte;
        QComboBox* liste;
        int ligne, colonne;
    } libelles[] = {{"lbSeparateur", "séparateur des champs :", cmbSeparateur, 0, 0},
                    {"lbDecimale", "séparateur décimal :", cmbDecimale, 0, 2},
                    {"lbX", "x :", cmbX, 1, 0},
                    {"lbY", "y :", cmbY, 1, 2}};
    for (const auto& l : libelles) {
        QLabel* etiquette = creer_label(this, l.nom, QString::fromUtf8(l.texte));
        etiquette->setBuddy(l.liste);
        // The list is announced by its label without the colon: "séparateur des champs :" becomes
        // "séparateur des champs".
        nommer_accessible(l.liste, etiquette->text().remove(':').trimmed());
        grille->addWidget(etiquette, l.ligne, l.colonne);
        grille->addWidget(l.liste, l.ligne, l.colonne + 1);
    }
    grille->addWidget(cbEntete, 0, 4);
    grille->addWidget(cbFiltre, 1, 4);
    // Column 5 holds nothing and takes the spare width, which keeps the controls together on the
    // left.
    grille->setColumnStretch(5, 1);
    cmbX->setMinimumContentsLength(16);
    cmbY->setMinimumContentsLength(16);
}

void TfmImportTableau::connecter_gestionnaires() {
    auto liste = [this](QComboBox* c, void (TfmImportTableau::*h)()) {
        // The flag is tested when the signal arrives, since the same connection serves the user's
        // choices and the changes made by remplir_listes. h is captured by value because the
        // helper's parameters are gone by then.
        connecter(c, &QComboBox::currentIndexChanged, this, [this, h] {
            if (!remplissage_) (this->*h)();
        });
    };
    auto bascule = [this](QCheckBox* c, void (TfmImportTableau::*h)()) {
        connecter(c, &QCheckBox::toggled, this, [this, h] {
            if (!remplissage_) (this->*h)();
        });
    };
    liste(cmbSeparateur, &TfmImportTableau::cmbSeparateurChange);
    liste(cmbDecimale, &TfmImportTableau::cmbDecimaleChange);
    liste(cmbX, &TfmImportTableau::cmbXChange);
    liste(cmbY, &TfmImportTableau::cmbYChange);
    bascule(cbEntete, &TfmImportTableau::cbEnteteClick);
    bascule(cbFiltre, &TfmImportTableau::cbFiltreClick);
    connecter(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connecter(btnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

void TfmImportTableau::ouvrir(const std::string& chemin, const std::optional<reglages_tableau>& depart) {
    // Reading, detection and preview work on locals, and the members are assigned once lire_apercu
    // has succeeded, so an exception leaves the previous table and its settings as they were.
    std::vector<std::uint8_t> o = lire_octets_tableau(chemin);
    reglages_tableau r = depart ? *depart : detecter_tableau(o, chemin);
    // Settings handed in through depart may carry another path; the one being opened replaces it.
    r.chemin = chemin;
    apercu_tableau a = lire_apercu(o, r);  // a limit broken in the first rows stops here
    octets_ = std::move(o);
    r_ = std::move(r);
    apercu_ = std::move(a);
    // Fixed here and not in cbFiltreClick, so that unticking the filter leaves its box visible and
    // it can be ticked again.
    export_ = r_.filtre;
    lbFichier->setText(qt(chemin));
    rafraichir();
}

// A separator that splits the first rows beyond a limit (more than 1000
// columns) is refused with its message: the list goes back to the one before.
void TfmImportTableau::cmbSeparateurChange() {
    // The new separator is tried on a copy: r_ and apercu_ still describe the old split if
    // lire_apercu throws.
    reglages_tableau r = r_;
    r.separateur = static_cast<separateur_champs>(cmbSeparateur->currentIndex());
    apercu_tableau a;
    try {
        a = lire_apercu(octets_, r);
    } catch (...) {
        // r_ still holds the former separator, so filling the lists from it puts the selection
        // back before the error goes on to the caller.
        remplir_listes();
        throw;
    }
    // The former column choices belong to the old split, where the same index could mean another
    // field, so columns are proposed anew before the settings are adopted.
    proposer_colonnes(octets_, r);
    r_ = std::move(r);
    apercu_ = std::move(a);
    export_ = r_.filtre;
    rafraichir();
}

void TfmImportTableau::cmbDecimaleChange() {
    // The rows already split are kept; the new decimal separator reaches the row sorting and the
    // full reading through r_.
    r_.decimale = static_cast<separateur_decimal>(cmbDecimale->currentIndex());
    rafraichir();
}

// The columns keep their places and take the names of the new header line
// (or lose them without one).
void TfmImportTableau::cbEnteteClick() {
    r_.entete = cbEntete->isChecked();
    // With its name emptied a column is found by its index; an old name kept here could be matched
    // in the header and move the choice elsewhere.
    for (colonne_tableau* c : {&r_.x, &r_.y, &r_.colonne_filtre}) c->nom.clear();
    rafraichir();
}

// A column of dates is read as dates.
void TfmImportTableau::cmbXChange() {
    const int k = cmbX->currentIndex();
    // Item 0 is the row number and the columns follow it, so item 3 stands for colonnes_[2]. No
    // selection (-1) also counts as the row number.
    r_.x_ligne = k <= 0;
    r_.x_date = false;
    if (!r_.x_ligne && static_cast<std::size_t>(k - 1) < colonnes_.size()) {
        r_.x = colonnes_[static_cast<std::size_t>(k - 1)];
        // Dates are recognised from the preview rows, not from the whole table; entete is passed
        // along because the first of them may be the header.
        r_.x_date = colonne_de_dates(apercu_, r_.entete, r_.x.indice, r_.decimale);
    }
    rafraichir();
}

void TfmImportTableau::cmbYChange() {
    const int k = cmbY->currentIndex();
    // This list has no leading item, so its index is used unshifted, unlike cmbX's. An index
    // outside the columns leaves r_.y as it was.
    if (k >= 0 && static_cast<std::size_t>(k) < colonnes_.size()) r_.y = colonnes_[static_cast<std::size_t>(k)];
    rafraichir();
}

void TfmImportTableau::cbFiltreClick() {
    r_.filtre = cbFiltre->isChecked();
    rafraichir();
}

void TfmImportTableau::caler(colonne_tableau& c) const { caler_colonne(c, colonnes_, r_.entete); }

void TfmImportTableau::rafraichir() {
    // Must come first: caler looks the chosen columns up in colonnes_, and the lists and the
    // preview titles take their texts from it.
    colonnes_ = colonnes_apercu(apercu_, r_.entete);
    if (!r_.x_ligne) caler(r_.x);
    caler(r_.y);
    // For an export the filter's column is kept in step even while the filter is off, so that
    // ticking it again finds the right column.
    if (r_.filtre || export_) caler(r_.colonne_filtre);
    remplir_listes();
    lire_tout();
    remplir_apercu();
    montrer_resume();
}

void TfmImportTableau::remplir_listes() {
    // Clearing a combo box and adding its first item both change the current index, which would
    // otherwise run cmbXChange and cmbYChange halfway through and overwrite r_.
    remplissage_ = true;
    cmbSeparateur->setCurrentIndex(static_cast<int>(r_.separateur));
    cmbDecimale->setCurrentIndex(static_cast<int>(r_.decimale));
    cbEntete->setChecked(r_.entete);
    cbFiltre->setVisible(export_);
    cbFiltre->setChecked(r_.filtre);
    cmbX->clear();
    cmbY->clear();
    cmbX->addItem(QString::fromUtf8(numero_de_ligne));
    for (const colonne_tableau& c : colonnes_) {
        cmbX->addItem(qt(texte_colonne(c)));
        cmbY->addItem(qt(texte_colonne(c)));
    }
    const int colonnes = static_cast<int>(colonnes_.size());
    // The row number takes item 0, hence the shift: column index 2 of 4 selects item 3. An index
    // of 5 with 4 columns selects nothing (-1) instead of a wrong column.
    cmbX->setCurrentIndex(r_.x_ligne ? 0 : r_.x.indice < colonnes ? r_.x.indice + 1 : -1);
    cmbY->setCurrentIndex(r_.y.indice < colonnes ? r_.y.indice : -1);
    remplissage_ = false;
}

// The whole table read with the settings shown, into samples of its own.
void TfmImportTableau::lire_tout() {
    // Emptied before the attempt, so a failed reading leaves no result from earlier settings;
    // montrer_resume takes an empty lecture_ as the sign to show erreur_.
    lecture_.reset();
    erreur_.clear();
    try {
        // The samples are dropped at the end of the block; only what lire_tableau returns is kept.
        // An exception not derived from std::runtime_error passes through to the caller.
        serie s;
        lecture_ = lire_tableau(octets_, r_, s);
    } catch (const std::runtime_error& e) {
        erreur_ = e.what();
    }
}

// The header line as the columns' titles, the chosen columns tinted and
// titled "x : …", "y : …", each row numbered by its line in the file and
// shown in grey italics when the reading leaves it out.
void TfmImportTableau::remplir_apercu() {
    const bool entete = r_.entete && !apercu_.rangees.empty();
    const std::size_t debut = entete ? 1 : 0;
    const int colonnes = static_cast<int>(apercu_.colonnes);
    twApercu->clear();
    twApercu->setColumnCount(colonnes);
    // The header row moves into the titles, so 20 preview rows with a header give 19 table rows.
    // The min keeps the unsigned subtraction from going below zero.
    twApercu->setRowCount(static_cast<int>(apercu_.rangees.size() - std::min(debut, apercu_.rangees.size())));
    QStringList titres;
    for (int j = 0; j < colonnes; ++j) {
        const bool x = !r_.x_ligne && est_colonne(r_.x, j), y = est_colonne(r_.y, j);
        // Relies on colonnes_ having an entry for each preview column, which is why rafraichir
        // rebuilds it from the same apercu_ beforehand.
        const QString nom = qt(texte_colonne(colonnes_[static_cast<std::size_t>(j)]));
        titres << (x && y ? "x, y : " + nom : x ? "x : " + nom : y ? "y : " + nom : nom);
    }
    twApercu->setHorizontalHeaderLabels(titres);
    QStringList lignes;
    for (std::size_t i = debut; i < apercu_.rangees.size(); ++i) {
        const auto& rangee = apercu_.rangees[i];
        // With a header, preview row 1 lands in table row 0, while its label still comes from
        // apercu_.lignes[1], the line in the file.
        const int rang = static_cast<int>(i - debut);
        lignes << QString::number(apercu_.lignes[i]);
        const sort_rangee sort = sort_de_rangee(rangee, r_);
        for (int j = 0; j < colonnes; ++j) {
            // A row shorter than the widest one gets empty cells up to the last column, so that
            // the tint runs down the whole column.
            auto* cellule = new QTableWidgetItem(static_cast<std::size_t>(j) < rangee.size()
                                                     ? qt(rangee[static_cast<std::size_t>(j)]) : QString());
            const bool x = !r_.x_ligne && est_colonne(r_.x, j), y = est_colonne(r_.y, j);
            // A column chosen for both x and y gets the third tint, so neither choice hides the
            // other.
            if (x || y) cellule->setBackground(x && y ? teinte_deux : x ? teinte_x : teinte_y);
            if (sort != sort_rangee::echantillon) {
                cellule->setForeground(Qt::gray);
                QFont f = cellule->font();
                f.setItalic(true);
                cellule->setFont(f);
                cellule->setToolTip(sort == sort_rangee::ignoree ? QString::fromUtf8("ligne ignorée")
                                                                 : QString::fromUtf8("pas un échantillon"));
            }
            // The table takes ownership of the item; those of the previous fill were deleted by
            // clear().
            twApercu->setItem(rang, j, cellule);
        }
    }
    twApercu->setVerticalHeaderLabels(lignes);
    twApercu->resizeColumnsToContents();
}

void TfmImportTableau::montrer_resume() {
    lbUnite->setText(qt(texte_unite(r_, lecture_)));
    // The count is looked at only when there is a reading. Three cases follow: a failed reading
    // shows its error, one with 0 samples shows its summary and a warning, and the rest show the
    // summary alone.
    const bool echantillons = lecture_ && lecture_->echantillons > 0;
    if (!lecture_)
        lbIgnorees->setText(qt(erreur_));
    else if (!echantillons)
        lbIgnorees->setText(qt(resume_lecture(*lecture_) + " Ces réglages ne donnent aucun échantillon."));
    else
        lbIgnorees->setText(qt(resume_lecture(*lecture_)));
    // A reading that succeeds with 0 samples still keeps "ok" disabled.
    btnOk->setEnabled(echantillons);
}
