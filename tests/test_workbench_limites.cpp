// The point counts typed in beyond the memory budget: the rule at its
// boundary, and the regression curve and the sample set, which refuse such a
// count before anything changes or is allocated, the field named.
#include <QComboBox>
#include <fstream>
#include <limits>

#include "platform/erreurs.h"
#include "test_workbench_outils.h"
#include "core/budget_points.h"

namespace {
// The message of a refused count, without its figures.
void verifier_refus(const std::vector<std::string>& erreurs, const std::string& debut, const std::string& champ) {
    ASSERT_EQ(erreurs.size(), 1u);
    const std::string& e = erreurs.front();
    EXPECT_EQ(e.substr(0, debut.size()), debut) << e;
    const std::string fin = " (" + champ + ")";
    ASSERT_GE(e.size(), fin.size()) << e;
    EXPECT_EQ(e.substr(e.size() - fin.size()), fin) << e;
}

// The first count the budget refuses, when a whole number of the edits can
// be that large.
std::optional<long long> premier_refuse(double octets) {
    const long long n = points_au_plus(octets, budget_reseau()) + 1;
    if (n > std::numeric_limits<int>::max()) return std::nullopt;
    return n;
}
}  // namespace

TEST(BudgetPoints, auPlusAutantDePointsQueLeBudgetEnTient) {
    struct cas {
        long long n;
        double octets, budget;
        bool refuse;
    };
    const cas table[] = {
        {1000, 48, 48000, false}, {1001, 48, 48000, true}, {999, 48, 48000, false},
        {12, 80, 1000, false},    {13, 80, 1000, true},    {0, 80, 10, false},
        {-5, 80, 10, false},      {1, 80, 10, true},       {2147483647, 40, 8.0 * (1LL << 30), true},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(testing::Message() << c.n << " × " << c.octets << " dans " << c.budget);
        bool refuse = false;
        try {
            refuser_si_trop_de_points(c.n, c.octets, "Courbe trop longue", "points", "EVALUATION, échant.", c.budget);
        } catch (const erreur_indice&) {
            refuse = true;
        }
        EXPECT_EQ(refuse, c.refuse);
    }
    EXPECT_EQ(points_au_plus(48, 48000), 1000);
    EXPECT_EQ(points_au_plus(80, 1000), 12);
    try {
        refuser_si_trop_de_points(1001, 48, "Courbe trop longue", "points", "EVALUATION, échant.", 48000);
        ADD_FAILURE() << "1001 points accepted";
    } catch (const erreur_indice& e) {
        EXPECT_STREQ(e.what(),
                     "Courbe trop longue : 1001 points demandés, 1000 au plus dans 46.9 Ko de mémoire "
                     "(EVALUATION, échant.)");
    }
}

class Limites : public FenetresTest {};

// The curve and the statistics of the count before stay as they were, the
// inspector too; a count the budget holds draws again.
TEST_F(Limites, uneCourbeQueLeBudgetNeTientPasEstRefuseeAvantToutChangement) {
    charger(parabole(30));
    creer();
    cliquer("btnEvaluer");
    ASSERT_EQ(fenetre->Series2->nombre(), 100);
    const double x_dernier = fenetre->Series2->x(99);
    const std::string moyenne = label("lbErreurMoy"), maximum = label("lbErreurMax");
    // 10^9 points, and the first count beyond the budget.
    std::vector<std::string> comptes;
    if (points_au_plus(courbe::octets_par_point(), budget_reseau()) < 1000000000) comptes.push_back("1000000000");
    if (const auto n = premier_refuse(courbe::octets_par_point())) comptes.push_back(std::to_string(*n));
    if (comptes.empty()) GTEST_SKIP() << "the budget holds every count an edit can give here";
    for (const std::string& compte : comptes) {
        SCOPED_TRACE(compte);
        erreurs.clear();
        reseau().seuil(2, 0) += 1;  // an evaluation would change the statistics
        taper("edNechantE", QString::fromStdString(compte));
        cliquer("btnEvaluer");
        verifier_refus(erreurs, "Courbe trop longue : " + compte + " points demandés, ", "EVALUATION, échant.");
        EXPECT_EQ(fenetre->Series2->nombre(), 100);
        EXPECT_EQ(fenetre->Series2->x(99), x_dernier);
        EXPECT_EQ(label("lbErreurMoy"), moyenne);
        EXPECT_EQ(label("lbErreurMax"), maximum);
    }
    erreurs.clear();
    taper("edNechantE", "7");
    cliquer("btnEvaluer");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(fenetre->Series2->nombre(), 7);
    EXPECT_NE(label("lbErreurMoy"), moyenne);
}

