// Judging a fit, window-free: every example's output and target by subset
// (one-step predictions in forecasting), the correlation coefficient R
// against the textbook formula on random pairs, the histogram's bins on
// hand-made errors, and the history's CSV with the subsets' columns.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/ajustement.h"
#include "core/export.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"

namespace {
serie suite(int n) {
    serie s;
    for (int k = 0; k < n; ++k) s.ajouter(k, 3 + std::sin(k * 0.7) + 0.01 * k);
    return s;
}

TANN reseau(unsigned graine, int entrees, int type_cache = ft::sym_sigmoid) {
    hasard_initialiser(graine);
    TANN r(2, {entrees, 3, 1}, false);
    r.definir_transfert(0, type_cache, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    return r;
}

// R as n·Σxy − Σx·Σy over the square root of (n·Σx² − (Σx)²)(n·Σy² − (Σy)²).
double r_des_sommes(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    long double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += static_cast<long double>(x[i]) * x[i];
        syy += static_cast<long double>(y[i]) * y[i];
        sxy += static_cast<long double>(x[i]) * y[i];
    }
    return static_cast<double>((n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy)));
}
}  // namespace

TEST(Ajustement, rEstLeCoefficientDeCorrelationDesPaires) {
    std::mt19937 g(12);
    std::uniform_real_distribution<double> u(-5, 5);
    for (int essai = 0; essai < 50; ++essai) {
        SCOPED_TRACE(essai);
        const int n = 2 + essai;
        const double pente = u(g), bruit = std::fabs(u(g)) + 0.01;
        std::vector<double> x, y;
        for (int i = 0; i < n; ++i) {
            x.push_back(u(g));
            y.push_back(pente * x.back() + bruit * u(g));
        }
        const std::optional<double> r = coefficient_r(x, y);
        ASSERT_TRUE(r);
        EXPECT_NEAR(*r, r_des_sommes(x, y), 1e-12);
    }
    EXPECT_NEAR(*coefficient_r({1, 2, 3}, {2, 4, 6}), 1, 1e-15);
    EXPECT_NEAR(*coefficient_r({1, 2, 3}, {3, 2, 1}), -1, 1e-15);
    EXPECT_FALSE(coefficient_r({1}, {2}));           // one pair
    EXPECT_FALSE(coefficient_r({}, {}));
    EXPECT_FALSE(coefficient_r({1, 2, 3}, {5, 5, 5}));  // no spread
}

