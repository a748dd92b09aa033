/*
 * Shares the samples of a series between training, validation and test. compter turns the
 * percentages into counts, and diviser then marks samples, at random for regression and in
 * consecutive blocks of time for forecasting. Marks belong to samples while counts belong to
 * examples; echantillon_de_l_exemple ties the two numberings together, and every function here
 * that goes from one to the other must use the same forme. The last two functions copy a subset
 * out and leave their sources unchanged.
 */
#include "core/division.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/nombres.h"

std::string refus_parts(const parts_division& p) {
    // The range is checked before the sum, since parts such as -50, 50 and 100 also add up to 100.
    for (int v : {p.apprentissage, p.validation, p.test})
        if (v < 0 || v > 100)
            return "Chaque part de la division (apprentissage / validation / test) est un pourcentage de 0 à 100.";
    if (p.apprentissage + p.validation + p.test != 100)
        return "Les parts de la division (apprentissage / validation / test) font " +
               entier_texte(p.apprentissage + p.validation + p.test) + " % : leur somme doit faire 100 %.";
    return {};
}

namespace {
// round(n·part/100), halves away from zero, in whole numbers.
int part_de(int n, int part) { return static_cast<int>((2LL * n * part + 100) / 200); }
}  // namespace

comptes_division compter(int exemples, const parts_division& p) {
    comptes_division c;
    const int n = std::max(exemples, 0);
    // Training takes what is left, so the three counts add up to n whatever the rounding. For 5
    // examples at 0/50/50, both shares round to 3; validation takes 3, test is cut to the
    // remaining 2 and training gets 0.
    const int validation = std::min(part_de(n, p.validation), n);
    const int test = std::min(part_de(n, p.test), n - validation);
    c.n = {n - validation - test, validation, test};
    return c;
}

std::string texte_comptes(const comptes_division& c) {
    return entier_texte(c.n[0]) + " / " + entier_texte(c.n[1]) + " / " + entier_texte(c.n[2]) + " exemples";
}

// In forecasting, 20 samples with 10 inputs give 9 examples, whose targets are samples 10 to 18. A
// series that is too short gives 0, not a negative count.
int nombre_exemples(int echantillons, const forme_exemples& f) {
    if (!f.prevision) return std::max(echantillons, 0);
    // Targets nb_entrees … n − 2.
    return std::max(echantillons - f.nb_entrees - 1, 0);
}

int echantillon_de_l_exemple(int j, const forme_exemples& f) { return f.prevision ? f.nb_entrees + j : j; }

