// "créer et initialiser": the network of the panel, its random draws in the
// order construction, hidden layers from the highest down, output last; and
// what a refused or failed creation leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>

#include "network/multilayer_network.h"
#include "test_workbench_outils.h"

namespace {
struct ligne_cas {
    int type;
    const char* param;
    bool seuil;
};

struct cas_creation {
    const char* nom;
    const char* couches;
    const char* tailles[5];  // entrée, cachée1, cachée2, cachée3, sortie
    ligne_cas lignes[4];     // cachée1, cachée2, cachée3, sortie
    bool connection;
    const char* init;
    const char* init_m;
    std::vector<int> attendu;  // sizes of layers 0 to C
};

const ligne_cas defaut[4] = {{9, "1", true}, {0, "1", true}, {0, "1", true}, {2, "1", true}};

const cas_creation cas_table[] = {
    {"defaut", "2", {"1", "2", "2", "2", "1"}, {defaut[0], defaut[1], defaut[2], defaut[3]}, false, "0.1", "1",
     {1, 2, 1}},
    {"une_couche_sans_lire_les_cachees", "1", {"3", "x", "y", "z", "2"},
     {defaut[0], defaut[1], defaut[2], {5, "2", true}}, false, "0.1", "1", {3, 2}},
    {"quatre_couches", "4", {"1", "3", "4", "5", "1"},
     {{5, "0.5", true}, {6, "2", false}, {7, "1.5", true}, {2, "1", true}}, false, "0.1", "1", {1, 3, 4, 5, 1}},
    {"cachee2_illisible_non_lue", "2", {"1", "3", "abc", "", "1"}, {defaut[0], defaut[1], defaut[2], defaut[3]},
     false, "0.1", "1", {1, 3, 1}},
    {"connexion_trois_couches", "3", {"2", "3", "2", "x", "1"},
     {{1, "1", true}, {3, "0.25", true}, defaut[2], {10, "1", false}}, true, "0.2", "0.8", {2, 3, 2, 1}},
    {"parametre_et_bornes_illisibles", "2", {"1", "2", "2", "2", "1"},
     {{8, "abc", true}, defaut[1], defaut[2], {4, "", true}}, false, "?", "2", {1, 2, 1}},
};

const char* const noms_lignes[4][3] = {
    {"cmbFT1", "edPFT1", "cbS1"}, {"cmbFT2", "edPFT2", "cbS2"}, {"cmbFT3", "edPFT3", "cbS3"}, {"cmbFTS", "edPFTS", "cbSS"}};
const char* const noms_tailles[5] = {"edNNE", "edNN1", "edNN2", "edNN3", "edNNS"};

// The network that creation's steps give, built here on its own.
std::unique_ptr<TANN> reference(unsigned graine, const cas_creation& c) {
    hasard_initialiser(graine);
    const int n = static_cast<int>(c.attendu.size()) - 1;
    auto r = std::make_unique<TANN>(n, c.attendu, c.connection);
    const double bmin = lire_reel(c.init), bmax = lire_reel(c.init_m);
    for (int k = n - 1; k >= 1; --k) {
        r->definir_transfert(k - 1, c.lignes[k - 1].type, lire_reel(c.lignes[k - 1].param));
        r->initialiser_couche(k - 1, c.lignes[k - 1].seuil, bmax, bmin);
    }
    r->definir_transfert(n - 1, c.lignes[3].type, lire_reel(c.lignes[3].param));
    r->initialiser_couche(n - 1, c.lignes[3].seuil, bmax, bmin);
    return r;
}

void comparer(TANN& obtenu, TANN& attendu) {
    ASSERT_EQ(obtenu.nb_couches, attendu.nb_couches);
    EXPECT_EQ(obtenu.nb_entrees, attendu.nb_entrees);
    EXPECT_EQ(obtenu.nb_sorties, attendu.nb_sorties);
    for (int l = 0; l <= attendu.nb_couches; ++l)
        ASSERT_EQ(obtenu.couches[l].nb_neurones, attendu.couches[l].nb_neurones) << "couche " << l;
    for (int l = 1; l <= attendu.nb_couches; ++l) {
        SCOPED_TRACE("couche " + std::to_string(l));
        const auto &co = obtenu.couches[l], &ca = attendu.couches[l];
        EXPECT_EQ(co.type_transfert, ca.type_transfert);
        EXPECT_EQ(co.param_transfert, ca.param_transfert);
        EXPECT_EQ(co.seuil_actif, ca.seuil_actif);
        EXPECT_EQ(co.connection, ca.connection);
        for (int n = 0; n < ca.nb_neurones; ++n) {
            EXPECT_EQ(obtenu.seuil(l, n), attendu.seuil(l, n)) << "neurone " << n;
            for (int k = 0; k < attendu.couches[l - 1].nb_neurones; ++k)
                EXPECT_EQ(obtenu.poids(l, n, k), attendu.poids(l, n, k)) << "neurone " << n << " poids " << k;
            if (!ca.connection) continue;
            for (int k = 0; k < attendu.nb_entrees; ++k)
                EXPECT_EQ(co.neurones[n].poids_connection[k], ca.neurones[n].poids_connection[k]);
        }
    }
}

// Every weight and threshold of the computing layers.
template <class F>
void pour_chaque_valeur(TANN& r, F f) {
    for (int l = 1; l <= r.nb_couches; ++l)
        for (int n = 0; n < r.couches[l].nb_neurones; ++n) {
            f(l, r.seuil(l, n), true);
            for (int k = 0; k < r.couches[l - 1].nb_neurones; ++k) f(l, r.poids(l, n, k), false);
        }
}
}  // namespace

