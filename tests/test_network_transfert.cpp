#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "network/reseau_plat.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace {
struct cas {
    int type;
    double p, x, valeur, derivee;
};

const double e46 = std::exp(-46.0);

const cas table[] = {
    {ft::binaire, 1, 0, 1, 0},
    {ft::binaire, 1, -1e-300, 0, 0},
    {ft::sym_binaire, 1, 0, 1, 0},
    {ft::sym_binaire, 1, -0.5, -1, 0},
    {ft::lineaire, 2, 3, 6, 2},
    {ft::lineaire, -0.5, 4, -2, -0.5},
    {ft::sat_lineaire, 2, -0.1, 0, 0},
    {ft::sat_lineaire, 2, 0, 0, 2},      // the ends of the linear stretch are inside
    {ft::sat_lineaire, 2, 0.25, 0.5, 2},
    {ft::sat_lineaire, 2, 0.5, 1, 2},
    {ft::sat_lineaire, 2, 0.6, 1, 0},
    {ft::sym_sat_lineaire, 2, -0.6, -1, 0},
    {ft::sym_sat_lineaire, 2, -0.5, -1, 2},
    {ft::sym_sat_lineaire, 2, 0.3, 0.6, 2},
    {ft::sym_sat_lineaire, 2, 0.75, 1, 0},
    {ft::sigmoid, 1, 0, 0.5, 0.25},
    {ft::sigmoid, 1, 46, 1 / (e46 + 1), 1 / (e46 + 1 / e46 + 2)},
    {ft::sigmoid, 1, 46.01, 1, 0},
    {ft::sigmoid, 1, -46.01, 0, 0},
    {ft::sigmoid, 2, 23.5, 1, 0},  // the bound is 46/p
    {ft::sym_sigmoid, 1, 0, 0, 0.5},
    {ft::sym_sigmoid, 1, 47, 1, 0},
    {ft::sym_sigmoid, 1, -47, -1, 0},
    {ft::sym_sigmoid, 2, 0, 0, 1},
    {ft::gaussienne, 1, 0, 1, 0},
    {ft::gaussienne, 1, 1, std::exp(-1.0), -2 * std::exp(-1.0)},
    {ft::gaussienne, 1, 7, 0, 0},  // above the root of 46
    {ft::gaussienne, 0, 1, 0, 0},  // p = 0 away from 0: outside a bound of 0
    {ft::arctan, 5, 1, std::atan(1.0), 0.5},
    {ft::arctan, -3, -1, -std::atan(1.0), 0.5},
    {ft::identite, 3, 2, 2, 1},
    {ft::stochastic, 1, 50, 1, 0},
    {-1, 1, 0.5, 0, 0},
    {11, 1, 0.5, 0, 0},
};

TEST(Transfert, ValuesAndDerivativesOfEveryKind) {
    hasard_initialiser(1);
    for (const cas& c : table) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " p " << c.p << " x " << c.x);
        EXPECT_DOUBLE_EQ(TANN::transfert(c.type, c.p, c.x), c.valeur);
        EXPECT_DOUBLE_EQ(TANN::derivee(c.type, c.p, c.x), c.derivee);
    }
}

TEST(Transfert, SaturatedValuesAreExactLimits) {
    EXPECT_EQ(TANN::transfert(ft::sigmoid, 1, 46.01), 1.0);
    EXPECT_EQ(TANN::derivee(ft::sigmoid, 1, 46.01), 0.0);
    EXPECT_EQ(TANN::transfert(ft::sym_sigmoid, 0.5, -92.5), -1.0);
    EXPECT_EQ(TANN::transfert(ft::gaussienne, 2, 9.6), 0.0);  // √92 ≈ 9.59
    EXPECT_GT(TANN::transfert(ft::gaussienne, 2, 9.59), 0.0);
}

