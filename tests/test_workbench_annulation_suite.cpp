// Undo beyond the network's own steps, offscreen: "supprimer", "ajouter ..."
// and "enregistrer" of the catalogue undone and redone in the one history
// with the network's changes; "generer" with a field that does not read
// changing nothing; the menu's entries naming the change; Ctrl+Z on the
// network wherever the focus is but in an edit (the chart takes it when
// clicked, and keeps it through another window); the error history
// following undo and redo.
#include "test_session_outils.h"

#include <QMenu>
#include <qcustomplot.h>

#include "gui/fenetre_historique.h"
#include "gui/main/extras.h"
#include "gui/user.h"

namespace {

const char* const catalogue_de_quatre =
    "[General]\nnb_fonctions=4\nsel=1\n"
    "[0]\nfichier=0\nexpr=x\nxmin=-1\nxmax=1\nnechant=5\nbruit=0\n"
    "[1]\nfichier=0\nexpr=x^2\nxmin=-2\nxmax=2\nnechant=7\nbruit=0\n"
    "[2]\nfichier=1\nexpr=saisons.prv\n"
    "[3]\nfichier=0\nexpr=sin(x)\nxmin=0\nxmax=3\nnechant=9\nbruit=1\n";

// The catalogue as data: its count, its selection, the selector's labels and
// every field of the entries in use.
struct etat_catalogue {
    int nombre = 0, selection = -1, choix = -1;
    std::vector<std::string> etiquettes;
    std::vector<std::tuple<bool, std::string, float, float, int, float>> entrees;
    bool operator==(const etat_catalogue&) const = default;
};

void PrintTo(const etat_catalogue& e, std::ostream* os) {
    *os << e.nombre << " entrées, sélection " << e.selection << " (liste " << e.choix << ") :";
    for (const std::string& t : e.etiquettes) *os << " [" << t << "]";
}

class AnnulationSuite : public Poste {
public:
    using FenetresTest::ctl;
    using FenetresTest::ed;
    using FenetresTest::fenetre;
    using Poste::continu;

    void SetUp() override {
        Poste::SetUp();
        poser_valeurs(chemin("saisons.prv"), serie_saisonniere(48));
        poser_ini(catalogue_de_quatre);
        redemarrer();
        montrer();
    }
    etat_catalogue catalogue() const {
        etat_catalogue e;
        const ::catalogue& c = fenetre->catalogue;
        e.nombre = c.nombre;
        e.selection = c.selection;
        e.choix = selecteur()->currentIndex();
        e.etiquettes = etiquettes();
        for (int i = 0; i < c.nombre; ++i) {
            const fonction& f = c.fonctions[static_cast<std::size_t>(i)];
            e.entrees.emplace_back(f.fichier, f.expr, f.xmin, f.xmax, f.nechant, f.bruit);
        }
        return e;
    }
    // The keys pressed where the focus is (the window when nothing in it
    // has the focus).
    QWidget* focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : fenetre; }
    void ctrl_z() const { QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier); }
    void ctrl_maj_z() const { QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    // A button clicked with the mouse, which gives it the focus.
    void souris(const char* nom) const { QTest::mouseClick(ctl<QAbstractButton>(nom), Qt::LeftButton); }
    void supprimer(int i) {
        choisir(i);
        souris("btnSupprF");
    }
    void supprimer_la_choisie() { souris("btnSupprF"); }
    void ajouter(const QString& expression) {
        repondre_ajout = [expression](TfmAjouterF& d) {
            d.rbFonction->setChecked(true);
            d.edFonction->setText(expression);
            d.btnInterpret->click();
            return int(QDialog::Accepted);
        };
        souris("btnAddF");
    }
    void enregistrer_fonction(const QString& xmin) {
        taper("edXminF", xmin);
        souris("btnEnregF");
    }
};

// ---- the catalogue -----------------------------------------------------------------

struct cas_catalogue {
    const char* nom;
    int choisie;  // the entry selected before the change
    std::function<void(AnnulationSuite&)> changer;
    const char* etape;              // how the menu names the change
    std::vector<std::string> apres;  // the labels after the change
};

void PrintTo(const cas_catalogue& c, std::ostream* os) { *os << c.nom; }

class CatalogueAnnule : public AnnulationSuite, public ::testing::WithParamInterface<cas_catalogue> {};

