// The manual learning window: opened by "manuel" for a network it can work
// on, its controls and chart at start, "Calculer" loading the network's
// values and sweeping them, "Modifier"/"Apprendre" writing typed values and
// evaluating, the selection buttons, the vertical range of "appliq", and the
// refusal of a network that no longer fits.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "network/multilayer_network.h"
#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"
#include "core/manuel.h"

namespace {
// Drives the manual learning window through its own controls and compares what it shows with the
// network and the main window. A test builds a network with creer(), opens the window with
// "btnApprManuel", writes into edits and presses buttons; what the program reports arrives in the
// fixture's lists messages and erreurs. One index from 0 to 6 ties everything together: these two
// tables, the curves of "Chart1", user->parametres and the order of lire_parametres. Adding or
// moving a parameter therefore means keeping all of these in step.
const char* const noms[nb_parametres] = {"Poids11", "Seuil1", "Poids21", "Seuil2", "PoidsS1", "PoidsS2", "SeuilS"};
const char* const titres[nb_parametres] = {"poids11", "seuil1", "poids21", "seuil2", "poidsS1", "poidsS2", "seuilS"};

// Composes a control's name from a parameter's: avec("lb", "Poids11", "m") gives "lbPoids11m", the
// label of the value with the smallest error, and the suffix "e" gives the label of that error.
// "ed" and "cb" prefix the edit and the check box.
std::string avec(const char* prefixe, const char* nom, const char* suffixe = "") {
    return std::string(prefixe) + nom + suffixe;
}
}  // namespace

// Adds to the common fixture short accessors for the manual window; those ending in _u act on it,
// while taper, cliquer and ctl serve the main window's controls here.
class Manuel : public FenetresTest {
protected:
    // The base set-up has to run first, since f.fmUser is read right after it.
    void SetUp() override {
        FenetresTest::SetUp();
        user = f.fmUser.get();
    }
    // Throws on a name that is missing or belongs to another widget type, so a misspelt control
    // ends the test with its name instead of a null dereference.
    template <class T = QWidget>
    T* u(const std::string& nom) const {
        T* w = user->findChild<T*>(QString::fromStdString(nom));
        if (!w) throw std::runtime_error("pas de contrôle " + nom);
        return w;
    }
    // Tries a label first and then an edit, so a test reads either kind with one call; a name that
    // is neither throws in u().
    QString texte_u(const std::string& nom) const {
        if (auto* l = user->findChild<QLabel*>(QString::fromStdString(nom))) return l->text();
        return u<QLineEdit>(nom)->text();
    }
    void ecrire_u(const std::string& nom, const QString& t) const { u<QLineEdit>(nom)->setText(t); }
    void appuyer(const std::string& nom) const { u<QPushButton>(nom)->click(); }
    // i counts from 0, so the curve named "Series7", that of SeuilS, is serie_u(6).
    courbe* serie_u(int i) const { return u<graphique>("Chart1")->courbe_n(i); }
    // A 1-2-1 network whose output is its threshold alone, over samples at 0.5.
    void preparer_seuil_seul() {
        creer();
        // With both output weights at 0 the hidden neurons have no effect and the output is 0.2
        // for any x.
        ecrire_parametres(*fenetre->reseau, {1, 0, 1, 0, 0, 0, 0.2});
        // The x are symmetric around 0 on purpose for the expected figures: the terms an output
        // weight adds at −0.5 and 0.5 are opposite, so their cross products with the 0.3 gap
        // cancel in the summed error.
        for (double x : {-0.5, 0.0, 0.5}) fenetre->serie.ajouter(x, 0.5);
        cliquer("btnApprManuel");
    }
    // Copies the seven values out of the network, so a snapshot taken before an action can be
    // compared as a whole afterwards.
    std::vector<double> valeurs() const {
        const valeurs_manuelles v = lire_parametres(*fenetre->reseau);
        return {v.begin(), v.end()};
    }

    // Borrowed from f, which keeps ownership: a test that rebuilt the windows would have to fetch
    // it again.
    TfmUser* user = nullptr;
};

