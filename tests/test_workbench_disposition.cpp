// The arrangement of the main window: the groups where they belong, and
// nothing overlapping or cut off at the initial size, in both modes and with
// either decimal separator.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>

#include "test_workbench_outils.h"

namespace {
QRect dans_fenetre(const QWidget* w, const QWidget* fenetre) {
    return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size());
}

// The smallest size at which a widget still shows its content: its explicit
// minimum where it has one, else what it asks for; a caption needs its text.
QSize taille_utile(const QWidget* w) {
    QSize mini = w->minimumSizeHint();
    if (w->minimumWidth() > 0) mini.setWidth(w->minimumWidth());
    if (w->minimumHeight() > 0) mini.setHeight(w->minimumHeight());
    const QFontMetrics fm(w->font());
    if (auto* b = qobject_cast<const QPushButton*>(w))
        mini.setWidth(std::max(mini.width(), fm.horizontalAdvance(b->text()) + 8));
    if (auto* l = qobject_cast<const QLabel*>(w))
        mini.setWidth(std::max(mini.width(), fm.horizontalAdvance(l->text())));
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        mini.setWidth(std::max(mini.width(), fm.horizontalAdvance(g->title())));
    return mini;
}

// Every visible widget lies inside its parent, is at least as large as its
// smallest usable size, and overlaps none of its visible siblings.
void verifier_sans_chevauchement(QWidget* parent) {
    QList<QWidget*> enfants;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisible()) enfants.push_back(w);
    for (QWidget* w : enfants) {
        const std::string nom = w->objectName().isEmpty() ? w->metaObject()->className()
                                                          : w->objectName().toStdString();
        SCOPED_TRACE(nom);
        EXPECT_TRUE(parent->rect().contains(w->geometry())) << "coupé par " << parent->objectName().toStdString();
        const QSize mini = taille_utile(w);
        if (mini.isValid()) {
            EXPECT_GE(w->width(), mini.width());
            EXPECT_GE(w->height(), mini.height());
        }
        for (QWidget* autre : enfants)
            if (autre != w) {
                EXPECT_FALSE(w->geometry().intersects(autre->geometry()))
                    << "recouvre " << autre->objectName().toStdString();
            }
        verifier_sans_chevauchement(w);
    }
}
}  // namespace

class Disposition : public FenetresTest, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        if (GetParam() != '.') {
            // The windows take the separator when they are built.
            { const fenetres anciennes = std::move(f); }
            definir_separateur(GetParam());
            f = creer_fenetres();
            fenetre = f.fmMain.get();
        }
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    }
};

TEST_P(Disposition, tailleInitiale640Sur480OuLaPlusPetiteQuiMontreTout) {
    const QSize taille = fenetre->size();
    EXPECT_GE(taille.width(), 640);
    EXPECT_GE(taille.height(), 480);
    // Larger than 640 x 480 only where the controls need it.
    const QSize mini = fenetre->minimumSizeHint();
    if (taille.width() > 640) {
        EXPECT_EQ(taille.width(), mini.width());
    }
    if (taille.height() > 480) {
        EXPECT_EQ(taille.height(), mini.height());
    }
    verifier_sans_chevauchement(fenetre);
}

TEST_P(Disposition, enPrevisionLaLigneHorlogeSAfficheSansRienDeplacerNiCouper) {
    const QRect spy = dans_fenetre(ctl("btnSpy"), fenetre);
    fenetre->choisir_mode(1);
    EXPECT_TRUE(ctl("plHorl")->isVisible());
    EXPECT_EQ(fenetre->size(), fenetre->size().expandedTo(fenetre->minimumSizeHint()));
    EXPECT_EQ(dans_fenetre(ctl("btnSpy"), fenetre), spy);
    verifier_sans_chevauchement(fenetre);
}

TEST_P(Disposition, structureEnHautPanneauAGaucheGraphiqueAuReste) {
    const QRect structure = dans_fenetre(ctl("gbStructure"), fenetre);
    const QRect panneau = dans_fenetre(ctl("Panel1"), fenetre);
    const QRect graphique = dans_fenetre(ctl("Chart1"), fenetre);
    const int largeur = fenetre->width();
    EXPECT_LE(structure.left(), 8);
    EXPECT_GE(structure.right(), largeur - 9);
    EXPECT_LT(structure.bottom(), panneau.top());
    EXPECT_LT(structure.bottom(), graphique.top());
    EXPECT_LT(panneau.right(), graphique.left());
    EXPECT_GE(graphique.right(), largeur - 9);
    EXPECT_GE(graphique.bottom(), fenetre->height() - 9);

    // The left panel, top to bottom.
    const char* ordre[] = {"gbFonction", "gbEval", "gbApprentissage", "gbStats", "plHorl", "btnSpy"};
    for (std::size_t i = 1; i < std::size(ordre); ++i) {
        SCOPED_TRACE(ordre[i]);
        EXPECT_LT(ctl(ordre[i - 1])->geometry().bottom(), ctl(ordre[i])->geometry().top());
    }
    // The right-hand buttons sit right of the layer table.
    EXPECT_LT(dans_fenetre(ctl("edAlphaS"), fenetre).right(), dans_fenetre(ctl("Button1"), fenetre).left());
}

