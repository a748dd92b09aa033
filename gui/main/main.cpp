// The main window: building its controls, connecting their handlers, and the
// defaults of a new window.
#include "gui/main/main.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/demarrage.h"
#include "expression/exp_arith.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/fleches.h"

namespace {
const char* const titre = "régression et prévision avec MLP et backprop - Morvande - QELM 2003-2004";
}

TfmMain::TfmMain(QWidget* parent) : QWidget(parent) {
    setObjectName("fmMain");
    setWindowTitle(QString::fromUtf8(titre));
    // A small font, in whole pixels: at a fractional pixel size the drawn
    // text can come out wider than the measured one and lose its last letter.
    QFont petite = font();
    petite.setPixelSize(11);
    setFont(petite);
    // The order matters: handlers need the controls, and FormCreate comes after the connections so
    // that the defaults it writes run the handlers like any edit. The size is set last, because
    // its lower bound comes from the finished layout.
    creer_controles();
    connecter_gestionnaires();
    creer_annulation();
    creer_ouvertures();
    creer_sessions();
    garder([this] { FormCreate(); });
    resize(taille_initiale());
}

TfmMain::~TfmMain() = default;

void TfmMain::creer_controles() {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->setSpacing(4);
    structure = construire_panneau_structure(this);
    colonne->addWidget(structure.gbStructure);
    auto* bas = new QHBoxLayout;
    bas->setSpacing(4);
    // The stretch of 1 here and on the chart sends the window's spare room to the chart; the
    // structure group and the left panel keep their own share.
    colonne->addLayout(bas, 1);
    gauche = construire_panneau_gauche(this);
    bas->addWidget(gauche.Panel1);
    creer_graphique();
    bas->addWidget(Chart1, 1);
    // Needs both panels and Chart1, since the tab order is one chain through all of them.
    ordonner_controles();
}

// Tab follows the layout: the structure group, the left panel, the chart last.
void TfmMain::ordonner_controles() {
    std::vector<QWidget*> ordre = ordre_tabulation(structure);
    const std::vector<QWidget*> panneau = ordre_tabulation(gauche);
    ordre.insert(ordre.end(), panneau.begin(), panneau.end());
    ordre.push_back(Chart1);
    ordonner_tabulation(ordre);
}

void TfmMain::creer_graphique() {
    Chart1 = new graphique(this);
    Chart1->setObjectName("Chart1");
    Chart1->setMinimumSize(160, 160);
    Chart1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The colours and shapes given here are the ones the accessible description below puts into
    // words, so the two have to change together.
    Series1 = Chart1->ajouter_courbe("Series1", {genre_courbe::points, Qt::red, forme_point::carre, 2, 2});
    Series2 = Chart1->ajouter_courbe("Series2", {genre_courbe::ligne, Qt::black, forme_point::cercle, 1, 2});
    Series3 = Chart1->ajouter_courbe("Series3", {genre_courbe::points, Qt::black, forme_point::cercle, 2, 2});
    Chart1->permettre_navigation(true);
    nommer_graphique(Chart1, QString::fromUtf8("graphique des échantillons et du réseau"),
                     QString::fromUtf8("points rouges : les échantillons ; courbe noire : la sortie du réseau ; "
                                       "points du noir au vert : les prévisions"));
    creer_menu_graphique();
}

void TfmMain::connecter_gestionnaires() {
    panneau_structure& s = structure;
    panneau_gauche& g = gauche;
    auto clic = [this](QAbstractButton* b, void (TfmMain::*h)()) {
        // The generic parameters swallow what the signal carries (the checked state for a button,
        // the text for an edit), as the handlers take none. The same holds for the two helpers
        // below.
        connecter(b, &QAbstractButton::clicked, this, [this, h](auto&&...) { (this->*h)(); });
    };
    auto bascule = [this](QAbstractButton* b, void (TfmMain::*h)()) {
        connecter(b, &QAbstractButton::toggled, this, [this, h](auto&&...) { (this->*h)(); });
    };
    auto changement = [this](QLineEdit* e, void (TfmMain::*h)()) {
        connecter(e, &QLineEdit::textChanged, this, [this, h](auto&&...) { (this->*h)(); });
    };
    clic(s.btnCreer, &TfmMain::btnCreerClick);
    clic(s.Button1, &TfmMain::Button1Click);
    clic(s.Button2, &TfmMain::Button2Click);
    clic(s.Button3, &TfmMain::Button3Click);
    clic(g.btnSpy, &TfmMain::btnSpyClick);
    clic(g.btnApprManuel, &TfmMain::btnApprManuelClick);
    clic(s.btnEnregistrer, &TfmMain::btnEnregistrerClick);
    clic(s.btnCharger, &TfmMain::btnChargerClick);
    clic(g.btnApprendre, &TfmMain::btnApprendreClick);
    clic(g.btnApprIndex, &TfmMain::btnApprIndexClick);
    clic(g.btnEvaluer, &TfmMain::btnEvaluerClick);
    clic(g.btnEvalIndex, &TfmMain::btnEvalIndexClick);
    clic(g.btnBruit, &TfmMain::btnBruitClick);
    changement(s.edNcachees, &TfmMain::edNcacheesChange);
    changement(s.edNNE, &TfmMain::edNNEChange);
    // Each edit gets its own lambda, because edCoeffsChange must know which one changed.
    for (const std::vector<QLineEdit*>& coefficients : {edits_eta(), edits_alpha()})
        for (QLineEdit* e : coefficients)
            connecter(e, &QLineEdit::textChanged, this, [this, e](auto&&...) {
                // The cached coefficients are dropped before the handler runs, so that a reading
                // made from there on sees the new text.
                coefficients_lus_.reset();
                edCoeffsChange(e);
            });
    // Going from item 0 to item 1 signals twice, once for the button released and once for the one
    // pressed; only the second calls rgModeClick.
    connecter(s.choixMode, &QButtonGroup::idToggled, this, [this](int, bool coche) {
        if (coche) rgModeClick();  // once per change of item
    });
    bascule(g.cbHorl, &TfmMain::cbHorlClick);
    // Inertia and stochastic share one handler, which is not told which box changed.
    bascule(g.cbInertie, &TfmMain::cbApprentClick);
    bascule(g.cbStochastic, &TfmMain::cbApprentClick);
    connecter_catalogue();
    surveiller_fleches();
}

