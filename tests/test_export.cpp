// The window-free exports and diagnostics: the CSV of the chart's data (a
// byte-exact fixture, RFC 4180 quoting, the '.' under a comma locale), the
// samples as a values file read back by the program's own reader, the error
// by horizon on hand-computed cases, and the hidden neurons' terms against
// the network's own propagation.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "core/diagnostics.h"
#include "core/evaluation.h"
#include "core/export.h"
#include "core/generation.h"

namespace {
std::string texte(const octets& o) { return std::string(o.begin(), o.end()); }

// Binary mode keeps the \r\n line ends as stored, which the byte comparison needs. A file that
// cannot be opened reads as an empty string, so the caller's comparison fails instead of an
// exception being thrown.
std::string fixture(const std::string& nom) {
    std::ifstream f(std::string(TEST_SOURCE_DIR) + "/fixtures/export/" + nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Samples may be listed in any order and may share an x: the tests below expect the series in
// ascending x with both samples of a repeated x kept.
serie serie_de(std::initializer_list<echantillon> e) {
    serie s;
    for (const echantillon& x : e) s.ajouter(x.x, x.y);
    return s;
}

// One starting point at x0 = 0 with dx = 0.5 and two steps ahead: the first
// prediction 0.1 at x = 0.5, the second -2.5 at x = 1.
nuage_prevision deux_pas() {
    nuage_prevision p;
    p.x0 = 0;
    p.dx = 0.5;
    // The arguments are the first starting point, the number of starting points and the number of
    // steps. valeur then takes both indices from zero, so step index 0 is the prediction for h =
    // 1.
    p.preparer(0, 1, 2);
    p.valeur(0, 0) = 0.1;
    p.valeur(0, 1) = -2.5;
    // The position given is the first one not computed. Starting point 1, step 0 lies just past
    // the only row, so both of its values count.
    p.arreter_a(1, 0);
    return p;
}

octets csv_du_fixture() {
    // 0.1 + 0.2 is not the double 0.3: its shortest exact text is 0.30000000000000004, so a writer
    // that rounds to fewer digits changes the bytes. The x values are given in descending order to
    // exercise the sorting as well.
    const serie s = serie_de({{0.1, 0.1 + 0.2}, {-0.5, 0.25}});
    const nuage_prevision p = deux_pas();
    return csv_donnees(s, {{-0.75, 1e-5}}, &p);
}

// ---- the CSV ----------------------------------------------------------------------

TEST(ExportCsv, SamplesCurveAndForecastsWithTheirStepByteForByte) {
    EXPECT_EQ(texte(csv_du_fixture()), fixture("donnees.csv"));
}

TEST(ExportCsv, WithoutForecastsOrCurveOnlyTheHeaderAndTheSamples) {
    // Only forecasts have a step, so a sample's h field is empty and its line ends with a comma. A
    // null pointer stands for no forecasts.
    EXPECT_EQ(texte(csv_donnees(serie_de({{1, 2}}), {}, nullptr)), "serie,x,y,h\r\nechantillon,1,2,\r\n");
    EXPECT_EQ(texte(csv_donnees(serie{}, {}, nullptr)), "serie,x,y,h\r\n");
}

TEST(ExportCsv, EveryRealReadsBackAsTheSameDouble) {
    // A fixed seed makes the 2000 draws the same in each run, so a failing value can be found
    // again.
    hasard_initialiser(7);
    for (int i = 0; i < 2000; ++i) {
        // The small second term fills the low digits and ldexp spreads the magnitudes over many
        // powers of two, so both long mantissas and large or small exponents get written.
        const double v = std::ldexp(hasard_sym(1.0) + 1e-9 * hasard_entier(1000), hasard_entier(200) - 100);
        const std::string t = reel_exact(v);
        SCOPED_TRACE(t);
        // The comparison is exact on purpose, since a tolerance would hide a lost last digit.
        // strtod follows the C locale, so it needs the '.' locale that the comma test below puts
        // back.
        EXPECT_EQ(std::strtod(t.c_str(), nullptr), v);
        EXPECT_EQ(t.find(','), std::string::npos);
    }
    // Infinity and NaN have no text in the file: they raise the arithmetic error instead of being
    // written.
    EXPECT_THROW(reel_exact(HUGE_VAL), erreur_arithmetique);
    EXPECT_THROW(reel_exact(std::nan("")), erreur_arithmetique);
}

// A values file's samples are single-precision numbers: each is written as
// the shortest text of that number ("3.9"), which reads back as the same
// float; a sample that single precision does not hold keeps every digit of
// its double, and the curve and the forecasts stay doubles.
TEST(ExportCsv, SinglePrecisionSamplesAsTheirShortestSinglePrecisionText) {
    const std::uint8_t octets_valeurs[] = {0x9a, 0x99, 0x79, 0x40, 0xcd, 0xcc, 0xcc, 0x3d};  // 3.9f, 0.1f
    serie s;
    lire_valeurs(octets_valeurs, "deux.prv", s);
    // As a double, 0.1 differs from 0.1f, so this sample's x does not fit single precision and
    // takes the double path, whose shortest text also happens to be "0.1".
    s.ajouter(0.1, 0.5);
    // The same number gets two texts here: 3.9f is written 3.9 as a sample, but 3.9000000953674316
    // as a curve point, because the curve is always treated as double.
    EXPECT_EQ(texte(csv_donnees(s, {{3.9f, 0.1f}}, nullptr)),
              "serie,x,y,h\r\nechantillon,0.1,0.5,\r\nechantillon,3.9,0.1,\r\n"
              "courbe,3.9000000953674316,0.10000000149011612,\r\n");
    hasard_initialiser(11);
    for (int i = 0; i < 2000; ++i) {
        // An exponent shift of about a hundred either way fits float, whose normal range runs from
        // about 2^-126 to 2^127.
        const float f = static_cast<float>(std::ldexp(hasard_sym(1.0), hasard_entier(200) - 100));
        const std::string t = reel_exact_simple(f);
        SCOPED_TRACE(t);
        EXPECT_EQ(std::strtof(t.c_str(), nullptr), f);
        // The single-precision text has fewer digits to tell apart, so it may never be longer than
        // the text of the same value taken as a double.
        EXPECT_LE(t.size(), reel_exact(f).size());
    }
}

// A comma, a quote or a line break calls for quotes, and a quote inside is doubled. A lone final
// \n is enough, while an empty field stays bare.
TEST(ExportCsv, FieldsAreQuotedOnlyWhenNeeded) {
    const struct {
        const char* champ;
        const char* ecrit;
    } cas[] = {
        {"simple", "simple"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"dit \"oui\"", "\"dit \"\"oui\"\"\""},
        {"deux\r\nlignes", "\"deux\r\nlignes\""},
        {"fin\n", "\"fin\n\""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        octets o;
        ajouter_champ_csv(o, c.champ);
        EXPECT_EQ(texte(o), c.ecrit);
    }
    // The separator goes between fields only, so the trailing comma here comes from the empty last
    // field.
    octets ligne;
    ajouter_ligne_csv(ligne, {"a", "b,c", ""});
    EXPECT_EQ(texte(ligne), "a,\"b,c\",\r\n");
}

// The program's separator and the process's C locale both at the comma:
// the file still carries '.'.
TEST(ExportCsv, ACommaLocaleStillWritesAPoint) {
    // The text is copied at once because the next setlocale call may overwrite the storage behind
    // the returned pointer.
    const std::string avant = std::setlocale(LC_ALL, nullptr);
    const bool virgule = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    definir_separateur(',');
    const octets csv = csv_du_fixture();
    // Read while the comma locale is still active, and copied, since localeconv's result can
    // change with the next setlocale.
    const std::string separateur_c = std::localeconv()->decimal_point;
    // Both settings are global to the process. They are restored before the first expectation
    // because GTEST_SKIP returns from the test and would otherwise leave the comma to the tests
    // that follow.
    definir_separateur('.');
    std::setlocale(LC_ALL, avant.c_str());
    EXPECT_EQ(texte(csv), fixture("donnees.csv"));
    // The bytes have already been checked with the program's separator at the comma, so a machine
    // without the locale gives up only the last expectation.
    if (!virgule) GTEST_SKIP() << "fr_FR.UTF-8 is not installed: only the program's separator was a comma";
    EXPECT_EQ(separateur_c, ",");
}

// ---- the values file ------------------------------------------------------------------

TEST(ExportValeurs, RoundTripsThroughTheProgramsOwnReader) {
    // The repeated 0.3 checks that duplicates survive, and 1e30 is large but still below float's
    // limit of about 3.4e38.
    const serie s = serie_de({{0.3, -1.5}, {-2, 1e-3}, {0.3, 7}, {1e30, -0.1}});
    const octets o = fichier_valeurs(s);
    // Four samples of two 4-byte floats make 32 bytes. The assertion stops the test here on a
    // wrong size, since the iterators below reach into the first 8 bytes.
    ASSERT_EQ(o.size(), 32u);
    // -2.0f and 1e-3f, little-endian, in ascending x.
    EXPECT_EQ((octets(o.begin(), o.begin() + 4)), (octets{0x00, 0x00, 0x00, 0xC0}));
    EXPECT_EQ((octets(o.begin() + 4, o.begin() + 8)), (octets{0x6F, 0x12, 0x83, 0x3A}));
    serie relue;
    lire_valeurs(o, "essai.prv", relue);
    ASSERT_EQ(relue.nombre(), s.nombre());
    for (int k = 0; k < s.nombre(); ++k) {
        SCOPED_TRACE(k);
        // The file holds floats, so the expected value is the original narrowed and widened again:
        // 0.3 does not come back as the double 0.3. Comparing by index also checks the order of
        // the two samples at x = 0.3.
        EXPECT_EQ(relue.x(k), static_cast<double>(static_cast<float>(s.x(k))));
        EXPECT_EQ(relue.y(k), static_cast<double>(static_cast<float>(s.y(k))));
    }
    // An empty series gives an empty file, not an error.
    EXPECT_TRUE(fichier_valeurs(serie{}).empty());
}

TEST(ExportValeurs, AValueBeyondSinglePrecisionIsAnErrorNamingItsSample) {
    try {
        // 1e300 is beyond float's range. It sits at index 1, and the message counts samples from
        // one, hence "2".
        fichier_valeurs(serie_de({{0, 1}, {1, 1e300}}));
        FAIL() << "no error";
    } catch (const erreur_arithmetique& e) {
        EXPECT_NE(std::string(e.what()).find("L'échantillon 2 a un y"), std::string::npos) << e.what();
    }
}

TEST(ExportNom, AnExtensionIsAddedOnlyToANameWithoutOne) {
    // An existing extension is kept even when it differs from the one proposed. A dot in a
    // directory name does not count, nor does the leading dot of a hidden file's name.
    const struct {
        const char* nom;
        const char* donne;
    } cas[] = {
        {"donnees", "donnees.csv"},   {"donnees.csv", "donnees.csv"},      {"donnees.txt", "donnees.txt"},
        {"/a.b/donnees", "/a.b/donnees.csv"}, {"/a/.cache", "/a/.cache.csv"},
    };
    for (const auto& c : cas) EXPECT_EQ(avec_extension(c.nom, ".csv"), c.donne) << c.nom;
}

// ---- error by horizon -------------------------------------------------------------------

// A network of one input and one "identite" output: weight w, threshold b.
std::unique_ptr<TANN> un_un(double w, double b) {
    // The first argument counts the layers of weights, one less than the sizes listed.
    // definir_transfert numbers those from 0, while poids and seuil number the layers of neurons,
    // where 0 is the input; layer 1 here is therefore the same output layer as transfer 0. The
    // output is w * x + b.
    auto r = std::make_unique<TANN>(1, std::vector<int>{1, 1}, false);
    r->definir_transfert(0, ft::identite, 1);
    r->poids(1, 0, 0) = w;
    r->seuil(1, 0) = b;
    return r;
}

nuage_prevision prevoir_tout(TANN& r, const serie& s, int H) {
    nuage_prevision garde;
    reglages_prevision reglages;
    reglages.horizon = H;
    // The result arrives through the callback, and each call replaces garde, so the last one
    // received is returned. With no call, the caller gets a default-built forecast.
    prevoir(r, s, reglages, [&](const nuage_prevision& p) { garde = p; });
    return garde;
}

TEST(ErreurHorizon, AConstantForecastAgainstAKnownSeries) {
    // The network always says 1; the series is 0, 1, 2, 3 (amplitude 3).
    auto r = un_un(0, 1);
    const serie s = serie_de({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    const std::vector<erreur_horizon> e = erreurs_selon_horizon(prevoir_tout(*r, s, 3), s, 3);
    ASSERT_EQ(e.size(), 3u);
    // h = 1: |1-1| + |1-2| + |1-3| over 3; h = 2: |1-2| + |1-3| over 2; h = 3: |1-3|.
    const double attendu[] = {3.0 / (3 * 3), 3.0 / (2 * 3), 2.0 / (1 * 3)};
    for (int h = 0; h < 3; ++h) {
        EXPECT_EQ(e[static_cast<std::size_t>(h)].h, h + 1);
        // At horizon h + 1 only the starting points with a sample that far ahead count: of 4
        // samples, 3 at one step, 2 at two and 1 at three.
        EXPECT_EQ(e[static_cast<std::size_t>(h)].nombre, 3 - h);
        EXPECT_DOUBLE_EQ(e[static_cast<std::size_t>(h)].erreur, attendu[h]);
    }
}

TEST(ErreurHorizon, APersistentForecastFedItsOwnPredictions) {
    // Each prediction repeats the value before it, its own predictions
    // included: h steps ahead it still says y(t). Squares 0 … 16, amplitude 16.
    auto r = un_un(1, 0);
    const serie s = serie_de({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
    const std::vector<erreur_horizon> e = erreurs_selon_horizon(prevoir_tout(*r, s, 2), s, 16);
    ASSERT_EQ(e.size(), 2u);
    // One step ahead the errors are the gaps between neighbours: 1-0, 4-1, 9-4 and 16-9 sum to 16,
    // and 16 / (4 * 16) = 0.25.
    EXPECT_DOUBLE_EQ(e[0].erreur, (1 + 3 + 5 + 7) / (4 * 16.0));
    // Two steps ahead they are 4-0, 9-1 and 16-4, and 24 / (3 * 16) = 0.5. Feeding the second step
    // with the true value instead of the prediction would give the one-step gaps again.
    EXPECT_DOUBLE_EQ(e[1].erreur, (4 + 8 + 12) / (3 * 16.0));
}

TEST(ErreurHorizon, OnlyComputedPointsCountAndAStepWithoutTruthIsLeftOut) {
    // Starting points 0, 1, 2 of a series of 3 samples, H = 3; the evaluation
    // stopped before (1, 1): computed are (0, 0..2) and (1, 0).
    nuage_prevision p;
    p.preparer(0, 3, 3);
    p.valeur(0, 0) = 1.5;
    p.valeur(0, 1) = 5;
    p.valeur(0, 2) = 100;  // beyond the series
    p.valeur(1, 0) = 1;
    // Row 1, step 1 is the first value not computed, so the rest of row 1 and the whole of row 2
    // must be ignored whatever they hold.
    p.arreter_a(1, 1);
    const serie s = serie_de({{0, 0}, {1, 1}, {2, 3}});
    const std::vector<erreur_horizon> e = erreurs_selon_horizon(p, s, 2);
    // The only value computed for h = 3 is the 100, which has no sample to compare with, so that
    // horizon gets no entry at all rather than one with a count of zero.
    ASSERT_EQ(e.size(), 2u);
    // Starting point 0 predicts 1.5 where y is 1, and starting point 1 predicts 1 where y is 3:
    // the mean of 0.5 and 2 is 1.25, divided by the amplitude 2.
    EXPECT_DOUBLE_EQ(e[0].erreur, (0.5 + 2) / (2 * 2.0));
    EXPECT_EQ(e[0].nombre, 2);
    // Only starting point 0 is left: it predicts 5 where y is 3.
    EXPECT_DOUBLE_EQ(e[1].erreur, 2 / 2.0);
    EXPECT_EQ(e[1].nombre, 1);
}

TEST(ErreurHorizon, AZeroAmplitudeIsAnArithmeticError) {
    auto r = un_un(0, 1);
    const serie s = serie_de({{0, 0}, {1, 1}});
    // The amplitude divides each mean error, so zero must raise the error instead of yielding an
    // infinite one.
    EXPECT_THROW(erreurs_selon_horizon(prevoir_tout(*r, s, 1), s, 0), erreur_arithmetique);
}

TEST(ErreurHorizon, ItsCsv) {
    // The count, third in each entry, is not written.
    EXPECT_EQ(texte(csv_horizon({{1, 0.25, 4}, {2, 0.1 + 0.2, 3}})), "h,erreur\r\n1,0.25\r\n2,0.30000000000000004\r\n");
}

// ---- contributions of the hidden neurons ---------------------------------------------------

// 1-n-1 with drawn weights and thresholds of magnitude 0.1 to 1.
std::unique_ptr<TANN> une_cachee(int n, int cachee, int sortie, double p_sortie) {
    // The hidden layer is drawn before the output layer, both from the shared generator, so a test
    // has repeatable weights only if it calls hasard_initialiser first.
    auto r = std::make_unique<TANN>(2, std::vector<int>{1, n, 1}, false);
    r->definir_transfert(0, cachee, 1);
    r->initialiser_couche(0, true, 1, 0.1);
    r->definir_transfert(1, sortie, p_sortie);
    r->initialiser_couche(1, true, 1, 0.1);
    return r;
}

// The reference: the network's own propagation at each x of the curve, and
// each hidden neuron's term read from the neurons it leaves.
struct reference {
    // x and sortie run in parallel, and each row of termes has one value for each of those points.
    std::vector<double> x, sortie;
    std::vector<std::vector<double>> termes;  // [neurone][point]
};
reference propager_a_la_main(TANN& r, const plage_courbe& p) {
    reference ref;
    const int n = r.nb_neurones(1);
    ref.termes.assign(static_cast<std::size_t>(n), {});
    // The hidden outputs must be read inside the callback, while the network still holds the
    // propagation of this x; the next point overwrites them. poids takes the layer, the receiving
    // neuron, then the sending one.
    courbe_regression(r, p.xmin, p.xmax, p.m, [&](double x, double y) {
        ref.x.push_back(x);
        ref.sortie.push_back(y);
        for (int j = 0; j < n; ++j)
            ref.termes[static_cast<std::size_t>(j)].push_back(r.poids(2, 0, j) * r.couches[1].neurones[static_cast<std::size_t>(j)].sortie);
    });
    return ref;
}

TEST(Contributions, ForIdentiteAndLineaireOneTheTermsAddUpToTheCurveExactly) {
    hasard_initialiser(11);
    const plage_courbe plage{-1.5, 2, 57};
    for (const int sortie : {ft::identite, ft::lineaire}) {
        for (const int cachee : {ft::arctan, ft::sigmoid, ft::gaussienne, ft::sym_sat_lineaire}) {
            SCOPED_TRACE(std::to_string(sortie) + " " + std::to_string(cachee));
            auto reseau = une_cachee(5, cachee, sortie, 1);
            TANN& r = *reseau;
            const reference ref = propager_a_la_main(r, plage);
            const contributions_cachees c = calculer_contributions(&r, plage);
            // A non-empty reason means nothing was computed, so going on would index empty
            // vectors.
            ASSERT_TRUE(c.raison.empty()) << c.raison;
            // The link follows the kind of transfer, not its parameter: lineaire counts as a
            // multiplied sum even with the factor 1.
            EXPECT_EQ(c.lien, sortie == ft::identite ? lien_sortie::somme : lien_sortie::somme_multipliee);
            ASSERT_EQ(c.x, ref.x);
            ASSERT_EQ(c.termes.size(), 5u);
            for (std::size_t i = 0; i < c.x.size(); ++i) {
                // Floating-point addition depends on its order. Starting from the threshold and
                // adding the terms in neuron order is what lets the sum equal the network's output
                // to the last bit.
                double somme = c.seuil;
                for (std::size_t j = 0; j < 5; ++j) {
                    EXPECT_EQ(c.termes[j].neurone, static_cast<int>(j));
                    EXPECT_EQ(c.termes[j].y[i], ref.termes[j][i]);
                    somme += c.termes[j].y[i];
                }
                EXPECT_EQ(somme, ref.sortie[i]) << "x = " << c.x[i];
                EXPECT_EQ(c.sortie[i], ref.sortie[i]);
            }
        }
    }
}

TEST(Contributions, ForLineaireOfAnotherParameterTheScaledTermsAddUpToTheCurve) {
    hasard_initialiser(12);
    auto reseau = une_cachee(4, ft::arctan, ft::lineaire, 2.5);
    TANN& r = *reseau;
    const plage_courbe plage{-1, 1, 21};
    const reference ref = propager_a_la_main(r, plage);
    const contributions_cachees c = calculer_contributions(&r, plage);
    EXPECT_EQ(c.facteur, 2.5);
    // The factor is spread over the threshold and each term, so the parts can be added without
    // scaling the total afterwards.
    EXPECT_EQ(c.seuil, 2.5 * r.seuil(2, 0));
    for (std::size_t i = 0; i < c.x.size(); ++i) {
        double somme = c.seuil;
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(c.termes[j].y[i], 2.5 * ref.termes[j][i]);
            somme += c.termes[j].y[i];
        }
        // Scaling each part before adding rounds differently from scaling the finished sum, so
        // only this total needs a tolerance. The 1 + keeps the margin usable where the curve
        // passes near zero.
        EXPECT_NEAR(somme, ref.sortie[i], 1e-12 * (1 + std::fabs(ref.sortie[i])));
        EXPECT_EQ(c.sortie[i], ref.sortie[i]);
    }
    EXPECT_NE(explication(c).find("lineaire"), std::string::npos);
}

TEST(Contributions, ForANonLinearOutputTheTermsAddUpToItsPotential) {
    hasard_initialiser(13);
    auto reseau = une_cachee(3, ft::arctan, ft::sigmoid, 1);
    TANN& r = *reseau;
    const plage_courbe plage{-1, 1, 9};
    const reference ref = propager_a_la_main(r, plage);
    const contributions_cachees c = calculer_contributions(&r, plage);
    EXPECT_EQ(c.lien, lien_sortie::potentiel);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
        double somme = c.seuil;
        for (const terme_cache& t : c.termes) somme += t.y[i];
        // With a sigmoid output the terms explain the value before the transfer; applying the
        // transfer to that potential, two lines down, must give the curve exactly.
        EXPECT_EQ(somme, c.potentiel[i]);
        EXPECT_EQ(c.sortie[i], ref.sortie[i]);
        EXPECT_EQ(TANN::transfert(ft::sigmoid, 1, c.potentiel[i]), ref.sortie[i]);
    }
}

TEST(Contributions, AWideLayerShowsItsLargestTermsAndTheOthersSummed) {
    hasard_initialiser(14);
    auto reseau = une_cachee(20, ft::arctan, ft::identite, 1);
    TANN& r = *reseau;
    const plage_courbe plage{-2, 2, 31};
    const reference ref = propager_a_la_main(r, plage);
    const contributions_cachees c = calculer_contributions(&r, plage);
    ASSERT_EQ(c.termes.size(), static_cast<std::size_t>(termes_max));
    // The last entry is the group of the remaining neurons, marked by -1 in place of a neuron
    // index. It takes one of the termes_max places, which leaves termes_max - 1 for neurons shown
    // alone.
    EXPECT_EQ(c.termes.back().neurone, -1);
    EXPECT_EQ(c.termes.back().nb_neurones, 20 - (termes_max - 1));
    // The peak of every neuron drawn alone is at least that of every one summed.
    std::vector<double> pic(20, 0.0);
    for (int j = 0; j < 20; ++j)
        for (double t : ref.termes[static_cast<std::size_t>(j)]) pic[static_cast<std::size_t>(j)] = std::max(pic[static_cast<std::size_t>(j)], std::fabs(t));
    std::vector<bool> seul(20, false);
    // The loop stops before the last entry, whose -1 would be used as an index.
    for (std::size_t k = 0; k + 1 < c.termes.size(); ++k) seul[static_cast<std::size_t>(c.termes[k].neurone)] = true;
    double plus_petit_seul = HUGE_VAL, plus_grand_groupe = 0;
    for (std::size_t j = 0; j < 20; ++j) {
        if (seul[j]) plus_petit_seul = std::min(plus_petit_seul, pic[j]);
        else plus_grand_groupe = std::max(plus_grand_groupe, pic[j]);
    }
    // Equal peaks may fall on either side of the cut, hence not a strict comparison.
    EXPECT_GE(plus_petit_seul, plus_grand_groupe);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
        double somme = c.seuil;
        for (const terme_cache& t : c.termes) somme += t.y[i];
        // Grouping and reordering the terms changes the rounding, so the total matches only within
        // a tolerance.
        EXPECT_NEAR(somme, ref.sortie[i], 1e-12 * (1 + std::fabs(ref.sortie[i])));
    }
}

TEST(Contributions, OnlyForOneDeterministicHiddenLayer) {
    // A null network is answered with a reason, not an exception.
    EXPECT_FALSE(calculer_contributions(nullptr, {0, 1, 5}).raison.empty());
    TANN directe(1, {1, 1}, false);
    TANN deux(3, {1, 2, 2, 1}, false);
    TANN aleatoire(2, {1, 2, 1}, false);
    aleatoire.definir_transfert(0, ft::stochastic, 1);
    // No hidden layer, two of them, and a stochastic one are refused alike: a reason is set, no
    // points are produced, and explication returns that reason unchanged.
    for (TANN* r : {&directe, &deux, &aleatoire}) {
        const contributions_cachees c = calculer_contributions(r, {0, 1, 5});
        EXPECT_FALSE(c.raison.empty());
        EXPECT_TRUE(c.x.empty());
        EXPECT_EQ(explication(c), c.raison);
    }
    EXPECT_NE(calculer_contributions(&deux, {0, 1, 5}).raison.find("une seule couche cachée"), std::string::npos);
    EXPECT_NE(calculer_contributions(&deux, {0, 1, 5}).raison.find("en a 2"), std::string::npos);
}

// The diagnostic only reads the network: what the evaluation left in it
// (inputs, potentials, outputs) stays, so the weight inspector shows the same.
TEST(Contributions, TheNetworkIsLeftAsTheEvaluationLeftIt) {
    hasard_initialiser(15);
    auto reseau = une_cachee(3, ft::arctan, ft::lineaire, 1);
    TANN& r = *reseau;
    // The state left at x = 0.4 differs from that at the end of the range, so a diagnostic that
    // propagated through r without restoring it would show up in the comparison.
    r.entree(0) = 0.4;
    r.propager();
    std::vector<double> avant;
    for (int L = 0; L <= 2; ++L)
        for (const neurone& z : r.couches[static_cast<std::size_t>(L)].neurones) {
            avant.push_back(z.potentiel);
            avant.push_back(z.sortie);
        }
    calculer_contributions(&r, {-1, 1, 11});
    std::vector<double> apres;
    for (int L = 0; L <= 2; ++L)
        for (const neurone& z : r.couches[static_cast<std::size_t>(L)].neurones) {
            apres.push_back(z.potentiel);
            apres.push_back(z.sortie);
        }
    EXPECT_EQ(avant, apres);
}

TEST(Contributions, OnePointDividesByZeroAsTheCurveDoes) {
    auto reseau = une_cachee(2, ft::arctan, ft::lineaire, 1);
    TANN& r = *reseau;
    // Spacing m points takes m - 1 intervals, so a single point divides by zero, while no points
    // at all give an empty result without an error.
    EXPECT_THROW(calculer_contributions(&r, {0, 1, 1}), erreur_arithmetique);
    EXPECT_TRUE(calculer_contributions(&r, {0, 1, 0}).x.empty());
}
}  // namespace
