// The window-free side of training and evaluation: the pass in its modes
// against a twin network stepped by hand from the description, the
// forecasting examples, the coefficient rows, the regression curve and its
// statistics, and the forecasts against a small reference of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <cmath>
#include <numeric>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "core/catalogue.h"
#include "core/entrainement.h"
#include "core/evaluation.h"

namespace {
// ---- helpers -----------------------------------------------------------------

// n samples of 16.72·x² − 0.075 on a regular grid over −0.75 … 0.75.
serie parabole(int n) {
    // The step divides by n − 1, so the grid includes both ends and n must be at least 2. For n =
    // 30 the step is 1.5/29 and the last x comes to 0.75 up to rounding.
    serie s;
    for (int i = 0; i < n; ++i) {
        const double x = i * (1.5 / (n - 1)) - 0.75;
        s.ajouter(x, 16.72 * x * x - 0.075);
    }
    return s;
}

// A series of n evenly spaced values: a daily cycle with a slow drift.
serie suite(int n, double x0 = 0, double dx = 1) {
    // y depends on the rank k alone; x0 and dx move the abscissas without changing what a network
    // is fed. With x0 = −2 and dx = 0.25, sample 99 lies at 22.75.
    serie s;
    for (int k = 0; k < n; ++k) s.ajouter(x0 + k * dx, std::sin(k * 0.7) + 0.01 * k);
    return s;
}

// The default network of the panel: 1-2-1, "arctan" hidden, "lineaire"
// output, thresholds drawn.
TANN defaut(unsigned graine, int entrees = 1, int cachees = 2) {
    // Seeding before anything is built makes the drawn values repeatable: two calls with the same
    // seed and sizes give the same network. Tests rely on this when they rebuild a network instead
    // of copying it.
    hasard_initialiser(graine);
    TANN r(2, {entrees, cachees, 1}, false);
    // definir_transfert and initialiser_couche count layers from 0, while poids, eta and couches
    // count the same layers from 1: index 0 here is the hidden layer that the other accessors call
    // 1.
    r.definir_transfert(0, ft::arctan, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    return r;
}

// Every learned value and every previous change, to compare bit for bit.
std::vector<double> valeurs(const TANN& r) {
    // The coefficients eta and alpha are included because adaptation can change them. The
    // accumulated variations (var_poids) are left out, so two networks compare equal whatever a
    // pass left there; a test that cares about them must read them separately.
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

// ---- a pass stepped by hand, from the description ------------------------------

struct mode_main {
    bool stochastic = false, inertie = false, adaptation = false, aleatoire = false, partiel = false;
    bool prevision = false, horloge = false;
    int P = 24;
};

// The period is handed over as a callback, the form the pass expects. P is captured by value, so
// the settings stay valid after the mode they came from is gone.
reglages_apprentissage reglages_de(const mode_main& m) {
    reglages_apprentissage r;
    r.stochastic = m.stochastic;
    r.inertie = m.inertie;
    r.adaptation = m.adaptation;
    r.aleatoire = m.aleatoire;
    r.partiel = m.partiel;
    r.prevision = m.prevision;
    r.horloge = m.horloge;
    r.periode = [P = m.P] { return P; };
    return r;
}

// This is the reference that passe is compared with, so it must stay a plain walk that does not
// call passe or its helpers. Each value is computed with the operations in a fixed order, since
// regrouping them could change the last bits.
void pas_a_pas(TANN& r, const serie& s, const mode_main& m) {
    const int n = s.nombre(), nIn = r.nb_entrees;
    std::vector<int> ordre(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ordre[static_cast<std::size_t>(i)] = i;
    // The shuffle draws from the shared random generator, so a caller must seed it identically
    // before the pass and before this walk for both to visit the samples in the same order.
    if (m.aleatoire) TANN::melanger(ordre.data(), n);
    // A batch clears the accumulations once, before the first sample, and sums over the whole
    // series. In stochastic mode the clearing happens inside the loop instead, before each sample.
    if (!m.stochastic) r.effacer_variations();
    for (int i = 0; i < n; ++i) {
        const int k = ordre[static_cast<std::size_t>(i)];
        if (!m.prevision) {
            // Parity is tested on the position i in the visiting order, not on the sample k: once
            // shuffled, the skipped samples are not the odd ones. Forecasting does not go through
            // this test, so "partiel" skips no example there.
            if (m.partiel && i % 2 == 1) continue;
            r.entree(0) = s.x(k);
        } else {
            // A target needs nIn values before it, and the last sample is not used as a target.
            // With 100 samples and 10 inputs, k runs from 10 to 98. The test bears on k, so it
            // holds in a shuffled order too.
            if (k < nIn || k == n - 1) continue;
            if (m.horloge) {
                // The clock follows the position i, while the window follows the sample k; they
                // differ once the order is shuffled. With P = 24, position 23 gives 3 and position
                // 24 returns to 0. The clock takes input 0, leaving room for nIn − 1 past values.
                r.entree(0) = (i % m.P) * 3.0 / (m.P - 1);
                for (int j = 1; j < nIn; ++j) r.entree(j) = s.y(k - j);
            } else {
                // Most recent value first: for k = 40 and 10 inputs, the inputs are s.y(39) down
                // to s.y(30).
                for (int j = 0; j < nIn; ++j) r.entree(j) = s.y(k - 1 - j);
            }
        }
        r.sortie_theorique(0) = s.y(k);
        if (m.stochastic) {
            r.effacer_variations();
            r.retropropager();
            // Divisor 1, because the accumulations hold a single sample: they were cleared just
            // before it was propagated.
            r.corriger(1, m.inertie, m.adaptation);
        } else {
            r.retropropager();
        }
    }
    // The divisor counts positions, not the examples accumulated. A forecasting batch of 100
    // samples with 10 inputs sums 89 examples but divides by 100, or by 50 with "partiel",
    // although the same 89 are summed.
    if (!m.stochastic) r.corriger(m.partiel ? (n + 1) / 2 : n, m.inertie, m.adaptation);
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores. The number of inputs matters to forecasting; a regression pass fills
// input 0 alone.
struct cas_passe {
    const char* nom;
    int echantillons;
    mode_main mode;
    int entrees = 1;
};

// Parameterised tests run under the prefixed name "Modes/Passe", which is why the plain
// TEST(Passe, …) cases below can share the name without using this fixture.
class Passe : public ::testing::TestWithParam<cas_passe> {};

TEST_P(Passe, donneLesPoidsDuJumeauPasAPasBitPourBit) {
    const cas_passe& c = GetParam();
    const serie s = c.mode.prevision ? suite(c.echantillons) : parabole(c.echantillons);
    // The twin is a copy, so both networks start from the same weights, thresholds and
    // coefficients.
    TANN r = defaut(42, c.entrees), jumeau = r;
    for (int pas = 0; pas < 3; ++pas) {
        // Both runs get the same seed, so that any shuffle matches, and each pass gets a new one.
        // Later passes start from the previous changes and the coefficients that earlier ones
        // left, which inertia and adaptation work from.
        hasard_initialiser(100 + pas);
        passe(r, s, reglages_de(c.mode));
        hasard_initialiser(100 + pas);
        pas_a_pas(jumeau, s, c.mode);
        ASSERT_EQ(valeurs(r), valeurs(jumeau)) << "passe " << pas;
    }
    // Equality with the twin would also hold if neither network had learned anything; comparing
    // with a freshly built one rules that out.
    EXPECT_NE(valeurs(r), valeurs(defaut(42, c.entrees)));
}

// An unknown word sets nothing and raises nothing, so a misspelt mode would quietly test the plain
// batch. "horloge" switches forecasting on as well, because the clock is read in the forecasting
// branch alone.
mode_main m(std::initializer_list<const char*> cases) {
    mode_main r;
    // Each word is turned into a std::string so that == compares the text and not the addresses of
    // two literals.
    for (const std::string c : cases) {
        if (c == "stochastic") r.stochastic = true;
        if (c == "inertie") r.inertie = true;
        if (c == "auto") r.adaptation = true;
        if (c == "aleatoire") r.aleatoire = true;
        if (c == "partiel") r.partiel = true;
        if (c == "prevision") r.prevision = true;
        if (c == "horloge") r.prevision = r.horloge = true;
    }
    return r;
}

// The forecasting cases ask for 10 inputs over 100 samples; the others keep the default single
// input. The counts 30 and 31 put both parities through the halving: 31 positions leave 16 even
// ones, 0 to 30.
INSTANTIATE_TEST_SUITE_P(
    Modes, Passe,
    ::testing::Values(cas_passe{"lot_de_30", 30, m({})}, cas_passe{"partiel_30", 30, m({"partiel"})},
                      cas_passe{"partiel_31", 31, m({"partiel"})}, cas_passe{"stochastic", 30, m({"stochastic"})},
                      cas_passe{"stochastic_aleatoire", 30, m({"stochastic", "aleatoire"})},
                      cas_passe{"aleatoire_partiel_en_lot", 31, m({"aleatoire", "partiel"})},
                      cas_passe{"inertie_auto", 30, m({"inertie", "auto"})},
                      cas_passe{"stochastic_inertie_auto", 30, m({"stochastic", "inertie", "auto"})},
                      cas_passe{"prevision", 100, m({"prevision"}), 10},
                      cas_passe{"prevision_partiel", 100, m({"prevision", "partiel"}), 10},
                      cas_passe{"prevision_horloge", 100, m({"horloge"}), 10},
                      cas_passe{"prevision_horloge_aleatoire", 100, m({"horloge", "aleatoire", "stochastic"}), 10}),
    [](const auto& info) { return std::string(info.param.nom); });

// The batch divisor, as the description counts it: the samples, halved and
// rounded up with "partiel", in both modes.
TEST(Passe, diviseurs) {
    EXPECT_EQ(diviseur_de_passe(30, false), 30);
    EXPECT_EQ(diviseur_de_passe(30, true), 15);
    EXPECT_EQ(diviseur_de_passe(31, true), 16);
    EXPECT_EQ(diviseur_de_passe(100, true), 50);
    EXPECT_EQ(diviseur_de_passe(0, true), 0);
}

// A batch of 30 learned with divisor 30 moves every value by eta times the
// mean of the thirty accumulations: the same as the accumulations of the 30
// samples applied with 30, not with 15 or 1.
TEST(Passe, unLotDeTrenteEstAppliqueUneFoisAvecLeDiviseurTrente) {
    const serie s = parabole(30);
    TANN r = defaut(3), quinze = r;
    // The empty braces keep the default settings, and the comparison holds only if these mean a
    // plain batch: samples in order, none skipped, no inertia and no adaptation.
    passe(r, s, {});
    quinze.effacer_variations();
    for (int k = 0; k < 30; ++k) {
        quinze.entree(0) = s.x(k);
        quinze.sortie_theorique(0) = s.y(k);
        quinze.retropropager();
    }
    // The copy is taken after accumulating and before correcting, so both divisors are applied to
    // the same sums and the divisor is the only difference between the two networks.
    TANN trente = quinze;
    trente.corriger(30, false, false);
    quinze.corriger(15, false, false);
    EXPECT_EQ(valeurs(r), valeurs(trente));
    EXPECT_NE(valeurs(r), valeurs(quinze));
}

TEST(Passe, partielNApprendQueLesPositionsPaires) {
    // Only positions 0, 2, … 28 count: changing the odd samples changes nothing.
    serie s = parabole(30), impaires_changees;
    // The odd samples get y = 100, far from the parabola, so that learning even one of them would
    // show in the weights.
    for (int k = 0; k < 30; ++k) impaires_changees.ajouter(s.x(k), k % 2 ? 100.0 : s.y(k));
    TANN a = defaut(5), b = a;
    mode_main p = m({"partiel"});
    passe(a, s, reglages_de(p));
    passe(b, impaires_changees, reglages_de(p));
    EXPECT_EQ(valeurs(a), valeurs(b));
}

TEST(Passe, lOrdreMelangeEstCeluiDeMelangerDepuisLaFin) {
    hasard_initialiser(8);
    // The order consumes draws, so the generator is seeded again before the direct shuffle;
    // without that the two shuffles would differ.
    const std::vector<int> ordre = ordre_de_passe(30, true);
    hasard_initialiser(8);
    std::vector<int> attendu(30);
    std::iota(attendu.begin(), attendu.end(), 0);
    TANN::melanger(attendu.data(), 30);
    EXPECT_EQ(ordre, attendu);
    // Sorting must give back 0 to 29, which shows that the order is a permutation with no sample
    // lost or repeated. That it differs from the identity depends on the seed chosen.
    std::vector<int> trie = ordre;
    std::sort(trie.begin(), trie.end());
    std::vector<int> tous(30);
    std::iota(tous.begin(), tous.end(), 0);
    EXPECT_EQ(trie, tous);
    EXPECT_NE(ordre, tous);
    EXPECT_EQ(ordre_de_passe(30, false), tous);
}

TEST(Passe, uneSerieVideEnLotDiviseParZeroSansRienChanger) {
    TANN r = defaut(1);
    const std::vector<double> avant = valeurs(r);
    // With no sample the batch still reaches its correction, whose divisor is then 0. The error
    // has to come before any value is written. In stochastic mode each correction belongs to a
    // sample, so an empty series makes none and raises nothing.
    EXPECT_THROW(passe(r, serie{}, {}), erreur_arithmetique);
    EXPECT_EQ(valeurs(r), avant);
    reglages_apprentissage stochastic;
    stochastic.stochastic = true;
    EXPECT_NO_THROW(passe(r, serie{}, stochastic));
    EXPECT_EQ(valeurs(r), avant);
}

// ---- forecasting examples ------------------------------------------------------

TEST(ExemplesDePrevision, dixEntreesCentEchantillonsDixAQuatreVingtDixHuit) {
    std::vector<int> cibles;
    for (int k = 0; k < 100; ++k)
        if (cible_de_prevision(k, 100, 10)) cibles.push_back(k);
    ASSERT_EQ(cibles.size(), 89u);
    EXPECT_EQ(cibles.front(), 10);
    EXPECT_EQ(cibles.back(), 98);
}

TEST(ExemplesDePrevision, sansHorlogeLesDixValeursAvantLaCibleLaPlusRecenteEnPremier) {
    const serie s = suite(100);
    TANN r = defaut(1, 10);
    reglages_apprentissage sans;
    sans.prevision = true;
    // 40 is the target sample and 7 its position in the pass. Without the clock the position has
    // no effect: the inputs are samples 39 down to 30.
    entrees_de_prevision(r, s.echantillons(), 40, 7, sans);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(r.entree(j), s.y(39 - j)) << j;
}

TEST(ExemplesDePrevision, avecHorlogeLaPositionPuisLesNeufValeursAvantLaCible) {
    const serie s = suite(100);
    TANN r = defaut(1, 10);
    reglages_apprentissage avec;
    avec.prevision = avec.horloge = true;
    int lectures = 0;
    avec.periode = [&lectures] {
        ++lectures;
        return 24;
    };
    // Positions around the period of 24 show the wrap: 23 gives 23·3/23 = 3, 24 falls back to 0,
    // 36 has remainder 12 and gives 36/23. The target stays at 40, so only input 0 may change
    // between cases.
    const struct {
        int position;
        double horloge;
    } cas[] = {{0, 0}, {1, 3.0 / 23}, {23, 3}, {24, 0}, {36, 36.0 / 23}, {47, 3}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.position);
        entrees_de_prevision(r, s.echantillons(), 40, c.position, avec);
        EXPECT_DOUBLE_EQ(r.entree(0), c.horloge);
        for (int j = 1; j < 10; ++j) EXPECT_EQ(r.entree(j), s.y(40 - j)) << j;
    }
    EXPECT_EQ(lectures, 6);  // once per example
}

TEST(Horloge, periodesZeroEtUnSontDesErreursArithmetiques) {
    // The formula is (position % P)·3 / (P − 1). A period of 0 fails on the remainder and a period
    // of 1 on the divisor. With −4, 3 % −4 is 3 and the divisor is −5, hence −9/5.
    EXPECT_EQ(horloge(5, 24), 15.0 / 23);
    EXPECT_EQ(horloge(-1, 24), -3.0 / 23);  // a truncating remainder
    EXPECT_THROW(horloge(3, 0), erreur_arithmetique);
    EXPECT_THROW(horloge(3, 1), erreur_arithmetique);
    EXPECT_EQ(horloge(3, -4), -9.0 / 5);
}

// A period that no longer reads at the third example that needs it: in
// stochastic mode the two examples before it are learned; in batch mode
// what was accumulated is not applied.
TEST(ExemplesDePrevision, unePeriodeIlisibleArreteLaPasseAuPremierExempleQuiLaLit) {
    const serie s = suite(100);
    for (const bool stochastic : {true, false}) {
        SCOPED_TRACE(stochastic ? "stochastic" : "en lot");
        // The second network stands for what must have been learned when the error comes: two
        // examples in stochastic mode, nothing in batch mode, where it keeps its starting values.
        TANN r = defaut(9, 10), deux = r;
        reglages_apprentissage o;
        o.prevision = o.horloge = true;
        o.stochastic = stochastic;
        int lectures = 0;
        o.periode = [&lectures] {
            // The count goes up before the test, so the first two reads succeed and the third
            // throws. Positions 0 to 9 hold no target and must not read the period, or the error
            // would come too early.
            if (++lectures == 3) throw erreur_conversion("« x » n'est pas un nombre entier valide");
            return 24;
        };
        EXPECT_THROW(passe(r, s, o), erreur_conversion);
        if (stochastic) {
            // Positions 10 and 11 hold the first two targets.
            for (int i = 10; i < 12; ++i) {
                deux.entree(0) = (i % 24) * 3.0 / 23;
                for (int j = 1; j < 10; ++j) deux.entree(j) = s.y(i - j);
                deux.sortie_theorique(0) = s.y(i);
                deux.effacer_variations();
                deux.retropropager();
                deux.corriger(1, false, false);
            }
        }
        EXPECT_EQ(valeurs(r), valeurs(deux));
    }
}

// ---- one sample ------------------------------------------------------------------

TEST(UnEchantillon, lApprendUneFoisQuelQueSoitStochastic) {
    const serie s = parabole(30);
    for (const bool stochastic : {false, true}) {
        TANN r = defaut(4), jumeau = r;
        reglages_apprentissage o;
        o.stochastic = stochastic;
        // The index is passed as a callback, which lets the function clear the accumulations
        // before reading it. The expected result is the same in both modes: one sample, cleared,
        // propagated back and corrected with divisor 1.
        apprendre_index(r, s, [] { return 0; }, o);
        jumeau.entree(0) = s.x(0);
        jumeau.sortie_theorique(0) = s.y(0);
        jumeau.effacer_variations();
        jumeau.retropropager();
        jumeau.corriger(1, false, false);
        EXPECT_EQ(valeurs(r), valeurs(jumeau));
    }
}

TEST(UnEchantillon, horsDeLaSerieRienNEstAppris) {
    const serie s = parabole(30);
    for (const int k : {-1, 30}) {
        TANN r = defaut(4);
        // A marker is put in an accumulation, which valeurs does not cover. Finding 0 there
        // afterwards shows that clearing came before the index error, while the learned values
        // stayed as they were.
        r.couches[1].neurones[0].var_poids[0] = 5;
        const std::vector<double> avant = valeurs(r);
        EXPECT_THROW(apprendre_index(r, s, [k] { return k; }, {}), erreur_indice);
        EXPECT_EQ(valeurs(r), avant);
        EXPECT_EQ(r.couches[1].neurones[0].var_poids[0], 0);  // cleared before the index was read
    }
}

// ---- coefficients --------------------------------------------------------------

TEST(Coefficients, lesLignesDuPanneauSuiventLesCouchesDuReseau) {
    // The output layer takes row 3 whatever the depth. A hidden layer L takes row L − 1, and
    // hidden layers are listed from the last to the first, before the output.
    const struct {
        int couches;
        std::vector<std::pair<int, int>> lignes;  // (row, layer)
    } cas[] = {{1, {{3, 1}}},
               {2, {{0, 1}, {3, 2}}},
               {3, {{1, 2}, {0, 1}, {3, 3}}},
               {4, {{2, 3}, {1, 2}, {0, 1}, {3, 4}}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.couches);
        // One more size than there are layers, since the inputs have a size of their own.
        std::vector<int> tailles(static_cast<std::size_t>(c.couches) + 1, 2);
        const TANN r(c.couches, tailles, false);
        std::vector<std::pair<int, int>> obtenu;
        for (const ligne_couche_reseau& l : lignes_des_coefficients(r)) obtenu.emplace_back(l.ligne, l.couche);
        EXPECT_EQ(obtenu, c.lignes);
    }
}

TEST(Coefficients, copieEtTextesATroisDecimales) {
    TANN r(3, {1, 2, 2, 1}, false);
    // The values are indexed by panel row: rows 0 and 1 serve layers 1 and 2, and row 3 serves the
    // output. Row 2 has no layer in a network of three, so its 9s must not turn up anywhere.
    copier_coefficients(r, {{{0.1, 0.2}, {0.3, 0.4}, {9, 9}, {0.31, 0.0104}}});
    EXPECT_EQ(r.eta(1), 0.1);
    EXPECT_EQ(r.alpha(1), 0.2);
    EXPECT_EQ(r.eta(2), 0.3);
    EXPECT_EQ(r.alpha(2), 0.4);
    EXPECT_EQ(r.eta(3), 0.31);
    EXPECT_EQ(r.alpha(3), 0.0104);
    // 0.12345 is cut to three decimals. Trailing zeros go too: 0.0104 becomes 0.010 and is shown
    // as "0.01".
    r.eta(2) = 0.12345;
    const std::vector<texte_coefficients> t = textes_des_coefficients(r);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].ligne, 1);
    EXPECT_EQ(t[0].eta, "0.123");
    EXPECT_EQ(t[1].ligne, 0);
    EXPECT_EQ(t[2].ligne, 3);
    EXPECT_EQ(t[2].eta, "0.31");
    EXPECT_EQ(t[2].alpha, "0.01");
}

// ---- regression ------------------------------------------------------------------

TEST(Regression, centPointsDeMoinsAPlusZeroSoixanteQuinze) {
    TANN r = defaut(2);
    std::vector<std::pair<double, double>> points;
    // 100 points make 99 intervals, so the step is 1.5/99. The first abscissa is exact; the last
    // is computed from the step, hence the tolerance on it.
    courbe_regression(r, -0.75, 0.75, 100, [&](double x, double y) { points.emplace_back(x, y); });
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front().first, -0.75);
    EXPECT_NEAR(points.back().first, 0.75, 1e-15);
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(points[i].first - points[i - 1].first, 1.5 / 99, 1e-15);
    TANN jumeau = defaut(2);
    // One point taken from inside the curve must match a lone propagation of the same x through an
    // identical network.
    jumeau.entree(0) = points[37].first;
    jumeau.propager();
    EXPECT_EQ(points[37].second, jumeau.sortie_reseau(0));
}

TEST(Regression, xMinAuDelaDeXMaxVaDeDroiteAGauche) {
    TANN r = defaut(2);
    std::vector<double> x;
    // The step is (−1 − 1)/(3 − 1) = −1: a negative step is accepted and the bounds are not
    // swapped.
    courbe_regression(r, 1, -1, 3, [&](double a, double) { x.push_back(a); });
    EXPECT_EQ(x, (std::vector<double>{1, 0, -1}));
}

TEST(Regression, unPointDiviseParZeroAucunNeDonneRien) {
    TANN r = defaut(2);
    int n = 0;
    // One point means a division by m − 1 = 0, which is an error even when both bounds are equal.
    // With 0 or −5 points the divisor is −1 or −6, so nothing is raised and the loop has nothing
    // to do.
    EXPECT_THROW(courbe_regression(r, -1, 1, 1, [&](double, double) { ++n; }), erreur_arithmetique);
    EXPECT_THROW(courbe_regression(r, 1, 1, 1, [&](double, double) { ++n; }), erreur_arithmetique);
    courbe_regression(r, -1, 1, 0, [&](double, double) { ++n; });
    courbe_regression(r, -1, 1, -5, [&](double, double) { ++n; });
    EXPECT_EQ(n, 0);
}

// A network that always answers 0, and samples whose errors are their y.
TANN zero() {
    TANN r(1, {1, 1}, false);
    r.definir_transfert(0, ft::identite, 1);
    r.poids(1, 0, 0) = 0;
    return r;
}

TEST(Regression, erreursRapporteesALAmplitude) {
    serie s;
    for (int k = 1; k <= 4; ++k) s.ajouter(k, k * 0.1);
    TANN r = zero();
    // The network answers 0, so the errors are 0.1 to 0.4: their mean 0.25 and their maximum 0.4
    // are divided by the amplitude 2, giving 0.125 and 0.2.
    const erreurs_regression e = statistiques_regression(r, s, 2);
    EXPECT_DOUBLE_EQ(e.moyenne, 0.125);
    EXPECT_DOUBLE_EQ(e.maximum, 0.2);
    EXPECT_EQ(r.entree(0), 4);  // left on the last sample
    EXPECT_EQ(r.sortie_theorique(0), 0.4);
}

TEST(Regression, unReseauExactDonneZeroErreur) {
    serie s;
    for (int k = 0; k < 5; ++k) s.ajouter(k, 0);
    TANN r = zero();
    const erreurs_regression e = statistiques_regression(r, s, 3);
    EXPECT_EQ(e.moyenne, 0);
    EXPECT_EQ(e.maximum, 0);
}

TEST(Regression, serieVideOuAmplitudeNulleSontDesErreursArithmetiques) {
    TANN r = zero();
    // The mean is divided by the number of samples times the amplitude, so either one being 0
    // makes the divisor 0.
    EXPECT_THROW(statistiques_regression(r, serie{}, 2), erreur_arithmetique);
    EXPECT_THROW(statistiques_regression(r, parabole(5), 0), erreur_arithmetique);
}

// ---- the curve's points and the statistics against one propagation per point -----

// The curve and the statistics as one propagation after the other gives
// them: what the evaluation must give, bit for bit, however it propagates.
void courbe_pas_a_pas(TANN& r, double xmin, double xmax, int m, const std::function<void(double, double)>& point) {
    // The width is checked before the division: from −1e308 to 1.7e308 it overflows, and the error
    // comes before any point is handed out.
    const double pas = arith::diviser(arith::fini(xmax - xmin), static_cast<double>(m) - 1);
    for (int i = 0; i < m; ++i) {
        const double x = arith::fini(i * pas + xmin);
        r.entree(0) = x;
        r.propager();
        point(x, r.sortie_reseau(0));
    }
}

erreurs_regression statistiques_pas_a_pas(TANN& r, const serie& s, double amplitude) {
    // The maximum starts far below any error, so even an error of 0 replaces it. On an empty
    // series this start value is not returned, because the division for the mean raises first.
    double somme = 0, maximum = -1e24;
    for (const echantillon& e : s.echantillons()) {
        r.entree(0) = e.x;
        // The target must be set before propagating, since propager returns the sample's error
        // against it.
        r.sortie_theorique(0) = e.y;
        const double erreur = r.propager();
        somme = arith::fini(somme + erreur);
        if (erreur > maximum) maximum = erreur;
    }
    return {arith::diviser(somme, s.nombre() * amplitude), arith::diviser(maximum, amplitude)};
}

// What a run gives and leaves, as bit patterns (a NaN equals itself): the
// values it handed out, every neuron's potential and output, the targets,
// the next draw; and whether it raised an arithmetic error.
struct trace_evaluation {
    std::vector<std::uint64_t> valeurs;
    bool erreur = false;
    bool operator==(const trace_evaluation&) const = default;
};

void ajouter_bits(std::vector<std::uint64_t>& bits, const std::vector<double>& v) {
    for (double d : v) bits.push_back(std::bit_cast<std::uint64_t>(d));
}

template <class F>
trace_evaluation tracer(TANN& r, F&& f) {
    trace_evaluation t;
    std::vector<double> v;
    // The vector lives outside the try block, so the values handed out before an error remain in
    // the trace and are compared too. Other exceptions are not caught and fail the test.
    try {
        f(v);
    } catch (const erreur_arithmetique&) {
        t.erreur = true;
    }
    for (const couche& c : r.couches)
        for (const neurone& z : c.neurones) v.insert(v.end(), {z.potentiel, z.sortie});
    v.insert(v.end(), r.sorties_theoriques.begin(), r.sorties_theoriques.end());
    // Drawing once more reveals how many draws the run consumed: a run that took one too many or
    // too few would give another number here.
    v.push_back(hasard_sym(1));
    ajouter_bits(t.valeurs, v);
    return t;
}

// The default network, with another hidden kind and its output's weights
// scaled: the output's potential overflows where the hidden outputs are
// large enough.
TANN demesure(double facteur, int kind) {
    TANN r = defaut(5);
    r.definir_transfert(0, kind, 1);
    // Both weights from the hidden neurons to the output are scaled. A factor of 1 leaves them as
    // drawn, so that only the hidden kind changes.
    for (int k = 0; k < 2; ++k) r.poids(2, 0, k) *= facteur;
    return r;
}

// The first letter of the name is significant: a capital S selects the huge targets. The other
// names in the table must therefore start with another letter.
struct cas_evaluation {
    const char* nom;
    std::function<TANN()> reseau;
    double xmin, xmax;
    int m;                // points of the curve
    int echantillons;     // over the same range: y = sin x, or 1e306·x for "S..."
    bool erreur_courbe = false, erreur_statistiques = false;  // what the runs raise
    double cible = 0;     // the target the curve is propagated against
};

class CourbeEtStatistiques : public ::testing::TestWithParam<cas_evaluation> {};

TEST_P(CourbeEtStatistiques, commeUnePropagationApresLAutre) {
    const cas_evaluation& c = GetParam();
    serie s;
    for (int i = 0; i < c.echantillons; ++i) {
        // The maximum with 1 avoids dividing by 0 for a single sample. When the range itself
        // overflows, the first x is 0 times infinity, a NaN, and the samples are not finite; that
        // case expects the statistics to raise.
        const double x = c.xmin + i * (c.xmax - c.xmin) / std::max(1, c.echantillons - 1);
        s.ajouter(x, c.nom[0] == 'S' ? 1e306 * x : std::sin(x));
    }
    // Every call builds its own network and seeds again. The statistics then run on the network
    // the curve has just used, so the second trace also depends on the state and the draws the
    // curve left.
    auto deux_fois = [&](auto&& courbe, auto&& stats) {
        TANN r = c.reseau();
        r.sortie_theorique(0) = c.cible;
        hasard_initialiser(77);
        const trace_evaluation t1 = tracer(r, [&](std::vector<double>& v) {
            courbe(r, c.xmin, c.xmax, c.m, [&](double x, double y) { v.insert(v.end(), {x, y}); });
        });
        const trace_evaluation t2 = tracer(r, [&](std::vector<double>& v) {
            const erreurs_regression e = stats(r, s, 2.5);
            v.insert(v.end(), {e.moyenne, e.maximum});
        });
        return std::pair(t1, t2);
    };
    const auto attendu = deux_fois(courbe_pas_a_pas, statistiques_pas_a_pas);
    const auto obtenu = deux_fois([](auto&&... a) { points_regression(a...); },
                                  [](auto&&... a) { return statistiques_regression(a...); });
    EXPECT_TRUE(obtenu.first == attendu.first);
    EXPECT_TRUE(obtenu.second == attendu.second);
    // courbe_regression is held to the same points and final state as points_regression. Its
    // statistics run as well, but the first trace alone is compared.
    EXPECT_TRUE(deux_fois(courbe_regression, [](auto&&... a) { return statistiques_regression(a...); }).first ==
                attendu.first);
    // The flags are checked on the reference too: a case meant to overflow that stopped doing so
    // would otherwise pass with two equal, uneventful traces.
    EXPECT_EQ(attendu.first.erreur, c.erreur_courbe);
    EXPECT_EQ(attendu.second.erreur, c.erreur_statistiques);
    EXPECT_EQ(obtenu.first.erreur, c.erreur_courbe);
    EXPECT_EQ(obtenu.second.erreur, c.erreur_statistiques);
}

// The pair erreurAuDelaDeLaCible and laMemeSansCible differs in the target alone: the outputs stay
// finite, but their distance to −1.7e308 can overflow. In SommeDesErreursQuiDeborde each error is
// finite, at most about 1e308, and the sum of 600 is not.
INSTANTIATE_TEST_SUITE_P(
    Regression, CourbeEtStatistiques,
    ::testing::Values(
        cas_evaluation{"defaut", [] { return defaut(2); }, -0.75, 0.75, 100, 30},
        cas_evaluation{"unBlocPile", [] { return defaut(3); }, -2, 2, 256, 256},
        cas_evaluation{"plusieursBlocs", [] { return defaut(4); }, -3, 1, 601, 700},
        cas_evaluation{"stochastique", [] { return demesure(1, ft::stochastic); }, -1, 1, 300, 300},
        cas_evaluation{"deuxSorties", [] { hasard_initialiser(8); return TANN(2, {1, 3, 2}, false); }, -1, 1, 300, 40},
        cas_evaluation{"debordeAuMilieuDuDeuxiemeBloc", [] { return demesure(1e308, ft::identite); }, 0, 40, 600,
                       600, true, true},
        cas_evaluation{"erreurAuDelaDeLaCible", [] { return demesure(1e305, ft::identite); }, -300, 300, 400, 2,
                       true, false, -1.7e308},
        cas_evaluation{"laMemeSansCible", [] { return demesure(1e305, ft::identite); }, -300, 300, 400, 2, false,
                       false},
        cas_evaluation{"SommeDesErreursQuiDeborde", [] { return defaut(9); }, 1, 100, 10, 600, false, true},
        cas_evaluation{"ecartQuiDeborde", [] { return defaut(10); }, -1e308, 1.7e308, 300, 5, true, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Regression, lAmplitudeEstCelleDeLEntreeSelectionnee) {
    catalogue c;
    EXPECT_THROW(amplitude_de_selection(c), erreur_indice);
    c.nombre = 2;
    c.selection = 1;
    // 2.5 is exact in single precision, so the widened amplitude can be compared for equality.
    // With two entries the valid selections are 0 and 1, which makes 2 the first one refused.
    c.fonctions[1].amplitude = 2.5f;
    EXPECT_EQ(amplitude_de_selection(c), 2.5);
    c.selection = 2;
    EXPECT_THROW(amplitude_de_selection(c), erreur_indice);
}

TEST(Regression, evalIndexDonneLaSortieEtLeYDuPremierEchantillon) {
    const serie s = parabole(30);
    TANN r = defaut(6), jumeau = r;
    const resultat_index res = evaluer_index(r, s, 0);
    jumeau.entree(0) = -0.75;
    jumeau.propager();
    EXPECT_EQ(res.sortie, jumeau.sortie_reseau(0));
    EXPECT_EQ(res.theorique, s.y(0));
    EXPECT_THROW(evaluer_index(r, s, 30), erreur_indice);
}

TEST(Bruit, zeroNeChangeRienVingtGardeChaquePoidsAVingtPourCent) {
    TANN r = defaut(7);
    const std::vector<double> avant = valeurs(r);
    bruiter_pourcentage(r, 0);
    EXPECT_EQ(valeurs(r), avant);
    const TANN ancien = r;
    bruiter_pourcentage(r, 20);
    for (int L = 1; L <= 2; ++L)
        for (int n = 0; n < r.nb_neurones(L); ++n) {
            // The noise bears on the weights alone: the thresholds must be unchanged, bit for bit.
            EXPECT_EQ(r.seuil(L, n), ancien.seuil(L, n));
            for (int k = 0; k < r.nb_neurones(L - 1); ++k) {
                const double w = ancien.poids(L, n, k), v = r.poids(L, n, k);
                // The ratio to the old weight gives the same bounds for positive and negative
                // weights; the small margin absorbs the rounding of the product and the quotient.
                EXPECT_GE(v / w, 0.8 - 1e-12);
                EXPECT_LE(v / w, 1.2 + 1e-12);
            }
        }
    EXPECT_NE(valeurs(r), avant);
}

// ---- forecasting -------------------------------------------------------------------

struct point_ref {
    double x, y;
    int vert;
    bool operator==(const point_ref&) const = default;
};

// The forecasting evaluation as the description steps it: every starting
// point, every step, each window filled with the latest predictions then
// the samples; the points then in ascending x, equal x in the order added.
std::vector<point_ref> reference(TANN& r, const serie& s, int H, bool horloge, int P) {
    const int n = s.nombre(), nIn = r.nb_entrees;
    // The spacing comes from the first two samples, so at least two are needed, and every
    // predicted abscissa assumes the series is evenly spaced.
    const double dx = s.x(1) - s.x(0);
    // The clock uses input 0, which shifts the window by b = 1 and shortens it to W. t is the last
    // known sample, and t0 = W − 1 is the first one with a full window behind it: with 10 inputs,
    // 9 without the clock and 8 with it.
    const int b = horloge ? 1 : 0, W = nIn - b, t0 = horloge ? nIn - 2 : nIn - 1;
    std::vector<double> prev(static_cast<std::size_t>(H));
    std::vector<point_ref> p;
    for (int t = t0; t < n; ++t)
        for (int h = 0; h < H; ++h) {
            if (horloge) r.entree(0) = ((t + h) % P) * 3.0 / (P - 1);
            int j = 0;
            // j carries on from this loop to the next. For h = 2 and W = 10 the window is prev[1],
            // prev[0], then s.y(t) down to s.y(t − 7); once h reaches W, no sample is left in it.
            for (int q = h - 1; q >= 0 && j < W; --q, ++j) r.entree(b + j) = prev[static_cast<std::size_t>(q)];
            for (int k = t; j < W; --k, ++j) r.entree(b + j) = s.y(k);
            r.propager();
            prev[static_cast<std::size_t>(h)] = r.sortie_reseau(0);
            // The product comes before the integer division: with H = 2 the shades are 0 and 127,
            // whereas h / H first would give 0 everywhere. Equal t + h give exactly equal x, so
            // the stable sort decides their order.
            p.push_back({s.x(0) + (t + h + 1) * dx, prev[static_cast<std::size_t>(h)], 255 * h / H});
        }
    std::stable_sort(p.begin(), p.end(), [](const point_ref& a, const point_ref& c) { return a.x < c.x; });
    return p;
}

std::vector<point_ref> points_de(const nuage_prevision& nuage) {
    std::vector<point_ref> p;
    nuage.pour_chaque_point([&](double x, double y, int h) { p.push_back({x, y, vert_de_prevision(h, nuage.horizon)}); });
    return p;
}

std::vector<point_ref> prevision(TANN& r, const serie& s, int H, bool horloge, int P = 24, int* lectures = nullptr) {
    reglages_prevision o;
    o.horizon = H;
    o.horloge = horloge;
    o.periode = [P, lectures] {
        if (lectures) ++*lectures;
        return P;
    };
    std::vector<point_ref> p;
    int appels = 0;
    // The points are copied inside the callback, and the count of calls checks that the cloud is
    // handed over exactly once. The counter of reads is optional, which is why it is a pointer
    // tested before use.
    prevoir(r, s, o, [&](const nuage_prevision& n) {
        ++appels;
        p = points_de(n);
        EXPECT_EQ(n.nombre(), p.size());
    });
    EXPECT_EQ(appels, 1);
    return p;
}

TEST(Prevision, dixEntreesSansHorlogeDeuxPasCentEchantillons) {
    const serie s = suite(100, -2, 0.25);
    TANN r = defaut(12, 10), jumeau = r;
    const std::vector<point_ref> p = prevision(r, s, 2, false);
    ASSERT_EQ(p.size(), 182u);  // starting points 9 to 99, two steps each
    EXPECT_EQ(p, reference(jumeau, s, 2, false, 24));
    const double dernier = s.x(99);
    // Both steps from the last sample lie beyond the series, one and two spacings after it.
    EXPECT_DOUBLE_EQ(p[180].x, dernier + 0.25);
    EXPECT_DOUBLE_EQ(p[181].x, dernier + 0.5);
    EXPECT_EQ(p.front().x, s.x(10));
    for (const point_ref& q : p) EXPECT_TRUE(q.vert == 0 || q.vert == 127);
    // The second step of each of the 91 starting points has the shade 255·1/2 = 127.
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const point_ref& q) { return q.vert == 127; }), 91);
    EXPECT_EQ(valeurs(r), valeurs(jumeau));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.entree(i), jumeau.entree(i));  // the last window stays
}

