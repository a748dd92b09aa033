// The engine's training passes against a plain reference written from the
// description of propagation and learning: nested vectors, one loop per
// step, no scratch, no specialised sweeps. After several passes every
// weight, threshold, connection weight, change, delta and coefficient must
// agree to the bit, for many shapes, kinds and learning options.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace {
using vec = std::vector<double>;

// One layer of the reference, values per neuron.
struct couche_ref {
    int type = 0;
    double p = 1;
    bool seuil_actif = false, connection = false;
    double eta = 0.3, alpha = 0;
    std::vector<vec> w, vw, pw, c, vc, pc;  // per neuron: weights, connection weights
    vec b, vb, pb, pot, out, delta;         // per neuron: threshold ..., potential, output, delta
};

struct reseau_ref {
    std::vector<couche_ref> L;  // L[0] holds the inputs in out
    vec cibles;

    explicit reseau_ref(const TANN& r) : L(static_cast<std::size_t>(r.nb_couches) + 1) {
        L[0].out.assign(static_cast<std::size_t>(r.nb_entrees), 0.0);
        for (int l = 1; l <= r.nb_couches; ++l) {
            const couche& c = r.couches[l];
            couche_ref& k = L[l];
            k.type = c.type_transfert;
            k.p = c.param_transfert;
            k.seuil_actif = c.seuil_actif;
            k.connection = c.connection;
            k.eta = c.eta;
            k.alpha = c.alpha;
            for (const neurone& z : c.neurones) {
                k.w.push_back(z.poids);
                k.vw.push_back(z.var_poids);
                k.pw.push_back(z.prec_poids);
                k.c.push_back(z.poids_connection);
                k.vc.push_back(z.var_connection);
                k.pc.push_back(z.prec_connection);
                k.b.push_back(z.seuil);
                k.vb.push_back(z.var_seuil);
                k.pb.push_back(z.prec_seuil);
                k.pot.push_back(z.potentiel);
                k.out.push_back(z.sortie);
                k.delta.push_back(z.delta);
            }
        }
        cibles = r.sorties_theoriques;
    }

    int O() const { return static_cast<int>(L.size()) - 1; }

    void propager() {
        for (int l = 1; l <= O(); ++l) {
            couche_ref& k = L[l];
            for (std::size_t n = 0; n < k.w.size(); ++n) {
                double pot = k.b[n];
                for (std::size_t j = 0; j < k.w[n].size(); ++j) pot = pot + k.w[n][j] * L[l - 1].out[j];
                k.pot[n] = pot;
                k.out[n] = TANN::transfert(k.type, k.p, pot);
            }
        }
    }

    void retropropager() {
        propager();
        for (int l = O(); l >= 1; --l) {
            couche_ref& k = L[l];
            for (std::size_t i = 0; i < k.w.size(); ++i) {
                double d;
                if (l == O()) {
                    d = (cibles[i] - k.out[i]) * TANN::derivee(k.type, k.p, k.pot[i]);
                } else {
                    d = 0;
                    for (std::size_t j = 0; j < L[l + 1].w.size(); ++j) d = d + L[l + 1].delta[j] * L[l + 1].w[j][i];
                    d = TANN::derivee(k.type, k.p, k.pot[i]) * d;
                }
                k.delta[i] = d;
                for (std::size_t j = 0; j < k.w[i].size(); ++j) k.vw[i][j] = k.vw[i][j] + d * L[l - 1].out[j];
                k.vb[i] = k.vb[i] + d * 0.1;
            }
        }
    }

    void effacer() {
        for (int l = 1; l <= O(); ++l)
            for (std::size_t n = 0; n < L[l].w.size(); ++n) {
                for (double& v : L[l].vw[n]) v = 0;
                if (L[l].connection)
                    for (double& v : L[l].vc[n]) v = 0;
                L[l].vb[n] = 0;
            }
    }

    // Every learned value of a layer in order: per neuron its weights, its
    // connection weights, its threshold.
    template <class F>
    static void appris(couche_ref& k, F f) {
        for (std::size_t n = 0; n < k.w.size(); ++n) {
            for (std::size_t j = 0; j < k.w[n].size(); ++j) f(k.w[n][j], k.vw[n][j], k.pw[n][j]);
            if (k.connection)
                for (std::size_t j = 0; j < k.c[n].size(); ++j) f(k.c[n][j], k.vc[n][j], k.pc[n][j]);
            if (k.seuil_actif) f(k.b[n], k.vb[n], k.pb[n]);
        }
    }