TEST_P(Disposition, lesLignesDuTableauDesCouchesSeSuiventDeLEntreeALaSortie) {
    const char* lignes[][3] = {{"Label2", "edNNE", "lbFTE"},     {"Label10", "edNN1", "edAlpha1"},
                               {"Label11", "edNN2", "edAlpha2"}, {"Label12", "edNN3", "edAlpha3"},
                               {"Label13", "edNNS", "edAlphaS"}};
    int precedente = -1;
    for (const auto& ligne : lignes) {
        SCOPED_TRACE(ligne[0]);
        const int y = dans_fenetre(ctl(ligne[1]), fenetre).center().y();
        EXPECT_GT(y, precedente);
        for (const char* nom : ligne) EXPECT_NEAR(dans_fenetre(ctl(nom), fenetre).center().y(), y, 3) << nom;
        precedente = y;
    }
    // "memes coeffs" above the eta and alpha columns.
    EXPECT_LT(dans_fenetre(ctl("cbLies"), fenetre).bottom(), dans_fenetre(ctl("Label16"), fenetre).top());
}

TEST_P(Disposition, lesDeuxPanneauxDEvaluationPartagentUnePlaceEtUnSeulEstDevant) {
    auto* place = ctl<QStackedWidget>("plEvalPlace");
    EXPECT_EQ(ctl("plEvalReg")->parentWidget(), place);
    EXPECT_EQ(ctl("plEvalPrev")->parentWidget(), place);
    EXPECT_TRUE(ctl("plEvalReg")->isVisible());
    EXPECT_FALSE(ctl("plEvalPrev")->isVisible());
    const QRect place_reg = dans_fenetre(ctl("plEvalReg"), fenetre);
    fenetre->choisir_mode(1);
    EXPECT_EQ(dans_fenetre(ctl("plEvalPrev"), fenetre), place_reg);
    EXPECT_FALSE(ctl("plEvalReg")->isVisible());
    EXPECT_TRUE(ctl("plEvalPrev")->isVisible());
}

TEST_P(Disposition, leGraphiqueSuitLaTailleDeLaFenetre) {
    const QSize avant = ctl("Chart1")->size();
    fenetre->resize(fenetre->size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_EQ(ctl("Chart1")->size(), avant + QSize(200, 150));
    EXPECT_EQ(ctl("Panel1")->width(), ctl("Panel1")->sizeHint().width());
}

namespace {
// The longest values each edit usually holds: the neuron counts of a
// 1-1000000-1 network, as many samples, coefficients and bounds written with
// three decimals, x limits with two, percentages with one. A '.' stands for
// the program's separator.
struct valeurs_longues {
    const char* edit;
    std::vector<const char*> textes;
};
const std::vector<const char*> comptes = {"1000000", "999999"};
const std::vector<const char*> coefficients = {"-0.125", "12.345", "0.315"};
const valeurs_longues valeurs[] = {
    {"edNcachees", {"4", "-2"}},  {"edNNE", comptes},          {"edNN1", comptes},
    {"edNN2", comptes},           {"edNN3", comptes},          {"edNNS", comptes},
    {"edInit", coefficients},     {"edInitM", coefficients},   {"edBorneP", coefficients},
    {"edPFT1", coefficients},     {"edPFT2", coefficients},    {"edPFT3", coefficients},
    {"edPFTS", coefficients},     {"edEta1", coefficients},    {"edEta2", coefficients},
    {"edEta3", coefficients},     {"edEtaS", coefficients},    {"edAlpha1", coefficients},
    {"edAlpha2", coefficients},   {"edAlpha3", coefficients},  {"edAlphaS", coefficients},
    {"edXminF", {"-100.25", "-0.75"}}, {"edXmaxF", {"-100.25", "0.75"}},
    {"edXminE", {"-100.25", "-0.15"}}, {"edXmaxE", {"-100.25", "0.15"}},
    {"edNechantF", comptes},      {"edNechantE", comptes},     {"edIndex", comptes},
    {"edBruitF", {"12.5", "100"}}, {"edBruitP", {"12.5", "100"}},
    {"edEtenduePrev", {"8760"}},  {"edPer", {"8760"}},
};

// The width in which an edit draws its text: the contents rectangle its style
// gives it, less its text margins and the two pixels QLineEdit keeps on each
// side of the text.
int largeur_du_texte(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    opt.rect = e->rect();
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    return r.marginsRemoved(e->textMargins()).width() - 2 * 2;
}
}  // namespace

TEST_P(Disposition, chaqueEditMontreEntiereLaPlusLongueValeurQuIlTientDHabitude) {
    EXPECT_EQ(std::size(valeurs), fenetre->findChildren<QLineEdit*>().size());
    for (const valeurs_longues& v : valeurs) {
        QLineEdit* e = ed(v.edit);
        const QFontMetrics fm(e->font());
        for (const char* t : v.textes) {
            const QString texte = QString(t).replace('.', QChar(GetParam()));
            SCOPED_TRACE(std::string(v.edit) + " " + texte.toStdString());
            // The text and the cursor after it, without scrolling.
            EXPECT_GE(largeur_du_texte(e), fm.horizontalAdvance(texte) + 1) << "largeur " << e->width();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separateurs, Disposition, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "virgule"; });
