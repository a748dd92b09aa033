// Training, evaluation and the weight inspector through the real windows:
// "apprendre série", "appr. index", "evaluer série", "eval. index",
// "bruiter (%)", the weight grid of "spy", a diverging run, and a long
// session whose series hold one evaluation's points.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <cmath>
#include <fstream>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"
#include "core/historique.h"
#include "gui/spy.h"

namespace {

// Every learned value, previous change and coefficient, to compare bit for bit.
std::vector<double> valeurs(const TANN& r) {
    std::vector<double> v;
    for (int L = 1; L <= r.nb_couches; ++L) {
        for (const neurone& z : r.couches[L].neurones) {
            v.insert(v.end(), z.poids.begin(), z.poids.end());
            v.insert(v.end(), z.prec_poids.begin(), z.prec_poids.end());
            v.push_back(z.seuil);
            v.push_back(z.prec_seuil);
        }
        v.push_back(r.couches[L].eta);
        v.push_back(r.couches[L].alpha);
    }
    return v;
}
}  // namespace

class Entrainement : public FenetresTest {
protected:
    // Clicks the box as the user does; a greyed-out box cannot be clicked.
    void cocher(const char* nom, bool oui) const {
        auto* c = ctl<QCheckBox>(nom);
        ASSERT_TRUE(c->isEnabled()) << nom;
        if (c->isChecked() != oui) c->click();
    }
    const serie& s() const { return fenetre->serie; }

    // The network stepped by hand through one batch pass of the samples, after
    // the coefficients that the edits give (eta 0.3, alpha 0.1).
    static void lot_a_la_main(TANN& r, const serie& s, int diviseur, bool partiel = false) {
        for (int L = 1; L <= r.nb_couches; ++L) {
            r.eta(L) = 0.3;
            r.alpha(L) = 0.1;
        }
        r.effacer_variations();
        for (int k = 0; k < s.nombre(); ++k) {
            if (partiel && k % 2) continue;
            r.entree(0) = s.x(k);
            r.sortie_theorique(0) = s.y(k);
            r.retropropager();
        }
        r.corriger(diviseur, false, false);
    }
};

// ---- training ----------------------------------------------------------------

TEST_F(Entrainement, unClicApprendLesTrenteEchantillonsEnUnLotDeDiviseurTrente) {
    charger(parabole(30));
    creer();
    TANN jumeau = reseau();
    EXPECT_EQ(label("lbNApprent"), "0");
    cliquer("btnApprendre");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(label("lbNApprent"), "1");
    lot_a_la_main(jumeau, s(), 30);
    EXPECT_EQ(valeurs(reseau()), valeurs(jumeau));
    cliquer("btnApprendre");
    EXPECT_EQ(label("lbNApprent"), "2");
    lot_a_la_main(jumeau, s(), 30);
    EXPECT_EQ(valeurs(reseau()), valeurs(jumeau));
    // The evaluation followed: the curve and the errors.
    EXPECT_EQ(fenetre->Series2->nombre(), 100);
    EXPECT_NE(label("lbErreurMoy"), "-1");
}

TEST_F(Entrainement, partielApprendUnEchantillonSurDeuxAvecLeDiviseurArrondiAuDessus) {
    for (const int n : {30, 31}) {
        SCOPED_TRACE(n);
        charger(parabole(n));
        creer();
        cocher("cbApprPartiel", true);
        TANN jumeau = reseau();
        cliquer("btnApprendre");
        lot_a_la_main(jumeau, s(), (n + 1) / 2, true);
        EXPECT_EQ(valeurs(reseau()), valeurs(jumeau));
    }
}

TEST_F(Entrainement, stochasticApprendChaqueEchantillonDansLOrdreOuMelange) {
    charger(parabole(30));
    for (const bool aleatoire : {false, true}) {
        SCOPED_TRACE(aleatoire);
        creer();
        cocher("cbStochastic", true);
        cocher("cbAleatoire", aleatoire);
        TANN jumeau = reseau();
        hasard_initialiser(55);
        cliquer("btnApprendre");
        hasard_initialiser(55);
        std::vector<int> ordre(30);
        for (int i = 0; i < 30; ++i) ordre[static_cast<std::size_t>(i)] = i;
        if (aleatoire) TANN::melanger(ordre.data(), 30);
        for (int L = 1; L <= 2; ++L) jumeau.eta(L) = 0.3, jumeau.alpha(L) = 0.1;
        for (const int k : ordre) {
            jumeau.entree(0) = s().x(k);
            jumeau.sortie_theorique(0) = s().y(k);
            jumeau.effacer_variations();
            jumeau.retropropager();
            jumeau.corriger(1, false, false);
        }
        EXPECT_EQ(valeurs(reseau()), valeurs(jumeau));
    }
}