    void corriger(int n, bool inertie, bool adaptation) {
        for (int l = 1; l <= O(); ++l) {
            couche_ref& k = L[l];
            float S = 0;
            appris(k, [&](double&, double& var, double& prec) {
                const double m = (inertie ? k.alpha * prec : 0) + k.eta * var / n;
                S = static_cast<float>(S + prec * m);
            });
            if (inertie && adaptation && S < 0) {
                k.eta = 0.1;
                k.alpha = 0;
            }
            appris(k, [&](double& valeur, double& var, double& prec) {
                var = (k.eta / n) * var;
                if (inertie) var = var + k.alpha * prec;
                valeur = valeur + var;
                prec = var;
            });
            if (inertie && adaptation && S >= 0) {
                k.eta = k.eta + 0.01;
                k.alpha = k.alpha + 0.01;
            }
        }
    }
};

struct cas {
    std::vector<int> tailles;
    std::vector<int> genres;  // one per computing layer
    bool connection, seuils, en_ligne, inertie, adaptation;
};
void PrintTo(const cas& c, std::ostream* os) {
    ecrire_tailles(*os, c.tailles) << " kinds";
    for (int g : c.genres) *os << " " << g;
    *os << (c.connection ? " connection" : "") << (c.seuils ? " thresholds" : "")
        << (c.en_ligne ? " online" : " batch") << (c.inertie ? " momentum" : "")
        << (c.adaptation ? " auto" : "");
}

void meme_bits(double obtenu, double attendu, const std::string& quoi) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(obtenu), std::bit_cast<std::uint64_t>(attendu))
        << quoi << ": " << obtenu << " instead of " << attendu;
}
template <class Tableau>
void memes_bits(const Tableau& obtenu, const vec& attendu, const std::string& quoi) {
    ASSERT_EQ(obtenu.size(), attendu.size()) << quoi;
    for (std::size_t k = 0; k < attendu.size(); ++k) meme_bits(obtenu[k], attendu[k], quoi + "[" + std::to_string(k) + "]");
}

void comparer(const TANN& r, const reseau_ref& ref) {
    for (int l = 1; l <= r.nb_couches; ++l) {
        const couche& c = r.couches[l];
        const couche_ref& k = ref.L[l];
        const std::string cl = "layer " + std::to_string(l);
        meme_bits(c.eta, k.eta, cl + " eta");
        meme_bits(c.alpha, k.alpha, cl + " alpha");
        for (std::size_t n = 0; n < k.w.size(); ++n) {
            const neurone& z = c.neurones[n];
            const std::string q = cl + " neuron " + std::to_string(n) + " ";
            memes_bits(z.poids, k.w[n], q + "poids");
            memes_bits(z.var_poids, k.vw[n], q + "var_poids");
            memes_bits(z.prec_poids, k.pw[n], q + "prec_poids");
            memes_bits(z.poids_connection, k.c[n], q + "poids_connection");
            memes_bits(z.var_connection, k.vc[n], q + "var_connection");
            memes_bits(z.prec_connection, k.pc[n], q + "prec_connection");
            meme_bits(z.seuil, k.b[n], q + "seuil");
            meme_bits(z.var_seuil, k.vb[n], q + "var_seuil");
            meme_bits(z.prec_seuil, k.pb[n], q + "prec_seuil");
            meme_bits(z.potentiel, k.pot[n], q + "potentiel");
            meme_bits(z.sortie, k.out[n], q + "sortie");
            meme_bits(z.delta, k.delta[n], q + "delta");
        }
    }
}

class Reference : public ::testing::TestWithParam<cas> {};