class Creation : public FenetresTest {
protected:
    void remplir(const cas_creation& c) {
        ed("edNcachees")->setText(c.couches);
        for (int i = 0; i < 5; ++i) ed(noms_tailles[i])->setText(c.tailles[i]);
        for (int i = 0; i < 4; ++i) {
            ctl<QComboBox>(noms_lignes[i][0])->setCurrentIndex(c.lignes[i].type);
            ed(noms_lignes[i][1])->setText(c.lignes[i].param);
            ctl<QCheckBox>(noms_lignes[i][2])->setChecked(c.lignes[i].seuil);
        }
        ctl<QCheckBox>("cbConnectionES")->setChecked(c.connection);
        ed("edInit")->setText(c.init);
        ed("edInitM")->setText(c.init_m);
    }
    // A first network, so that a failure has something to leave in place.
    TANN* premier_reseau() {
        cliquer("btnCreer");
        EXPECT_NE(fenetre->reseau, nullptr);
        return fenetre->reseau.get();
    }
    void cocher(const char* nom) { ctl<QCheckBox>(nom)->click(); }
};

TEST_F(Creation, leReseauEstCeluiDuPanneauAvecLesTiragesDansLOrdre) {
    for (const cas_creation& c : cas_table) {
        SCOPED_TRACE(c.nom);
        remplir(c);
        hasard_initialiser(77);
        cliquer("btnCreer");
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        ASSERT_TRUE(messages.empty()) << messages.front();
        ASSERT_NE(fenetre->reseau, nullptr);
        comparer(*fenetre->reseau, *reference(77, c));
    }
}

TEST_F(Creation, reseauParDefautUnDeuxUnPoidsEntreLesBornesEtDeSignesAuHasard) {
    cliquer("btnCreer");
    TANN& r = *fenetre->reseau;
    ASSERT_EQ(r.nb_couches, 2);
    EXPECT_EQ(r.couches[1].nb_neurones, 2);
    EXPECT_EQ(r.couches[1].type_transfert, 9);
    EXPECT_EQ(r.couches[2].type_transfert, 2);
    int valeurs = 0, negatives = 0;
    pour_chaque_valeur(r, [&](int, double v, bool) {
        EXPECT_GE(std::abs(v), 0.1 - 1e-12);
        EXPECT_LT(std::abs(v), 1.0);
        ++valeurs;
        negatives += v < 0;
    });
    EXPECT_EQ(valeurs, 7);  // four weights, three thresholds
    // Seven fair signs are all equal with a chance of 1 in 64; the seed fixes them.
    EXPECT_GT(negatives, 0);
    EXPECT_LT(negatives, 7);
}

