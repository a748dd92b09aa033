// The online learning step in one call, apprendre_exemple, against the three
// calls it stands for (effacer_variations, retropropager, corriger with 1):
// the same network to the bit after many steps, and after an error the same
// message and the same network, wherever the error arises.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace {
// Every value of the network that learning reads or writes, with its name.
struct valeur {
    std::string nom;
    double v;
};
std::vector<valeur> etat(const TANN& r) {
    std::vector<valeur> t;
    auto tableau = [&](const std::string& nom, const tranche<double>& a) {
        for (std::size_t k = 0; k < a.size(); ++k) t.push_back({nom + "[" + std::to_string(k) + "]", a[k]});
    };
    for (int L = 1; L <= r.nb_couches; ++L) {
        const couche& c = r.couches[L];
        const std::string cl = "layer " + std::to_string(L);
        t.push_back({cl + " eta", c.eta});
        t.push_back({cl + " alpha", c.alpha});
        for (std::size_t n = 0; n < c.neurones.size(); ++n) {
            const neurone& z = c.neurones[n];
            const std::string q = cl + " neuron " + std::to_string(n) + " ";
            tableau(q + "poids", z.poids);
            tableau(q + "var_poids", z.var_poids);
            tableau(q + "prec_poids", z.prec_poids);
            tableau(q + "poids_connection", z.poids_connection);
            tableau(q + "var_connection", z.var_connection);
            tableau(q + "prec_connection", z.prec_connection);
            for (auto [nom, v] : {std::pair{"seuil", z.seuil}, {"var_seuil", z.var_seuil}, {"prec_seuil", z.prec_seuil},
                                  {"potentiel", z.potentiel}, {"sortie", z.sortie}, {"delta", z.delta}})
                t.push_back({q + nom, v});
        }
    }
    return t;
}

void memes_valeurs(const TANN& obtenu, const TANN& attendu) {
    const std::vector<valeur> a = etat(obtenu), b = etat(attendu);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i].v), std::bit_cast<std::uint64_t>(b[i].v))
            << a[i].nom << ": " << a[i].v << " instead of " << b[i].v;
}

void trois_appels(TANN& r, bool inertie, bool adaptation) {
    r.effacer_variations();
    r.retropropager();
    r.corriger(1, inertie, adaptation);
}

struct cas {
    std::vector<int> tailles;
    std::vector<int> genres;  // one per computing layer
    bool connection, seuils, inertie, adaptation;
};
void PrintTo(const cas& c, std::ostream* os) {
    ecrire_tailles(*os, c.tailles) << " kinds";
    for (int g : c.genres) *os << " " << g;
    *os << (c.connection ? " connection" : "") << (c.seuils ? " thresholds" : "") << (c.inertie ? " momentum" : "")
        << (c.adaptation ? " auto" : "");
}

TANN construire(const cas& c) {
    const int nb = static_cast<int>(c.tailles.size()) - 1;
    hasard_initialiser(17);
    TANN r(nb, c.tailles, c.connection);
    for (int k = 0; k < nb; ++k) {
        r.definir_transfert(k, c.genres[static_cast<std::size_t>(k)], 0.7 + 0.2 * k);
        r.initialiser_couche(k, c.seuils, 0.9, 0.05);
        r.eta(k + 1) = 0.07 + 0.03 * k;
        r.alpha(k + 1) = c.inertie ? 0.4 : 0;
    }
    return r;
}

class EnLigne : public ::testing::TestWithParam<cas> {};

