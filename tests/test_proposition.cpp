// "Proposer un réseau", window-free: the candidates (windows and hidden
// sizes, a table of cases), the lists as a user writes them, the draws of a
// start from its own stream, one start against a run written here from the
// description of the continuous window's run with early stopping, the same
// table on one thread and on four, the refused candidates, the order of the
// rows, Stop, and the pool of threads itself.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <vector>

#include "core/continu.h"
#include "core/creation.h"
#include "core/ouvriers.h"
#include "core/proposition.h"
#include "network/apprentissage_lot.h"
#include "network/levenberg.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {
// A daily cycle of period 12 with a drift and some noise of its own.
serie cycle(int n, unsigned graine = 3) {
    // The generator is local and its seed fixed: the same n gives the same series at each call,
    // and the program's own generator, whose state several tests compare, is not touched.
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> bruit(-0.2, 0.2);
    serie s;
    for (int k = 0; k < n; ++k) s.ajouter(k, 10 + 3 * std::sin(k * 2 * M_PI / 12) + 0.01 * k + bruit(g));
    return s;
}

// Spreads x evenly from −0.75 to 0.75; with n = 4 the step is 0.5, giving −0.75, −0.25, 0.25,
// 0.75. n must be at least 2, since the step divides by n − 1.
serie parabole(int n) {
    std::mt19937 g(5);
    std::uniform_real_distribution<double> bruit(-0.5, 0.5);
    serie s;
    for (int i = 0; i < n; ++i) {
        const double x = i * (1.5 / (n - 1)) - 0.75;
        s.ajouter(x, 16.72 * x * x - 0.075 + bruit(g));
    }
    return s;
}

// Settings accepted as they stand for a long enough series, with few starts and epochs to keep the
// tests short. The period is that of cycle(). Shares, patience and algorithm keep their defaults,
// which the tests change case by case.
reglages_proposition prevision(std::vector<int> fenetres, std::vector<int> cachees) {
    reglages_proposition r;
    r.prevision = true;
    r.horloge = true;
    r.periode = 12;
    r.fenetres = std::move(fenetres);
    r.cachees = std::move(cachees);
    r.departs = 2;
    r.epoques = 40;
    r.graine = 11;
    return r;
}

// prevision and the windows keep their defaults: in regression the candidates differ by hidden
// size alone and carry a window of 0.
reglages_proposition regression(std::vector<int> cachees) {
    reglages_proposition r;
    r.cachees = std::move(cachees);
    r.departs = 2;
    r.epoques = 40;
    r.graine = 11;
    return r;
}

// Every candidate's result once the search has ended, by candidate.
std::vector<resultat_candidat> resultats(recherche_reseau& rr) {
    // The wait must come first: asked earlier, nouveaux_termines would hold only the candidates
    // ended so far and the size check below would fail.
    rr.attendre();
    std::vector<resultat_candidat> v;
    std::set<int> vus;
    // nouveaux_termines hands an index out once and then forgets it, so a caller of this helper
    // cannot ask for the list again. Refused candidates are announced too, which is why the count
    // must reach the full number of candidates.
    for (int i : rr.nouveaux_termines()) EXPECT_TRUE(vus.insert(i).second) << "candidate " << i << " announced twice";
    for (int i = 0; i < static_cast<int>(rr.candidats().size()); ++i) v.push_back(rr.resultat(i));
    EXPECT_EQ(vus.size(), rr.candidats().size());
    return v;
}

// Windows in the outer loop, sizes in the inner one: {1, 2} and {2, 4} give (1,2), (1,4), (2,2),
// (2,4). candidats_de must return this very order, as the vectors are compared element by element.
std::vector<candidat> paires(const std::vector<int>& f, const std::vector<int>& h) {
    std::vector<candidat> c;
    for (int a : f)
        for (int b : h) c.push_back({a, b});
    return c;
}
}  // namespace

// ---- the candidates ------------------------------------------------------------------

TEST(PropositionCandidats, fenetresParDefaut) {
    struct cas {
        bool horloge;
        int periode;
        std::vector<int> attendu;
    };
    // With a clock of period P above 1 the windows are 1, 2, 3, P/2 rounded down, P, P+1, P+2 and
    // 2P, sorted and without repeats. For P = 7, P/2 is 3, already there, which leaves seven.
    const cas table[] = {
        {true, 24, {1, 2, 3, 12, 24, 25, 26, 48}},
        {true, 12, {1, 2, 3, 6, 12, 13, 14, 24}},
        {true, 4, {1, 2, 3, 4, 5, 6, 8}},  // P/2 = 2 once
        {true, 3, {1, 2, 3, 4, 5, 6}},     // P/2 = 1, 2P = 6
        {true, 7, {1, 2, 3, 7, 8, 9, 14}},
        {false, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 24}},
        {true, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 24}},  // no clock of period 1
    };
    for (const cas& c : table) {
        SCOPED_TRACE(testing::Message() << "horloge " << c.horloge << " période " << c.periode);
        EXPECT_EQ(fenetres_par_defaut(c.horloge, c.periode), c.attendu);
    }
}