// "aléatoire" greyed out by unchecking "stochastic" still shuffles: with
// "partiel", the samples at the even positions of the shuffled order.
TEST_F(Entrainement, aleatoireGriseMaisCocheMelangeToujours) {
    charger(parabole(30));
    creer();
    cocher("cbStochastic", true);
    cocher("cbAleatoire", true);
    cocher("cbStochastic", false);
    EXPECT_FALSE(ctl("cbAleatoire")->isEnabled());
    EXPECT_TRUE(ctl<QCheckBox>("cbAleatoire")->isChecked());
    cocher("cbApprPartiel", true);
    TANN melange = reseau(), dans_l_ordre = reseau();
    hasard_initialiser(56);
    cliquer("btnApprendre");
    hasard_initialiser(56);
    std::vector<int> ordre(30);
    for (int i = 0; i < 30; ++i) ordre[static_cast<std::size_t>(i)] = i;
    TANN::melanger(ordre.data(), 30);
    for (int L = 1; L <= 2; ++L) melange.eta(L) = 0.3, melange.alpha(L) = 0.1;
    melange.effacer_variations();
    for (int i = 0; i < 30; i += 2) {
        melange.entree(0) = s().x(ordre[static_cast<std::size_t>(i)]);
        melange.sortie_theorique(0) = s().y(ordre[static_cast<std::size_t>(i)]);
        melange.retropropager();
    }
    melange.corriger(15, false, false);
    EXPECT_EQ(valeurs(reseau()), valeurs(melange));
    lot_a_la_main(dans_l_ordre, s(), 15, true);
    EXPECT_NE(valeurs(reseau()), valeurs(dans_l_ordre));
}