// Undone, the catalogue is back as it was, the entry deleted in its place and
// selected, its samples generated; redone, as the change left it; undone
// and changed otherwise, nothing to redo.
TEST_P(CatalogueAnnule, annulerRendLeCatalogueEtRetablirLeChangement) {
    const cas_catalogue& c = GetParam();
    choisir(c.choisie);
    const etat_catalogue avant = catalogue();
    const auto echantillons_avant = points(fenetre->Series1);
    c.changer(*this);
    const etat_catalogue apres = catalogue();
    EXPECT_EQ(apres.etiquettes, c.apres);
    const auto echantillons_apres = points(fenetre->Series1);
    EXPECT_EQ(fenetre->actAnnuler->text(), QString::fromUtf8("Annuler : ") + QString::fromUtf8(c.etape));
    ctrl_z();
    EXPECT_EQ(catalogue(), avant);
    EXPECT_EQ(fenetre->Series1->nombre(), static_cast<int>(echantillons_avant.size()));
    EXPECT_EQ(fenetre->actRetablir->text(), QString::fromUtf8("Rétablir : ") + QString::fromUtf8(c.etape));
    EXPECT_FALSE(fenetre->actAnnuler->isEnabled());
    ctrl_maj_z();
    EXPECT_EQ(catalogue(), apres);
    EXPECT_EQ(fenetre->Series1->nombre(), static_cast<int>(echantillons_apres.size()));
    ctrl_z();
    EXPECT_EQ(catalogue(), avant);
    // Reused: a new change forgets what could be redone.
    supprimer_la_choisie();
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());
    EXPECT_EQ(fenetre->actRetablir->text(), QString::fromUtf8("Rétablir"));
    ctrl_z();
    EXPECT_EQ(catalogue(), avant);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(erreurs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CatalogueAnnule,
    ::testing::Values(
        cas_catalogue{"supprimerLaPremiere", 0, [](AnnulationSuite& t) { t.supprimer_la_choisie(); },
                      "supprimer une fonction", {"0: x^2", "1: saisons.prv", "2: sin(x)"}},
        cas_catalogue{"supprimerUneDuMilieu", 2, [](AnnulationSuite& t) { t.supprimer_la_choisie(); },
                      "supprimer une fonction", {"0: x", "1: x^2", "2: sin(x)"}},
        cas_catalogue{"supprimerLaDerniere", 3, [](AnnulationSuite& t) { t.supprimer_la_choisie(); },
                      "supprimer une fonction", {"0: x", "1: x^2", "2: saisons.prv"}},
        cas_catalogue{"ajouter", 1, [](AnnulationSuite& t) { t.ajouter("x^3"); }, "ajouter une fonction",
                      {"0: x", "1: x^2", "2: saisons.prv", "3: sin(x)", "4: x^3"}},
        cas_catalogue{"enregistrer", 1, [](AnnulationSuite& t) { t.enregistrer_fonction("-1.5"); },
                      "enregistrer une fonction", {"0: x", "1: x^2", "2: saisons.prv", "3: sin(x)"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// "enregistrer" moves no selection: undone, the fields come back and the
// samples and the selection stay, wherever the user has moved it since.
TEST_F(AnnulationSuite, annulerEnregistrerRendLesChampsSansRegenerer) {
    choisir(1);
    enregistrer_fonction("-1.5");
    EXPECT_EQ(fenetre->catalogue.fonctions[1].xmin, -1.5f);
    choisir(3);
    const auto echantillons = points(fenetre->Series1);
    ctrl_z();
    EXPECT_EQ(fenetre->catalogue.fonctions[1].xmin, -2.0f);
    EXPECT_EQ(selecteur()->currentIndex(), 3);
    EXPECT_EQ(fenetre->catalogue.selection, 3);
    EXPECT_EQ(points(fenetre->Series1), echantillons);
}

// The catalogue's changes and the network's take their turns in the one
// history, most recent first.
TEST_F(AnnulationSuite, lesPasDuCatalogueEtDuReseauSAnnulentChacunASonTour) {
    choisir(1);
    creer();
    souris("btnApprendre");
    const etat_catalogue avant = catalogue();
    supprimer(3);
    souris("btnApprendre");
    EXPECT_EQ(fenetre->actAnnuler->text(), QString::fromUtf8("Annuler : apprendre série"));
    ctrl_z();
    EXPECT_EQ(label("lbNApprent"), "1");
    EXPECT_EQ(fenetre->catalogue.nombre, 3);
    EXPECT_EQ(fenetre->actAnnuler->text(), QString::fromUtf8("Annuler : supprimer une fonction"));
    ctrl_z();
    EXPECT_EQ(catalogue().entrees, avant.entrees);
    EXPECT_EQ(label("lbNApprent"), "1");
    EXPECT_EQ(fenetre->actAnnuler->text(), QString::fromUtf8("Annuler : apprendre série"));
    ctrl_z();
    EXPECT_EQ(label("lbNApprent"), "0");
    EXPECT_EQ(catalogue().entrees, avant.entrees);
}

// ---- "generer" with a field that does not read ----------------------------------------

TEST_F(AnnulationSuite, genererAvecUnChampIllisibleNeChangeRien) {
    for (const char* texte : {"3x", "", "1.5", "abc"}) {
        SCOPED_TRACE(texte);
        choisir(3);
        creer();
        const auto echantillons = points(fenetre->Series1);
        const std::vector<echantillon> serie = fenetre->serie.echantillons();
        const float amplitude = fenetre->catalogue.fonctions[3].amplitude;
        const arbre* cible = fenetre->expression_cible.get();
        const auto courbe = points(fenetre->Series2);
        erreurs.clear();
        taper("edNechantF", QString::fromUtf8(texte));
        cliquer("btnGenererF");
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_NE(erreurs[0].find("échant."), std::string::npos) << erreurs[0];
        EXPECT_EQ(points(fenetre->Series1), echantillons);
        EXPECT_EQ(fenetre->serie.echantillons().size(), serie.size());
        EXPECT_EQ(fenetre->catalogue.fonctions[3].amplitude, amplitude);
        EXPECT_EQ(fenetre->expression_cible.get(), cible);
        EXPECT_EQ(points(fenetre->Series2), courbe);
    }
}

// ---- the menu's entries ----------------------------------------------------------------

TEST_F(AnnulationSuite, lesEntreesDuMenuNommentLeChangement) {
    choisir(1);
    auto textes = [this] {
        return std::pair{fenetre->actAnnuler->text().toStdString(), fenetre->actRetablir->text().toStdString()};
    };
    auto actives = [this] { return std::pair{fenetre->actAnnuler->isEnabled(), fenetre->actRetablir->isEnabled()}; };
    EXPECT_EQ(textes(), (std::pair<std::string, std::string>{"Annuler", "Rétablir"}));
    EXPECT_EQ(actives(), (std::pair{false, false}));
    const struct {
        std::function<void()> faire;
        const char* nom;
    } changements[] = {
        {[this] { creer(); }, "créer et initialiser"},
        {[this] { cliquer("btnApprendre"); }, "apprendre série"},
        {[this] { cliquer("btnApprIndex"); }, "appr. index"},
        {[this] { cliquer("btnBruit"); }, "bruiter"},
        {[this] {
             f.fmUser->btnCalculer->click();
             f.fmUser->btnModifier->click();
         },
         "modification manuelle"},
        {[this] {
             continu()->edPasses->setText("2");
             continu()->btnDemarrer->click();
             while (continu()->en_cours()) QCoreApplication::processEvents();
         },
         "apprentissage continu"},
    };
    for (const auto& c : changements) {
        SCOPED_TRACE(c.nom);
        c.faire();
        EXPECT_EQ(textes().first, std::string("Annuler : ") + c.nom);
        EXPECT_EQ(actives().first, true);
        fenetre->annuler();
        EXPECT_EQ(textes().second, std::string("Rétablir : ") + c.nom);
        EXPECT_EQ(actives().second, true);
        fenetre->retablir();
    }
    // The entries are those of the chart's menu, greyed with the actions.
    const QList<QAction*> menu = fenetre->menuGraphique->actions();
    EXPECT_TRUE(menu.contains(fenetre->actAnnuler));
    EXPECT_TRUE(menu.contains(fenetre->actRetablir));
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());
    EXPECT_EQ(textes().second, "Rétablir");
}

// ---- Ctrl+Z and the focus ----------------------------------------------------------------

struct cas_focus {
    const char* nom;
    std::function<QWidget*(AnnulationSuite&)> placer;  // puts the focus, after typing in edBruitP
    bool reseau;                                       // Ctrl+Z undoes the pass, not the typing
};

void PrintTo(const cas_focus& c, std::ostream* os) { *os << c.nom; }

class Focus : public AnnulationSuite, public ::testing::WithParamInterface<cas_focus> {};

TEST_P(Focus, ctrlZAgitSurLeReseauSaufDansUneZoneDeSaisie) {
    choisir(1);
    creer();
    cliquer("btnApprendre");
    QLineEdit* e = ed("edBruitP");
    e->setFocus();
    taper("edBruitP", "35");
    QWidget* attendu = GetParam().placer(*this);
    ASSERT_EQ(QApplication::focusWidget(), attendu);
    ctrl_z();
    if (GetParam().reseau) {
        EXPECT_EQ(label("lbNApprent"), "0");
        EXPECT_EQ(texte("edBruitP"), "35");
    } else {
        EXPECT_EQ(label("lbNApprent"), "1");
        EXPECT_NE(texte("edBruitP"), "35");
    }
}

// A click on the chart, a drag-free left click: the chart takes the focus.
QWidget* cliquer_le_graphique(AnnulationSuite& t) {
    graphique* g = t.ctl<graphique>("Chart1");
    QTest::mouseClick(g, Qt::LeftButton, {}, g->rect().center());
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Focus,
    ::testing::Values(cas_focus{"dansLaZoneDeSaisie", [](AnnulationSuite& t) -> QWidget* { return t.ed("edBruitP"); }, false},
                      cas_focus{"surLeGraphiqueClique", cliquer_le_graphique, true},
                      cas_focus{"surUnBouton",
                                [](AnnulationSuite& t) -> QWidget* {
                                    QWidget* b = t.ctl("btnApprendre");
                                    b->setFocus(Qt::TabFocusReason);
                                    return b;
                                },
                                true},
                      cas_focus{"auRetourDUneAutreFenetre",
                                [](AnnulationSuite& t) -> QWidget* {
                                    QWidget* g = cliquer_le_graphique(t);
                                    TfmContinu* c = t.continu();
                                    c->montrer();
                                    EXPECT_TRUE(QTest::qWaitForWindowActive(c));
                                    t.fenetre->activateWindow();
                                    EXPECT_TRUE(QTest::qWaitForWindowActive(t.fenetre));
                                    return g;
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- the error history -----------------------------------------------------------------------

// What the history holds and what its window draws, against the counter.
struct vue_historique {
    long long passes = 0;
    std::vector<long long> numeros;
    int dessines = 0;
    double dernier = 0;
    bool operator==(const vue_historique&) const = default;
};

class HistoriqueSuit : public AnnulationSuite {
public:
    vue_historique vue() const {
        f.fmHistorique->rafraichir();
        vue_historique v;
        const historique_erreurs& h = fenetre->historique_des_erreurs;
        v.passes = h.passes();
        for (const point_historique& p : h.points()) v.numeros.push_back(p.passe);
        v.dessines = f.fmHistorique->SerieMoy->dataCount();
        if (v.dessines > 0) v.dernier = f.fmHistorique->SerieMoy->data()->at(v.dessines - 1)->key;
        EXPECT_EQ(f.fmHistorique->lbPasses->text().split(' ').first().toLongLong(), v.passes);
        return v;
    }
    static std::vector<long long> de_un_a(long long n) {
        std::vector<long long> v;
        for (long long i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }
    long long compteur() const { return std::stoll(label("lbNApprent")); }
};

TEST_F(HistoriqueSuit, lHistoriqueSuitAnnulerEtRetablirEtLeCompteurLeDit) {
    choisir(1);
    f.fmHistorique->montrer();
    fenetre->activateWindow();
    creer();
    for (int i = 0; i < 5; ++i) cliquer("btnApprendre");
    EXPECT_EQ(vue().numeros, de_un_a(5));
    EXPECT_EQ(vue().dessines, 5);
    fenetre->annuler();
    fenetre->annuler();
    const vue_historique trois = vue();
    EXPECT_EQ(trois.passes, 3);
    EXPECT_EQ(trois.passes, compteur());
    EXPECT_EQ(trois.numeros, de_un_a(3));
    EXPECT_EQ(trois.dessines, 3);
    EXPECT_EQ(trois.dernier, 3);
    fenetre->retablir();
    EXPECT_EQ(vue().passes, 4);
    EXPECT_EQ(vue().passes, compteur());
    EXPECT_EQ(vue().dessines, 4);
    // A new pass after an undo: its point is the 5th, the one undone is gone.
    cliquer("btnApprendre");
    EXPECT_EQ(vue().numeros, de_un_a(5));
    EXPECT_EQ(vue().passes, compteur());
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());

    // A continuous run is one step: undone, its passes go.
    continu()->edPasses->setText("7");
    continu()->btnDemarrer->click();
    while (continu()->en_cours()) QCoreApplication::processEvents();
    EXPECT_EQ(vue().passes, 12);
    EXPECT_EQ(vue().passes, compteur());
    fenetre->annuler();
    EXPECT_EQ(vue().numeros, de_un_a(5));
    EXPECT_EQ(vue().dessines, 5);
    fenetre->retablir();
    EXPECT_EQ(vue().numeros, de_un_a(12));

    // A creation begins a new history; undone, the former one comes back whole.
    const vue_historique avant_creation = vue();
    creer();
    cliquer("btnApprendre");
    EXPECT_EQ(vue().numeros, de_un_a(1));
    fenetre->annuler();
    fenetre->annuler();
    EXPECT_EQ(vue(), avant_creation);
    EXPECT_EQ(vue().passes, compteur());
    fenetre->retablir();
    EXPECT_EQ(vue().passes, 0);
    EXPECT_EQ(vue().dessines, 0);
    fenetre->retablir();
    EXPECT_EQ(vue().numeros, de_un_a(1));
}
}  // namespace
