// "créer et initialiser": the network of the panel, its random draws in the
// order construction, hidden layers from the highest down, output last; and
// what a refused or failed creation leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>

#include "network/multilayer_network.h"
#include "platform/memoire.h"
#include "test_workbench_outils.h"

namespace {
// One row of the panel: the index chosen in its transfer list, the text typed for the transfer
// parameter, and whether its threshold box is ticked. The parameter stays text because some cases
// type an unreadable one.
struct ligne_cas {
    int type;
    const char* param;
    bool seuil;
};

// The panel's contents for one creation and the network expected from it. lignes[3] is the output
// row whatever the number of layers, so with "2" layers lignes[1] and lignes[2] describe rows that
// creation must ignore. The number of computing layers is the size of attendu less one.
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

// Hidden sizes outside the requested layers hold letters on purpose: with "1" layer the three
// hidden fields are "x", "y" and "z", and creation must still succeed. An unreadable transfer
// parameter or bound is no error either: the expected value is what lire_reel returns for it. An
// unreadable size that is read, by contrast, is refused.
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
    // The seed has to be set before any layer is initialised, because the comparison is exact and
    // one draw more or fewer shifts every later weight.
    hasard_initialiser(graine);
    const int n = static_cast<int>(c.attendu.size()) - 1;
    auto r = std::make_unique<TANN>(n, c.attendu, c.connection);
    const double bmin = lire_reel(c.init), bmax = lire_reel(c.init_m);
    // The order of this loop is part of what is tested. For sizes {1, 3, 4, 5, 1}, n is 4, so k
    // runs 3, 2, 1 and initialises layers 2, 1 and 0, counted from the first hidden layer; layer
    // 3, the output, follows after the loop.
    for (int k = n - 1; k >= 1; --k) {
        r->definir_transfert(k - 1, c.lignes[k - 1].type, lire_reel(c.lignes[k - 1].param));
        r->initialiser_couche(k - 1, c.lignes[k - 1].seuil, bmax, bmin);
    }
    // The output takes row 3 and not row n - 1: a network of one or two layers still has its
    // output settings in the panel's last row.
    r->definir_transfert(n - 1, c.lignes[3].type, lire_reel(c.lignes[3].param));
    r->initialiser_couche(n - 1, c.lignes[3].seuil, bmax, bmin);
    return r;
}

// Compares two networks with exact equality, since the same draws through the same arithmetic give
// the same bits. The layer count and the sizes are asserted first because the loops below index
// both networks by them.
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
            // Direct weights from the inputs are compared only in layers that have the connection;
            // there is one for each network input, whatever the size of the layer below.
            if (!ca.connection) continue;
            for (int k = 0; k < attendu.nb_entrees; ++k)
                EXPECT_EQ(co.neurones[n].poids_connection[k], ca.neurones[n].poids_connection[k]);
        }
    }
}

// Every weight and threshold of the computing layers.
template <class F>
void pour_chaque_valeur(TANN& r, F f) {
    // Starts at layer 1, as layer 0 holds the inputs and has no weights. For each neuron, f gets
    // the layer, a reference to the value and true for the threshold, then false for each weight.
    for (int l = 1; l <= r.nb_couches; ++l)
        for (int n = 0; n < r.couches[l].nb_neurones; ++n) {
            f(l, r.seuil(l, n), true);
            for (int k = 0; k < r.couches[l - 1].nb_neurones; ++k) f(l, r.poids(l, n, k), false);
        }
}
}  // namespace

class Creation : public FenetresTest {
protected:
    // Fills every field, including those the case expects to go unread, so nothing from the
    // previous case stays in the panel.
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
        // The returned pointer still belongs to the window. Tests compare it with the later one to
        // see whether the network was replaced, and must not use it once a creation has succeeded.
        cliquer("btnCreer");
        EXPECT_NE(fenetre->reseau, nullptr);
        return fenetre->reseau.get();
    }
    // click() toggles the box and emits clicked, as a user would, while setChecked() emits no
    // clicked signal. The box must therefore be unticked beforehand.
    void cocher(const char* nom) { ctl<QCheckBox>(nom)->click(); }
};