TEST_F(Entrainement, autoAvecInertieRecritLesCoefficientsAdaptesSurLesQuatreEdits) {
    definir_separateur(',');
    charger(parabole(30));
    creer();
    cocher("cbInertie", true);
    cocher("cbInertieAuto", true);
    cliquer("btnApprendre");
    EXPECT_TRUE(erreurs.empty());
    // The first step after creation: every previous change is 0, so both rise by 0.01.
    for (const char* nom : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(nom), "0,31") << nom;
    for (const char* nom : {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"}) EXPECT_EQ(texte(nom), "0,11") << nom;
    EXPECT_DOUBLE_EQ(reseau().eta(2), 0.31);
}

TEST_F(Entrainement, autoSansInertieNAdapteRienMaisRecritATroisDecimales) {
    charger(parabole(30));
    creer();
    cocher("cbInertie", true);
    cocher("cbInertieAuto", true);
    cocher("cbInertie", false);  // "auto" greyed out, still checked
    taper("edEta1", "0.12345");  // "memes coeffs": all four follow
    cliquer("btnApprendre");
    EXPECT_EQ(reseau().eta(1), 0.12345);
    for (const char* nom : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(nom), "0.123") << nom;
}

// The coefficients are those the edits hold at each click, whatever was read
// at the clicks before: typed between clicks, row by row, after a text that
// reads as 0.
TEST_F(Entrainement, chaqueClicLitLesCoefficientsQueLesEditsTiennentAlors) {
    charger(parabole(30));
    creer();
    cliquer("btnApprendre");
    EXPECT_EQ(reseau().eta(1), 0.3);
    cocher("cbLies", false);
    cocher("cbInertie", true);  // the alpha edits open
    taper("edEtaS", "0.7");
    taper("edAlpha1", "0.05");
    cliquer("btnApprendre");
    EXPECT_EQ(reseau().eta(1), 0.3);
    EXPECT_EQ(reseau().eta(2), 0.7);
    EXPECT_EQ(reseau().alpha(1), 0.05);
    EXPECT_EQ(reseau().alpha(2), 0.1);
    taper("edEta1", "x");  // read leniently, as 0
    cliquer("btnApprendre");
    EXPECT_EQ(reseau().eta(1), 0);
    taper("edEta1", "0.2");
    cliquer("btnApprendre");
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(reseau().eta(1), 0.2);
    EXPECT_EQ(label("lbNApprent"), "4");
}

TEST_F(Entrainement, apprIndexApprendUnEchantillonUneFoisSansToucherAuCompteur) {
    charger(parabole(30));
    for (const bool stochastic : {false, true}) {
        SCOPED_TRACE(stochastic);
        creer();
        cocher("cbStochastic", stochastic);
        TANN jumeau = reseau();
        taper("edIndex", "0");
        cliquer("btnApprIndex");
        for (int L = 1; L <= 2; ++L) jumeau.eta(L) = 0.3, jumeau.alpha(L) = 0.1;
        jumeau.entree(0) = s().x(0);
        jumeau.sortie_theorique(0) = s().y(0);
        jumeau.effacer_variations();
        jumeau.retropropager();
        jumeau.corriger(1, false, false);
        EXPECT_EQ(valeurs(reseau()), valeurs(jumeau));
        EXPECT_EQ(label("lbNApprent"), "0");
        // The evaluation, then "eval. index" on that sample.
        EXPECT_EQ(fenetre->Series2->nombre(), 100);
        jumeau.propager();
        EXPECT_EQ(label("lbResIndex"), formater("#.###", jumeau.sortie_reseau(0)));
        EXPECT_EQ(label("lbResIndexT"), formater("#.###", s().y(0)));
    }
}

TEST_F(Entrainement, apprIndexHorsDeLaSerieMontreLErreurSansRienApprendre) {
    charger(parabole(30));
    creer();
    const std::vector<double> avant = valeurs(reseau());
    for (const char* index : {"30", "-1", "abc"}) {
        SCOPED_TRACE(index);
        erreurs.clear();
        taper("edIndex", index);
        cliquer("btnApprIndex");
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_EQ(label("lbResIndex"), "0");
    }
    EXPECT_NE(erreurs.back().find("index"), std::string::npos) << erreurs.back();  // the field is named
    // The coefficients were copied in (0.1 from the alpha edits); nothing was learned.
    EXPECT_EQ(reseau().alpha(1), 0.1);
    reseau().alpha(1) = 0;
    reseau().alpha(2) = 0;
    EXPECT_EQ(valeurs(reseau()), avant);
}

// In forecasting with the clock, an unreadable period stops the pass at the
// first example: the counter has moved on, the batch is not applied, and
// the evaluation does not run.
TEST_F(Entrainement, unePeriodeIlisibleArreteLaPasseCompteurAvance) {
    fenetre->choisir_mode(1);
    charger(grille_de(100, 0, 99, [](double x) { return std::sin(x / 3); }));
    creer();
    ASSERT_EQ(reseau().nb_entrees, 10);
    cliquer("btnEvaluer");
    const int previsions = fenetre->Series3->nombre();
    ASSERT_EQ(previsions, (100 - 9) * 2);
    cocher("cbHorl", true);
    taper("edPer", "abc");
    const std::vector<double> avant = poids_et_seuils(reseau());
    cliquer("btnApprendre");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("période"), std::string::npos) << erreurs[0];
    EXPECT_EQ(label("lbNApprent"), "1");
    EXPECT_EQ(poids_et_seuils(reseau()), avant);
    EXPECT_EQ(fenetre->Series3->nombre(), previsions);  // not evaluated again
}

// ---- evaluation ----------------------------------------------------------------

TEST_F(Entrainement, laCourbeACentPointsDeMoinsAPlusZeroSoixanteQuinze) {
    charger(parabole(30));
    creer();
    cliquer("btnEvaluer");
    const courbe& c = *fenetre->Series2;
    ASSERT_EQ(c.nombre(), 100);
    EXPECT_EQ(c.x(0), -0.75);
    EXPECT_NEAR(c.x(99), 0.75, 1e-15);
    EXPECT_NEAR(c.x(1) - c.x(0), 1.5 / 99, 1e-15);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(c.couleur(i), QColor(Qt::black));
    // x min above x max: still drawn, the series in ascending x.
    taper("edXminE", "1");
    taper("edXmaxE", "-1");
    taper("edNechantE", "3");
    cliquer("btnEvaluer");
    ASSERT_EQ(c.nombre(), 3);
    EXPECT_EQ(c.x(0), -1);
    EXPECT_EQ(c.x(2), 1);
}

TEST_F(Entrainement, lesErreursAvecLeSeparateurDeLUtilisateur) {
    definir_separateur(',');
    taper("edNcachees", "1");
    creer();  // 1-1, "lineaire"
    reseau().poids(1, 0, 0) = 0;
    reseau().seuil(1, 0) = 0;
    charger({{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}}, 2);
    cliquer("btnEvaluer");
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(label("lbErreurMoy"), "0,125000000");
    EXPECT_EQ(label("lbErreurMax"), "0,200000000");
    charger({{1, 0}, {2, 0}}, 2);
    cliquer("btnEvaluer");
    EXPECT_EQ(label("lbErreurMoy"), "0,000000000");
    EXPECT_EQ(label("lbErreurMax"), "0,000000000");
}

TEST_F(Entrainement, uneAmplitudeNulleMontreLErreurApresLaCourbeSansToucherAuxErreurs) {
    charger(parabole(30), 0);
    creer();
    cliquer("btnEvaluer");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(fenetre->Series2->nombre(), 100);
    EXPECT_EQ(label("lbErreurMoy"), "-1");
    taper("edNechantE", "1");
    cliquer("btnEvaluer");
    EXPECT_EQ(erreurs.size(), 2u);
    EXPECT_EQ(fenetre->Series2->nombre(), 0);
}

TEST_F(Entrainement, evalIndexMontreLaSortieEtLeYDeLEchantillon) {
    definir_separateur(',');
    charger(parabole(30));
    creer();
    taper("edIndex", "29");
    cliquer("btnEvalIndex");
    TANN jumeau = reseau();
    jumeau.entree(0) = 0.75;
    jumeau.propager();
    EXPECT_EQ(label("lbResIndex"), formater("#.###", jumeau.sortie_reseau(0)));
    EXPECT_EQ(label("lbResIndexT"), formater("#.###", s().y(29)));
    EXPECT_NE(label("lbResIndexT").find(','), std::string::npos);
    taper("edIndex", "30");
    cliquer("btnEvalIndex");
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(label("lbResIndexT"), formater("#.###", s().y(29)));
}

TEST_F(Entrainement, bruiterZeroNeChangeRienEtRepartDeZero) {
    charger(parabole(30));
    creer();
    cliquer("btnApprendre");
    ASSERT_EQ(label("lbNApprent"), "1");
    const std::vector<double> avant = valeurs(reseau());
    fenetre->Series2->vider();
    taper("edBruitP", "0");
    cliquer("btnBruit");
    EXPECT_EQ(valeurs(reseau()), avant);
    EXPECT_EQ(label("lbNApprent"), "0");
    EXPECT_EQ(fenetre->Series2->nombre(), 100);  // evaluated again
}

TEST_F(Entrainement, bruiterVingtGardeChaquePoidsAVingtPourCentEtLesSeuils) {
    charger(parabole(30));
    creer();
    const TANN avant = reseau();
    cliquer("btnBruit");  // "20" in the form
    bool change = false;
    for (int L = 1; L <= 2; ++L)
        for (int n = 0; n < reseau().nb_neurones(L); ++n) {
            EXPECT_EQ(reseau().seuil(L, n), avant.seuil(L, n));
            for (int k = 0; k < reseau().nb_neurones(L - 1); ++k) {
                const double rapport = reseau().poids(L, n, k) / avant.poids(L, n, k);
                EXPECT_GE(rapport, 0.8 - 1e-12);
                EXPECT_LE(rapport, 1.2 + 1e-12);
                change = change || rapport != 1;
            }
        }
    EXPECT_TRUE(change);
}

// A new choice in the catalogue generates its samples and, once a network
// exists, evaluates the network on them.
TEST_F(Entrainement, choisirUneFonctionReevalueLeReseau) {
    std::ofstream(dossier_du_programme.path().toStdString() + "/fonctions.ini")
        << "[General]\nnb_fonctions=2\nsel=0\n"
           "[0]\nfichier=0\nexpr=x\nxmin=-1\nxmax=1\nnechant=5\nbruit=0\n"
           "[1]\nfichier=0\nexpr=x^2\nxmin=-2\nxmax=2\nnechant=7\nbruit=0\n";
    { const fenetres fermees = std::move(f); }
    f = creer_fenetres();
    fenetre = f.fmMain.get();
    ASSERT_EQ(s().nombre(), 5);
    creer();
    EXPECT_EQ(fenetre->Series2->nombre(), 0);  // creating does not evaluate
    auto* selecteur = ctl<QComboBox>("cmbFonction");
    selecteur->setCurrentIndex(1);
    emit selecteur->activated(1);
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(s().nombre(), 7);
    ASSERT_EQ(fenetre->Series2->nombre(), 100);
    EXPECT_EQ(fenetre->Series2->x(0), -2);  // the entry's range
    EXPECT_NE(label("lbErreurMoy"), "-1");
    EXPECT_EQ(f.fmSpy->grille_courante().nb_lignes(), 10);
}

// ---- forecasting -----------------------------------------------------------------

TEST_F(Entrainement, prevoirCentEchantillonsDixEntreesDeuxPasDonne182PointsNoirsEtVerts) {
    fenetre->choisir_mode(1);
    EXPECT_EQ(texte("edEtenduePrev"), "2");
    charger(grille_de(100, 0, 9.9, [](double x) { return std::cos(x); }));
    creer();
    cliquer("btnEvaluer");
    EXPECT_TRUE(erreurs.empty());
    const courbe& c = *fenetre->Series3;
    ASSERT_EQ(c.nombre(), 182);
    EXPECT_EQ(fenetre->Series2->nombre(), 0);
    int noirs = 0, verts = 0;
    for (int i = 0; i < c.nombre(); ++i) {
        const QColor q = c.couleur(i);
        EXPECT_EQ(q.red(), 0);
        EXPECT_EQ(q.blue(), 0);
        if (q.green() == 0) {
            ++noirs;
        } else {
            ++verts;
            EXPECT_EQ(q.green(), 127);
        }
    }
    EXPECT_EQ(noirs, 91);
    EXPECT_EQ(verts, 91);
    EXPECT_NEAR(c.x(180), 9.9 + 0.1, 1e-12);
    EXPECT_NEAR(c.x(181), 9.9 + 0.2, 1e-12);
    EXPECT_EQ(label("lbErreurMoy"), "-1");  // left alone in this mode
}

TEST_F(Entrainement, moinsDeDeuxEchantillonsOuHorizonNegatifVidentLesPrevisionsSansErreur) {
    fenetre->choisir_mode(1);
    charger(grille_de(100, 0, 99, [](double x) { return std::cos(x); }));
    creer();
    cliquer("btnEvaluer");
    ASSERT_GT(fenetre->Series3->nombre(), 0);
    taper("edEtenduePrev", "-1");
    cliquer("btnEvaluer");
    EXPECT_EQ(fenetre->Series3->nombre(), 0);
    taper("edEtenduePrev", "2");
    cliquer("btnEvaluer");
    ASSERT_GT(fenetre->Series3->nombre(), 0);
    charger({{0, 1}});
    cliquer("btnEvaluer");
    EXPECT_EQ(fenetre->Series3->nombre(), 0);
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Entrainement, unePeriodeDeUnEchoueAuPremierPointEtLaSerieResteVide) {
    fenetre->choisir_mode(1);
    charger(grille_de(100, 0, 99, [](double x) { return std::cos(x); }));
    creer();
    cliquer("btnEvaluer");
    cocher("cbHorl", true);
    taper("edPer", "1");
    cliquer("btnEvaluer");
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(fenetre->Series3->nombre(), 0);
}

// ---- the weight inspector --------------------------------------------------------

class Inspecteur : public Entrainement {
protected:
    QTableView* vue() const { return f.fmSpy->findChild<QTableView*>("StringGrid1"); }
    // The text the view shows where the grid has column c and row r: the
    // corner, a header of the fixed row or column, or a cell.
    std::string affiche(int c, int r) const {
        QAbstractItemModel* m = vue()->model();
        if (c == 0 && r == 0) return "";
        if (r == 0) return m->headerData(c - 1, Qt::Horizontal).toString().toStdString();
        if (c == 0) return m->headerData(r - 1, Qt::Vertical).toString().toStdString();
        return m->data(m->index(r - 1, c - 1)).toString().toStdString();
    }
    int largeur(int c) const {
        return c == 0 ? vue()->verticalHeader()->width() : vue()->horizontalHeader()->sectionSize(c - 1);
    }
    int hauteur(int r) const {
        return r == 0 ? vue()->horizontalHeader()->height() : vue()->verticalHeader()->sectionSize(r - 1);
    }
    // The view shows exactly the grid: its size, every text, every width and height.
    void montre_la_grille(const grille& g) const {
        ASSERT_EQ(vue()->model()->columnCount() + 1, g.nb_colonnes());
        ASSERT_EQ(vue()->model()->rowCount() + 1, g.nb_lignes());
        for (int c = 0; c < g.nb_colonnes(); ++c) {
            EXPECT_EQ(largeur(c), g.largeur(c)) << "colonne " << c;
            for (int r = 0; r < g.nb_lignes(); ++r)
                ASSERT_EQ(affiche(c, r), g.cellule(c, r)) << "colonne " << c << " ligne " << r;
        }
        for (int r = 0; r < g.nb_lignes(); ++r) EXPECT_EQ(hauteur(r), g.hauteur(r)) << "ligne " << r;
    }
    void creer_reseau(const char* entrees, const char* couches, const char* cachees, const char* sorties) {
        taper("edNcachees", couches);
        ed("edNNE")->setText(entrees);
        taper("edNN1", cachees);
        taper("edNNS", sorties);
        creer();
    }
};

// A diverging network's errors: above 10^15 in the exponent form, with the
// user's separator, instead of a fixed-point text of 160 digits; at 10^15
// and below as before. The inspector's cells likewise.
TEST_F(Inspecteur, lesErreursEtLesCellulesEnormesSousFormeExposant) {
    definir_separateur(',');
    taper("edNcachees", "1");
    creer();  // 1-1, "lineaire" 1: the output is the threshold
    reseau().poids(1, 0, 0) = 0;
    charger({{1, 0}, {2, 0}}, 1);
    struct cas {
        double seuil;
        const char* attendu;
    };
    const cas table[] = {{2.376e155, "2,376E+155"},
                         {-3e20, "3E+20"},
                         {1e15, "1000000000000000,000000000"},
                         {std::nextafter(1e15, 2e15), "1E+15"},
                         {0.25, "0,250000000"}};
    for (const cas& c : table) {
        SCOPED_TRACE(c.attendu);
        reseau().seuil(1, 0) = c.seuil;
        cliquer("btnEvaluer");
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        EXPECT_EQ(label("lbErreurMoy"), c.attendu);
        EXPECT_EQ(label("lbErreurMax"), c.attendu);
    }
    reseau().seuil(1, 0) = -2.376e155;
    cliquer("btnEvaluer");
    EXPECT_EQ(affiche(2, 1), "-2,376E+155");  // the output
    EXPECT_EQ(affiche(2, 2), "-2,376E+155");  // the potential
    EXPECT_EQ(affiche(2, 3), "-2,376E+155");  // the threshold
    EXPECT_EQ(affiche(1, 1), "0,00");         // the weight, as before
}

TEST_F(Inspecteur, avantToutRemplissageCinqColonnesEtCinqLignesVides) {
    f.fmSpy->show();
    const grille vide;
    montre_la_grille(vide);
    EXPECT_EQ(largeur(1), 64);
}

TEST_F(Inspecteur, laFenetreEtSaGrilleEnLectureSeuleAvecSelectionDePlages) {
    EXPECT_EQ(f.fmSpy->pos(), QPoint(259, 147));
    EXPECT_EQ(f.fmSpy->size(), QSize(343, 196));
    EXPECT_LT(f.fmSpy->minimumWidth(), f.fmSpy->maximumWidth());  // resizable
    EXPECT_EQ(vue()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(vue()->selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_TRUE(vue()->showGrid());
    f.fmSpy->show();
    EXPECT_EQ(vue()->geometry(), f.fmSpy->rect());  // the whole client area
    charger(parabole(30));
    creer();
    cliquer("btnEvaluer");
    const QModelIndex i = vue()->model()->index(0, 0);
    EXPECT_FALSE(vue()->model()->flags(i) & Qt::ItemIsEditable);
}

TEST_F(Inspecteur, unDeuxUnDonneSixColonnesEtDixLignesRempliesMemeCachee) {
    charger(parabole(30));
    creer();
    ASSERT_FALSE(f.fmSpy->isVisible());
    cliquer("btnApprendre");
    const grille& g = f.fmSpy->grille_courante();
    ASSERT_EQ(g.nb_colonnes(), 6);
    ASSERT_EQ(g.nb_lignes(), 10);
    montre_la_grille(g);
    EXPECT_EQ(affiche(2, 0), "couche 1");
    EXPECT_EQ(affiche(5, 0), "couche 2");
    EXPECT_EQ(affiche(1, 0), "poids");
    EXPECT_EQ(affiche(0, 6), "sortie");
    EXPECT_EQ(affiche(0, 9), "delta");
    EXPECT_EQ(largeur(3), 5);
    EXPECT_EQ(largeur(4), 50);
    EXPECT_EQ(hauteur(5), 5);
    EXPECT_EQ(hauteur(6), 16);
    // The output neuron's two weights, the second hidden neuron's values and weight.
    EXPECT_EQ(affiche(4, 1), formater("0.00", reseau().poids(2, 0, 0)));
    EXPECT_EQ(affiche(4, 2), formater("0.00", reseau().poids(2, 0, 1)));
    EXPECT_EQ(affiche(1, 6), formater("0.00", reseau().poids(1, 1, 0)));
    EXPECT_EQ(affiche(2, 8), formater("#.##", reseau().seuil(1, 1)));
    EXPECT_EQ(affiche(2, 9), formater("#.##", reseau().couches[1].neurones[1].delta));
    // The last propagation of the evaluation is the last sample's.
    TANN jumeau = reseau();
    jumeau.entree(0) = 0.75;
    jumeau.propager();
    EXPECT_EQ(affiche(5, 1), formater("#.##", jumeau.sortie_reseau(0)));
}

TEST_F(Inspecteur, dixEntreesTroisCacheesUneSortieDonneTrenteTroisLignes) {
    fenetre->choisir_mode(1);
    charger(grille_de(40, 0, 39, [](double x) { return std::sin(x); }));
    creer_reseau("10", "2", "3", "1");
    cliquer("btnEvaluer");
    const grille& g = f.fmSpy->grille_courante();
    ASSERT_EQ(g.nb_lignes(), 33);
    montre_la_grille(g);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(affiche(1, 11 * j + k + 1), formater("0.00", reseau().poids(1, j, k)));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(affiche(4, k + 1), formater("0.00", reseau().poids(2, 0, k)));
    EXPECT_EQ(affiche(4, 4), "");
    EXPECT_EQ(hauteur(11), 5);
    EXPECT_EQ(hauteur(22), 5);
}

TEST_F(Inspecteur, unTroisQuatreUnPuisUnDeuxUnNeLaisseRienDuPremier) {
    fenetre->choisir_mode(1);
    charger(grille_de(40, 0, 39, [](double x) { return std::sin(x); }));
    creer_reseau("3", "2", "4", "1");
    cliquer("btnEvaluer");
    f.fmSpy->show();
    ASSERT_EQ(f.fmSpy->grille_courante().nb_lignes(), 20);
    fenetre->choisir_mode(0);
    charger(parabole(30));
    creer_reseau("1", "2", "2", "1");
    cliquer("btnEvaluer");
    grille attendu;
    reseau().remplir_grille(attendu);
    montre_la_grille(attendu);
}

// A hidden layer of 316 neurons: blocks of 317 rows, 100 172 rows in all,
// every separator row 5 pixels high, refilled after every evaluation.
TEST_F(Inspecteur, centMilleLignes) {
    charger(parabole(30));
    creer_reseau("1", "2", "316", "1");
    for (int i = 0; i < 3; ++i) cliquer("btnApprendre");
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    const grille& g = f.fmSpy->grille_courante();
    ASSERT_EQ(g.nb_lignes(), 100172);
    EXPECT_EQ(vue()->model()->rowCount(), 100171);
    for (int r = 1; r < g.nb_lignes(); r += 97) {
        EXPECT_EQ(hauteur(r), r % 317 == 0 ? 5 : 16) << r;
        EXPECT_EQ(affiche(1, r), g.cellule(1, r)) << r;
        EXPECT_EQ(affiche(2, r), g.cellule(2, r)) << r;
    }
    EXPECT_EQ(hauteur(317 * 315), 5);
    EXPECT_EQ(affiche(4, 316), formater("0.00", reseau().poids(2, 0, 315)));
}

// Wider still, the grid would take gigabytes: the inspector says so, the
// evaluation goes on without an error, and a smaller network shows again.
TEST_F(Inspecteur, unReseauTropLargePourLaGrilleEstNommeSansErreur) {
    charger(parabole(30));
    creer_reseau("1", "2", "20000", "1");
    cliquer("btnEvaluer");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(fenetre->Series2->nombre(), 100);
    const grille& g = f.fmSpy->grille_courante();
    ASSERT_EQ(g.nb_lignes(), 2);
    EXPECT_EQ(affiche(1, 0), "réseau trop grand pour l'inspecteur");
    EXPECT_EQ(affiche(1, 1), "grille de 400020000 lignes");
    creer_reseau("1", "2", "2", "1");
    cliquer("btnEvaluer");
    grille attendu;
    reseau().remplir_grille(attendu);
    montre_la_grille(attendu);
}

// Watching a weight while training: a refill of the same shape keeps the
// scrolling and the selected range, and shows the new texts.
TEST_F(Inspecteur, unRemplissageDeMemeFormeGardeLeDefilementEtLaSelection) {
    charger(parabole(30));
    creer_reseau("1", "2", "20", "1");  // 20 blocks of 21 rows
    f.fmSpy->show();
    cliquer("btnEvaluer");
    QAbstractItemModel* m = vue()->model();
    vue()->verticalScrollBar()->setValue(200);
    vue()->selectionModel()->select(QItemSelection(m->index(210, 0), m->index(212, 1)), QItemSelectionModel::Select);
    const std::string avant = affiche(2, 212);
    cliquer("btnApprendre");
    EXPECT_EQ(vue()->verticalScrollBar()->value(), 200);
    EXPECT_EQ(vue()->selectionModel()->selectedIndexes().size(), 6);
    montre_la_grille(f.fmSpy->grille_courante());
    EXPECT_NE(affiche(2, 212), avant);  // the potential of hidden neuron 10, after learning
    creer_reseau("1", "2", "3", "1");
    cliquer("btnEvaluer");
    EXPECT_TRUE(vue()->selectionModel()->selectedIndexes().isEmpty());
    montre_la_grille(f.fmSpy->grille_courante());
}

// Where the evaluation after a pass propagates nothing (forecasting with
// H = 0; a regression curve of one point, whose step divides by 0), the
// inspector shows the network as the pass's last propagation left it: a
// 3-input linear network after one stochastic pass, as the pass made by
// hand leaves it. The history still has the pass, with the figures of the
// measure.
TEST_F(Inspecteur, sansPropagationDEvaluationLaGrilleMontreLaDernierePropagationDeLaPasse) {
    struct cas {
        const char* nom;
        bool prevision;
    };
    for (const cas& c : {cas{"forecasting, H = 0", true}, cas{"regression, one curve point", false}}) {
        SCOPED_TRACE(c.nom);
        erreurs.clear();
        fenetre->choisir_mode(c.prevision ? 1 : 0);
        charger(grille_de(20, 0, 1.9, [](double x) { return std::sin(3 * x); }));
        if (c.prevision) {
            taper("edNNE", "3");
            taper("edEtenduePrev", "0");
        } else {
            taper("edNechantE", "1");
        }
        ctl<QComboBox>("cmbFT1")->setCurrentIndex(ft::lineaire);
        creer();
        cocher("cbStochastic", true);
        TANN a_la_main = reseau();
        for (int L = 1; L <= a_la_main.nb_couches; ++L) {
            a_la_main.eta(L) = 0.3;
            a_la_main.alpha(L) = 0.1;
        }
        const int n = s().nombre(), nIn = a_la_main.nb_entrees;
        for (int k = 0; k < n; ++k) {
            if (c.prevision) {
                if (k < nIn || k == n - 1) continue;
                for (int j = 0; j < nIn; ++j) a_la_main.entree(j) = s().y(k - 1 - j);
            } else {
                a_la_main.entree(0) = s().x(k);
            }
            a_la_main.sortie_theorique(0) = s().y(k);
            a_la_main.effacer_variations();
            a_la_main.retropropager();
            a_la_main.corriger(1, false, false);
        }
        cliquer("btnApprendre");
        EXPECT_EQ(erreurs.size(), c.prevision ? 0u : 1u);  // the curve's step divides by 0
        grille attendue;
        a_la_main.remplir_grille(attendue);
        if (c.prevision) {
            const grille& montree = f.fmSpy->grille_courante();
            ASSERT_EQ(montree.nb_colonnes(), attendue.nb_colonnes());
            ASSERT_EQ(montree.nb_lignes(), attendue.nb_lignes());
            for (int col = 0; col < attendue.nb_colonnes(); ++col)
                for (int l = 0; l < attendue.nb_lignes(); ++l)
                    EXPECT_EQ(montree.cellule(col, l), attendue.cellule(col, l)) << "column " << col << " row " << l;
        }
        for (int L = 1; L <= a_la_main.nb_couches; ++L)
            for (int i = 0; i < a_la_main.nb_neurones(L); ++i) {
                const neurone& z = reseau().couches[static_cast<std::size_t>(L)].neurones[static_cast<std::size_t>(i)];
                const neurone& z0 = a_la_main.couches[static_cast<std::size_t>(L)].neurones[static_cast<std::size_t>(i)];
                EXPECT_EQ(z.sortie, z0.sortie) << "layer " << L << " neuron " << i;
                EXPECT_EQ(z.potentiel, z0.potentiel) << "layer " << L << " neuron " << i;
                EXPECT_EQ(z.delta, z0.delta) << "layer " << L << " neuron " << i;
            }
        ASSERT_EQ(fenetre->historique_des_erreurs.points().size(), 1u);
        TANN jumeau = a_la_main;
        const erreurs_passe mesure = mesurer(jumeau, s(), fenetre->reglages_de_mesure());
        EXPECT_EQ(fenetre->historique_des_erreurs.points()[0].moyenne, mesure.moyenne);
        EXPECT_EQ(fenetre->historique_des_erreurs.points()[0].maximum, mesure.maximum);
    }
}

// In regression the history takes the evaluation's own statistics.
TEST_F(Entrainement, lHistoriquePrendLesStatistiquesDeLEvaluation) {
    charger(parabole(30));
    creer();
    for (int i = 0; i < 3; ++i) cliquer("btnApprendre");
    const auto& points = fenetre->historique_des_erreurs.points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(formater("0.000000000", points.back().moyenne), label("lbErreurMoy"));
    EXPECT_EQ(formater("0.000000000", points.back().maximum), label("lbErreurMax"));
}

TEST_F(Inspecteur, montrerPoidsNeRemplitPas) {
    charger(parabole(30));
    creer();
    cliquer("btnSpy");
    EXPECT_TRUE(f.fmSpy->isVisible());
    EXPECT_EQ(f.fmSpy->grille_courante().nb_colonnes(), 5);
}

// ---- divergence and long sessions --------------------------------------------------

class Divergence : public Entrainement {
protected:
    // Every point of every series is finite.
    void tout_est_fini() const {
        for (const courbe* c : {fenetre->Series1, fenetre->Series2, fenetre->Series3})
            for (int i = 0; i < c->nombre(); ++i) {
                ASSERT_TRUE(std::isfinite(c->x(i))) << c->objectName().toStdString() << " " << i;
                ASSERT_TRUE(std::isfinite(c->y(i))) << c->objectName().toStdString() << " " << i;
            }
    }
    // Until the first error, at most `clics` clicks.
    void apprendre_jusqua_l_erreur(int clics) {
        for (int i = 0; i < clics && erreurs.empty(); ++i) {
            cliquer("btnApprendre");
            tout_est_fini();
        }
    }
    // After the error: a new network with sound settings learns without error.
    void on_peut_repartir() {
        erreurs.clear();
        taper("edEta1", "0.3");
        ctl<QComboBox>("cmbFT1")->setCurrentIndex(9);
        taper("edPFT1", "1");
        ctl<QComboBox>("cmbFTS")->setCurrentIndex(2);
        taper("edPFTS", "1");
        creer();
        for (int i = 0; i < 5; ++i) cliquer("btnApprendre");
        EXPECT_TRUE(erreurs.empty()) << erreurs.front();
        EXPECT_EQ(label("lbNApprent"), "5");
        EXPECT_EQ(fenetre->Series2->nombre(), 100);
        tout_est_fini();
    }
};

TEST_F(Divergence, unEtaDUnMillionMontreLErreurArithmetiqueSansRienDessinerDeNonFini) {
    charger(parabole(30));
    taper("edEta1", "1000000");
    creer();
    apprendre_jusqua_l_erreur(50);
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_TRUE(erreurs[0].find("virgule flottante") != std::string::npos ||
                erreurs[0].find("Division") != std::string::npos)
        << erreurs[0];
    tout_est_fini();
    on_peut_repartir();
}

// The default network on the first entry's 30 samples, eta 1000000 in
// batch: three passes as by hand, then the fourth stops on the overflow of
// the momentum sum of single precision, before any weight overflows.
TEST_F(Divergence, unEtaDUnMillionEnLotSArreteALaQuatriemePasse) {
    charger(parabole(30));
    taper("edEta1", "1000000");  // "memes coeffs": every layer
    creer();
    TANN a_la_main = *fenetre->reseau;
    for (int passe = 1; passe <= 3; ++passe) {
        cliquer("btnApprendre");
        ASSERT_TRUE(erreurs.empty()) << "pass " << passe << ": " << erreurs.front();
        for (int L = 1; L <= 2; ++L) a_la_main.eta(L) = 1000000;
        a_la_main.effacer_variations();
        for (int k = 0; k < s().nombre(); ++k) {
            a_la_main.entree(0) = s().x(k);
            a_la_main.sortie_theorique(0) = s().y(k);
            a_la_main.retropropager();
        }
        a_la_main.corriger(30, false, false);
        EXPECT_EQ(poids_et_seuils(*fenetre->reseau), poids_et_seuils(a_la_main)) << "pass " << passe;
    }
    cliquer("btnApprendre");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs[0], arith::depassement);
    EXPECT_EQ(label("lbNApprent"), "4");
    tout_est_fini();
}

TEST_F(Divergence, unParametreDeDixPuissanceTroisCentsNeDessineRienDeNonFini) {
    charger(parabole(30));
    for (const int couche : {1, 2}) {
        SCOPED_TRACE(couche);
        erreurs.clear();
        ctl<QComboBox>(couche == 1 ? "cmbFT1" : "cmbFTS")->setCurrentIndex(5);  // sigmoid
        taper(couche == 1 ? "edPFT1" : "edPFTS", "1e300");
        ctl<QComboBox>(couche == 1 ? "cmbFTS" : "cmbFT1")->setCurrentIndex(couche == 1 ? 2 : 9);
        creer();
        apprendre_jusqua_l_erreur(30);
        tout_est_fini();
        on_peut_repartir();
    }
}

TEST_F(Divergence, unParametreLineaireDeDixPuissanceTroisCentsMontreLErreur) {
    charger(parabole(30));
    taper("edPFTS", "1e300");
    creer();
    apprendre_jusqua_l_erreur(5);
    ASSERT_EQ(erreurs.size(), 1u);
    tout_est_fini();
    on_peut_repartir();
}

// A thousand passes, each with its evaluation and its inspector refill: the
// series hold one evaluation's points, never a pile of them.
TEST_F(Entrainement, milleClicsGardentLesPointsDUneSeuleEvaluation) {
    charger(parabole(30));
    creer();
    for (int i = 0; i < 1000; ++i) cliquer("btnApprendre");
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(label("lbNApprent"), "1000");
    EXPECT_EQ(fenetre->Series1->nombre(), 30);
    EXPECT_EQ(fenetre->Series2->nombre(), 100);
    EXPECT_EQ(fenetre->Series3->nombre(), 0);
    EXPECT_EQ(f.fmSpy->grille_courante().nb_lignes(), 10);
    fenetre->choisir_mode(1);
    charger(grille_de(60, 0, 59, [](double x) { return std::sin(x / 4); }));
    creer();
    for (int i = 0; i < 200; ++i) cliquer("btnApprendre");
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(fenetre->Series3->nombre(), (60 - 9) * 2);
    EXPECT_EQ(fenetre->Series2->nombre(), 0);
}