TEST(PropositionCandidats, fenetresFoisTaillesSansDoublonsEtAssezDExemples) {
    struct cas {
        const char* nom;
        reglages_proposition r;
        int echantillons;
        std::vector<candidat> attendu;
    };
    // Takes the settings by value and returns the changed copy, so a case can differ from the
    // common settings inside the table's initializer.
    auto avec = [](reglages_proposition r, auto f) {
        f(r);
        return r;
    };
    // Window 54 leaves 60 − 55 − 1 = 4 examples, window 55 only 3, whose 15 % rounds to no
    // validation example. With 40/30/30, window 53 leaves 5 examples: 30 % is 1.5, rounded up to 2
    // for validation and 2 for test, and a single one remains to learn from. Window 50 leaves 8,
    // split 4, 2 and 2.
    const cas table[] = {
        {"windows and sizes, sorted, once each", prevision({3, 1, 3, 0, -2, 2}, {4, 2, 4}), 200,
         paires({1, 2, 3}, {2, 4})},
        // 60 samples, the clock: window w gives 60 − (w + 1) − 1 examples;
        // 70/15/15 needs 4 of them (2 learned, 1 validation, 1 test).
        {"windows the series is too short for", prevision({48, 54, 55, 56}, {2}), 60, paires({48, 54}, {2})},
        {"without the clock one input fewer", avec(prevision({55, 56}, {2}), [](auto& r) { r.horloge = false; }), 60,
         paires({55}, {2})},
        {"regression: the sizes alone, one input", regression({8, 2, 0, 2, -1}), 30, paires({0}, {2, 8})},
        {"regression: too few samples", regression({2}), 3, {}},
        {"a larger validation share needs more examples",
         avec(prevision({50, 53}, {3}), [](auto& r) { r.parts = {40, 30, 30}; }), 60, paires({50}, {3})},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        const std::vector<candidat> v = candidats_de(c.r, cycle(c.echantillons));
        EXPECT_EQ(v, c.attendu);
        // In these cases the refusal and the candidate list must agree: a message exactly when the
        // list is empty.
        EXPECT_EQ(refus_proposition(c.r, cycle(c.echantillons)).empty(), !c.attendu.empty());
    }
}

TEST(PropositionCandidats, lesEntreesEtLeReseauDUnCandidat) {
    reglages_proposition r = prevision({}, {});
    // The clock adds one input to the window's 25. The plan below is made with the clock off,
    // hence its first size of 25.
    EXPECT_EQ(entrees_du_candidat({25, 4}, r), 26);
    r.horloge = false;
    EXPECT_EQ(entrees_du_candidat({25, 4}, r), 25);
    const plan_reseau p = plan_du_candidat({25, 4}, r);
    EXPECT_EQ(p.tailles, (std::vector<int>{25, 4, 1}));
    // The settings cover the layers after the input only: index 0 is the hidden layer, index 1 the
    // output. A wrong count must stop the test before these indexes are used.
    ASSERT_EQ(p.reglages.size(), 2u);
    EXPECT_EQ(p.reglages[0].type_transfert, ft::sym_sigmoid);
    EXPECT_EQ(p.reglages[1].type_transfert, ft::lineaire);
    EXPECT_TRUE(p.reglages[0].seuil_actif && p.reglages[1].seuil_actif);
    // In regression the window is 0 and the single input is x.
    EXPECT_EQ(entrees_du_candidat({0, 4}, regression({})), 1);
}