TEST(Transfert, UndefinedFormulasAreArithmeticErrors) {
    EXPECT_THROW(TANN::transfert(ft::sigmoid, 0, 1), erreur_arithmetique);
    EXPECT_THROW(TANN::derivee(ft::sigmoid, 0, 1), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::sym_sigmoid, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::stochastic, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::stochastic, 0, 2), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::gaussienne, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::derivee(ft::gaussienne, 0, 0), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::gaussienne, -1, 0.5), erreur_arithmetique);
    EXPECT_THROW(TANN::transfert(ft::lineaire, 1e300, 1e10), erreur_arithmetique);  // overflow
    // Kinds without a formula in p accept any parameter.
    EXPECT_EQ(TANN::derivee(ft::stochastic, 0, 1), 0.0);
    EXPECT_EQ(TANN::transfert(ft::arctan, 0, 0), 0.0);
}

TEST(Transfert, StochasticDrawsWithChanceOneOverN) {
    hasard_initialiser(42);
    int uns = 0;
    for (int i = 0; i < 10000; ++i) uns += TANN::transfert(ft::stochastic, 1, 0) == 1;
    EXPECT_GT(uns, 4700);
    EXPECT_LT(uns, 5300);
    // n = 1 + e^20: still a draw, almost never 1.
    int rares = 0;
    for (int i = 0; i < 1000; ++i) rares += TANN::transfert(ft::stochastic, 1, -20) == 1;
    EXPECT_LT(rares, 3);
}

TEST(Transfert, StochasticBeyondAnyDrawCountGivesZeroWithoutDrawing) {
    for (double x : {-22.0, -50.0, -1e6, -1e308}) {
        SCOPED_TRACE(x);
        hasard_initialiser(9);
        EXPECT_EQ(TANN::transfert(ft::stochastic, 1, x), 0.0);
        const int suivant = hasard_brut();
        hasard_initialiser(9);
        EXPECT_EQ(hasard_brut(), suivant);  // the generator did not move
    }
    // A tiny parameter turns a modest potential into a huge -x/p: still no error.
    EXPECT_EQ(TANN::transfert(ft::stochastic, 1e-300, -1), 0.0);
    EXPECT_EQ(TANN::transfert(ft::stochastic, 1e-300, 1), 1.0);
}
}  // namespace

// ---- the sigmoids' derivative, by every way the engine computes it ---------