// A text that is not a whole number is still read in its place: after the
// curve is cleared, as before.
TEST_F(Limites, unCompteIlisibleResteLuASaPlace) {
    charger(parabole(30));
    creer();
    cliquer("btnEvaluer");
    taper("edNechantE", "beaucoup");
    cliquer("btnEvaluer");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs.front().find("EVALUATION, échant."), std::string::npos) << erreurs.front();
    EXPECT_EQ(fenetre->Series2->nombre(), 0);
}

// The samples, their chart and the target expression stay as they were,
// whether the count comes from the edit ("generer") or from a catalogue
// entry (a selection).
TEST_F(Limites, desEchantillonsQueLeBudgetNeTientPasSontRefusesAvantToutChangement) {
    const double octets = serie::octets_par_echantillon + courbe::octets_par_point();
    if (points_au_plus(octets, budget_reseau()) >= 1000000000) GTEST_SKIP() << "the budget holds 10^9 samples here";
    std::ofstream(dossier_du_programme.path().toStdString() + "/fonctions.ini", std::ios::binary)
        << "[General]\nnb_fonctions=2\nsel=0\n"
           "[0]\nfichier=0\nexpr=x\nxmin=-1\nxmax=1\nnechant=5\nbruit=0\n"
           "[1]\nfichier=0\nexpr=2*x\nxmin=-1\nxmax=1\nnechant=1000000000\nbruit=0\n";
    { const fenetres fermees = std::move(f); }
    f = creer_fenetres();
    fenetre = f.fmMain.get();
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    ASSERT_EQ(fenetre->serie.nombre(), 5);
    const arbre* cible = fenetre->expression_cible.get();
    const float amplitude = fenetre->catalogue.fonctions[0].amplitude;
    auto inchangee = [&] {
        EXPECT_EQ(fenetre->serie.nombre(), 5);
        EXPECT_EQ(fenetre->serie.x(4), 1);
        EXPECT_EQ(fenetre->Series1->nombre(), 5);
        EXPECT_EQ(fenetre->Series1->y(4), 1);
        EXPECT_EQ(fenetre->expression_cible.get(), cible);
        EXPECT_EQ(fenetre->catalogue.fonctions[0].amplitude, amplitude);
    };
    // 10^9 samples, and the first count beyond the budget.
    std::vector<std::string> comptes = {"1000000000"};
    if (const auto n = premier_refuse(octets)) comptes.push_back(std::to_string(*n));
    for (const std::string& compte : comptes) {
        SCOPED_TRACE(compte);
        erreurs.clear();
        taper("edNechantF", QString::fromStdString(compte));
        cliquer("btnGenererF");
        verifier_refus(erreurs, "Trop d'échantillons : " + compte + " échantillons demandés, ", "FONCTION, échant.");
        inchangee();
    }
    erreurs.clear();
    auto* selecteur = ctl<QComboBox>("cmbFonction");
    selecteur->setCurrentIndex(1);
    emit selecteur->activated(1);
    verifier_refus(erreurs, "Trop d'échantillons : 1000000000 échantillons demandés, ", "FONCTION, échant.");
    inchangee();
    // A count the budget holds generates again.
    erreurs.clear();
    taper("edNechantF", "3");
    cliquer("btnGenererF");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(fenetre->serie.nombre(), 3);
    EXPECT_EQ(fenetre->Series1->nombre(), 3);
    EXPECT_EQ(fenetre->serie.y(2), 2);
}