TEST_F(Manuel, auDepartLesResultatsMontrentUnTiretEtLErreurSonNom) {
    EXPECT_EQ(user->windowTitle(), "apprentissage manuel");
    for (int i = 0; i < nb_parametres; ++i) {
        SCOPED_TRACE(noms[i]);
        EXPECT_EQ(u<QCheckBox>(avec("cb", noms[i]))->text(), titres[i]);
        EXPECT_FALSE(u<QCheckBox>(avec("cb", noms[i]))->isChecked());
        EXPECT_EQ(texte_u(avec("ed", noms[i])), "");
        EXPECT_EQ(texte_u(avec("lb", noms[i], "m")), "-");
        EXPECT_EQ(texte_u(avec("lb", noms[i], "e")), "-");
    }
    EXPECT_EQ(texte_u("lbErreur"), "lbErreur");
    EXPECT_EQ(texte_u("edXminE"), "-10");
    EXPECT_EQ(texte_u("edXmaxE"), "10");
    // These two texts do not describe the chart's starting axis, which the next test finds at
    // −0.001 .. 0.5; "appliq" is what carries them over to it.
    EXPECT_EQ(texte_u("edYmin"), "0");
    EXPECT_EQ(texte_u("edYmax"), "1");
    const std::pair<const char*, const char*> boutons[] = {{"btnCalculer", "Calculer"},  {"btnModifier", "Modifier"},
                                                           {"btnApprendre", "Apprendre"}, {"btnSelTous", "sel. tous"},
                                                           {"btnSelMin", "sel. min"},     {"btnAppliq", "appliq"}};
    for (const auto& [nom, texte] : boutons) EXPECT_EQ(u<QPushButton>(nom)->text(), texte) << nom;
}

TEST_F(Manuel, lesSeptCourbesSontDesLignesTitreesEtColoreesAxeVerticalFixe) {
    auto* chart = u<graphique>("Chart1");
    ASSERT_EQ(chart->nombre_courbes(), 7);
    const QColor couleurs[] = {QColor("#ff0000"), QColor("#00ff00"), QColor("#ffff00"), QColor("#0000ff"),
                               QColor("#ffffff"), QColor("#808080"), QColor("#ff00ff")};
    for (int i = 0; i < nb_parametres; ++i) {
        SCOPED_TRACE(i);
        courbe* c = chart->courbe_n(i);
        EXPECT_EQ(c->objectName(), QString("Series%1").arg(i + 1));
        EXPECT_EQ(c->name(), titres[i]);
        EXPECT_EQ(c->aspect().genre, genre_courbe::ligne);
        EXPECT_EQ(c->aspect().couleur, couleurs[i]);
        // The record must point at the curve and the edit of its own index; crossed links would
        // draw one parameter's sweep under another's title.
        EXPECT_EQ(user->parametres[i].Series, c);
        EXPECT_EQ(user->parametres[i].ed, u<QLineEdit>(avec("ed", noms[i])));
        EXPECT_EQ(c->nombre(), 0);
    }
    // The scale stays fixed whatever is drawn. Errors can go up to 2, so part of a curve may lie
    // above the starting maximum of 0.5.
    EXPECT_FALSE(chart->vertical_automatique());
    EXPECT_EQ(chart->minimum_vertical(), -0.001);
    EXPECT_EQ(chart->maximum_vertical(), 0.5);
}

// The main window's starting edits already describe a 1-2-1 network, so creer() is enough here.
TEST_F(Manuel, manuelOuvreLaFenetrePourUnReseauUnDeuxUn) {
    creer();
    cliquer("btnApprManuel");
    EXPECT_TRUE(user->isVisible());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Manuel, manuelRefuseLesAutresFormes) {
    struct cas {
        const char* nom;
        std::function<void()> regler;
    };
    // Each case moves one setting away from 1-2-1, so a refusal can be put down to that setting
    // alone.
    const cas table[] = {
        {"trois couches", [this] { taper("edNcachees", "3"); }},
        {"dix entrees", [this] { fenetre->choisir_mode(1); }},
        {"une cachee d'un neurone", [this] { taper("edNN1", "1"); }},
        {"une cachee de trois neurones", [this] { taper("edNN1", "3"); }},
        {"une cachee de huit neurones", [this] { taper("edNN1", "8"); }},
        {"deux sorties", [this] { taper("edNNS", "2"); }},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        c.regler();
        creer();
        cliquer("btnApprManuel");
        EXPECT_FALSE(user->isVisible());
        EXPECT_EQ(messages, std::vector<std::string>{"pas bon réseau"});
        // Puts back all the settings the table touches, whichever one the case changed; otherwise
        // a later case would be refused for an earlier one's shape.
        taper("edNcachees", "2");
        taper("edNN1", "2");
        taper("edNNS", "1");
        fenetre->choisir_mode(0);
    }
}