namespace {
namespace pente {
// The derivative as written: p / (e^(-p·x) + e^(p·x) + 2), twice p over the
// same sum for the symmetric sigmoid, 0 outside ±46/p.
double formule(int type, double p, double x) {
    const double borne = 46 / p;
    if (x > borne || x < -borne) return 0;
    return (type == ft::sigmoid ? p : 2 * p) / (std::exp(-p * x) + std::exp(p * x) + 2);
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Random parameters and potentials, about one in twenty beyond the bound.
struct tirage {
    std::mt19937 gen{2024};
    double p() { return std::uniform_real_distribution<double>(0.05, 5)(gen); }
    double x(double p) { return std::uniform_real_distribution<double>(-1.05, 1.05)(gen) * 46 / p; }
};

// After a back-propagation, every neuron of a sigmoid layer holds
// f'(potential) times the error reaching it: its target minus its output
// for an output, the deltas above through its weights for a hidden neuron.
void verifier_deltas(const TANN& r, const std::string& quoi) {
    for (int L = r.nb_couches; L >= 1; --L) {
        const couche& c = r.couches[L];
        if (c.type_transfert != ft::sigmoid && c.type_transfert != ft::sym_sigmoid) continue;
        for (int i = 0; i < c.nb_neurones; ++i) {
            const neurone& z = c.neurones[static_cast<std::size_t>(i)];
            double erreur = 0;
            if (L == r.nb_couches) {
                erreur = r.sorties_theoriques[static_cast<std::size_t>(i)] - z.sortie;
            } else {
                for (const neurone& dessus : r.couches[L + 1].neurones)
                    erreur = erreur + dessus.delta * dessus.poids[static_cast<std::size_t>(i)];
            }
            const double attendu = formule(c.type_transfert, c.param_transfert, z.potentiel) * erreur;
            ASSERT_EQ(bits(z.delta), bits(attendu))
                << quoi << " layer " << L << " neuron " << i << " p " << c.param_transfert << " potential "
                << z.potentiel << ": " << z.delta << " instead of " << attendu;
        }
    }
}
}  // namespace pente

TEST(TransfertPente, TheFunctionGivesTheFormulaToTheBit) {
    pente::tirage t;
    for (int type : {ft::sigmoid, ft::sym_sigmoid})
        for (int i = 0; i < 20000; ++i) {
            const double p = t.p(), x = t.x(p);
            ASSERT_EQ(pente::bits(TANN::derivee(type, p, x)), pente::bits(pente::formule(type, p, x)))
                << "kind " << type << " p " << p << " x " << x;
        }
}

// The layers' sweeps (one layer, hidden layers of every width, several
// outputs) and the network's one call for a sigmoid layer under a
// "lineaire" output, each through retropropager (accumulating) and the
// online step (from cleared changes): every delta from the formula.
TEST(TransfertPente, EveryBackPropagationTakesTheFormula) {
    struct forme {
        std::vector<int> tailles;
        int sortie;  // the output layer's kind; the others are sigmoids
    };
    const std::vector<forme> formes = {
        {{1, 1}, ft::sigmoid},        {{1, 1, 1}, ft::lineaire},     {{1, 2, 1}, ft::lineaire},
        {{3, 5, 1}, ft::lineaire},    {{2, 6, 1}, ft::identite},     {{2, 6, 3}, ft::sym_sigmoid},
        {{1, 4, 4, 1}, ft::lineaire}, {{10, 20, 1}, ft::lineaire}};
    pente::tirage t;
    std::uniform_real_distribution<double> u(-1, 1);
    for (const forme& f : formes)
        for (int type : {ft::sigmoid, ft::sym_sigmoid})
            for (int essai = 0; essai < 200; ++essai) {
                const int nb = static_cast<int>(f.tailles.size()) - 1;
                TANN r(nb, f.tailles, false);
                for (int k = 0; k < nb; ++k) {
                    const bool sortie = k == nb - 1;
                    r.definir_transfert(k, sortie ? f.sortie : type, sortie && f.sortie == ft::lineaire ? 1 : t.p());
                    r.couches[static_cast<std::size_t>(k) + 1].seuil_actif = true;
                    for (neurone& z : r.couches[static_cast<std::size_t>(k) + 1].neurones) {
                        z.seuil = u(t.gen);
                        for (double& w : z.poids) w = 3 * u(t.gen);
                    }
                }
                for (int i = 0; i < r.nb_entrees; ++i) r.entree(i) = t.x(1) / 20;
                for (int o = 0; o < r.nb_sorties; ++o) r.sortie_theorique(o) = u(t.gen);
                std::ostringstream quoi;
                ecrire_tailles(quoi, f.tailles) << " kind " << type << " try " << essai;
                r.retropropager();
                pente::verifier_deltas(r, quoi.str() + " retropropager");
                if (HasFatalFailure()) return;
                // eta 0: the step leaves the weights that its deltas were computed with.
                for (int L = 1; L <= nb; ++L) r.eta(L) = 0;
                r.apprendre_exemple(false, false);
                pente::verifier_deltas(r, quoi.str() + " online step");
                if (HasFatalFailure()) return;
            }
}

// The batch algorithms' flat network: the gradient of the output itself
// with respect to the threshold of a single sigmoid neuron is its delta.
TEST(TransfertPente, TheFlatNetworkTakesTheFormula) {
    pente::tirage t;
    for (int type : {ft::sigmoid, ft::sym_sigmoid})
        for (int i = 0; i < 2000; ++i) {
            const double p = t.p(), x = t.x(p);
            TANN r = un_un(type, p, x, 0, true);  // input 1: the potential is 0 + x·1
            reseau_plat plat(r);
            const double entree = 1;
            plat.propager(&entree);
            plat.retropropager(1);
            std::vector<double> ligne(plat.nb_valeurs());
            plat.deriver(ligne.data());
            ASSERT_EQ(pente::bits(ligne[1]), pente::bits(pente::formule(type, p, x)))
                << "kind " << type << " p " << p << " x " << x;
        }
}
}  // namespace
