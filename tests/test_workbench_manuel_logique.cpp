// The window-free side of the manual learning window: the seven positions in
// the network, the closed formula and its error, the sweeps of "Calculer"
// with their points and the choice of the smallest error, compared with a
// reference written here from the formula on random cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "core/manuel.h"
#include "core/serie.h"

namespace {
// Checks the arithmetic under the manual learning window from the bottom up: where the seven
// values sit in a 1-2-1 network, the output they give for one x, the squared errors summed over a
// sample set and capped at 2, then balayer, which varies one value at a time and keeps the
// smallest error of each sweep. Small cases have results worked out by hand. The last test sets
// balayer against balayage_reference, which recomputes everything for each point. The seven values
// travel as one valeurs_manuelles, and index i means the same parameter in it, in
// descriptions_parametres and in the sweeps returned.
serie serie_de(std::initializer_list<echantillon> points) {
    serie s;
    for (const echantillon& e : points) s.ajouter(e.x, e.y);
    return s;
}

// The formula as it reads, sample by sample, with both transfers each time.
double erreur_reference(const valeurs_manuelles& v, int type, double p, const serie& s) {
    double somme = 0;
    for (const echantillon& e : s.echantillons()) {
        const double h0 = TANN::transfert(type, p, v[0] * e.x + v[1]);
        const double h1 = TANN::transfert(type, p, v[2] * e.x + v[3]);
        // v[4] and v[5] weight the two hidden neurons and v[6] is the output threshold. The order
        // of the additions affects the last bits, and the comparison with balayer allows no more
        // than a few of them.
        const double d = v[4] * h0 + v[6] + v[5] * h1 - e.y;
        somme += d * d;
    }
    // Capping once at the end is enough, since squares can only raise the sum.
    return std::min(somme, 2.0);
}

// v is taken by value because its element i is overwritten at each point; the other six keep the
// caller's values.
std::vector<point_balayage> balayage_reference(valeurs_manuelles v, int i, int type, double p, const serie& s,
                                               double a, double b) {
    std::vector<point_balayage> points;
    for (int j = 0; j <= 1000; ++j) {
        // Each value is computed from j rather than by adding the step repeatedly. The random test
        // compares these values for exact equality, so another way of writing the expression could
        // fail on rounding alone.
        v[i] = j * ((b - a) * 0.001) + a;
        points.push_back({v[i], erreur_reference(v, type, p, s)});
    }
    // Puts a sweep from high to low in ascending order; being stable, it leaves the points in
    // place when a equals b and the values are all the same.
    std::stable_sort(points.begin(), points.end(), [](auto& x, auto& y) { return x.valeur < y.valeur; });
    return points;
}

// Serves the tests whose expected result does not depend on the parameters' starting values.
const valeurs_manuelles quelconques = {0.7, -0.2, -1.3, 0.4, 0.9, -0.6, 0.05};
}  // namespace