TEST_F(Manuel, calculerChargeLesValeursBalaieEtDonneLesMinimums) {
    preparer_seuil_seul();
    // A marker text that no evaluation produced: finding it in lbErreur at the end shows that
    // "Calculer" copies the main window's label and does not evaluate.
    ctl<QLabel>("lbErreurMoy")->setText("0.0123");
    const std::vector<double> avant = valeurs();
    appuyer("btnCalculer");
    ASSERT_TRUE(erreurs.empty()) << erreurs[0];
    const char* attendus[] = {"1", "0", "1", "0", "0", "0", "0.2"};
    for (int i = 0; i < nb_parametres; ++i) {
        SCOPED_TRACE(noms[i]);
        EXPECT_EQ(texte_u(avec("ed", noms[i])), attendus[i]);
        // 1001 points are 1000 steps with both ends included; over −10 .. 10 a step is 0.02, so
        // point j stands at −10 + 0.02 j.
        ASSERT_EQ(serie_u(i)->nombre(), 1001);
        EXPECT_EQ(serie_u(i)->x(0), -10);
        EXPECT_DOUBLE_EQ(serie_u(i)->x(1000), 10);
        // The last three parameters act on the output directly, so their curves are not flat and
        // are checked after the loop.
        if (i >= 4) continue;
        // The hidden values leave the output at 0.2 while both output weights
        // are 0: a flat curve at 3 × 0.3², whose first point is the smallest.
        EXPECT_DOUBLE_EQ(serie_u(i)->y(400), 0.27);
        EXPECT_EQ(texte_u(avec("lb", noms[i], "m")), "-10");
        EXPECT_EQ(texte_u(avec("lb", noms[i], "e")), "0.27");
    }
    // An output weight w adds ±w·atan(0.5) at the outer samples: 0.27 + 2(w·atan 0.5)²,
    // smallest at 0.
    for (const char* nom : {"PoidsS1", "PoidsS2"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(texte_u(avec("lb", nom, "m")), "0");
        EXPECT_EQ(texte_u(avec("lb", nom, "e")), "0.27");
    }
    // Point 550 is the weight −10 + 550 × 0.02 = 1, so the added term is 2 × atan(0.5)², about
    // 0.43, for an error near 0.70.
    EXPECT_DOUBLE_EQ(serie_u(4)->y(550), 0.27 + 2 * std::pow(std::atan(0.5), 2));
    // seuilS alone moves the output: no error at 0.5, 3 × 10.5² drawn at 2 at −10.
    EXPECT_EQ(texte_u("lbSeuilSm"), "0.5");
    EXPECT_EQ(texte_u("lbSeuilSe"), "0");
    EXPECT_EQ(serie_u(6)->y(0), 2);
    // Point 525 is −10 + 525 × 0.02 = 0.5, the samples' own y. The tolerance is for the rounding
    // of the swept value.
    EXPECT_NEAR(serie_u(6)->y(525), 0, 1e-20);
    EXPECT_EQ(texte_u("lbErreur"), "0.0123");
    // Neither the network nor the main window changed.
    EXPECT_EQ(valeurs(), avant);
    EXPECT_EQ(ctl<QLabel>("lbErreurMoy")->text(), "0.0123");
}

// "Calculer" refills the edits from the network, so typed values reach the network through
// "Modifier" or "Apprendre" and are lost if "Calculer" comes first.
TEST_F(Manuel, desValeursTapeesPuisCalculerSontPerdues) {
    preparer_seuil_seul();
    ecrire_u("edPoids11", "3");
    appuyer("btnCalculer");
    EXPECT_EQ(texte_u("edPoids11"), "1");
    EXPECT_EQ(fenetre->reseau->poids(1, 0, 0), 1);
}

TEST_F(Manuel, calculerAvecUnePlageIllisibleMontreLesValeursSansToucherAuxCourbes) {
    preparer_seuil_seul();
    appuyer("btnCalculer");
    // A first weight different from the one already displayed makes the reload visible, although
    // the sweep that should follow it fails.
    ecrire_parametres(*fenetre->reseau, {2, 0, 1, 0, 0, 0, 0.2});
    ecrire_u("edXmaxE", "dix");
    // This bound is readable and new: had the curves been redrawn with it before the other was
    // read, the first point would be at −5.
    ecrire_u("edXminE", "-5");
    appuyer("btnCalculer");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("x max"), std::string::npos) << erreurs[0];
    EXPECT_EQ(texte_u("edPoids11"), "2");
    EXPECT_EQ(serie_u(0)->x(0), -10);  // the curves of the first "Calculer"
}