TEST(Prevision, avecHorlogeLeDepartEstHuitEtLesPasLointainsNeLisentQueDesPredictions) {
    // The clock leaves 9 past values, and the horizon of 12 exceeds that: from step 9 on, the
    // window holds predictions alone.
    const serie s = suite(60);
    TANN r = defaut(13, 10, 3), jumeau = r;
    int lectures = 0;
    const std::vector<point_ref> p = prevision(r, s, 12, true, 24, &lectures);
    EXPECT_EQ(lectures, 1);  // read once for the whole evaluation
    EXPECT_EQ(p.size(), static_cast<std::size_t>((60 - 8) * 12));
    EXPECT_EQ(p.front().x, 9);  // one step after starting point 8
    EXPECT_EQ(p, reference(jumeau, s, 12, true, 24));
}

// A long series is shared out in runs of starting points computed side by
// side: the points, the network and its last window are those of the one
// walk through every starting point.
TEST(Prevision, uneLongueSerieDonneLesPointsDeLaReferenceBitPourBit) {
    for (const bool horloge : {false, true}) {
        SCOPED_TRACE(horloge ? "avec horloge" : "sans horloge");
        const serie s = suite(9000, 3, 0.5);
        TANN r = defaut(21, 10, 9), jumeau = r;
        const std::vector<point_ref> p = prevision(r, s, 7, horloge, 24);
        // There are 8991 starting points without the clock and 8992 with it, seven steps each.
        EXPECT_EQ(p.size(), static_cast<std::size_t>(9000 - (horloge ? 8 : 9)) * 7);
        EXPECT_EQ(p, reference(jumeau, s, 7, horloge, 24));
        EXPECT_EQ(valeurs(r), valeurs(jumeau));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(r.entree(i), jumeau.entree(i));
        EXPECT_EQ(r.sortie_reseau(0), jumeau.sortie_reseau(0));
    }
}

