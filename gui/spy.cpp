#include "gui/spy.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "network/multilayer_network.h"
#include "platform/nombres.h"
#include "gui/widgets/accessibilite.h"

// ---- modele_grille ------------------------------------------------------------

modele_grille::modele_grille(const grille& g, QObject* parent)
    : QAbstractTableModel(parent), grille_(g), lignes_(std::max(0, g.nb_lignes() - 1)),
      colonnes_(std::max(0, g.nb_colonnes() - 1)) {}

namespace {
// The texts of row 0 (colonnes) or column 0 (lignes) past the fixed cell,
// into `textes`; whether they differ from what it held.
bool relever_entetes(const grille& g, bool colonnes, std::vector<std::string>& textes) {
    const int n = std::max(0, (colonnes ? g.nb_colonnes() : g.nb_lignes()) - 1);
    bool change = textes.size() != static_cast<std::size_t>(n);
    textes.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::string& t = colonnes ? g.cellule(i + 1, 0) : g.cellule(0, i + 1);
        std::string& connu = textes[static_cast<std::size_t>(i)];
        if (connu != t) {
            connu = t;
            change = true;
        }
    }
    return change;
}
}  // namespace

bool modele_grille::recharger() {
    const int lignes = std::max(0, grille_.nb_lignes() - 1), colonnes = std::max(0, grille_.nb_colonnes() - 1);
    const bool colonnes_changees = relever_entetes(grille_, true, entetes_colonnes_);
    const bool lignes_changees = relever_entetes(grille_, false, entetes_lignes_);
    if (lignes == lignes_ && colonnes == colonnes_) {
        if (lignes > 0 && colonnes > 0) emit dataChanged(index(0, 0), index(lignes - 1, colonnes - 1), {Qt::DisplayRole});
        if (colonnes > 0 && colonnes_changees) emit headerDataChanged(Qt::Horizontal, 0, colonnes - 1);
        if (lignes > 0 && lignes_changees) emit headerDataChanged(Qt::Vertical, 0, lignes - 1);
        return false;
    }
    beginResetModel();
    lignes_ = lignes;
    colonnes_ = colonnes;
    endResetModel();
    return true;
}

int modele_grille::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lignes_; }

int modele_grille::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colonnes_; }

// The grid's text at (column, row), or none outside the grid.
namespace {
QVariant texte(const grille& g, int colonne, int ligne) {
    if (colonne < 0 || ligne < 0 || colonne >= g.nb_colonnes() || ligne >= g.nb_lignes()) return {};
    return QString::fromStdString(g.cellule(colonne, ligne));
}
}  // namespace

QVariant modele_grille::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return texte(grille_, index.column() + 1, index.row() + 1);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QVariant modele_grille::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    return orientation == Qt::Horizontal ? texte(grille_, section + 1, 0) : texte(grille_, 0, section + 1);
}

Qt::ItemFlags modele_grille::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- TfmSpy -------------------------------------------------------------------

namespace {
// The fixed row or column of the grid: its size is the grid's row 0 height
// or column 0 width, never measured from its texts.
class entete_grille : public QHeaderView {
public:
    explicit entete_grille(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
        setMinimumSectionSize(1);  // the separators are 5 pixels
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setHighlightSections(false);
        setSectionsClickable(false);
    }
    void fixer(int taille) {
        taille_ = taille;
        if (orientation() == Qt::Horizontal)
            setFixedHeight(taille);
        else
            setFixedWidth(taille);
    }
    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(length(), taille_) : QSize(taille_, length());
    }

private:
    int taille_ = 0;
};
}  // namespace

TfmSpy::TfmSpy(QWidget* parent) : QWidget(parent) {
    setObjectName("fmSpy");
    setWindowTitle(QString::fromUtf8("spy"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont petite = font();
    petite.setPixelSize(11);
    setFont(petite);

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName("StringGrid1");
    modele_ = new modele_grille(grille_, StringGrid1);
    StringGrid1->setModel(modele_);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setShowGrid(true);
    StringGrid1->setWordWrap(false);
    StringGrid1->setCornerButtonEnabled(false);
    StringGrid1->setHorizontalHeader(new entete_grille(Qt::Horizontal, StringGrid1));
    StringGrid1->setVerticalHeader(new entete_grille(Qt::Vertical, StringGrid1));
    nommer_accessible(StringGrid1, QString::fromUtf8("poids et valeurs des neurones"),
                      QString::fromUtf8("par couche, une colonne des poids reçus et une colonne des valeurs ; "
                                        "par neurone, sa sortie, son potentiel, son seuil et son delta"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(StringGrid1);

    montrer_grille();
    move(259, 147);
    resize(343, 196);
}

void TfmSpy::remplir(const TANN& reseau) {
    const double cellules = static_cast<double>(reseau.colonnes_grille()) * static_cast<double>(reseau.lignes_grille());
    if (cellules > cellules_max_inspecteur) {
        montrer_trop_grand(reseau.lignes_grille());
        return;
    }
    reseau.remplir_grille(grille_);
    montrer_grille();
}

void TfmSpy::vider() {
    grille_ = grille();
    montrer_grille();
}

void TfmSpy::montrer_trop_grand(long long lignes) {
    grille_.vider();
    grille_.redimensionner(2, 2);
    grille_.definir_largeur_defaut(50);
    grille_.definir_hauteur_defaut(16);
    grille_.definir_largeur(1, 280);
    grille_.ecrire(1, 0, "réseau trop grand pour l'inspecteur");
    grille_.ecrire(1, 1, "grille de " + entier_texte(lignes) + " lignes");
    montrer_grille();
}

// A grid of the shape already shown has its sizes already: only its texts
// are new. Otherwise the default sizes first, so that the reset lays every
// section out at them; then only the sections that differ, the thin
// separators.
void TfmSpy::montrer_grille() {
    QHeaderView* colonnes = StringGrid1->horizontalHeader();
    QHeaderView* lignes = StringGrid1->verticalHeader();
    if (grille_.largeurs() == largeurs_montrees_ && grille_.hauteurs() == hauteurs_montrees_ && !modele_->recharger())
        return;
    largeurs_montrees_ = grille_.largeurs();
    hauteurs_montrees_ = grille_.hauteurs();
    colonnes->setDefaultSectionSize(grille_.largeur_defaut());
    lignes->setDefaultSectionSize(grille_.hauteur_defaut());
    modele_->recharger();
    // A header that does not repaint sizes each section at once; one that
    // does would lay out every section anew after each one.
    for (QHeaderView* entete : {colonnes, lignes}) entete->setUpdatesEnabled(false);
    for (int c = 1; c < grille_.nb_colonnes(); ++c)
        if (grille_.largeur(c) != grille_.largeur_defaut()) colonnes->resizeSection(c - 1, grille_.largeur(c));
    for (int l = 1; l < grille_.nb_lignes(); ++l)
        if (grille_.hauteur(l) != grille_.hauteur_defaut()) lignes->resizeSection(l - 1, grille_.hauteur(l));
    for (QHeaderView* entete : {colonnes, lignes}) entete->setUpdatesEnabled(true);
    // The fixed column and row: the grid's column 0 and row 0.
    if (grille_.nb_colonnes() > 0) static_cast<entete_grille*>(lignes)->fixer(grille_.largeur(0));
    if (grille_.nb_lignes() > 0) static_cast<entete_grille*>(colonnes)->fixer(grille_.hauteur(0));
}