TEST_F(Creation, leReseauEstCeluiDuPanneauAvecLesTiragesDansLOrdre) {
    for (const cas_creation& c : cas_table) {
        SCOPED_TRACE(c.nom);
        remplir(c);
        // Seeded after the panel is filled and just before the click, so that creation's first
        // draw is the first of sequence 77.
        hasard_initialiser(77);
        cliquer("btnCreer");
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        ASSERT_TRUE(messages.empty()) << messages.front();
        ASSERT_NE(fenetre->reseau, nullptr);
        // reference() seeds the generator again, which is harmless here because the window has
        // finished drawing.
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
        // The small tolerance allows for rounding at the lower bound; the upper bound is strict.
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
    // With both bounds at 0.5 the interval has no width, so only the sign is left to chance.
    ed("edInit")->setText("0.5");
    ed("edInitM")->setText("0.5");
    cliquer("btnCreer");
    pour_chaque_valeur(*fenetre->reseau, [](int, double v, bool) { EXPECT_NEAR(std::abs(v), 0.5, 1e-12); });
}

TEST_F(Creation, uneLigneSansSeuilALesSeuilsANul) {
    // Three outputs give several thresholds outside the unticked row. Those, and the weights of
    // layer 1 itself, must still be drawn: only the thresholds of layer 1 are zero.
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
    // All four rows are checked though only the first was edited, and the comma shows that the
    // values are written with the separator in force.
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0,3") << e;
    for (const char* a : {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"}) EXPECT_EQ(texte(a), "0,1") << a;
}

TEST_F(Creation, sansAutoLesCoefficientsRestent) {
    premier_reseau();
    ed("edEta1")->setText("0.7");
    cliquer("btnCreer");
    // Only edEta1 was typed, yet the output row is expected to read 0.7: the value carries over to
    // the other rows, and creation leaves it there.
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
    // The first network had the default 2 hidden neurons, so 5 can only come from the second
    // creation.
    EXPECT_EQ(fenetre->reseau->couches[1].nb_neurones, 5);
}

TEST_F(Creation, deuxDemarragesTirentDesPoidsDifferents) {
    // Each start seeds the generator from the clock.
    auto poids_d_un_demarrage = [] {
        // A whole new set of windows for each call, destroyed on return; the weights are copied
        // out before that.
        const fenetres d = creer_fenetres();
        d.fmMain->findChild<QAbstractButton*>("btnCreer")->click();
        std::vector<double> v;
        pour_chaque_valeur(*d.fmMain->reseau, [&](int, double x, bool) { v.push_back(x); });
        return v;
    };
    const std::vector<double> a = poids_d_un_demarrage();
    // Lets the clock move on between the two starts, since an equal seed would give equal weights.
    QTest::qSleep(2);
    EXPECT_NE(a, poids_d_un_demarrage());
}

// One size field made invalid. couches matters as much as the text, for it decides whether the
// field is read at all.
struct cas_echec {
    const char* couches;
    const char* edit;
    const char* texte;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case in words instead
// of raw bytes.
void PrintTo(const cas_echec& c, std::ostream* os) {
    *os << c.couches << " couches, " << c.edit << " '" << c.texte << "'";
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class CreationRefusee : public Creation, public ::testing::WithParamInterface<cas_echec> {};

TEST_P(CreationRefusee, unNombreIlisibleMontreLErreurEtLaisseLeReseauPrecedent) {
    const cas_echec& c = GetParam();
    TANN* avant = premier_reseau();
    ctl<QLabel>("lbNApprent")->setText("3");
    ed("edNcachees")->setText(c.couches);
    // Typed after the number of layers, because one case empties edNcachees itself and would
    // otherwise be overwritten by a valid count.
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
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique; the index guarantees the
                             // latter.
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

// A size of 0 or -3 reads as an integer, so the refusal comes as a message and not through the
// error display used for unreadable text.
TEST_F(Creation, uneCoucheSansNeuroneEstRefuseeAvecUnMessageEtRienNeChange) {
    const cas_echec table[] = {{"2", "edNNE", "0"}, {"2", "edNN1", "-3"}, {"1", "edNNS", "0"}, {"4", "edNN3", "0"}};
    // Runs parallel to the table above: entry i is the layer name that the message for case i must
    // contain.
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
        // Makes the field valid again, so that the next case has a single wrong layer to name.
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
        // Set before the case's own field, which may be this one. In the last case 5000 neurons
        // feed 1000000000, so that layer alone needs 5e12 weights, or 40 TB at 8 bytes each.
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

namespace {
// A machine of 512 Mio for the test's length: the budget is its floor of 256 Mio.
struct petite_machine {
    // The destructor sets the figure back to 0 even when a failed assertion leaves the test early,
    // so the small machine does not leak into other tests.
    petite_machine() { definir_memoire_physique(std::uint64_t{512} << 20); }
    ~petite_machine() { definir_memoire_physique(0); }
};

// The bytes of a copy of n drawn values, the allocator's 16 included.
double copie_de(double n) { return n > 0 ? 8 * n + 16 : 0; }

// What creating a 1-n-1 network holds at its peak, as the main window goes:
// the new network, the network it replaces and that one's drawn values
// until it is replaced, then the new drawn values (3n + 1 of them) once the
// former copy is released.
double pic_de_creation(int n, double actuel_et_ses_valeurs) {
    // A maximum and not a sum, because the former network and its values are gone before the new
    // values are copied. With nothing held and n = 2, there are 7 drawn values, so 8 * 7 + 16 = 72
    // bytes are added to the network's own.
    return TANN::octets_pour({1, n, 1}, false) + std::max(actuel_et_ses_valeurs, copie_de(3.0 * n + 1));
}

// The largest n whose creation's peak fits the budget.
int plus_grand_qui_tient(double actuel_et_ses_valeurs) {
    // Doubles haut until it no longer fits, then bisects, keeping bas fitting and haut not. If 11
    // is the answer, doubling stops at 8 and 16; 12 fails, 10 and 11 fit, and 11 is returned. A
    // size of 1 must fit, as it is returned unchecked.
    int bas = 1, haut = 1;
    while (pic_de_creation(haut, actuel_et_ses_valeurs) <= budget_reseau()) bas = haut, haut *= 2;
    while (haut - bas > 1) {
        const int milieu = bas + (haut - bas) / 2;
        (pic_de_creation(milieu, actuel_et_ses_valeurs) <= budget_reseau() ? bas : haut) = milieu;
    }
    return bas;
}
}  // namespace

// The budget counts what a creation holds at its peak: one neuron more
// than fits is refused before anything is allocated, naming the memory
// asked with what is held beside; the largest that fits is built.
class CreationAuBord : public Creation {
protected:
    void SetUp() override {
        Creation::SetUp();
        ASSERT_EQ(budget_reseau(), 256.0 * 1024 * 1024);
    }
    // tenu: the current network and its drawn values, as the window holds them.
    void au_bord(double tenu) {
        const TANN* avant = fenetre->reseau.get();
        const int n = plus_grand_qui_tient(tenu);
        // Without this, the refusal of n + 1 could be due to the new network alone and would say
        // nothing about what is held beside it.
        ASSERT_LE(TANN::octets_pour({1, n + 1, 1}, false), budget_reseau()) << "the network alone still fits";
        erreurs.clear();
        ed("edNN1")->setText(QString::number(n + 1));
        cliquer("btnCreer");
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_NE(erreurs[0].find("Réseau trop grand : " + textes_octets(pic_de_creation(n + 1, tenu), budget_reseau()).first + " demandés, dont "),
                  std::string::npos)
            << erreurs[0];
        EXPECT_EQ(fenetre->reseau.get(), avant);
        ed("edNN1")->setText(QString::number(n));
        creer();
        // Still the one error of the refusal above: the list is not cleared, so a second entry
        // would mean that n was refused too.
        EXPECT_EQ(erreurs.size(), 1u) << erreurs.back();
        EXPECT_EQ(reseau().nb_neurones(1), n);
        EXPECT_EQ(fenetre->valeurs_tirees.size(), 3u * n + 1);
        // Spare capacity would hold more bytes than the 3n + 1 values that the peak counts.
        EXPECT_EQ(fenetre->valeurs_tirees.capacity(), fenetre->valeurs_tirees.size());
    }
    // As a member it is built before SetUp runs, so the reduced memory is already in force when
    // the budget is checked there.
    const petite_machine machine;
};

// The first network: itself and its copy of drawn values.
TEST_F(CreationAuBord, lePremierReseauCompteSaCopieDesValeursTirees) { au_bord(0); }

// A network replacing one of about half the budget, which stays with its
// copy of drawn values while the new one is built.
TEST_F(CreationAuBord, unNouveauReseauCompteLeReseauActuelEtSesValeursTirees) {
    // Ends on the largest power of two whose network stays under half the budget; one more
    // doubling would reach that half.
    int moitie = 1;
    while (TANN::octets_pour({1, 2 * moitie, 1}, false) < budget_reseau() / 2) moitie *= 2;
    ed("edNN1")->setText(QString::number(moitie));
    creer();
    ASSERT_EQ(fenetre->valeurs_tirees.capacity(), 3u * moitie + 1);
    // The held bytes are taken from the network and the vector actually in the window, with the
    // vector's capacity, not its size, giving what it occupies.
    au_bord(octets_du_reseau(reseau()) + copie_de(static_cast<double>(fenetre->valeurs_tirees.capacity())));
}
