// The engine's training passes against a plain reference written from the
// description of propagation and learning: nested vectors, one loop per
// step, no scratch, no specialised sweeps. After several passes every
// weight, threshold, connection weight, change, delta and coefficient must
// agree to the bit, for many shapes, kinds and learning options.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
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
            // S in single precision, whatever the options: its overflow is
            // the arithmetic error, before this layer changes.
            float S = 0;
            appris(k, [&](double&, double& var, double& prec) {
                const double m = (inertie ? k.alpha * prec : 0) + k.eta * var / n;
                const double somme = S + prec * m;
                if (!(std::fabs(somme) <= FLT_MAX)) throw erreur_arithmetique(arith::depassement);
                S = static_cast<float>(somme);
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
    // A copy goes on exactly as the network it was copied from, and so does
    // a network of the same shape, other kinds and values, that takes the
    // values in place.
    poser(3);
    TANN copie = r;
    TANN repris(nb, c.tailles, c.connection);
    for (int k = 0; k < nb; ++k) {
        repris.definir_transfert(k, k % 2 ? ft::sigmoid : ft::arctan, 2.5);
        repris.initialiser_couche(k, !c.seuils, 0.5, 0.2);
    }
    repris.entree(0) = 0.7;
    repris.propager();
    ASSERT_TRUE(repris.reprendre(r));
    TANN autre_forme(1, {c.tailles.front() + 1, c.tailles.back()}, c.connection);
    const TANN autre_avant = autre_forme;
    EXPECT_FALSE(autre_forme.reprendre(r));
    comparer(autre_forme, reseau_ref(autre_avant));
    hasard_initialiser(5);
    r.retropropager();
    r.corriger(1, c.inertie, c.adaptation);
    for (TANN* t : {&copie, &repris}) {
        hasard_initialiser(5);
        t->retropropager();
        t->corriger(1, c.inertie, c.adaptation);
        comparer(*t, reseau_ref(r));
    }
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
// A run that diverges: the default network (1-2-1, "arctan" then
// "lineaire", thresholds, weights of magnitude 0.1 to 1) on 30 samples of
// 16.72·x² − 0.075 over −0.75 … 0.75, with a huge eta. The momentum sum S of
// every layer overflows single precision long before any weight overflows
// a double: that is where the run stops, with or without momentum or
// adaptation, in batch as online, at the same pass and example as the
// reference, the network left as the reference leaves it (the layers below
// the one whose sum overflowed already changed).
struct divergence {
    bool en_ligne, inertie, adaptation;
    double eta;
    unsigned graine;
};
void PrintTo(const divergence& d, std::ostream* os) {
    *os << (d.en_ligne ? "online" : "batch") << (d.inertie ? " momentum" : "") << (d.adaptation ? " auto" : "")
        << " eta " << d.eta << " seed " << d.graine;
}

class Divergence : public ::testing::TestWithParam<divergence> {};

TEST_P(Divergence, StopsWhereTheMomentumSumOverflows) {
    const divergence d = GetParam();
    hasard_initialiser(d.graine);
    TANN r(2, {1, 2, 1}, false);
    r.definir_transfert(0, arctan, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    for (int L = 1; L <= 2; ++L) {
        r.eta(L) = d.eta;
        r.alpha(L) = d.inertie ? 0.1 : 0;
    }
    reseau_ref ref(r);
    const int n = 30;
    auto poser = [&](int i) {
        const double x = -0.75 + i * (1.5 / (n - 1));
        r.entree(0) = ref.L[0].out[0] = x;
        r.sortie_theorique(0) = ref.cibles[0] = 16.72 * x * x - 0.075;
    };
    // The pass and example where each raised, -1 while none has.
    auto faire = [](auto&& f) {
        try {
            f();
        } catch (const erreur_arithmetique&) {
            return true;
        }
        return false;
    };
    int passe_ref = -1, exemple_ref = -1, passe_nous = -1, exemple_nous = -1;
    for (int passe = 1; passe <= 100 && passe_ref < 0 && passe_nous < 0; ++passe) {
        if (!d.en_ligne) {
            r.effacer_variations();
            ref.effacer();
        }
        for (int i = 0; i < n && passe_ref < 0 && passe_nous < 0; ++i) {
            poser(i);
            const bool fin_ref = faire([&] {
                if (d.en_ligne) ref.effacer();
                ref.retropropager();
                if (d.en_ligne) ref.corriger(1, d.inertie, d.adaptation);
            });
            const bool fin_nous = faire([&] {
                if (d.en_ligne) r.effacer_variations();
                r.retropropager();
                if (d.en_ligne) r.corriger(1, d.inertie, d.adaptation);
            });
            if (fin_ref) passe_ref = passe, exemple_ref = i;
            if (fin_nous) passe_nous = passe, exemple_nous = i;
        }
        if (!d.en_ligne && passe_ref < 0 && passe_nous < 0) {
            if (faire([&] { ref.corriger(n, d.inertie, d.adaptation); })) passe_ref = passe, exemple_ref = n;
            if (faire([&] { r.corriger(n, d.inertie, d.adaptation); })) passe_nous = passe, exemple_nous = n;
        }
    }
    ASSERT_GT(passe_ref, 0) << "the reference did not diverge";
    EXPECT_EQ(passe_nous, passe_ref);
    EXPECT_EQ(exemple_nous, exemple_ref);
    comparer(r, ref);
}

INSTANTIATE_TEST_SUITE_P(
    EtaEnorme, Divergence,
    ::testing::Values(divergence{false, false, false, 1e6, 1}, divergence{false, false, false, 1e6, 2},
                      divergence{false, false, false, 1e6, 3}, divergence{false, true, false, 1e6, 1},
                      divergence{false, true, false, 1e6, 7}, divergence{true, false, false, 1e6, 1},
                      divergence{true, true, false, 1e6, 2}, divergence{false, false, false, 1e4, 4},
                      divergence{true, false, false, 3e3, 5}));

// The sum itself, on the two learned values of a 1-1 network (its weight,
// then its threshold), eta 1 and one example, so that m is var (plus
// alpha·prec with momentum): each partial sum counts, not only the last;
// terms that cancel, and changes whose bound is large but whose m is not,
// raise nothing.
TEST(SommeS, EveryPartialSumOfTheMomentumSumIsChecked) {
    struct cas {
        const char* nom;
        double prec_w, var_w, prec_s, var_s;
        bool inertie;
        bool erreur;
    };
    const cas table[] = {
        {"below single precision", 1e19, 3.3e19, 1, 1, false, false},
        {"one term beyond it", 1e19, 3.5e19, 0, 0, false, true},
        {"two terms beyond it together", 1e19, 2e19, 1e19, 2e19, false, true},
        {"the first partial sum beyond it", 1e19, 3.5e19, -1e19, 3.5e19, false, true},
        {"two terms that cancel", 1e19, 2e19, 1e19, -2e19, false, false},
        {"a change that momentum cancels", 1e30, -1e30, 0, 0, true, false},
        {"momentum beyond it", 1e20, 0, 0, 0, true, true},
        {"a change that is not finite", 1, INFINITY, 0, 0, false, true},
        {"an infinite previous change and no change", INFINITY, 0, 0, 0, false, true},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        TANN r = un_un(lineaire, 1, 0.5, 0.25, true);
        r.eta(1) = 1;
        r.alpha(1) = c.inertie ? 1 : 0;
        neurone& z = r.couches[1].neurones[0];
        z.prec_poids[0] = c.prec_w;
        z.var_poids[0] = c.var_w;
        z.prec_seuil = c.prec_s;
        z.var_seuil = c.var_s;
        reseau_ref ref(r);
        bool erreur_ref = false, erreur_nous = false;
        try {
            ref.corriger(1, c.inertie, false);
        } catch (const erreur_arithmetique&) {
            erreur_ref = true;
        }
        try {
            r.corriger(1, c.inertie, false);
        } catch (const erreur_arithmetique&) {
            erreur_nous = true;
        }
        EXPECT_EQ(erreur_ref, c.erreur);
        EXPECT_EQ(erreur_nous, c.erreur);
        if (c.erreur) comparer(r, ref);  // the layer as it was: nothing has changed
    }
}

// A layer of forty weights and a threshold, so that the sum runs through the
// layer's whole sweep: one large term deep in it, many terms that only
// together pass single precision, the same terms cancelling two by two.
TEST(SommeS, TheWholeLayerCounts) {
    struct cas {
        const char* nom;
        int grand;          // the index of a term of 1e39, -1 for none
        double chacun;      // every other term's prec·var
        bool alterne;       // signs alternating
        bool erreur;
    };
    const cas table[] = {
        {"one term deep in the layer", 37, 1e30, false, true},
        {"forty terms together", -1, 1e37, false, true},
        {"forty terms cancelling", -1, 1e37, true, false},
        {"small terms", -1, 1e30, false, false},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        for (const bool inertie : {false, true}) {
            SCOPED_TRACE(inertie ? "momentum" : "no momentum");
            TANN r(1, {40, 1}, false);
            r.definir_transfert(0, lineaire, 1);
            r.couches[1].seuil_actif = true;
            r.eta(1) = 1;
            r.alpha(1) = 0;
            neurone& z = r.couches[1].neurones[0];
            for (int k = 0; k < 40; ++k) {
                const double t = k == c.grand ? 1e39 : c.chacun;
                z.prec_poids[static_cast<std::size_t>(k)] = 1e15;
                z.var_poids[static_cast<std::size_t>(k)] = (c.alterne && k % 2 ? -t : t) / 1e15;
            }
            reseau_ref ref(r);
            bool erreur_ref = false, erreur_nous = false;
            try {
                ref.corriger(1, inertie, false);
            } catch (const erreur_arithmetique&) {
                erreur_ref = true;
            }
            try {
                r.corriger(1, inertie, false);
            } catch (const erreur_arithmetique&) {
                erreur_nous = true;
            }
            EXPECT_EQ(erreur_ref, c.erreur);
            EXPECT_EQ(erreur_nous, c.erreur);
            comparer(r, ref);
        }
    }
}
}  // namespace
