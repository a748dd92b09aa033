#include "gui/addf.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/profil.h"
#include "platform/qt/garde.h"
#include "platform/qt/modal.h"
#include "gui/import_tableau.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/lien.h"

namespace {
const char* const filtre_valeurs =
    "Fichiers texte (*.txt)|*.txt|Fichiers prévision (*.prv)|*.prv|Tous les fichiers (*.*)|*.*";
constexpr int filtre_prevision = 1;  // "Fichiers prévision (*.prv)"
const char* const filtre_tableaux = "Tableaux (*.csv *.txt *.tsv *.dat)|*.csv;*.txt;*.tsv;*.dat|"
                                    "Tous les fichiers (*.*)|*.*";

// The fixed client area and the placement of the controls, in pixels: the
// expression group on the left, the file group at the top right, the table
// group in a strip below the expression group, "ok" and "annuler" at the
// bottom right. The groups' top edge lies half a radio button down, so that
// their titles stay inside the window.
constexpr int largeur = 429, hauteur = 203;  // the described dialog, above the strip
constexpr int hauteur_bande = 72;            // the table's strip
constexpr int marge = 8;
constexpr int gauche_valeurs = 316;
constexpr int hauteur_bouton = 28;

struct plan_dialogue {
    QRect fonction, valeurs, tableau;
};

plan_dialogue plan(int hauteur_titre) {
    const int haut = std::max(marge, (hauteur_titre + 1) / 2);
    const int gauche = gauche_valeurs - 2 * marge;
    return {QRect(marge, haut, gauche, hauteur - haut - marge),
            QRect(gauche_valeurs, haut, largeur - gauche_valeurs - marge, 64),
            QRect(marge, hauteur + haut, gauche, hauteur_bande - haut - marge)};
}

// "weather.csv [temp_max]", as the catalogue will label the entry, on two
// lines where one is too short; a file name longer than a line loses its
// middle.
QString nom_du_tableau(const reglages_tableau& r, const QLabel& l) {
    const QString fichier = QString::fromStdString(std::filesystem::path(r.chemin).filename().string());
    return QFontMetrics(l.font()).elidedText(fichier, Qt::ElideMiddle, l.width()) + " [" +
           QString::fromStdString(texte_colonne(r.y)) + "]";
}

// A radio button laid over the top edge of its group box, as the group's
// title. It is not inside the group, so that disabling the group leaves it
// enabled; its background hides the frame line behind its text.
QRadioButton* creer_titre(QWidget* parent, const char* nom, const QString& texte) {
    auto* rb = new QRadioButton(texte, parent);
    rb->setObjectName(nom);
    rb->setAutoFillBackground(true);
    return rb;
}

void poser_titre(QRadioButton* rb, const QRect& groupe) {
    const QSize taille = rb->sizeHint() + QSize(4, 0);
    rb->setGeometry(groupe.x() + 8, groupe.y() - taille.height() / 2, taille.width(), taille.height());
    rb->raise();
}

// Whether the engine rejected the text while building its tree: it says so
// through the message seam, whose messages still reach the user.
std::unique_ptr<arbre> construire_en_notant_le_refus(const std::string& texte, bool& refuse) {
    refuse = false;
    const afficheur precedent = definir_afficheur(nullptr);
    definir_afficheur([&](const std::string& m) {
        refuse = true;
        if (precedent) precedent(m);
    });
    std::unique_ptr<arbre> a;
    try {
        a = std::make_unique<arbre>(texte);
    } catch (...) {
        definir_afficheur(precedent);
        throw;
    }
    definir_afficheur(precedent);
    return a;
}

// The printed form, large enough to read operators and parentheses at a glance.
QFont police_interpretation() {
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(19);
    f.setBold(true);
    return f;
}
}  // namespace