TEST_F(Manuel, sansEchantillonLesCourbesSontPlatesAZero) {
    creer();
    fenetre->serie.vider();
    cliquer("btnApprManuel");
    ecrire_u("edXminE", "10");  // downwards: the points still come in ascending order
    ecrire_u("edXmaxE", "-10");
    appuyer("btnCalculer");
    for (int i = 0; i < nb_parametres; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(serie_u(i)->x(0), -10);
        EXPECT_EQ(serie_u(i)->y(0), 0);
        EXPECT_EQ(serie_u(i)->y(1000), 0);
        // With every error equal to 0 the first point in ascending order wins, hence −10 even
        // though the sweep was asked for from 10 down.
        EXPECT_EQ(texte_u(avec("lb", noms[i], "m")), "-10");
        EXPECT_EQ(texte_u(avec("lb", noms[i], "e")), "0");
    }
}

TEST_F(Manuel, modifierEcritLesValeursEvalueEtCopieLErreurMoyenne) {
    for (const char* bouton : {"btnModifier", "btnApprendre"}) {
        SCOPED_TRACE(bouton);
        creer();
        cliquer("btnApprManuel");
        int evaluations = 0;
        // Replaces the main window's evaluation by a counter that leaves a known text in
        // lbErreurMoy. lbErreur showing "0.42" afterwards proves that the copy is made after the
        // evaluation, not before.
        user->evaluer = [&] {
            ++evaluations;
            EXPECT_EQ(fenetre->reseau->seuil(2, 0), 0.7);  // written before the evaluation
            ctl<QLabel>("lbErreurMoy")->setText("0.42");
        };
        const char* tapes[] = {"0.5", "-1", "2", "0.25", "1.5", "-0.75", "0.7"};
        for (int i = 0; i < nb_parametres; ++i) ecrire_u(avec("ed", noms[i]), tapes[i]);
        appuyer(bouton);
        EXPECT_EQ(valeurs(), (std::vector<double>{0.5, -1, 2, 0.25, 1.5, -0.75, 0.7}));
        EXPECT_EQ(evaluations, 1);
        EXPECT_EQ(texte_u("lbErreur"), "0.42");
        // The record keeps the number read from its edit as well as sending it to the network;
        // index 6 is SeuilS.
        EXPECT_EQ(user->parametres[6].valeur_courante, 0.7);
        EXPECT_TRUE(erreurs.empty());
    }
}

TEST_F(Manuel, modifierAvecUneValeurIllisibleNeChangeNiLeReseauNiLEvaluation) {
    creer();
    cliquer("btnApprManuel");
    int evaluations = 0;
    user->evaluer = [&] { ++evaluations; };
    const std::vector<double> avant = valeurs();
    // The bad text is in fourth place, after three good ones: writing each value to the network as
    // it is read would leave it half changed.
    const char* tapes[] = {"0.5", "-1", "2", "abc", "1.5", "-0.75", "0.7"};
    for (int i = 0; i < nb_parametres; ++i) ecrire_u(avec("ed", noms[i]), tapes[i]);
    appuyer("btnModifier");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("seuil2"), std::string::npos) << erreurs[0];
    EXPECT_EQ(valeurs(), avant);
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(texte_u("lbErreur"), "lbErreur");
    // The records read before the bad edit keep what they read.
    EXPECT_EQ(user->parametres[2].valeur_courante, 2);
}

// The manual window stays open while the main window builds another network, so the shape checked
// at opening proves nothing later: each of the three buttons has to check it again.
TEST_F(Manuel, unReseauQuiNeConvientPlusEstRefuseSansRienChanger) {
    preparer_seuil_seul();
    appuyer("btnCalculer");
    int evaluations = 0;
    user->evaluer = [&] { ++evaluations; };
    // Three computing layers, then one hidden layer of one and of eight neurons.
    const std::pair<const char*, const char*> structures[] = {{"3", "2"}, {"2", "1"}, {"2", "8"}};
    // The first text is the number of computing layers, the second the size of the first hidden
    // layer.
    for (const auto& [couches, cachee] : structures) {
        SCOPED_TRACE(std::string(couches) + " couches, " + cachee + " neurones caches");
        messages.clear();
        taper("edNcachees", couches);
        taper("edNN1", cachee);
        creer();
        const TANN* nouveau = fenetre->reseau.get();
        // A typed value that must survive the three refusals: "Calculer" would overwrite it and
        // the other two would write it into the network.
        ecrire_u("edPoids11", "5");
        appuyer("btnCalculer");
        appuyer("btnModifier");
        appuyer("btnApprendre");
        EXPECT_EQ(messages, (std::vector<std::string>{"pas bon réseau", "pas bon réseau", "pas bon réseau"}));
        EXPECT_EQ(texte_u("edPoids11"), "5");
        // Still the minimum of the first "Calculer", made on the network that fitted.
        EXPECT_EQ(texte_u("lbSeuilSm"), "0.5");
        EXPECT_EQ(serie_u(0)->nombre(), 1001);
        EXPECT_EQ(fenetre->reseau.get(), nouveau);
        EXPECT_NE(fenetre->reseau->poids(1, 0, 0), 5);
        EXPECT_EQ(evaluations, 0);
    }
}