TEST(PropositionCandidats, lesRefusAvantLaRecherche) {
    const serie s = cycle(200);
    struct cas {
        const char* nom;
        // A lambda without captures converts to this plain function pointer. Each one spoils a
        // single setting of a base that the last check of the test shows to be accepted, so the
        // refusal can only come from that change.
        void (*changer)(reglages_proposition&);
        const char* mot;  // a word the message holds
    };
    // In the last case, window 196 on 200 samples leaves 200 − 197 − 1 = 2 examples, below the 4
    // that the default shares need, and the message must quote the length of the series.
    const cas table[] = {
        {"no validation share", [](reglages_proposition& r) { r.parts = {85, 0, 15}; }, "validation"},
        {"shares not summing to 100", [](reglages_proposition& r) { r.parts = {70, 15, 10}; }, "100"},
        {"no start", [](reglages_proposition& r) { r.departs = 0; }, "départ"},
        {"no epoch", [](reglages_proposition& r) { r.epoques = 0; }, "époque"},
        {"RPROP", [](reglages_proposition& r) { r.algo = algorithme::rprop; }, "Levenberg"},
        {"a clock of period 1", [](reglages_proposition& r) { r.periode = 1; }, "période"},
        {"no hidden size", [](reglages_proposition& r) { r.cachees = {0}; }, "cachée"},
        {"no window", [](reglages_proposition& r) { r.fenetres = {}; }, "fenêtre"},
        {"no window the series holds", [](reglages_proposition& r) { r.fenetres = {196}; }, "200"},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        reglages_proposition r = prevision({1, 2}, {2});
        c.changer(r);
        const std::string refus = refus_proposition(r, s);
        EXPECT_NE(refus.find(c.mot), std::string::npos) << refus;
        // The constructor applies the same refusal, so a search cannot start from settings whose
        // message was ignored.
        EXPECT_THROW(recherche_reseau(s, r, 1), erreur_indice);
    }
    EXPECT_EQ(refus_proposition(prevision({1, 2}, {2}), s), "");
}

TEST(PropositionListes, lireEtEcrireUneListeDEntiers) {
    struct cas {
        const char* texte;
        std::optional<std::vector<int>> attendu;
    };
    using v = std::vector<int>;
    // Spaces, commas and semicolons all separate, and empty items are skipped, but a text without
    // any number is no list. One bad item refuses the whole text: a range running backwards or
    // lacking an end, a letter, a decimal, or a number too large for an int.
    const cas table[] = {
        {"1-3, 12, 24-26, 48", v{1, 2, 3, 12, 24, 25, 26, 48}},
        {"2 4;8,16", v{2, 4, 8, 16}},
        {" 1 - 3 ", v{1, 2, 3}},
        {"5,,7", v{5, 7}},
        {"7-7", v{7}},
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"3-1", std::nullopt},
        {"a", std::nullopt},
        {"2x", std::nullopt},
        {"1-", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"1-20000", std::nullopt},
        {"12345678901", std::nullopt},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(lire_liste_entiers(c.texte), c.attendu);
    }
    // Three or more consecutive numbers are joined as a range; two are written out, as the {1, 2,
    // 5, 6} case shows.
    EXPECT_EQ(texte_liste_entiers({1, 2, 3, 12, 24, 25, 26, 48}), "1-3, 12, 24-26, 48");
    EXPECT_EQ(texte_liste_entiers({2, 4, 8, 16}), "2, 4, 8, 16");
    EXPECT_EQ(texte_liste_entiers({1, 2, 5, 6}), "1, 2, 5, 6");
    EXPECT_EQ(texte_liste_entiers({}), "");
    // What the program writes for its default windows must read back as the same list. This does
    // not extend to an empty list: its text is "", which the reader refuses.
    for (bool h : {true, false})
        EXPECT_EQ(lire_liste_entiers(texte_liste_entiers(fenetres_par_defaut(h, 24))), fenetres_par_defaut(h, 24));
}

// ---- the draws of a start ----------------------------------------------------------------

TEST(PropositionTirages, unFluxTireCommeLeGenerateurDuProgrammeSansLeToucher) {
    // The same seed goes to the program's generator here and to a local stream below, and the 50
    // draws must be equal bit for bit. The program's generator is then reseeded and its state
    // saved before the local draws, so any use of it by them would show.
    hasard_initialiser(123);
    std::vector<double> programme;
    for (int k = 0; k < 50; ++k) programme.push_back(hasard_borne(0.1, 1));
    hasard_initialiser(99);
    const etat_hasard avant = hasard_etat();
    std::mt19937 g(123);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(hasard_borne(g, 0.1, 1), programme[static_cast<std::size_t>(k)]) << k;
    EXPECT_TRUE(hasard_etat() == avant);
    std::mt19937 z(1);
    // A second bound of 0 is refused with an exception instead of giving a value.
    EXPECT_THROW(hasard_borne(z, 0.1, 0), erreur_arithmetique);
}