TfmAjouterF::TfmAjouterF(QWidget* parent) : QDialog(parent) {
    setObjectName("fmAjouterF");
    setWindowTitle(QString::fromUtf8("ajouter une fonction"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(largeur, hauteur + hauteur_bande);
    creer_controles();
    connecter_gestionnaires();
    garder([this] { FormCreate(); });
}

TfmAjouterF::~TfmAjouterF() = default;

bool TfmAjouterF::fonction_choisie() const { return rbFonction->isChecked(); }

std::string TfmAjouterF::texte_fonction() const { return arbre_ ? arbre_->texte : std::string(); }

std::string TfmAjouterF::fichier_choisi() const { return fichier_; }

bool TfmAjouterF::tableau_coche() const { return rbTableau->isChecked(); }

void TfmAjouterF::creer_controles() {
    rbFonction = creer_titre(this, "rbFonction", "Fonction");
    rbValeurs = creer_titre(this, "rbValeurs", "Valeurs");
    rbTableau = creer_titre(this, "rbTableau", "Tableau (CSV, texte)");
    const plan_dialogue p = plan(rbFonction->sizeHint().height());
    creer_groupe_fonction(p.fonction);
    creer_groupe_valeurs(p.valeurs);
    creer_groupe_tableau(p.tableau);
    creer_boutons(p.tableau, p.valeurs);
    poser_titre(rbFonction, p.fonction);
    poser_titre(rbValeurs, p.valeurs);
    poser_titre(rbTableau, p.tableau);
    rbFonction->setChecked(true);
    gbValeurs->setEnabled(false);
    gbTableau->setEnabled(false);
    // Each group is named by the radio button that is its title.
    nommer_accessible(gbFonction, rbFonction->text());
    nommer_accessible(gbValeurs, rbValeurs->text());
    nommer_accessible(gbTableau, rbTableau->text());
    // Tab follows the layout: the expression group from its title down, the
    // file group, the table's strip, then "ok" and "annuler"; typing starts
    // in the expression.
    ordonner_tabulation({rbFonction, edFonction, edInterpret, lbAideExpressions, btnInterpret, rbValeurs, Button1,
                         rbTableau, btnTableau, btnOk, btnAnnuler});
    edFonction->setFocus();
}

// The text, its printed form below it, and "interpréter" at the bottom right.
void TfmAjouterF::creer_groupe_fonction(const QRect& cadre) {
    gbFonction = creer_groupe(this, "gbFonction", QString());
    gbFonction->setGeometry(cadre);
    const int l = cadre.width() - 2 * 10;
    edFonction = new QLineEdit(gbFonction);
    edFonction->setObjectName("edFonction");
    nommer_accessible(edFonction, QString::fromUtf8("expression de la fonction"));
    edFonction->setGeometry(10, 20, l, edFonction->sizeHint().height());
    Label1 = creer_label(gbFonction, "Label1", QString::fromUtf8("interprété :"));
    Label1->setGeometry(10, 54, l, Label1->sizeHint().height());
    edInterpret = new QLineEdit(gbFonction);
    edInterpret->setObjectName("edInterpret");
    // Its hint, the whole printed form, stays its description.
    nommer_accessible(edInterpret, Label1->text().remove(':').trimmed());
    Label1->setBuddy(edInterpret);
    edInterpret->setReadOnly(true);
    edInterpret->setFont(police_interpretation());
    edInterpret->setGeometry(10, 74, l, edInterpret->sizeHint().height() + 4);
    lbAideExpressions =
        new label_lien(gbFonction, "lbAideExpressions", QString::fromUtf8("Comment écrire une expression : voir l'aide"));
    lbAideExpressions->setGeometry(10, edInterpret->geometry().bottom() + 8, l,
                                   lbAideExpressions->sizeHint().height());
    lbAideExpressions->hide();
    btnInterpret = creer_bouton(gbFonction, "btnInterpret", QString::fromUtf8("interpréter"));
    btnInterpret->setDefault(true);  // Enter in the dialog runs it
    const int b = std::max(96, btnInterpret->sizeHint().width());
    btnInterpret->setGeometry(cadre.width() - 10 - b, cadre.height() - 10 - hauteur_bouton, b, hauteur_bouton);
}

void TfmAjouterF::creer_groupe_valeurs(const QRect& cadre) {
    gbValeurs = creer_groupe(this, "gbValeurs", QString());
    gbValeurs->setGeometry(cadre);
    Button1 = creer_bouton(gbValeurs, "Button1", "Fichier");
    Button1->setGeometry(10, 22, cadre.width() - 20, hauteur_bouton);
}

// "Fichier", then the table chosen.
void TfmAjouterF::creer_groupe_tableau(const QRect& cadre) {
    gbTableau = creer_groupe(this, "gbTableau", QString());
    gbTableau->setGeometry(cadre);
    btnTableau = creer_bouton(gbTableau, "btnTableau", "Fichier");
    nommer_accessible(btnTableau, QString::fromUtf8("Fichier du tableau"));
    const int b = btnTableau->sizeHint().width() + 8, haut = (cadre.height() - hauteur_bouton + 6) / 2;
    btnTableau->setGeometry(10, haut, b, hauteur_bouton);
    lbTableau = creer_label(gbTableau, "lbTableau", QString());
    nommer_resultat(lbTableau, QString::fromUtf8("tableau choisi"));
    lbTableau->setWordWrap(true);
    lbTableau->setGeometry(20 + b, 12, cadre.width() - 30 - b, cadre.height() - 16);
}

// "ok" above "annuler", the lower one level with the bottom of the table's strip.
void TfmAjouterF::creer_boutons(const QRect& tableau, const QRect& valeurs) {
    const int x = valeurs.x(), l = valeurs.width();
    const int bas = tableau.bottom() + 1;
    btnOk = creer_bouton(this, "btnOk", "ok");
    btnOk->setGeometry(x, bas - 2 * hauteur_bouton - 6, l, hauteur_bouton);
    btnAnnuler = creer_bouton(this, "btnAnnuler", "annuler");
    btnAnnuler->setGeometry(x, bas - hauteur_bouton, l, hauteur_bouton);
}

void TfmAjouterF::connecter_gestionnaires() {
    auto clic = [this](QPushButton* b, auto gestionnaire) {
        connecter(b, &QAbstractButton::clicked, this, [this, gestionnaire] { (this->*gestionnaire)(); });
    };
    clic(btnInterpret, &TfmAjouterF::btnInterpretClick);
    clic(Button1, &TfmAjouterF::Button1Click);
    connecter(lbAideExpressions, &label_lien::clique, this, [this] { lbAideExpressionsClick(); });
    clic(btnTableau, &TfmAjouterF::btnTableauClick);
    clic(btnOk, &TfmAjouterF::btnOkClick);
    clic(btnAnnuler, &QDialog::reject);
    connecter_choix(rbFonction);
    connecter_choix(rbValeurs);
    connecter_choix(rbTableau);
}

// rbClick runs once for each click on either button, and once for each change
// of choice made from code: a click that checks its button runs it through
// `toggled`, a click on the button already checked (which changes nothing)
// through `clicked`.
void TfmAjouterF::connecter_choix(QRadioButton* rb) {
    auto deja_coche = std::make_shared<bool>(false);
    connecter(rb, &QAbstractButton::pressed, this, [rb, deja_coche] { *deja_coche = rb->isChecked(); });
    connecter(rb, &QAbstractButton::toggled, this, [this](bool coche) {
        if (coche) rbClick();
    });
    connecter(rb, &QAbstractButton::clicked, this, [this, deja_coche] {
        if (std::exchange(*deja_coche, false)) rbClick();
    });
}

// The example, in the user's number format, interpreted at once.
void TfmAjouterF::FormCreate() {
    ecrire(edFonction, formater("#.##", 16.72) + "*x^2 - " + formater("0.###", 0.075));
    btnInterpretClick();
}

// "interpréter". A text the engine rejects has been reported by it and gives
// the constant 0; the link to the help page's section on expressions shows
// until a text is accepted.
void TfmAjouterF::btnInterpretClick() {
    bool refuse = false;
    arbre_ = construire_en_notant_le_refus(texte_de(edFonction), refuse);
    lbAideExpressions->setVisible(refuse);
    const QString imprime = QString::fromStdString(arbre_->imprimer());
    ecrire(edInterpret, imprime);
    // A long form shows from its start, and whole in the hint.
    edInterpret->setCursorPosition(0);
    edInterpret->setToolTip(imprime);
    if (arbre_->nb_variables >= 2) {
        afficher_message("Une seule variable autorisée");
        btnOk->setEnabled(false);
    } else {
        btnOk->setEnabled(true);
    }
}

// "ok". The catalogue keeps at most fichier_profil::longueur_max characters
// of an entry's text, so a longer expression (or file name) would come back
// cut at the next start: it is refused and the dialog stays open.
void TfmAjouterF::btnOkClick() {
    const bool fonction = rbFonction->isChecked();
    std::vector<std::pair<const char*, std::string>> textes;
    if (tableau_coche() && tableau_)
        textes = {{"Nom de fichier trop long", tableau_->chemin}, {"Réglages du tableau trop longs", reglages_en_texte(*tableau_)}};
    else
        textes = {{fonction ? "Expression trop longue" : "Nom de fichier trop long", fonction ? texte_fonction() : fichier_}};
    for (const auto& [quoi, texte] : textes) {
        const std::size_t longueur = fichier_profil::longueur_ecrite(texte);
        if (longueur <= fichier_profil::longueur_max) continue;
        afficher_message(std::string(quoi) + " : " + entier_texte(static_cast<long long>(longueur)) +
                         " caractères, le catalogue en garde " +
                         entier_texte(static_cast<long long>(fichier_profil::longueur_max)) + " au plus.");
        return;
    }
    accept();
}

// The table's choice asks for a table accepted in its import window; the
// other two follow the described rule.
void TfmAjouterF::rbClick() {
    gbValeurs->setEnabled(rbValeurs->isChecked());
    gbFonction->setEnabled(rbFonction->isChecked());
    gbTableau->setEnabled(rbTableau->isChecked());
    if (rbTableau->isChecked())
        btnOk->setEnabled(tableau_ && fichier_existe(tableau_->chemin));
    else
        btnOk->setEnabled(fichier_existe(fichier_) || rbFonction->isChecked());
}

// The help page at its section on expressions.
void TfmAjouterF::lbAideExpressionsClick() {
    QUrl page = QUrl::fromLocalFile(QString::fromStdString(dossier_donnees() + "/aide.html"));
    page.setFragment(QStringLiteral("expressions"));
    ouvrir_shell_ou_signaler(page.toString(QUrl::FullyEncoded).toStdString());
}

// "Fichier": a values file, the forecast files offered first.
void TfmAjouterF::Button1Click() {
    const std::optional<std::string> choisi = choisir_fichier_ouvrir(filtre_valeurs, filtre_prevision);
    if (!choisi) return;
    fichier_ = *choisi;
    if (fichier_existe(fichier_)) btnOk->setEnabled(true);
}

// "Fichier" of the table: a table, then its import window.
void TfmAjouterF::btnTableauClick() {
    const std::optional<std::string> choisi = choisir_fichier_ouvrir(filtre_tableaux);
    if (!choisi) return;
    importer(*choisi);
}

// The same file opens again with the settings chosen for it last; any other
// with what detection proposes. A file that cannot be shown is reported and
// changes nothing.
bool TfmAjouterF::importer(const std::string& chemin) {
    TfmImportTableau fenetre(this);
    const bool meme = tableau_ && tableau_->chemin == chemin;
    fenetre.ouvrir(chemin, meme ? tableau_ : std::nullopt);
    if (executer_modal(fenetre) != QDialog::Accepted) return false;
    tableau_ = fenetre.reglages();
    lbTableau->setText(nom_du_tableau(*tableau_, *lbTableau));
    lbTableau->setToolTip(QString::fromStdString(tableau_->chemin));
    rbClick();
    return true;
}

bool TfmAjouterF::preparer_valeurs(const std::string& chemin) {
    fichier_ = chemin;
    rbValeurs->setChecked(true);
    rbClick();
    return true;
}

bool TfmAjouterF::preparer_tableau(const std::string& chemin) {
    if (!importer(chemin)) return false;
    rbTableau->setChecked(true);
    rbClick();
    return true;
}