// Steps interleaved with batch accumulations, so that each online step
// starts from accumulations that are not zero.
TEST_P(EnLigne, OneCallGivesTheThreeCallsToTheBit) {
    const cas c = GetParam();
    TANN trois = construire(c), un = trois;
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1.5, 1.5);
    for (int pas = 0; pas < 40; ++pas) {
        for (int k = 0; k < trois.nb_entrees; ++k) trois.entree(k) = un.entree(k) = u(gen);
        for (int k = 0; k < trois.nb_sorties; ++k) trois.sortie_theorique(k) = un.sortie_theorique(k) = u(gen);
        const unsigned graine = static_cast<unsigned>(100 + pas);  // the stochastic kind's draws
        hasard_initialiser(graine);
        if (pas % 7 == 3) {
            trois.retropropager();
            hasard_initialiser(graine);
            un.retropropager();
        } else {
            trois_appels(trois, c.inertie, c.adaptation);
            hasard_initialiser(graine);
            un.apprendre_exemple(c.inertie, c.adaptation);
        }
        SCOPED_TRACE("step " + std::to_string(pas));
        memes_valeurs(un, trois);
        if (HasFailure()) return;
    }
}

using namespace ft;
// Shapes for every compiled count of neurons and inputs (one, two, more) and
// of neurons above a hidden layer (one, more), every kind, the options.
INSTANTIATE_TEST_SUITE_P(
    Formes, EnLigne,
    ::testing::Values(cas{{1, 2, 1}, {sym_sigmoid, lineaire}, false, true, false, false},
                      cas{{1, 2, 1}, {arctan, lineaire}, false, true, true, true},
                      cas{{10, 2, 1}, {sym_sigmoid, lineaire}, false, true, true, false},
                      cas{{1, 20, 1}, {sigmoid, identite}, true, true, false, false},
                      cas{{10, 20, 1}, {sym_sigmoid, lineaire}, false, false, true, true},
                      cas{{2, 2, 2}, {gaussienne, sat_lineaire}, true, true, true, false},
                      cas{{2, 1, 3}, {sym_sat_lineaire, sigmoid}, false, true, false, false},
                      cas{{1, 1, 2, 1}, {arctan, sym_sigmoid, identite}, false, true, true, true},
                      cas{{3, 5, 4, 2}, {gaussienne, sat_lineaire, sym_sat_lineaire}, true, true, true, true},
                      cas{{2, 3, 2}, {stochastic, identite}, false, true, true, true},
                      cas{{2, 3, 2}, {binaire, sym_binaire}, false, false, true, false},
                      cas{{4, 5, 1}, {-1, 42}, true, true, false, false},
                      cas{{1, 1}, {lineaire}, true, true, false, false},
                      cas{{12, 1, 1}, {sym_sigmoid, lineaire}, false, true, true, true}));

// A layer assigned anew between steps (a window restoring a saved layer, say)
// holds its values in new arrays: the step that follows, whichever layer it
// was, learns as a fresh copy of the network, which starts from its own
// layers, learns the same example. The layers above and below it keep
// their kinds; the stochastic one draws in the same order.
TEST(EnLigneCoucheRemplacee, LearnsAsAFreshCopy) {
    const cas c{{3, 5, 4, 2}, {sym_sigmoid, stochastic, lineaire}, true, true, true, false};
    std::mt19937 gen(8);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int L = 1; L <= 3; ++L)
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE("layer " + std::to_string(L) + ", operation " + std::to_string(op));
            TANN r = construire(c);
            for (int pas = 0; pas < 3; ++pas) {
                for (int k = 0; k < r.nb_entrees; ++k) r.entree(k) = u(gen);
                for (int k = 0; k < r.nb_sorties; ++k) r.sortie_theorique(k) = u(gen);
                if (pas == 2) {
                    couche nouvelle = r.couches[L];
                    nouvelle.neurones[1].poids[0] = nouvelle.neurones[1].poids[0] + 0.25;
                    const double* avant = r.couches[L].neurones[0].poids.data();
                    r.couches[L] = nouvelle;
                    ASSERT_NE(r.couches[L].neurones[0].poids.data(), avant) << "the layer's arrays did not move";
                }
                TANN copie = r;
                for (TANN* t : {&r, &copie}) {
                    hasard_initialiser(static_cast<unsigned>(40 + pas));
                    if (op == 0)
                        t->propager();
                    else if (op == 1)
                        t->retropropager();
                    else
                        t->apprendre_exemple(c.inertie, c.adaptation);
                }
                memes_valeurs(r, copie);
                if (HasFailure()) return;
            }
        }
}