// A horizon longer than the series, beyond the length whose points are
// gathered block by block: the same points as the reference.
TEST(Prevision, unTresLongHorizonDonneLesPointsDeLaReference) {
    const serie s = suite(150, 0, 2);
    TANN r = defaut(22, 3, 2), jumeau = r;
    const std::vector<point_ref> p = prevision(r, s, 300, false);
    // Three inputs put the first starting point at sample 2, which leaves 148 of them and 44,400
    // points.
    EXPECT_EQ(p.size(), static_cast<std::size_t>(150 - 2) * 300);
    EXPECT_EQ(p, reference(jumeau, s, 300, false, 24));
}

// The overflow lies in a late run of starting points: those before it,
// whatever their run, are kept whole, then two steps of its own.
TEST(Prevision, uneErreurDansUneLongueSerieLaisseLesPointsCalculesAvant) {
    serie s;
    // With a gain of 10 and a weight of 1, each step multiplies by ten: 1e306 gives 1e307, 1e308,
    // then an overflow at the third step. Starting points 0 to 4999 begin from 1 and reach no more
    // than 1000.
    for (int k = 0; k < 6000; ++k) s.ajouter(k, k < 5000 ? 1.0 : 1e306);
    TANN r(1, {1, 1}, false);
    r.definir_transfert(0, ft::lineaire, 10);
    r.poids(1, 0, 0) = 1;
    reglages_prevision o;
    o.horizon = 3;
    std::vector<point_ref> p;
    EXPECT_THROW(prevoir(r, s, o, [&](const nuage_prevision& n) { p = points_de(n); }), erreur_arithmetique);
    ASSERT_EQ(p.size(), 5000u * 3 + 2);
    // x = 5002 is reached twice: by the third step from 4999 and by the second step from 5000.
    for (const point_ref& q : p) EXPECT_LE(q.x, 5002);
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const point_ref& q) { return q.y > 5e307; }), 1);
}