TEST_F(Manuel, selTousCocheToutEtSelMinEcritLesMinimumsDesCoches) {
    preparer_seuil_seul();
    appuyer("btnSelMin");  // nothing computed yet
    EXPECT_EQ(texte_u("edSeuilS"), "");
    appuyer("btnCalculer");
    // 9 is not a minimum of any of these sweeps, so an edit that changes was written by "sel. min"
    // and one that keeps it was left alone.
    ecrire_u("edSeuilS", "9");
    ecrire_u("edPoids11", "9");
    ecrire_u("edSeuil1", "9");
    u<QCheckBox>("cbSeuilS")->setChecked(true);
    u<QCheckBox>("cbPoids11")->setChecked(true);
    appuyer("btnSelMin");
    EXPECT_EQ(texte_u("edSeuilS"), "0.5");
    // The curve of Poids11 is flat at 0.27, so its minimum is the first swept value.
    EXPECT_EQ(texte_u("edPoids11"), "-10");
    EXPECT_EQ(texte_u("edSeuil1"), "9");  // not checked
    appuyer("btnSelTous");
    for (const char* nom : noms) EXPECT_TRUE(u<QCheckBox>(avec("cb", nom))->isChecked()) << nom;
    appuyer("btnSelMin");
    EXPECT_EQ(texte_u("edSeuil1"), "-10");
}

TEST_F(Manuel, appliqFixeLeMaximumPuisLeMinimumEtSArreteAuPasRefuse) {
    auto* chart = u<graphique>("Chart1");
    struct cas {
        const char* ymin;
        const char* ymax;
        double min_attendu, max_attendu;
        bool erreur;
    };
    // The maximum is read and set before the minimum is even read. So "abc" with "0.4" still moves
    // the maximum to 0.4, while "0" with "un" changes nothing, though its minimum is readable.
    const cas table[] = {
        {"1", "2", 1, 2, false},      // from −0.001 .. 0.5
        {"-5", "-1", -0.001, 0.5, true},  // the maximum below the minimum is refused first
        {"0", "1", 0, 1, false},
        {"0.6", "0.3", -0.001, 0.3, true},  // the maximum is set, then the minimum above it is refused
        {"abc", "0.4", -0.001, 0.4, true},
        {"0", "un", -0.001, 0.5, true},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(std::string(c.ymin) + " " + c.ymax);
        // Goes straight to the chart to restore the starting range, because what one case leaves
        // would change whether the next is accepted.
        chart->fixer_axe_vertical(-0.001, 0.5);
        erreurs.clear();
        ecrire_u("edYmin", c.ymin);
        ecrire_u("edYmax", c.ymax);
        appuyer("btnAppliq");
        EXPECT_EQ(chart->minimum_vertical(), c.min_attendu);
        EXPECT_EQ(chart->maximum_vertical(), c.max_attendu);
        EXPECT_EQ(erreurs.size(), c.erreur ? 1u : 0u);
    }
}

// The window as the program builds it: "Modifier" runs the main window's own
// evaluation, whose mean error it then copies.
TEST_F(Manuel, modifierLanceLEvaluationDeLaFenetrePrincipale) {
    preparer_seuil_seul();
    // The mean error shown is divided by the amplitude of the selected catalogue entry; an
    // amplitude of 2 instead of 1 makes that division visible in the result.
    fenetre->catalogue.nombre = 1;
    fenetre->catalogue.selection = 0;
    fenetre->catalogue.fonctions[0].amplitude = 2;
    // Emptied so that the 100 points found later can come from nothing but the evaluation started
    // by "Modifier".
    fenetre->Series2->vider();
    // "Modifier" reads all seven edits, which are empty at first; this fills them from the network
    // and leaves one to type over.
    appuyer("btnCalculer");
    ecrire_u("edSeuilS", "0.1");  // output 0.1 against samples of 0.5: error 0.4 / 2
    appuyer("btnModifier");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(fenetre->Series2->nombre(), 100);
    EXPECT_EQ(ctl<QLabel>("lbErreurMoy")->text(), "0.200000000");
    EXPECT_EQ(texte_u("lbErreur"), "0.200000000");
}