TEST(PropositionTirages, lesValeursDUnDepartNeViennentQueDeSonFlux) {
    const reglages_proposition r = prevision({}, {});
    const plan_reseau p = plan_du_candidat({3, 4}, r);
    hasard_initialiser(1);
    const std::unique_ptr<TANN> a = construire_reseau(p);
    hasard_initialiser(2);
    const std::unique_ptr<TANN> b = construire_reseau(p);
    // Without this the equality checked later would prove nothing: the two networks must start
    // from different values for the stream alone to explain why they end up the same.
    ASSERT_NE(valeurs_du_reseau(*a), valeurs_du_reseau(*b));
    const etat_hasard avant = hasard_etat();
    TANN ca = *a, cb = *b;
    std::mt19937 ga = flux_du_depart(11, {3, 4}, 0), gb = flux_du_depart(11, {3, 4}, 0);
    tirer_reseau(ca, p, ga);
    tirer_reseau(cb, p, gb);
    EXPECT_EQ(valeurs_du_reseau(ca), valeurs_du_reseau(cb));
    EXPECT_TRUE(hasard_etat() == avant);
    // Another start, candidate or seed: another stream.
    for (auto [graine, c, depart] : {std::tuple{11u, candidat{3, 4}, 1}, std::tuple{11u, candidat{4, 4}, 0},
                                     std::tuple{12u, candidat{3, 4}, 0}}) {
        // Starts again from the untouched network for each variant. Only one of seed, candidate
        // and start number differs from the stream drawn into ca, so each of the three must count
        // in making the stream.
        TANN autre = *a;
        std::mt19937 g = flux_du_depart(graine, c, depart);
        tirer_reseau(autre, p, g);
        EXPECT_NE(valeurs_du_reseau(autre), valeurs_du_reseau(ca));
    }
    // The layers as the plan sets them.
    EXPECT_EQ(ca.couches[1].type_transfert, ft::sym_sigmoid);
    // couches includes the input layer at index 0, so the plan's settings 0 and 1 are found here
    // at 1 and 2.
    EXPECT_EQ(ca.couches[2].type_transfert, ft::lineaire);
    EXPECT_TRUE(ca.couches[1].seuil_actif && ca.couches[2].seuil_actif);
}

// ---- one start against a run written from its description ----------------------------------

namespace {
// Levenberg–Marquardt with scaling on the training block; after every epoch
// the mean absolute error on the validation block; the run ends once it has
// not fallen below its best for `patience` epochs, when the algorithm is
// stuck, or after `epoques`; the best epoch's values are put back; then the
// errors of both blocks.
struct course_directe {
    double validation = 0, test = 0;
    // Epochs count from 1; a best epoch of 0 means that none has been kept yet.
    long long epoques = 0, meilleure = 0;
    // Holds when the loop runs through all its epochs; the two early exits overwrite it.
    fin_course fin = fin_course::terminee;
    std::vector<double> valeurs;
};

// Puts each example through the network and averages the distance between its single output and
// the target. The block must not be empty, as the sum is divided by its size. The order of
// summation matters, because the results are compared exactly.
double moyenne_absolue(TANN& r, const exemples& ex) {
    double somme = 0;
    for (const exemple& x : ex) {
        for (std::size_t j = 0; j < x.entrees.size(); ++j) r.entree(static_cast<int>(j)) = x.entrees[j];
        r.propager();
        somme += std::fabs(r.sortie_reseau(0) - x.cible);
    }
    return somme / static_cast<double>(ex.size());
}

course_directe courir_directement(const serie& s, const reglages_proposition& r, const candidat& c, int depart,
                                  algorithme_lot a) {
    // The network: one hidden layer drawn first, then the output, from the start's stream.
    const int entrees = c.fenetre + 1;
    TANN reseau(2, {entrees, c.cachees, 1}, false);
    std::mt19937 g = flux_du_depart(r.graine, c, depart);
    reseau.definir_transfert(0, ft::sym_sigmoid, 1);
    reseau.initialiser_couche(0, true, r.borne_max, r.borne_min, g);
    reseau.definir_transfert(1, ft::lineaire, 1);
    reseau.initialiser_couche(1, true, r.borne_max, r.borne_min, g);
    // The blocks: the examples in time order, the last 15 % test, the 15 % before validation.
    std::vector<double> y;
    for (const echantillon& e : s.echantillons()) y.push_back(e.y);
    const exemples tous = exemples_prevision(y, {entrees, true, r.periode});
    const int m = static_cast<int>(tous.size());
    // Rounds in whole numbers, away from floating point. For 300 samples and window 2 there are
    // 296 examples: (8880 + 100) / 200 = 44 for validation, 44 for test, and 208 to learn from.
    const int v = (2 * m * 15 + 100) / 200, t = v;  // 15 % each, halves up
    const exemples app(tous.begin(), tous.begin() + (m - v - t)), val(tous.begin() + (m - v - t), tous.begin() + (m - t)),
        tst(tous.begin() + (m - t), tous.end());
    apprentissage_lot lot(reseau, app, a, true);
    lot.initialiser_a_echelle(reseau);
    course_directe d;
    double meilleure = 0;
    for (long long k = 1; k <= r.epoques; ++k) {
        lot.epoque(reseau);
        d.epoques = k;
        const double e = moyenne_absolue(reseau, val);
        // The first epoch is kept whatever its error. After it, only a strictly lower error
        // replaces the best, so among equal epochs the earliest stays.
        if (d.meilleure == 0 || e < meilleure) {
            meilleure = e;
            d.meilleure = k;
            d.valeurs = valeurs_du_reseau(reseau);
        }
        // Looked at after the best epoch is updated and before the patience: a blocked last epoch
        // can still be the best, and when both reasons hold at once the run ends as blocked.
        if (lot.bloque()) {
            d.fin = fin_course::bloquee;
            break;
        }
        // With the best at epoch 10 and a patience of 3, epochs 11 and 12 go on and the run ends
        // after 13.
        if (k - d.meilleure >= r.patience) {
            d.fin = fin_course::arret_precoce;
            break;
        }
    }
    // The best values must be back before the two measures, or these would describe the last
    // epoch. epoques must be at least 1, since otherwise there are no values to put back. The test
    // block is read only here and has no part in the choice.
    poser_valeurs_du_reseau(reseau, d.valeurs);
    d.validation = moyenne_absolue(reseau, val);
    d.test = moyenne_absolue(reseau, tst);
    return d;
}
}  // namespace