TEST(Prevision, unReseauStochastiqueTireDansLOrdreDesDeparts) {
    const serie s = suite(40);
    TANN r = defaut(14, 4, 6);
    r.definir_transfert(0, ft::stochastic, 1);
    TANN jumeau = r;
    // Each propagation of a stochastic network draws numbers, so equal points need equal seeds and
    // the same order of propagation, starting point by starting point and step by step.
    hasard_initialiser(77);
    const std::vector<point_ref> p = prevision(r, s, 5, true, 7);
    hasard_initialiser(77);
    EXPECT_EQ(p, reference(jumeau, s, 5, true, 7));
}

TEST(Prevision, moinsDeDeuxEchantillonsOuHorizonNegatifRienNiErreur) {
    TANN r = defaut(1, 10);
    reglages_prevision o;
    o.horizon = 2;
    o.horloge = true;
    // The callback throws a conversion error, so reading the period in any of the early exits
    // would fail the test.
    o.periode = []() -> int { throw erreur_conversion("jamais lue"); };
    int appels = 0;
    auto montrer = [&](const nuage_prevision&) { ++appels; };
    EXPECT_NO_THROW(prevoir(r, suite(1), o, montrer));
    EXPECT_NO_THROW(prevoir(r, serie{}, o, montrer));
    o.horizon = -1;
    EXPECT_NO_THROW(prevoir(r, suite(50), o, montrer));
    EXPECT_EQ(appels, 0);
    // The clock is switched off because the callback still throws. Each call adds 1 plus the
    // number of points, so a total of 1 means one call with an empty cloud.
    o.horizon = 0;
    o.horloge = false;
    prevoir(r, suite(50), o, [&](const nuage_prevision& n) { appels += 1 + static_cast<int>(n.nombre()); });
    EXPECT_EQ(appels, 1);  // shown, without any point
}