// Hand-made errors target − output: −1, 0, 0.5, 1 and 3 over 4 bins of
// width 1 from −1; 3 falls in the last, closed, bin; each subset apart.
TEST(Ajustement, lHistogrammeCompteLesErreursParClasseEtParPartie) {
    sorties_et_cibles p;
    p.sous[0] = {{0, 1, 2}, {1, 1, 1.5}};  // errors −1, 0, 0.5
    p.sous[1] = {{4}, {3}};                // 1
    p.sous[2] = {{3}, {0}};                // 3
    const histogramme_erreurs h = calculer_histogramme(p, 4);
    ASSERT_EQ(h.classes(), 4);
    EXPECT_DOUBLE_EQ(h.debut, -1);
    EXPECT_DOUBLE_EQ(h.largeur, 1);
    EXPECT_EQ(h.comptes[0], (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(h.comptes[1], (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(h.comptes[2], (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(h.total(1), 2);
    EXPECT_DOUBLE_EQ(h.centre(0), -0.5);
    // 20 bins by default, every example counted once.
    const histogramme_erreurs vingt = calculer_histogramme(p);
    EXPECT_EQ(vingt.classes(), classes_histogramme);
    int total = 0;
    for (int i = 0; i < vingt.classes(); ++i) total += vingt.total(i);
    EXPECT_EQ(total, 5);
    // Errors all equal: bins of width 1 about them, all in one.
    sorties_et_cibles egales;
    egales.sous[0] = {{2, 3}, {1.5, 2.5}};
    const histogramme_erreurs e = calculer_histogramme(egales);
    EXPECT_DOUBLE_EQ(e.largeur, 1);
    EXPECT_LE(e.debut, 0.5);
    EXPECT_GE(e.debut + e.classes() * e.largeur, 0.5);
    int dans = 0;
    for (int i = 0; i < e.classes(); ++i) dans += e.total(i) == 2;
    EXPECT_EQ(dans, 1);
    // No example, no bin.
    EXPECT_EQ(calculer_histogramme(sorties_et_cibles{}).classes(), 0);
}

// Regression: each sample's output is the network's at its x; forecasting:
// the one-step prediction of each example (the clock of its place, the
// values before it), in its block; the first inputs and the last sample
// are no example.
TEST(Ajustement, lesSortiesSontCellesDuReseauEtEnPrevisionCellesAUnPas) {
    const serie s = suite(40);
    {
        TANN r = reseau(2, 1), jumeau = r;
        const division d = diviser(s, {50, 30, 20}, {}, 9);
        const sorties_et_cibles p = calculer_sorties_et_cibles(r, s, d, {});
        EXPECT_EQ(p.nombre(), 40);
        std::array<std::size_t, 3> vus{};
        for (int k = 0; k < 40; ++k) {
            const std::size_t e = static_cast<std::size_t>(d.de(k));
            jumeau.entree(0) = s.x(k);
            jumeau.propager();
            EXPECT_EQ(p.sous[e].sorties[vus[e]], jumeau.sortie_reseau(0));
            EXPECT_EQ(p.sous[e].cibles[vus[e]], s.y(k));
            ++vus[e];
        }
        EXPECT_EQ(vus, (std::array<std::size_t, 3>{20, 12, 8}));
    }
    {
        TANN r = reseau(3, 4), jumeau = r;
        const division d = diviser(s, {70, 15, 15}, {true, 4}, 9);
        reglages_mesure m;
        m.prevision = true;
        m.horloge = true;
        m.periode = 12;
        const sorties_et_cibles p = calculer_sorties_et_cibles(r, s, d, m);
        ASSERT_EQ(p.nombre(), 35);  // targets 4 … 38
        const sorties_sous_ensemble& test = p[sous_ensemble::test];
        ASSERT_EQ(test.cibles.size(), 5u);
        for (int j = 0; j < 5; ++j) {
            const int k = 34 + j;
            jumeau.entree(0) = (k % 12) * 3.0 / 11;
            for (int i = 1; i < 4; ++i) jumeau.entree(i) = s.y(k - i);
            jumeau.propager();
            EXPECT_EQ(test.sorties[static_cast<std::size_t>(j)], jumeau.sortie_reseau(0));
            EXPECT_EQ(test.cibles[static_cast<std::size_t>(j)], s.y(k));
        }
    }
}

// Through a "stochastic" layer the outputs are draws, taken without moving
// the program's sequence.
TEST(Ajustement, uneCoucheStochasticNeDeplacePasLaSuiteDuHasard) {
    const serie s = suite(30);
    TANN r = reseau(4, 1, ft::stochastic);
    hasard_initialiser(55);
    const int attendu = hasard_brut();
    hasard_initialiser(55);
    calculer_sorties_et_cibles(r, s, diviser(s, {70, 15, 15}, {}, 1), {});
    EXPECT_EQ(hasard_brut(), attendu);
}

TEST(Ajustement, leCsvDeLHistoriqueAjouteLesColonnesDesParties) {
    historique_erreurs h;
    h.noter(erreurs_passe{0.5, 1});
    std::string t(reinterpret_cast<const char*>(csv_historique(h).data()), csv_historique(h).size());
    EXPECT_EQ(t, "passe,erreur_moy,erreur_max\r\n1,0.5,1\r\n");
    h.noter(erreurs_passe{0.25, 0.75}, {0.125, 0.375, std::nullopt});
    const octets o = csv_historique(h);
    t.assign(reinterpret_cast<const char*>(o.data()), o.size());
    EXPECT_EQ(t, "passe,erreur_moy,erreur_max,apprentissage,validation,test\r\n1,0.5,1,,,\r\n"
                 "2,0.25,0.75,0.125,0.375,\r\n");
}

// Measured beside the network: its inputs and every neuron's potential and
// output stay as the last propagation left them.
TEST(Ajustement, laMesureLaisseLeReseauTelQuel) {
    const serie s = suite(60);
    for (const bool prevision : {false, true}) {
        SCOPED_TRACE(prevision);
        TANN r = reseau(6, prevision ? 5 : 1);
        for (int j = 0; j < r.nb_entrees; ++j) r.entree(j) = 0.25 * (j + 1);
        r.propager();
        auto etat = [](const TANN& t) {
            std::vector<double> v;
            for (int j = 0; j < t.nb_entrees; ++j) v.push_back(t.entree(j));
            for (int L = 0; L <= t.nb_couches; ++L)
                for (const neurone& z : t.couches[L].neurones) {
                    v.push_back(z.potentiel);
                    v.push_back(z.sortie);
                }
            return v;
        };
        const std::vector<double> avant = etat(r);
        reglages_mesure m;
        m.prevision = prevision;
        const division d = diviser(s, {70, 15, 15}, {prevision, r.nb_entrees}, 3);
        EXPECT_GT(calculer_sorties_et_cibles(r, s, d, m).nombre(), 0);
        EXPECT_EQ(etat(r), avant);
    }
}