TEST(PropositionDepart, unDepartEstLaCourseAvecArretPrecoceFaiteDirectement) {
    const serie s = cycle(300);
    struct cas {
        algorithme algo;
        algorithme_lot lot;
        int epoques;
        int patience;
    };
    // 200 epochs with a patience of 3 leave room for an early stop. 7 epochs with a patience of 50
    // rule it out, as the gap to the best epoch cannot exceed 6. The third case runs the Bayesian
    // form.
    for (const cas& k : {cas{algorithme::levenberg_marquardt, algorithme_lot::levenberg_marquardt, 200, 3},
                         cas{algorithme::levenberg_marquardt, algorithme_lot::levenberg_marquardt, 7, 50},
                         cas{algorithme::bayesien, algorithme_lot::bayesien, 60, 4}}) {
        reglages_proposition r = prevision({2, 6}, {3});
        r.algo = k.algo;
        r.epoques = k.epoques;
        r.patience = k.patience;
        for (const candidat& c : {candidat{2, 3}, candidat{6, 3}})
            for (int depart : {0, 1}) {
                SCOPED_TRACE(testing::Message() << noms_algorithmes[static_cast<int>(k.algo)] << " epochs " << k.epoques
                                                << " window " << c.fenetre << " start " << depart);
                const course_directe attendu = courir_directement(s, r, c, depart, k.lot);
                const plan_reseau p = plan_du_candidat(c, r);
                // Gives the shape only: its values do not matter, as the start draws its own from
                // the stream passed with it.
                const TANN forme(2, p.tailles, false);
                const resultat_depart obtenu = courir_depart(forme, p, s, division_du_candidat(c, r, s), r,
                                                             flux_du_depart(r.graine, c, depart));
                ASSERT_EQ(obtenu.erreur, "");
                EXPECT_TRUE(obtenu.fait);
                EXPECT_EQ(obtenu.epoques, attendu.epoques);
                EXPECT_EQ(obtenu.meilleure_epoque, attendu.meilleure);
                EXPECT_EQ(obtenu.fin, attendu.fin);
                ASSERT_TRUE(obtenu.validation && obtenu.test);
                // Exact equality, not a tolerance: both runs must do the same operations in the
                // same order, so a mere reordering of a sum in the program can make these checks
                // fail.
                EXPECT_EQ(*obtenu.validation, attendu.validation);
                EXPECT_EQ(*obtenu.test, attendu.test);
                EXPECT_EQ(obtenu.valeurs, attendu.valeurs);
            }
    }
}