TEST_P(Reference, PassesGiveTheReferenceValuesToTheBit) {
    const cas c = GetParam();
    const int nb = static_cast<int>(c.tailles.size()) - 1;
    hasard_initialiser(31);
    TANN r(nb, c.tailles, c.connection);
    for (int k = 0; k < nb; ++k) {
        r.definir_transfert(k, c.genres[static_cast<std::size_t>(k)], 0.6 + 0.3 * k);
        r.initialiser_couche(k, c.seuils, 0.9, 0.05);
        r.eta(k + 1) = 0.05 + 0.04 * k;
        r.alpha(k + 1) = c.inertie ? 0.3 : 0;
    }
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1, 1);
    const int nb_exemples = 7;
    std::vector<vec> x(nb_exemples, vec(static_cast<std::size_t>(r.nb_entrees)));
    std::vector<vec> y(nb_exemples, vec(static_cast<std::size_t>(r.nb_sorties)));
    for (auto* t : {&x, &y})
        for (vec& v : *t)
            for (double& a : v) a = u(gen);

    reseau_ref ref(r);
    hasard_initialiser(99);  // the stochastic kind draws: the same draws, in the same order
    auto poser = [&](int i) {
        for (int k = 0; k < r.nb_entrees; ++k) r.entree(k) = ref.L[0].out[static_cast<std::size_t>(k)] = x[i][k];
        for (int k = 0; k < r.nb_sorties; ++k) r.sortie_theorique(k) = ref.cibles[static_cast<std::size_t>(k)] = y[i][k];
    };
    for (int passe = 0; passe < 6; ++passe) {
        if (c.en_ligne) {
            for (int i = 0; i < nb_exemples; ++i) {
                poser(i);
                const unsigned graine = static_cast<unsigned>(1000 * passe + i);
                r.effacer_variations();
                hasard_initialiser(graine);
                r.retropropager();
                r.corriger(1, c.inertie, c.adaptation);
                ref.effacer();
                hasard_initialiser(graine);
                ref.retropropager();
                ref.corriger(1, c.inertie, c.adaptation);
            }
        } else {
            r.effacer_variations();
            ref.effacer();
            for (int i = 0; i < nb_exemples; ++i) {
                poser(i);
                const unsigned graine = static_cast<unsigned>(1000 * passe + i);
                hasard_initialiser(graine);
                r.retropropager();
                hasard_initialiser(graine);
                ref.retropropager();
            }
            r.corriger(nb_exemples, c.inertie, c.adaptation);
            ref.corriger(nb_exemples, c.inertie, c.adaptation);
        }
        SCOPED_TRACE("pass " + std::to_string(passe));
        comparer(r, ref);
        if (HasFailure()) return;
    }
    // A copy goes on exactly as the network it was copied from.
    poser(3);
    TANN copie = r;
    hasard_initialiser(5);
    r.retropropager();
    r.corriger(1, c.inertie, c.adaptation);
    hasard_initialiser(5);
    copie.retropropager();
    copie.corriger(1, c.inertie, c.adaptation);
    comparer(copie, reseau_ref(r));
}

using namespace ft;
INSTANTIATE_TEST_SUITE_P(
    Formes, Reference,
    ::testing::Values(
        cas{{1, 2, 1}, {sym_sigmoid, lineaire}, false, true, false, false, false},
        cas{{1, 2, 1}, {sym_sigmoid, lineaire}, false, true, true, false, false},
        cas{{1, 2, 1}, {arctan, identite}, true, true, true, true, true},
        cas{{1, 20, 1}, {sigmoid, lineaire}, false, true, false, true, true},
        cas{{10, 2, 1}, {sym_sigmoid, lineaire}, true, false, true, true, false},
        cas{{10, 20, 1}, {sym_sigmoid, identite}, false, true, false, true, true},
        cas{{3, 5, 4, 2}, {gaussienne, sat_lineaire, sym_sat_lineaire}, true, true, true, true, true},
        cas{{2, 6, 5, 4, 3}, {sym_sigmoid, arctan, sigmoid, lineaire}, false, true, false, true, false},
        cas{{12, 8, 3}, {sym_sigmoid, lineaire}, true, true, true, false, false},
        cas{{2, 3, 2}, {stochastic, identite}, false, true, true, true, true},
        cas{{2, 3, 2}, {binaire, sym_binaire}, false, false, false, true, false},
        cas{{4, 5, 1}, {-1, 42}, true, true, true, false, false},
        cas{{6, 1, 1}, {sym_sigmoid, lineaire}, false, true, false, false, false},
        cas{{2, 2, 2}, {gaussienne, sat_lineaire}, true, true, true, true, false},
        cas{{2, 1, 3}, {sym_sat_lineaire, sigmoid}, false, true, false, false, false},
        cas{{1, 1, 2, 1}, {arctan, sym_sigmoid, identite}, false, true, true, true, true},
        cas{{1, 1}, {lineaire}, true, true, true, true, true},
        // One hidden layer and one "lineaire" output, learned in one call
        // compiled for both: the shapes of one, two and more hidden neurons
        // of one, two and more inputs not met above.
        cas{{2, 1, 1}, {sigmoid, lineaire}, false, true, true, false, false},
        cas{{2, 2, 1}, {sym_sigmoid, lineaire}, true, true, false, true, true},
        cas{{1, 1, 1}, {lineaire, lineaire}, false, true, false, true, false},
        cas{{2, 9, 1}, {lineaire, lineaire}, false, false, true, false, false},
        // An odd count of hidden neurons over many inputs: the inputs read
        // while the first two rows are summed, the last row after them.
        cas{{5, 3, 1}, {sigmoid, lineaire}, false, true, false, false, false},
        cas{{5, 3, 1}, {sym_sigmoid, lineaire}, false, true, true, true, false}));