TEST(ManuelLogique, lesSeptValeursSontAuxPlacesDuTableau) {
    TANN r(2, {1, 2, 1}, false);
    // Seven different numbers, so two exchanged places cannot go unnoticed. The indices of poids
    // are layer, neuron, input: (2, 0, 1) is what the output gives to the second hidden neuron.
    ecrire_parametres(r, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(r.poids(1, 0, 0), 1);
    EXPECT_EQ(r.seuil(1, 0), 2);
    EXPECT_EQ(r.poids(1, 1, 0), 3);
    EXPECT_EQ(r.seuil(1, 1), 4);
    EXPECT_EQ(r.poids(2, 0, 0), 5);
    EXPECT_EQ(r.poids(2, 0, 1), 6);
    EXPECT_EQ(r.seuil(2, 0), 7);
    EXPECT_EQ(lire_parametres(r), (valeurs_manuelles{1, 2, 3, 4, 5, 6, 7}));
    const char* noms[] = {"Poids11", "Seuil1", "Poids21", "Seuil2", "PoidsS1", "PoidsS2", "SeuilS"};
    const char* titres[] = {"poids11", "seuil1", "poids21", "seuil2", "poidsS1", "poidsS2", "seuilS"};
    for (int i = 0; i < nb_parametres; ++i) {
        EXPECT_STREQ(descriptions_parametres[i].nom, noms[i]);
        EXPECT_STREQ(descriptions_parametres[i].titre, titres[i]);
    }
}

TEST(ManuelLogique, seulUnReseauUneEntreeUneCacheeDeDeuxNeuronesUneSortieConvient) {
    struct cas {
        int couches;
        std::vector<int> tailles;
        bool convient;
    };
    // The window's seven values and its closed formula are those of two
    // hidden neurons: a wider hidden layer would be drawn without the others.
    const cas table[] = {{2, {1, 2, 1}, true},      {2, {1, 3, 1}, false},  {2, {1, 8, 1}, false},
                         {2, {1, 1, 1}, false},     {3, {1, 2, 2, 1}, false}, {2, {10, 2, 1}, false},
                         {2, {1, 2, 2}, false},     {1, {1, 1}, false}};
    for (const cas& c : table) {
        SCOPED_TRACE(testing::PrintToString(c.tailles));
        const TANN r(c.couches, c.tailles, false);
        EXPECT_EQ(forme_manuelle(&r), c.convient);
    }
    // No network at all counts as one that does not fit.
    EXPECT_FALSE(forme_manuelle(nullptr));
}

TEST(ManuelLogique, laSortieEstLaSommePondereeSansLaFonctionDeSortie) {
    // At x = 1 the hidden sums are 2 + 1 = 3 and −1 + 0.5 = −0.5, one on each side of 0, which is
    // why binaire gives 1 and 0 below.
    const valeurs_manuelles v = {2, 1, -1, 0.5, 3, 4, 0.25};
    // identite: 3 × (2 + 1) + 0.25 + 4 × (−1 + 0.5)
    EXPECT_DOUBLE_EQ(sortie_manuelle(v, ft::identite, 1, 1), 7.25);
    // binaire: 3 × 1 + 0.25 + 4 × 0
    EXPECT_DOUBLE_EQ(sortie_manuelle(v, ft::binaire, 1, 1), 3.25);
    // Here x is 0 and 7 is the transfer parameter, which has no part in the expected arctan
    // values; the thresholds 1 and 0.5 alone reach the neurons.
    EXPECT_DOUBLE_EQ(sortie_manuelle(v, ft::arctan, 7, 0), 3 * std::atan(1.0) + 0.25 + 4 * std::atan(0.5));
}

TEST(ManuelLogique, lErreurEstUneSommeDeCarresLimiteeADeux) {
    const valeurs_manuelles zero{};  // output 0 everywhere
    // The sums are 0.25 + 1 = 1.25, then 1 + 1 = 2 exactly on the limit, then 2.25 and 900 brought
    // down to 2, and 0 for an empty set.
    EXPECT_DOUBLE_EQ(erreur_manuelle(zero, ft::identite, 1, serie_de({{0, 0.5}, {1, -1}})), 1.25);
    EXPECT_DOUBLE_EQ(erreur_manuelle(zero, ft::identite, 1, serie_de({{0, 1}, {1, 1}})), 2);
    EXPECT_EQ(erreur_manuelle(zero, ft::identite, 1, serie_de({{0, 1}, {1, 1}, {2, 0.5}})), 2);
    EXPECT_EQ(erreur_manuelle(zero, ft::identite, 1, serie_de({{0, 30}})), 2);
    EXPECT_EQ(erreur_manuelle(zero, ft::identite, 1, serie{}), 0);
}

TEST(ManuelLogique, uneSommeQuiDebordeLeveUneErreurArithmetique) {
    // The hidden output 1e150 times the weight 1e200 is beyond the range of a double. This must be
    // raised as an error: the limit of 2 applied to an infinite sum would pass it off as an
    // ordinary large error.
    const valeurs_manuelles grands = {1, 0, 1, 0, 1e200, 1e200, 0};
    const serie s = serie_de({{1e150, 0}});
    EXPECT_THROW(erreur_manuelle(grands, ft::identite, 1, s), erreur_arithmetique);
    EXPECT_THROW(balayer(grands, ft::identite, 1, s, -10, 10), erreur_arithmetique);
    // Each bound is a valid double but their difference, 2e308, is not, so the step itself
    // overflows.
    EXPECT_THROW(balayer(quelconques, ft::identite, 1, s, -1e308, 1e308), erreur_arithmetique);
}

// A sigmoid parameter of 0 matters once a transfer has to be computed for a sample. Any work done
// ahead of the samples must therefore not raise on it.
TEST(ManuelLogique, unParametreIndefiniNEstUneErreurQueSIlYaDesEchantillons) {
    EXPECT_NO_THROW(balayer(quelconques, ft::sigmoid, 0, serie{}, -10, 10));
    EXPECT_THROW(balayer(quelconques, ft::sigmoid, 0, serie_de({{0, 0}}), -10, 10), erreur_arithmetique);
}

TEST(ManuelLogique, deMoinsDixADixLePasEst0virgule02) {
    const auto courbes = balayer(quelconques, ft::arctan, 1, serie_de({{0.1, 0.2}}), -10, 10);
    for (const courbe_balayage& c : courbes) {
        ASSERT_EQ(c.points.size(), 1001u);
        EXPECT_EQ(c.points.front().valeur, -10);
        // The step is (10 − (−10)) × 0.001 = 0.02. The first point is exact, being 0 steps from
        // the bound; the later ones carry rounding, hence the tolerance.
        EXPECT_NEAR(c.points[1].valeur, -9.98, 1e-12);
        EXPECT_NEAR(c.points[500].valeur, 0, 1e-12);
        EXPECT_DOUBLE_EQ(c.points.back().valeur, 10);
        for (std::size_t j = 0; j < c.points.size(); ++j) EXPECT_NEAR(c.points[j].valeur, -10 + 0.02 * j, 1e-12);
    }
}

TEST(ManuelLogique, sansEchantillonToutEstPlatAZeroEtLeMinimumEstLaPlusPetiteValeur) {
    // Both directions must give −10: on equal errors the choice follows the ascending order of the
    // values, not the order of the sweep.
    for (auto [a, b] : {std::pair{-10.0, 10.0}, std::pair{10.0, -10.0}}) {
        SCOPED_TRACE(a);
        for (const courbe_balayage& c : balayer(quelconques, ft::arctan, 1, serie{}, a, b)) {
            for (const point_balayage& p : c.points) EXPECT_EQ(p.erreur, 0);
            EXPECT_EQ(c.minimum.valeur, -10);
            EXPECT_EQ(c.minimum.erreur, 0);
        }
    }
}

TEST(ManuelLogique, uneCourbeAuDessusDeDeuxEstPlateADeuxEtSonMinimumEstLaPlusPetiteValeur) {
    // An arctangent stays below 1.58, so even a weight or threshold swept to 10 keeps the output
    // under 17, far from 100, and no point can come below the limit.
    const serie loin = serie_de({{-1, 100}, {0, 100}, {1, 100}});
    for (const courbe_balayage& c : balayer({0.1, 0, 0.1, 0, 0.1, 0.1, 0}, ft::arctan, 1, loin, -10, 10)) {
        for (const point_balayage& p : c.points) EXPECT_EQ(p.erreur, 2);
        EXPECT_EQ(c.minimum.valeur, -10);
        EXPECT_EQ(c.minimum.erreur, 2);
    }
}

TEST(ManuelLogique, unBalayageDescendantDonneLesMemesPointsEnOrdreCroissant) {
    const serie s = serie_de({{-0.5, 0.1}, {0, 0.3}, {0.5, -0.2}});
    const auto montant = balayer(quelconques, ft::sigmoid, 2, s, -10, 10);
    const auto descendant = balayer(quelconques, ft::sigmoid, 2, s, 10, -10);
    for (int i = 0; i < nb_parametres; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(descendant[i].points.size(), 1001u);
        for (std::size_t j = 0; j < 1001; ++j) {
            // The two sweeps start from opposite bounds, so the same value is reached with
            // different rounding and equality is not exact.
            EXPECT_NEAR(descendant[i].points[j].valeur, montant[i].points[j].valeur, 1e-12);
            EXPECT_NEAR(descendant[i].points[j].erreur, montant[i].points[j].erreur, 1e-9);
            if (j > 0) {
                EXPECT_LE(descendant[i].points[j - 1].valeur, descendant[i].points[j].valeur);
            }
        }
    }
}

TEST(ManuelLogique, unBalayageSurUneSeuleValeurDonne1001PointsALaMeme) {
    const serie s = serie_de({{0, 0.3}});
    // Equal bounds make a step of 0; the sweep still has its full number of points and is not
    // refused.
    for (const courbe_balayage& c : balayer(quelconques, ft::arctan, 1, s, 0.25, 0.25)) {
        ASSERT_EQ(c.points.size(), 1001u);
        for (const point_balayage& p : c.points) EXPECT_EQ(p.valeur, 0.25);
        EXPECT_EQ(c.minimum.valeur, 0.25);
    }
}

TEST(ManuelLogique, leMinimumEstLePremierQuAucunSuivantNeBatStrictement) {
    // 0.3 comes at 2, 3 and 5; a later point replaces the current one only if strictly smaller, so
    // 2 is kept. An empty list has no answer and raises erreur_indice.
    const std::vector<point_balayage> points = {{1, 0.5}, {2, 0.3}, {3, 0.3}, {4, 0.4}, {5, 0.3}};
    const point_balayage m = plus_petite_erreur(points);
    EXPECT_EQ(m.valeur, 2);
    EXPECT_EQ(m.erreur, 0.3);
    EXPECT_EQ(plus_petite_erreur({{7, 1}}).valeur, 7);
    EXPECT_THROW(plus_petite_erreur({}), erreur_indice);
}

// On random networks, kinds, ranges and sample sets, the sweeps give the
// formula's errors point by point and its first smallest error.
TEST(ManuelLogique, lesBalayagesSuiventLaFormuleSurDesCasAuHasard) {
    // A fixed seed makes a failure repeatable: the trial number in the trace leads back to the
    // same case.
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> u(-2, 2);
    const int types[] = {ft::binaire, ft::lineaire, ft::sat_lineaire, ft::sigmoid, ft::sym_sigmoid,
                         ft::gaussienne, ft::arctan, ft::identite};
    for (int essai = 0; essai < 24; ++essai) {
        SCOPED_TRACE(essai);
        valeurs_manuelles v;
        for (double& x : v) x = u(gen);
        // The 24 trials go three times through the eight kinds.
        const int type = types[essai % std::size(types)];
        // At least 0.5, which keeps clear of the parameter 0 that raises an error for the sigmoid.
        const double p = 0.5 + std::abs(u(gen));
        serie s;
        const int n = 1 + static_cast<int>(gen() % 40);
        for (int k = 0; k < n; ++k) s.ajouter(u(gen), u(gen) * 0.3);
        // The bounds are drawn independently between −6 and 6, so descending sweeps occur as well.
        double a = 3 * u(gen), b = 3 * u(gen);
        // Trials 0, 5, 10, 15 and 20 sweep a single value.
        if (essai % 5 == 0) b = a;
        const auto courbes = balayer(v, type, p, s, a, b);
        for (int i = 0; i < nb_parametres; ++i) {
            const auto attendu = balayage_reference(v, i, type, p, s, a, b);
            ASSERT_EQ(courbes[i].points.size(), attendu.size());
            for (std::size_t j = 0; j < attendu.size(); ++j) {
                // The swept values must match exactly, the errors within a few units in the last
                // place, which leaves balayer free to group its additions differently.
                ASSERT_EQ(courbes[i].points[j].valeur, attendu[j].valeur) << i << " " << j;
                ASSERT_DOUBLE_EQ(courbes[i].points[j].erreur, attendu[j].erreur) << i << " " << j;
            }
            // The strict comparison keeps the first of equal errors, the rule of
            // plus_petite_erreur; ties are common with binaire, whose output moves in jumps, and
            // wherever the limit of 2 is reached.
            std::size_t m = 0;
            for (std::size_t j = 1; j < attendu.size(); ++j)
                if (attendu[j].erreur < attendu[m].erreur) m = j;
            EXPECT_EQ(courbes[i].minimum.valeur, attendu[m].valeur);
            EXPECT_DOUBLE_EQ(courbes[i].minimum.erreur, attendu[m].erreur);
        }
    }
}