TEST(PropositionDepart, unCandidatGardeSonMeilleurDepart) {
    const serie s = cycle(300);
    reglages_proposition r = prevision({2, 6}, {2, 3});
    r.departs = 3;
    recherche_reseau rr(s, r, 2);
    const std::vector<resultat_candidat> v = resultats(rr);
    ASSERT_EQ(v.size(), 4u);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const candidat c = rr.candidats()[i];
        SCOPED_TRACE(testing::Message() << "window " << c.fenetre << " hidden " << c.cachees);
        const plan_reseau p = plan_du_candidat(c, r);
        const TANN forme(2, p.tailles, false);
        // Runs the candidate's starts again one by one, outside the search, and keeps the lowest
        // validation error. The strict comparison leaves the first of equal starts in place, the
        // same rule as in the search.
        std::vector<resultat_depart> departs;
        for (int k = 0; k < r.departs; ++k)
            departs.push_back(courir_depart(forme, p, s, division_du_candidat(c, r, s), r, flux_du_depart(r.graine, c, k)));
        int meilleur = 0;
        for (int k = 1; k < r.departs; ++k)
            if (*departs[static_cast<std::size_t>(k)].validation < *departs[static_cast<std::size_t>(meilleur)].validation)
                meilleur = k;
        const resultat_depart& d = departs[static_cast<std::size_t>(meilleur)];
        EXPECT_EQ(v[i].c, c);
        EXPECT_EQ(v[i].meilleur, meilleur);
        EXPECT_EQ(v[i].departs_faits, r.departs);
        EXPECT_EQ(*v[i].validation, *d.validation);
        EXPECT_EQ(*v[i].test, *d.test);
        EXPECT_EQ(v[i].epoques, d.epoques);
        EXPECT_EQ(v[i].entrees, c.fenetre + 1);
        // A hidden neuron has fenetre + 1 inputs and a threshold, the output has one weight per
        // hidden neuron and a threshold. Window 6 with 3 hidden neurons gives 8 × 3 + 1 + 3 = 28.
        EXPECT_EQ(v[i].valeurs_apprises, (c.fenetre + 2) * c.cachees + 1 + c.cachees);
        // The network of the row is that start's.
        EXPECT_EQ(valeurs_du_reseau(*rr.reseau(static_cast<int>(i))), d.valeurs);
        EXPECT_EQ(rr.reseau(static_cast<int>(i))->couches[1].type_transfert, ft::sym_sigmoid);
    }
}

TEST(PropositionDepart, resultatDesDepartsPrendLePremierDesMeilleursEtSommeLesTemps) {
    // The test error is ten times the validation error and the values hold the time, so each field
    // of the result tells which start it was taken from.
    auto depart = [](std::optional<double> v, double t, bool fait = true) {
        resultat_depart d;
        d.fait = fait;
        d.validation = v;
        d.test = v ? std::optional<double>(*v * 10) : std::nullopt;
        d.secondes = t;
        d.valeurs = {t};
        return d;
    };
    // Starts 1 and 3 tie at 0.25 and the first wins. The start without a validation error cannot
    // win but counts among the starts made and in the time: 1 + 2 + 4 + 8 = 15. The last one has
    // the lowest error, yet it is not done, so neither its error nor its 16 seconds count.
    const resultat_candidat r =
        resultat_des_departs({3, 4}, 4, 21, {depart(0.5, 1), depart(0.25, 2), depart(std::nullopt, 4), depart(0.25, 8),
                                             depart(0.1, 16, false)});
    EXPECT_EQ(r.meilleur, 1);
    EXPECT_EQ(*r.validation, 0.25);
    EXPECT_EQ(*r.test, 2.5);
    EXPECT_EQ(r.valeurs, std::vector<double>{2});
    EXPECT_EQ(r.secondes, 15);
    EXPECT_EQ(r.departs_faits, 4);
    const resultat_candidat aucun = resultat_des_departs({3, 4}, 4, 21, {depart(std::nullopt, 1)});
    // With no validation error to compare there is no best start, marked by −1.
    EXPECT_EQ(aucun.meilleur, -1);
    EXPECT_FALSE(aucun.validation);
}

// ---- the search --------------------------------------------------------------------------