TEST(Prevision, periodesZeroEtUnEchouentAvantLePremierPoint) {
    for (const int P : {0, 1}) {
        TANN r = defaut(1, 3);
        reglages_prevision o;
        o.horizon = 2;
        o.horloge = true;
        o.periode = [P] { return P; };
        std::size_t points = 0;
        // Summing the points accepts either behaviour before the error, no call at all or a call
        // with an empty cloud, but not a single point.
        EXPECT_THROW(prevoir(r, suite(20), o, [&](const nuage_prevision& n) { points += n.nombre(); }),
                     erreur_arithmetique);
        EXPECT_EQ(points, 0u);
    }
}

// Each prediction ten times the last value: from the value 1e306 at sample
// 50 on, the third step overflows. The points computed before it, starting
// point by starting point, are shown, then the error is raised.
TEST(Prevision, uneErreurArithmetiqueLaisseLesPointsCalculesAvant) {
    serie s;
    for (int k = 0; k < 60; ++k) s.ajouter(k, k < 50 ? 1.0 : 1e306);
    TANN r(1, {1, 1}, false);
    r.definir_transfert(0, ft::lineaire, 10);
    r.poids(1, 0, 0) = 1;
    reglages_prevision o;
    o.horizon = 3;
    std::vector<point_ref> p;
    EXPECT_THROW(prevoir(r, s, o, [&](const nuage_prevision& n) { p = points_de(n); }), erreur_arithmetique);
    // Starting points 0 to 49 whole, and two steps of starting point 50.
    ASSERT_EQ(p.size(), 50u * 3 + 2);
    for (const point_ref& q : p) {
        EXPECT_TRUE(std::isfinite(q.y));
        EXPECT_LE(q.x, 52);
    }
    // Only the second step from sample 50, 1e308, exceeds 5e307; the first step from it is 1e307.
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const point_ref& q) { return q.y > 5e307; }), 1);
}

TEST(Prevision, tropDePointsSontRefusesAvantToutCalcul) {
    TANN r = defaut(1, 1);
    reglages_prevision o;
    // With one input each of the 100 samples is a starting point, which makes 2·10¹¹ points, more
    // than a 32-bit int can count.
    o.horizon = 2000000000;
    int appels = 0;
    EXPECT_THROW(prevoir(r, suite(100), o, [&](const nuage_prevision&) { ++appels; }), erreur_indice);
    EXPECT_EQ(appels, 0);
}
}  // namespace