namespace {
// A whole number drawn uniformly in 0 … n − 1 (n ≥ 1), by rejection, so
// that every platform draws the same.
int tirer(std::mt19937& g, int n) {
    const std::uint32_t borne = static_cast<std::uint32_t>(n);
    // The highest value that keeps all remainders equally likely. For n = 3 it is 4294967294, so
    // only 4294967295 is drawn again; for a power of two nothing is rejected.
    // std::uniform_int_distribution would not do, as its results may differ between libraries.
    const std::uint32_t limite = static_cast<std::uint32_t>(0x100000000ULL / borne * borne - 1);
    for (;;) {
        const std::uint32_t v = static_cast<std::uint32_t>(g());
        if (v <= limite) return static_cast<int>(v % borne);
    }
}

// The division's own generator: seeded from the program's seed and a salt
// of its own, so that its draws are not the first draws of the program's
// generator seeded alike.
std::mt19937 generateur_de(unsigned graine) {
    // The standard fixes the output of both seed_seq and mt19937, so the same graine gives the
    // same sequence on every platform.
    std::seed_seq s{graine, 0x64697669u};
    return std::mt19937(s);
}

// Regression: the first validation + test positions of a partial
// Fisher–Yates shuffle are held out, validation first.
void tirer_regression(division& d, unsigned graine) {
    const int n = static_cast<int>(d.echantillons.size());
    const int v = d.comptes[sous_ensemble::validation], t = d.comptes[sous_ensemble::test];
    // Everything starts as training, and only the held-out samples are marked again below.
    std::fill(d.echantillons.begin(), d.echantillons.end(), sous_ensemble::apprentissage);
    if (v + t == 0) return;
    std::vector<int> ordre(static_cast<std::size_t>(n));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::mt19937 g = generateur_de(graine);
    for (int i = 0; i < v + t; ++i) {
        // j is drawn from i to n - 1, so a position already taken cannot come up again and exactly
        // v + t samples are held out. With v = 2 and t = 1, steps 0 and 1 mark validation and step
        // 2 marks test.
        const int j = i + tirer(g, n - i);
        std::swap(ordre[static_cast<std::size_t>(i)], ordre[static_cast<std::size_t>(j)]);
        d.echantillons[static_cast<std::size_t>(ordre[static_cast<std::size_t>(i)])] =
            i < v ? sous_ensemble::validation : sous_ensemble::test;
    }
}

// Forecasting: the examples in time order, training, then validation, then test.
void blocs_prevision(division& d) {
    // Samples that are no example's target keep this mark: the first nb_entrees and the last one.
    // With 20 samples, 10 inputs and 60/20/20, samples 10 to 14 are training, 15 and 16
    // validation, 17 and 18 test.
    std::fill(d.echantillons.begin(), d.echantillons.end(), sous_ensemble::aucun);
    const int a = d.comptes[sous_ensemble::apprentissage], v = d.comptes[sous_ensemble::validation];
    const int m = a + v + d.comptes[sous_ensemble::test];
    for (int j = 0; j < m; ++j) {
        const sous_ensemble e = j < a ? sous_ensemble::apprentissage
                                : j < a + v ? sous_ensemble::validation
                                            : sous_ensemble::test;
        d.echantillons[static_cast<std::size_t>(echantillon_de_l_exemple(j, d.forme))] = e;
    }
}
}  // namespace

division diviser(const serie& s, const parts_division& p, const forme_exemples& f, unsigned graine) {
    division d;
    d.parts = p;
    d.forme = f;
    d.comptes = compter(nombre_exemples(s.nombre(), f), p);
    // The form, the counts and this size must be set before either marking function runs, as both
    // write by index into echantillons. The seed plays no part in forecasting.
    d.echantillons.resize(static_cast<std::size_t>(s.nombre()));
    if (f.prevision)
        blocs_prevision(d);
    else
        tirer_regression(d, graine);
    return d;
}

// The position in tous serves as the example number, so tous must be the full list for the divided
// series, in its order.
exemples exemples_du_sous_ensemble(const exemples& tous, const division& d, sous_ensemble e) {
    exemples x;
    x.reserve(static_cast<std::size_t>(d.comptes[e]));
    for (std::size_t j = 0; j < tous.size(); ++j)
        if (d.de(echantillon_de_l_exemple(static_cast<int>(j), d.forme)) == e) x.push_back(tous[j]);
    return x;
}

serie serie_d_apprentissage(const serie& s, const division& d) {
    const std::vector<echantillon>& e = s.echantillons();
    serie apprise;
    if (d.forme.prevision) {
        const int dernier = d.forme.nb_entrees + d.comptes[sous_ensemble::apprentissage] - 1;  // the last training target
        // One sample is kept past the last training target, because the last sample of a series is
        // never a target. With 10 inputs and 5 training examples the last target is 14, samples 0
        // to 15 are copied, and 16 - 10 - 1 gives 5 examples again.
        const int fin = std::min(dernier + 2, s.nombre());
        apprise.reserver(static_cast<std::size_t>(std::max(fin, 0)));
        for (int k = 0; k < fin; ++k) apprise.ajouter(e[static_cast<std::size_t>(k)].x, e[static_cast<std::size_t>(k)].y);
        return apprise;
    }
    apprise.reserver(static_cast<std::size_t>(d.comptes[sous_ensemble::apprentissage]));
    // Regression keeps the training samples in the order of the series, although they were chosen
    // at random.
    for (int k = 0; k < s.nombre(); ++k)
        if (d.de(k) == sous_ensemble::apprentissage)
            apprise.ajouter(e[static_cast<std::size_t>(k)].x, e[static_cast<std::size_t>(k)].y);
    return apprise;
}