TEST(PropositionRecherche, laMemeTableSurUnFilEtSurQuatre) {
    struct cas {
        const char* nom;
        serie s;
        reglages_proposition r;
    };
    const cas table[] = {
        {"forecasting", cycle(300), prevision({1, 2, 6, 12}, {2, 3, 5})},
        {"regression", parabole(120), regression({1, 2, 3, 4, 6, 8})},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        // Saved before the three searches and compared after them: the threads must draw from the
        // streams of their starts only, or the table would depend on which thread came first.
        const etat_hasard avant = hasard_etat();
        recherche_reseau un(c.s, c.r, 1);
        const std::vector<resultat_candidat> a = resultats(un);
        recherche_reseau quatre(c.s, c.r, 4);
        const std::vector<resultat_candidat> b = resultats(quatre);
        recherche_reseau encore(c.s, c.r, 4);  // once more: nothing kept from one search to the next
        const std::vector<resultat_candidat> e = resultats(encore);
        EXPECT_TRUE(hasard_etat() == avant) << "the program's generator moved";
        EXPECT_EQ(un.fils(), 1);
        EXPECT_EQ(quatre.fils(), 4);
        EXPECT_EQ(un.faits(), un.total());
        // The total counts starts, not candidates: 4 windows × 3 sizes × 2 starts = 24 for the
        // forecasting case.
        EXPECT_EQ(un.total(), static_cast<int>(a.size()) * c.r.departs);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "candidate " << i);
            for (const resultat_candidat* x : {&b[i], &e[i]}) {
                EXPECT_EQ(x->c, a[i].c);
                // Stops the test before the optionals are dereferenced if one of them is empty.
                ASSERT_TRUE(a[i].validation && x->validation && a[i].test && x->test);
                EXPECT_EQ(*x->validation, *a[i].validation);
                EXPECT_EQ(*x->test, *a[i].test);
                EXPECT_EQ(x->epoques, a[i].epoques);
                EXPECT_EQ(x->meilleur, a[i].meilleur);
                EXPECT_EQ(x->valeurs, a[i].valeurs);
            }
        }
        EXPECT_EQ(ordre_par_validation(a), ordre_par_validation(b));
        EXPECT_EQ(un.secondes_restantes(), 0.0);
    }
}

TEST(PropositionRecherche, lesCandidatsTropGrandsSontRefusesAvecLaRaison) {
    const serie s = parabole(80);
    // 3h + 1 values for one input: 700 hidden neurons pass Levenberg–Marquardt's 2000.
    reglages_proposition r = regression({2, 700, 3});
    recherche_reseau rr(s, r, 4);
    EXPECT_EQ(rr.total(), 2 * r.departs);  // the refused one has no start
    const std::vector<resultat_candidat> v = resultats(rr);
    ASSERT_EQ(v.size(), 3u);
    // The sizes are sorted, so 700, given second, is the last candidate.
    EXPECT_EQ(v[2].c.cachees, 700);
    EXPECT_TRUE(v[2].refuse());
    EXPECT_EQ(v[2].valeurs_apprises, 2101);
    TANN gros(2, {1, 700, 1}, false);
    // The thresholds have to be on for the refusal to match: they are 701 of the 2101 values, and
    // without them the count of 1400 would be under the limit.
    gros.couches[1].seuil_actif = gros.couches[2].seuil_actif = true;
    EXPECT_EQ(v[2].refus, refus_levenberg(gros));
    EXPECT_NE(v[2].refus.find("2101"), std::string::npos) << v[2].refus;
    EXPECT_EQ(v[2].departs_faits, 0);
    EXPECT_FALSE(v[2].validation);
    // A refused candidate keeps its row in the table but has no network to hand over.
    EXPECT_THROW(rr.reseau(2), erreur_indice);
    EXPECT_FALSE(v[0].refuse() || v[1].refuse());
    EXPECT_EQ(ordre_par_validation(v).back(), 2);
    // The regularized form refuses it alike.
    r.algo = algorithme::bayesien;
    r.cachees = {700};
    recherche_reseau seul(s, r, 2);
    // All candidates being refused is not a refusal of the search: the constructor accepts it,
    // there is no start to run, and the wait still ends.
    EXPECT_EQ(seul.total(), 0);
    EXPECT_TRUE(resultats(seul)[0].refuse());
}

TEST(PropositionRecherche, lOrdreDesLignes) {
    auto res = [](std::optional<double> v, bool refuse = false) {
        resultat_candidat r;
        r.validation = v;
        if (refuse) r.refus = "trop grand";
        return r;
    };
    // Lowest error first: 0.1, 0.2, then the two 0.3 in their original order (0 before 4). The row
    // without an error follows and the refused one closes the list.
    EXPECT_EQ(ordre_par_validation({res(0.3), res(std::nullopt, true), res(0.1), res(std::nullopt), res(0.3), res(0.2)}),
              (std::vector<int>{2, 5, 0, 4, 3, 1}));
    EXPECT_EQ(ordre_par_validation({}), std::vector<int>{});
}