// The kinds and parameters of a network's two layers changed between passes,
// to and from those whose back-propagation is compiled for the whole network
// (a "lineaire" output under a "lineaire" or sigmoid hidden layer): each
// pass learns with the kinds it finds, as the reference does.
TEST(ReferenceGenresChanges, EachPassLearnsWithItsLayersKinds) {
    struct genres {
        int cachee;
        double p_cachee;
        int sortie;
        double p_sortie;
    };
    const std::vector<genres> suite = {
        {sym_sigmoid, 0.7, lineaire, 1.0}, {sym_sigmoid, 0.7, identite, 1.0}, {sigmoid, 0.7, lineaire, 1.0},
        {sigmoid, 1.3, lineaire, 1.0},     {arctan, 1.0, lineaire, 1.0},      {lineaire, 0.9, lineaire, 1.0},
        {lineaire, 0.9, lineaire, 0.8},    {lineaire, 0.9, sigmoid, 0.8},     {sym_sigmoid, 0.7, lineaire, 0.6}};
    for (const auto& [tailles, en_ligne] : {std::pair{std::vector<int>{10, 2, 1}, false}, {{1, 2, 1}, true}}) {
        SCOPED_TRACE(en_ligne ? "online" : "batch");
        hasard_initialiser(43);
        TANN r(2, tailles, false);
        for (int k = 0; k < 2; ++k) {
            r.definir_transfert(k, suite[0].cachee, suite[0].p_cachee);
            r.initialiser_couche(k, true, 0.9, 0.05);
            r.eta(k + 1) = 0.08;
        }
        reseau_ref ref(r);
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> u(-1, 1);
        for (std::size_t passe = 0; passe < suite.size(); ++passe) {
            const genres& g = suite[passe];
            r.definir_transfert(0, g.cachee, g.p_cachee);
            r.definir_transfert(1, g.sortie, g.p_sortie);
            ref.L[1].type = g.cachee, ref.L[1].p = g.p_cachee;
            ref.L[2].type = g.sortie, ref.L[2].p = g.p_sortie;
            if (!en_ligne) {
                r.effacer_variations();
                ref.effacer();
            }
            for (int i = 0; i < 5; ++i) {
                for (int k = 0; k < r.nb_entrees; ++k) r.entree(k) = ref.L[0].out[static_cast<std::size_t>(k)] = u(gen);
                r.sortie_theorique(0) = ref.cibles[0] = u(gen);
                if (en_ligne) {
                    r.apprendre_exemple(false, false);
                    ref.effacer();
                    ref.retropropager();
                    ref.corriger(1, false, false);
                } else {
                    r.retropropager();
                    ref.retropropager();
                }
            }
            if (!en_ligne) {
                r.corriger(5, false, false);
                ref.corriger(5, false, false);
            }
            SCOPED_TRACE("pass " + std::to_string(passe));
            comparer(r, ref);
            if (HasFailure()) return;
        }
    }
}
}  // namespace