TEST_F(Creation, bornesEgalesDonnentDesValeursDeCetteMagnitudeExactement) {
    ed("edInit")->setText("0.5");
    ed("edInitM")->setText("0.5");
    cliquer("btnCreer");
    pour_chaque_valeur(*fenetre->reseau, [](int, double v, bool) { EXPECT_NEAR(std::abs(v), 0.5, 1e-12); });
}

TEST_F(Creation, uneLigneSansSeuilALesSeuilsANul) {
    ed("edNNS")->setText("3");
    ctl<QCheckBox>("cbS1")->setChecked(false);
    cliquer("btnCreer");
    pour_chaque_valeur(*fenetre->reseau, [](int couche, double v, bool seuil) {
        if (seuil && couche == 1) {
            EXPECT_EQ(v, 0.0);
        } else {
            EXPECT_GE(std::abs(v), 0.1 - 1e-12);
        }
    });
}

TEST_F(Creation, autoRemetLesCoefficientsDeDepartAvecLeSeparateurDeLUtilisateur) {
    definir_separateur(',');
    premier_reseau();
    cocher("cbInertie");
    cocher("cbInertieAuto");
    ed("edEta1")->setText("0,7");
    ed("edAlpha1")->setText("0,4");
    cliquer("btnCreer");
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0,3") << e;
    for (const char* a : {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"}) EXPECT_EQ(texte(a), "0,1") << a;
}

TEST_F(Creation, sansAutoLesCoefficientsRestent) {
    premier_reseau();
    ed("edEta1")->setText("0.7");
    cliquer("btnCreer");
    EXPECT_EQ(texte("edEtaS"), "0.7");
}

TEST_F(Creation, leCompteurRepartAZeroLesErreursEtLeModeRestent) {
    auto* compteur = ctl<QLabel>("lbNApprent");
    compteur->setText("12");
    ctl<QLabel>("lbErreurMoy")->setText("0.25");
    fenetre->choisir_mode(1);
    ed("edNNE")->setText("4");
    cliquer("btnCreer");
    EXPECT_EQ(compteur->text(), "0");
    EXPECT_EQ(ctl<QLabel>("lbErreurMoy")->text(), "-1");  // from the switch, not the creation
    EXPECT_EQ(fenetre->mode(), 1);
    EXPECT_EQ(fenetre->reseau->nb_entrees, 4);
    EXPECT_TRUE(ctl("gbEval")->isEnabled());
    EXPECT_TRUE(ctl("gbApprentissage")->isEnabled());
    EXPECT_TRUE(ctl("btnEnregistrer")->isEnabled());
}

TEST_F(Creation, chaqueCreationRemplaceLeReseau) {
    premier_reseau();
    ed("edNN1")->setText("5");
    cliquer("btnCreer");
    ASSERT_NE(fenetre->reseau, nullptr);
    EXPECT_EQ(fenetre->reseau->couches[1].nb_neurones, 5);
}

TEST_F(Creation, deuxDemarragesTirentDesPoidsDifferents) {
    // Each start seeds the generator from the clock.
    auto poids_d_un_demarrage = [] {
        const fenetres d = creer_fenetres();
        d.fmMain->findChild<QAbstractButton*>("btnCreer")->click();
        std::vector<double> v;
        pour_chaque_valeur(*d.fmMain->reseau, [&](int, double x, bool) { v.push_back(x); });
        return v;
    };
    const std::vector<double> a = poids_d_un_demarrage();
    QTest::qSleep(2);
    EXPECT_NE(a, poids_d_un_demarrage());
}

struct cas_echec {
    const char* couches;
    const char* edit;
    const char* texte;
};

void PrintTo(const cas_echec& c, std::ostream* os) {
    *os << c.couches << " couches, " << c.edit << " '" << c.texte << "'";
}

class CreationRefusee : public Creation, public ::testing::WithParamInterface<cas_echec> {};

TEST_P(CreationRefusee, unNombreIlisibleMontreLErreurEtLaisseLeReseauPrecedent) {
    const cas_echec& c = GetParam();
    TANN* avant = premier_reseau();
    ctl<QLabel>("lbNApprent")->setText("3");
    ed("edNcachees")->setText(c.couches);
    ed(c.edit)->setText(c.texte);
    erreurs.clear();
    cliquer("btnCreer");
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fenetre->reseau.get(), avant);
    EXPECT_EQ(ctl<QLabel>("lbNApprent")->text(), "3");
}

INSTANTIATE_TEST_SUITE_P(Textes, CreationRefusee,
                         ::testing::Values(cas_echec{"2", "edNNE", "x"}, cas_echec{"2", "edNNS", ""},
                                           cas_echec{"2", "edNN1", "1.5"}, cas_echec{"4", "edNN3", "a"},
                                           cas_echec{"3", "edNN2", "2 "}, cas_echec{"2", "edNcachees", ""}),
                         [](const auto& info) {
                             return std::string(info.param.edit) + "_" + std::to_string(info.index);
                         });

TEST_F(Creation, avantLePremierReseauUnEchecLaisseToutDesactive) {
    ed("edNNE")->setText("x");
    cliquer("btnCreer");
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(fenetre->reseau, nullptr);
    EXPECT_FALSE(ctl("gbEval")->isEnabled());
    EXPECT_FALSE(ctl("btnEnregistrer")->isEnabled());
}

TEST_F(Creation, uneCoucheSansNeuroneEstRefuseeAvecUnMessageEtRienNeChange) {
    const cas_echec table[] = {{"2", "edNNE", "0"}, {"2", "edNN1", "-3"}, {"1", "edNNS", "0"}, {"4", "edNN3", "0"}};
    const char* lignes[] = {"entrée", "cachée1", "sortie", "cachée3"};
    TANN* avant = premier_reseau();
    ctl<QLabel>("lbNApprent")->setText("3");
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].texte);
        ed("edNcachees")->setText(table[i].couches);
        ed(table[i].edit)->setText(table[i].texte);
        messages.clear();
        cliquer("btnCreer");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(lignes[i]), std::string::npos) << messages[0];
        EXPECT_TRUE(erreurs.empty());
        EXPECT_EQ(fenetre->reseau.get(), avant);
        EXPECT_EQ(ctl<QLabel>("lbNApprent")->text(), "3");
        ed(table[i].edit)->setText("2");
    }
}

// Beyond the memory budget: hundreds of gigabytes, or terabytes.
TEST_F(Creation, unReseauTropGrandPassesParLAffichageDErreurSansRienAllouer) {
    const cas_echec table[] = {
        {"2", "edNN1", "2000000000"}, {"1", "edNNE", "2000000000"}, {"4", "edNN2", "1000000000"}};
    TANN* avant = premier_reseau();
    for (const cas_echec& c : table) {
        SCOPED_TRACE(c.texte);
        ed("edNcachees")->setText(c.couches);
        ed("edNN1")->setText("5000");
        ed("edNN3")->setText("2");
        ed(c.edit)->setText(c.texte);
        erreurs.clear();
        cliquer("btnCreer");
        EXPECT_EQ(erreurs.size(), 1u);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(fenetre->reseau.get(), avant);
    }
}

TEST_F(Creation, uneBorneMaxNulleEchoueSansRemplacerLeReseau) {
    TANN* avant = premier_reseau();
    ed("edInitM")->setText("0");
    cliquer("btnCreer");
    EXPECT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(fenetre->reseau.get(), avant);
}