// The 31 edits that step with the arrow keys (every edit but edPer).
void TfmMain::surveiller_fleches() {
    auto* filtre = new filtre_fleches(this, [this](QLineEdit* e, int touche) { edKeyDown(e, touche); });
    // Takes the edits that are children of the window at this moment, at any depth, so it has to
    // run after creer_controles; an edit added later would not step with the arrows.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != gauche.edPer) filtre->surveiller(e);
}

// The larger value wins in each direction: a minimum hint of 700 by 400 gives 700 by 480.
QSize TfmMain::taille_initiale() const { return QSize(640, 480).expandedTo(minimumSizeHint()); }

void TfmMain::FormCreate() {
    // Seeds the generator from the clock, so that successive starts do not draw the same values.
    hasard_initialiser_horloge();
    for (int ligne = 0; ligne < 3; ++ligne)
        structure.cachees[ligne].cmbFT->setCurrentIndex(demarrage::transferts[static_cast<std::size_t>(ligne)]);
    // Entries 0 to 2 of the start-up transfer functions go to the hidden rows, and entry 3 to the
    // output row.
    structure.sortie.cmbFT->setCurrentIndex(demarrage::transferts[3]);
    ecrire(structure.edInit, reel_general(demarrage::borne_init_min));
    remettre_coefficients();
    ecrire(gauche.edXminF, reel_general(demarrage::xmin_fonction));
    // The evaluation bound copies the text of the function's bound instead of formatting the
    // number again, so both edits begin with identical strings. The upper bound does the same.
    ecrire(gauche.edXminE, gauche.edXminF->text());
    ecrire(gauche.edXmaxF, reel_general(demarrage::xmax_fonction));
    ecrire(gauche.edXmaxE, gauche.edXmaxF->text());
    charger_catalogue_au_demarrage();
}

// The start-up eta and alpha (0.3 and 0.1) in every row.
void TfmMain::remettre_coefficients() {
    const std::vector<QLineEdit*> eta = edits_eta(), alpha = edits_alpha();
    // Only the first row is written from the number; the others copy its text, so all four show
    // the same string. Each write that alters a text also runs edCoeffsChange.
    ecrire(eta[0], reel_general(demarrage::eta));
    for (std::size_t i = 1; i < eta.size(); ++i) ecrire(eta[i], eta[0]->text());
    ecrire(alpha[0], reel_general(demarrage::alpha));
    for (std::size_t i = 1; i < alpha.size(); ++i) ecrire(alpha[i], alpha[0]->text());
}

std::vector<QLineEdit*> TfmMain::edits_eta() const {
    const panneau_structure& s = structure;
    // Hidden rows first, output last. remettre_coefficients takes index 0 as its source, and
    // edits_alpha keeps the same order.
    return {s.cachees[0].edEta, s.cachees[1].edEta, s.cachees[2].edEta, s.sortie.edEta};
}

std::vector<QLineEdit*> TfmMain::edits_alpha() const {
    const panneau_structure& s = structure;
    return {s.cachees[0].edAlpha, s.cachees[1].edAlpha, s.cachees[2].edAlpha, s.sortie.edAlpha};
}

// Qt gives -1 when no button of the group is checked.
int TfmMain::mode() const { return structure.choixMode->checkedId(); }

void TfmMain::choisir_mode(int item) {
    // An item with no button is ignored. Choosing the item already selected emits no signal, so
    // rgModeClick does not run and nothing is reset.
    if (QAbstractButton* b = structure.choixMode->button(item)) changer([b] { b->setChecked(true); });
}