// A 1-2-1 network of "lineaire" layers with thresholds, the output layer
// with its connection, after one step so that every accumulation, previous
// change and connection change holds something; then the values that make
// the error, and which of the three calls raises it.
enum appel { par_retropropager, par_corriger };
struct panne {
    const char* ou;
    appel par;
    std::function<void(TANN&)> preparer;
};
void PrintTo(const panne& p, std::ostream* os) { *os << p.ou; }

TANN avant_la_panne(const panne& p) {
    hasard_initialiser(5);
    TANN r(2, {1, 2, 1}, true);
    for (int k = 0; k < 2; ++k) {
        r.definir_transfert(k, lineaire, 1);
        r.initialiser_couche(k, true, 0.9, 0.1);
    }
    r.entree(0) = 0.5;
    r.sortie_theorique(0) = 0.25;
    r.retropropager();
    r.corriger(1, true, false);
    for (neurone& z : r.couches[2].neurones) z.var_connection[0] = 0.125;  // cleared by the step
    p.preparer(r);
    return r;
}

class Panne : public ::testing::TestWithParam<panne> {};

// The one call made by a copy, which sets its layers up at its first step,
// and by a network built alike, whose layers are set up by its former step.
TEST_P(Panne, SameErrorAndSameNetworkAsTheThreeCalls) {
    for (const bool copie : {true, false}) {
        SCOPED_TRACE(copie ? "a copy" : "a network set up");
        TANN trois = avant_la_panne(GetParam());
        TANN un = copie ? TANN(trois) : avant_la_panne(GetParam());
        std::string attendu, obtenu;
        trois.effacer_variations();
        try {
            trois.retropropager();
            EXPECT_EQ(GetParam().par, par_corriger) << "retropropager raises no error";
            trois.corriger(1, true, false);
        } catch (const erreur_arithmetique& e) {
            attendu = e.what();
        }
        ASSERT_FALSE(attendu.empty()) << "the three calls raise no error";
        try {
            un.apprendre_exemple(true, false);
        } catch (const erreur_arithmetique& e) {
            obtenu = e.what();
        }
        EXPECT_EQ(obtenu, attendu);
        memes_valeurs(un, trois);
    }
}

// The hidden outputs are 1 where the case needs a known value.
void sorties_cachees_a_un(TANN& r) {
    for (int n = 0; n < 2; ++n) r.poids(1, n, 0) = 0, r.seuil(1, n) = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Erreurs, Panne,
    ::testing::Values(
        panne{"hidden potential", par_retropropager, [](TANN& r) { r.poids(1, 1, 0) = 1e308, r.entree(0) = 1e10; }},
        panne{"output potential", par_retropropager,
              [](TANN& r) {
                  sorties_cachees_a_un(r);
                  r.poids(2, 0, 0) = r.poids(2, 0, 1) = 1e308, r.seuil(2, 0) = 1.7e308;
              }},
        panne{"error sum", par_retropropager,
              [](TANN& r) {
                  sorties_cachees_a_un(r);
                  r.poids(2, 0, 0) = r.poids(2, 0, 1) = 1, r.seuil(2, 0) = 1.7e308, r.sortie_theorique(0) = -1.7e308;
              }},
        panne{"output accumulation", par_retropropager,
              [](TANN& r) { r.sortie_theorique(0) = 1e300, r.poids(1, 0, 0) = 1e10, r.entree(0) = 1e10; }},
        panne{"hidden delta", par_retropropager, [](TANN& r) { r.sortie_theorique(0) = 1e300, r.poids(2, 0, 1) = 1e10; }},
        panne{"hidden accumulation", par_retropropager,
              [](TANN& r) { r.sortie_theorique(0) = 1e300, r.poids(2, 0, 0) = 1e5, r.entree(0) = 1e5; }},
        panne{"correction", par_corriger, [](TANN& r) { r.eta(2) = 1e308, r.sortie_theorique(0) = 1e3; }}));
}  // namespace