TEST(PropositionRecherche, arreterFinitLaRechercheSansCommencerLesDepartsRestants) {
    const serie s = cycle(400);
    reglages_proposition r = prevision({6, 12, 13}, {8});
    r.departs = 3;
    r.epoques = 1000000;  // far more than Stop lets it make
    // As large as the number of epochs, so that early stopping cannot end a start before Stop
    // does.
    r.patience = 1000000;
    recherche_reseau rr(s, r, 2);
    ASSERT_EQ(rr.total(), 9);
    // Only asks for the stop; attendre then waits for the starts already under way to notice it.
    rr.arreter();
    EXPECT_TRUE(rr.arret_demande());
    rr.attendre();
    EXPECT_TRUE(rr.termine());
    // At most the starts two threads had begun.
    EXPECT_LE(rr.faits(), 2);
    int departs = 0;
    for (int i : rr.nouveaux_termines()) {
        const resultat_candidat c = rr.resultat(i);
        // Two threads can have begun two starts at most, so no candidate can have its three.
        EXPECT_LT(c.departs_faits, r.departs);
        EXPECT_LT(c.epoques, r.epoques);
        departs += c.departs_faits;
    }
    EXPECT_LE(departs, 2);
    // The first call emptied the list, and nothing ends after the wait.
    EXPECT_TRUE(rr.nouveaux_termines().empty());
}

TEST(PropositionRecherche, unDepartArreteAvantSaPremiereEpoqueNEstPasFait) {
    const serie s = cycle(200);
    const reglages_proposition r = prevision({2}, {2});
    const plan_reseau p = plan_du_candidat({2, 2}, r);
    const TANN forme(2, p.tailles, false);
    // Already raised when the run begins. The run gets its address, so it has to outlive the call.
    const std::atomic<bool> arret{true};
    const resultat_depart d =
        courir_depart(forme, p, s, division_du_candidat({2, 2}, r, s), r, flux_du_depart(1, {2, 2}, 0), &arret);
    // Marked as not done, such a start is left out by resultat_des_departs, where a start that was
    // done counts even without an error.
    EXPECT_FALSE(d.fait);
    EXPECT_EQ(d.epoques, 0);
    EXPECT_FALSE(d.validation);
}

// ---- the pool ------------------------------------------------------------------------------

TEST(Ouvriers, chaqueTacheUneFoisQuelQueSoitLeNombreDeFils) {
    for (int fils : {1, 2, 4, 9}) {
        SCOPED_TRACE(fils);
        // One counter per task, all starting at 0. They are declared outside the inner block
        // because the tasks hold a reference to them: the pool must be gone before they are.
        std::vector<std::atomic<int>> faites(100);
        {
            ouvriers o(100, fils, [&](int i) { ++faites[static_cast<std::size_t>(i)]; });
            o.attendre();
            EXPECT_TRUE(o.termine());
            EXPECT_EQ(o.finies(), 100);
            EXPECT_EQ(o.commencees(), 100);
            EXPECT_EQ(o.fils(), fils);
            EXPECT_FALSE(o.erreur());
        }
        // Exactly 1 rules out both a task that was skipped and a task that two threads took.
        for (const std::atomic<int>& f : faites) EXPECT_EQ(f.load(), 1);
    }
    ouvriers peu(2, 8, [](int) {});
    EXPECT_EQ(peu.fils(), 2);  // no more threads than tasks
    // With no task at all, the wait must return at once instead of blocking.
    ouvriers rien(0, 3, [](int) {});
    rien.attendre();
    EXPECT_TRUE(rien.termine());
    EXPECT_GE(ouvriers::nombre_par_defaut(), 1);
}

TEST(Ouvriers, uneErreurNArreteQueSaTacheEtLaPremiereEstGardee) {
    std::atomic<int> faites{0};
    ouvriers o(20, 3, [&](int i) {
        // Thrown before the counter moves, hence 19 counted tasks, while the pool counts 20 ended
        // ones: a task that fails has ended too.
        if (i == 5) throw erreur_indice("tâche 5");
        ++faites;
    });
    o.attendre();
    EXPECT_EQ(faites.load(), 19);
    EXPECT_EQ(o.finies(), 20);
    // Has to stop the test if empty, since rethrowing a null exception pointer is undefined
    // behaviour.
    ASSERT_TRUE(o.erreur());
    EXPECT_THROW(std::rethrow_exception(o.erreur()), erreur_indice);
}

TEST(Ouvriers, arreterNeCommencePlusDeTache) {
    std::atomic<bool> relache{false};
    std::atomic<int> commencees{0};
    // Each task holds its thread until relache is set, so once two have begun both threads are
    // busy and 48 tasks are still waiting.
    ouvriers o(50, 2, [&](int) {
        ++commencees;
        while (!relache) std::this_thread::yield();
    });
    while (commencees < 2) std::this_thread::yield();
    // The stop must come before the release; the other way round, a freed thread could take a
    // third task first.
    o.arreter();
    relache = true;
    o.attendre();
    EXPECT_EQ(commencees.load(), 2);
    // Only the two tasks begun are counted, and the pool still reports itself ended: after a stop,
    // the 48 others are not waited for.
    EXPECT_EQ(o.finies(), 2);
    EXPECT_TRUE(o.termine());
}
