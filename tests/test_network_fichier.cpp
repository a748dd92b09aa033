#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "test_network_outils.h"

namespace fs = std::filesystem;

namespace {
const std::string fixture = std::string(TEST_SOURCE_DIR) + "/fixtures/network/defaut_1_2_1.mlp";

octets lire_tout(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return octets(std::istreambuf_iterator<char>(f), {});
}

double reel_a(const octets& b, std::size_t pos) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= std::uint64_t{b[pos + i]} << (8 * i);
    return std::bit_cast<double>(u);
}

void poser_entier(octets& b, std::size_t pos, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

void poser_reel(octets& b, std::size_t pos, double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) b[pos + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The network the fixture holds, built through the same calls the panel makes.
TANN reseau_de_la_fixture() {
    TANN r(2, {1, 2, 1}, false);
    r.definir_transfert(0, ft::arctan, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    r.poids(1, 0, 0) = 0.5;
    r.seuil(1, 0) = -0.25;
    r.poids(1, 1, 0) = -2;
    r.seuil(1, 1) = 1;
    r.poids(2, 0, 0) = 0.75;
    r.poids(2, 0, 1) = -1.5;
    r.seuil(2, 0) = 0.125;
    r.eta(2) = 0.5;
    r.alpha(2) = 0.25;
    return r;
}

struct dossier_temporaire {
    fs::path chemin;
    dossier_temporaire() {
        chemin = fs::temp_directory_path() /
                 ("mlp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(chemin);
        fs::create_directories(chemin);
    }
    ~dossier_temporaire() { fs::remove_all(chemin); }
    std::string operator/(const std::string& nom) const { return (chemin / nom).string(); }
};

TEST(NomFichier, MlpAppendedUnlessItEndsTheName) {
    const std::pair<std::string, std::string> cas[] = {
        {"net", "net.mlp"},       {"net.Mlp", "net.Mlp"},   {"net.MLP", "net.MLP"},
        {"net.mlp", "net.mlp"},   {"net.mlp.bak", "net.mlp.bak.mlp"},
        {"mlp", "mlp.mlp"},       {"", ".mlp"},             {"/tmp/a b/x.mlp", "/tmp/a b/x.mlp"},
        {".mlp", ".mlp"},
    };
    for (const auto& [nom, attendu] : cas) EXPECT_EQ(nom_fichier_reseau(nom), attendu) << nom;
}

TEST(Fichier, DefaultNetworkWritesTheFixtureByteForByte) {
    const octets attendu = lire_tout(fixture);
    ASSERT_EQ(attendu.size(), 163u);
    EXPECT_EQ(encoder_reseau(reseau_de_la_fixture()), attendu);
}

TEST(Fichier, FixtureReadsBackItsValues) {
    const auto r = decoder_reseau(lire_tout(fixture));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->nb_couches, 2);
    EXPECT_EQ(r->nb_entrees, 1);
    EXPECT_EQ(r->nb_neurones(1), 2);
    EXPECT_EQ(r->nb_sorties, 1);
    EXPECT_FALSE(r->couches[2].connection);
    EXPECT_EQ(r->couches[1].type_transfert, ft::arctan);
    EXPECT_EQ(r->couches[2].type_transfert, ft::lineaire);
    EXPECT_TRUE(r->couches[1].seuil_actif);
    EXPECT_TRUE(r->couches[2].seuil_actif);
    EXPECT_EQ(tous_les_poids(*r), (std::vector<double>{0.5, -2, 0.75, -1.5}));
    EXPECT_EQ(r->seuil(1, 0), -0.25);
    EXPECT_EQ(r->seuil(1, 1), 1);
    EXPECT_EQ(r->seuil(2, 0), 0.125);
    EXPECT_EQ(r->eta(1), 0.3);
    EXPECT_EQ(r->alpha(1), 0);
    EXPECT_EQ(r->eta(2), 0.5);
    EXPECT_EQ(r->alpha(2), 0.25);
}

struct forme {
    int nb_couches;
    std::vector<int> tailles;
    bool connection;
    std::vector<int> genres;
    std::vector<bool> seuils;
};
void PrintTo(const forme& f, std::ostream* os) {
    ecrire_tailles(*os, f.tailles) << (f.connection ? " connection" : "");
}

class AllerRetour : public ::testing::TestWithParam<forme> {};

TEST_P(AllerRetour, SavedNetworkLoadsBackTheSame) {
    const forme f = GetParam();
    hasard_initialiser(21);
    TANN r(f.nb_couches, f.tailles, f.connection);
    for (int k = 0; k < f.nb_couches; ++k) {
        r.definir_transfert(k, f.genres[k], 0.5 + k);
        r.initialiser_couche(k, f.seuils[k], 1, 0.1);
        r.eta(k + 1) = 0.1 * (k + 1);
        r.alpha(k + 1) = 0.05 * (k + 2);
    }
    r.entree(0) = 0.3;
    r.retropropager();  // learning state that must not travel
    r.corriger(1, true, false);

    dossier_temporaire d;
    const std::string chemin = d / "r.mlp";
    ecrire_reseau(r, chemin);
    std::size_t longueur = 33 + 13 * f.nb_couches;
    for (int L = 1; L <= f.nb_couches; ++L)
        longueur += f.tailles[L] * (8 * f.tailles[L - 1] + 16 + (f.seuils[L - 1] ? 8 : 0) +
                                    (f.connection && L == f.nb_couches ? 8 * f.tailles[L - 1] : 0));
    EXPECT_EQ(fs::file_size(chemin), longueur);

    const auto lu = lire_reseau(chemin);
    ASSERT_TRUE(lu);
    ASSERT_EQ(lu->nb_couches, r.nb_couches);
    for (int L = 0; L <= r.nb_couches; ++L) EXPECT_EQ(lu->nb_neurones(L), r.nb_neurones(L));
    EXPECT_EQ(tous_les_poids(*lu), tous_les_poids(r));
    for (int L = 1; L <= r.nb_couches; ++L) {
        const couche &a = r.couches[L], &b = lu->couches[L];
        EXPECT_EQ(b.type_transfert, a.type_transfert);
        EXPECT_EQ(b.param_transfert, a.param_transfert);
        EXPECT_EQ(b.seuil_actif, a.seuil_actif);
        EXPECT_EQ(b.connection, a.connection);
        EXPECT_EQ(b.eta, a.eta);
        EXPECT_EQ(b.alpha, a.alpha);
        for (int n = 0; n < a.nb_neurones; ++n) {
            const neurone &za = a.neurones[n], &zb = b.neurones[n];
            EXPECT_EQ(zb.seuil, a.seuil_actif ? za.seuil : 0.0);
            EXPECT_EQ(zb.var_poids, std::vector<double>(za.poids.size(), 0.0));
            EXPECT_EQ(zb.prec_poids, std::vector<double>(za.poids.size(), 0.0));
            EXPECT_EQ(zb.var_seuil, 0.0);
            EXPECT_EQ(zb.prec_seuil, 0.0);
            EXPECT_EQ(zb.delta, 0.0);
            EXPECT_EQ(zb.sortie, 0.0);
            const std::size_t gardes = std::min(zb.poids_connection.size(), za.poids.size());
            for (std::size_t k = 0; k < gardes; ++k) EXPECT_EQ(zb.poids_connection[k], za.poids_connection[k]);
        }
    }
    for (double x : {-1.0, 0.0, 0.7, 2.5}) {
        for (int i = 0; i < r.nb_entrees; ++i) r.entree(i) = lu->entree(i) = x * (i + 1);
        r.propager();
        lu->propager();
        for (int i = 0; i < r.nb_sorties; ++i) EXPECT_EQ(lu->sortie_reseau(i), r.sortie_reseau(i)) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formes, AllerRetour,
    ::testing::Values(forme{2, {1, 2, 1}, false, {ft::arctan, ft::lineaire}, {true, true}},
                      forme{2, {3, 4, 1}, false, {ft::sigmoid, ft::identite}, {false, true}},
                      forme{2, {10, 2, 1}, true, {ft::sym_sigmoid, ft::lineaire}, {true, false}},
                      forme{2, {1, 2, 1}, true, {ft::gaussienne, ft::lineaire}, {true, true}},
                      forme{1, {2, 3}, true, {ft::sym_sat_lineaire}, {true}},
                      forme{4, {2, 3, 2, 3, 2}, false,
                            {ft::arctan, ft::sat_lineaire, 42, ft::identite}, {true, false, true, false}}));

// Three inputs, two hidden neurons with thresholds, one output with thresholds
// and the connection: each output record holds 2 weights, 1 threshold, the
// first 2 of its 3 connection weights, then eta and alpha.
TEST(Fichier, ConnectionBlockAsLongAsTheWeightsBlock) {
    hasard_initialiser(4);
    TANN r(2, {3, 2, 1}, true);
    r.initialiser_couche(0, true, 1, 0.1);
    r.initialiser_couche(1, true, 1, 0.1);
    neurone& z = r.couches[2].neurones[0];
    z.poids = {1.5, -2.5};
    z.seuil = 3.5;
    z.poids_connection = {0.25, -0.75, 9};
    r.eta(2) = 0.125;
    r.alpha(2) = 0.0625;
    const octets b = encoder_reseau(r);
    ASSERT_EQ(b.size(), 211u);  // 59 + 2·(24 + 8 + 16) + (16 + 8 + 16 + 16)
    EXPECT_EQ(b[32], 1);         // connection flag
    const std::size_t o = 59 + 96;
    const double attendu[] = {1.5, -2.5, 3.5, 0.25, -0.75, 0.125, 0.0625};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(reel_a(b, o + 8 * i), attendu[i]) << i;

    hasard_initialiser(77);
    const auto lu = decoder_reseau(b);
    ASSERT_TRUE(lu);
    hasard_initialiser(77);
    const TANN temoin(2, {3, 2, 1}, true);  // what construction draws in the reader
    const auto& c = lu->couches[2].neurones[0].poids_connection;
    EXPECT_EQ(c[0], 0.25);
    EXPECT_EQ(c[1], -0.75);
    EXPECT_EQ(c[2], temoin.couches[2].neurones[0].poids_connection[2]);  // not in the file
}

// One input and two hidden neurons: the block has two places for one
// connection weight; the writer pads with 0, the reader skips the pad.
TEST(Fichier, ConnectionBlockLongerThanTheConnectionWeights) {
    hasard_initialiser(4);
    TANN r(2, {1, 2, 1}, true);
    r.couches[2].neurones[0].poids_connection = {0.375};
    r.eta(2) = 0.5;
    octets b = encoder_reseau(r);
    ASSERT_EQ(b.size(), 59u + 2 * 24 + (16 + 16 + 16));
    const std::size_t o = 59 + 48 + 16;
    EXPECT_EQ(reel_a(b, o), 0.375);
    EXPECT_EQ(reel_a(b, o + 8), 0.0);
    EXPECT_EQ(reel_a(b, o + 16), 0.5);
    poser_reel(b, o + 8, 123.0);  // whatever lies there is skipped
    const auto lu = decoder_reseau(b);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->couches[2].neurones[0].poids_connection, (std::vector<double>{0.375}));
    EXPECT_EQ(lu->eta(2), 0.5);
}

TEST(Fichier, HeaderHoldsTheCountsThenZeros) {
    const octets b = encoder_reseau(TANN(2, {1, 2, 1}, false));
    const std::int32_t attendu[] = {2, 1, 2, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        std::int32_t v;
        std::memcpy(&v, &b[8 + 4 * i], 4);  // the test machine is little-endian
        EXPECT_EQ(v, attendu[i]) << i;
    }
}

TEST(Fichier, LayerWithoutThresholdsHasNoThresholdInItsRecords) {
    TANN r(1, {2, 1}, false);
    r.initialiser_couche(0, false, 1, 0.1);
    r.seuil(1, 0) = 0.5;  // not saved: the layer does not use thresholds
    const octets b = encoder_reseau(r);
    EXPECT_EQ(b.size(), 33u + 13 + 16 + 16);
    const auto lu = decoder_reseau(b);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->seuil(1, 0), 0.0);
}

TEST(Fichier, RecordsCutShortKeepWhatTheReaderDrew) {
    const octets complet = lire_tout(fixture);
    // Cut inside the output neuron's second weight: the hidden neurons and
    // its first weight are whole, the rest not.
    const octets coupe(complet.begin(), complet.begin() + 59 + 64 + 8 + 5);
    hasard_initialiser(5);
    const auto lu = decoder_reseau(coupe);
    ASSERT_TRUE(lu);
    // The reader's draws: construction, then each layer's initialisation.
    hasard_initialiser(5);
    TANN temoin(2, {1, 2, 1}, false);
    temoin.definir_transfert(0, ft::arctan, 1);
    temoin.initialiser_couche(0, true, 0.1, 0);
    temoin.definir_transfert(1, ft::lineaire, 1);
    temoin.initialiser_couche(1, true, 0.1, 0);
    EXPECT_EQ(lu->poids(1, 0, 0), 0.5);
    EXPECT_EQ(lu->seuil(1, 0), -0.25);
    EXPECT_EQ(lu->poids(1, 1, 0), -2.0);
    EXPECT_EQ(lu->seuil(1, 1), 1.0);
    EXPECT_EQ(lu->eta(1), 0.3);
    EXPECT_EQ(lu->poids(2, 0, 0), 0.75);
    EXPECT_EQ(lu->poids(2, 0, 1), temoin.poids(2, 0, 1));
    EXPECT_LE(std::fabs(lu->poids(2, 0, 1)), 0.1);
    EXPECT_EQ(lu->seuil(2, 0), temoin.seuil(2, 0));
    EXPECT_EQ(lu->eta(2), 0.3);  // the defaults
    EXPECT_EQ(lu->alpha(2), 0.0);
    EXPECT_EQ(lu->couches[2].type_transfert, ft::lineaire);
}

TEST(Fichier, BadFilesBuildNoNetwork) {
    const octets bon = lire_tout(fixture);
    auto modifie = [&](auto f) {
        octets b = bon;
        f(b);
        return b;
    };
    auto tronque = [&](std::size_t n) { return octets(bon.begin(), bon.begin() + n); };
    const std::pair<const char*, octets> cas[] = {
        {"empty", {}},
        {"five bytes", tronque(5)},
        {"seven bytes of the magic", tronque(7)},
        {"text", octets{'b', 'o', 'n', 'j', 'o', 'u', 'r', ' ', 'l', 'e', ' ', 'm', 'o', 'n', 'd', 'e'}},
        {"wrong magic", modifie([](octets& b) { b[5] = 'm'; })},
        {"magic only", tronque(8)},
        {"inside the header", tronque(20)},
        {"no connection flag", tronque(32)},
        {"inside the descriptors", tronque(33 + 13 + 6)},
        {"nb_couches 0", modifie([](octets& b) { poser_entier(b, 8, 0); })},
        {"nb_couches 5", modifie([](octets& b) { poser_entier(b, 8, 5); })},
        {"nb_couches -1", modifie([](octets& b) { poser_entier(b, 8, -1); })},
        {"input count 0", modifie([](octets& b) { poser_entier(b, 12, 0); })},
        {"hidden count -3", modifie([](octets& b) { poser_entier(b, 16, -3); })},
        {"output count 0", modifie([](octets& b) { poser_entier(b, 20, 0); })},
        {"parameter NaN", modifie([](octets& b) { poser_reel(b, 37, std::nan("")); })},
        {"weight infinite", modifie([](octets& b) { poser_reel(b, 59, INFINITY); })},
        {"eta NaN", modifie([](octets& b) { poser_reel(b, 59 + 16, std::nan("")); })},
    };
    for (const auto& [nom, b] : cas) EXPECT_FALSE(decoder_reseau(b)) << nom;
}

// A header alone, with its descriptors (all zero), for these counts.
octets entete_seule(const std::vector<std::int32_t>& e) {
    octets b = {'%', 'q', 'e', 'l', 'm', 'M', 'L', 'P'};
    for (std::int32_t v : e) {
        b.resize(b.size() + 4);
        poser_entier(b, b.size() - 4, v);
    }
    b.push_back(0);
    b.resize(b.size() + 13 * static_cast<std::size_t>(e[0]), 0);
    return b;
}

// The message of the budget's rule for these sizes, the file's bytes that
// the reader holds counted beside the network.
std::string refus_du_budget(const std::vector<int>& tailles, double lus) {
    try {
        verifier_budget(tailles, false, lus, "le fichier lu");
    } catch (const erreur_indice& e) {
        return e.what();
    }
    return "";
}

// A short file whose header asks for terabytes is refused before anything is
// allocated, by the budget's rule and with its message, which names the size
// asked and the budget.
TEST(Fichier, HugeHeaderInATinyFileIsRefused) {
    const std::vector<std::vector<std::int32_t>> entetes = {
        {1, 1 << 30, 1 << 30, 0, 0, 0},        // 2^60 weights
        {2, 1 << 20, 1 << 20, 1, 0, 0},        // 2^40 weights: some 24 To
        {3, 1, 1 << 22, 1 << 22, 1, 0},        // 2^44 weights
        {4, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
    };
    for (const auto& e : entetes) {
        SCOPED_TRACE(e[1]);
        const std::vector<int> tailles(e.begin() + 1, e.begin() + 2 + e[0]);
        const double lus = static_cast<double>(entete_seule(e).size());
        const std::string attendu = refus_du_budget(tailles, lus);
        ASSERT_NE(attendu.find("Réseau trop grand : "), std::string::npos) << attendu;
        EXPECT_NE(attendu.find(texte_octets(TANN::octets_pour(tailles, false) + lus) + " demandés, dont " +
                               texte_octets(lus) + " pour le fichier lu, "),
                  std::string::npos) << attendu;
        EXPECT_NE(attendu.find(texte_octets(budget_reseau()) + " au plus."), std::string::npos) << attendu;
        try {
            decoder_reseau(entete_seule(e));
            ADD_FAILURE() << "no error";
        } catch (const erreur_indice& x) {
            EXPECT_EQ(std::string(x.what()), attendu);
        }
    }
    // Within the budget a header alone holds none of its records: refused
    // for that, naming both lengths.
    for (const std::vector<std::int32_t>& e :
         {std::vector<std::int32_t>{1, 1000, 1000, 0, 0, 0}, std::vector<std::int32_t>{2, 1, 100000, 1, 0, 0}}) {
        const octets b = entete_seule(e);
        try {
            decoder_reseau(b);
            ADD_FAILURE() << "no error";
        } catch (const erreur_fichier& x) {
            EXPECT_NE(std::string(x.what()).find("il contient " + texte_octets(static_cast<double>(b.size()))),
                      std::string::npos)
                << x.what();
        }
    }
}

// A small file naming a large network within the budget (some hundred
// megabytes for a 1-500000-1 network): refused from its length alone,
// before anything is allocated or drawn, with the length it has and the
// length its header describes; on disk too, naming the file.
TEST(Fichier, TinyFileNamingALargeNetworkIsRefusedWithBothLengths) {
    const std::vector<int> tailles = {1, 500000, 1};
    ASSERT_LE(TANN::octets_pour(tailles, false), budget_reseau());
    octets b = entete_seule({2, 1, 500000, 1, 0, 0});
    b.resize(72, 0);  // a few bytes of the first record
    // Kind 0 and no thresholds: each record its weights, eta and alpha.
    const double decrite = 59 + 500000.0 * (8 + 16) + (500000.0 * 8 + 16);
    const std::string fin = "il contient 72 octets, son en-tête en décrit " + texte_octets(decrite) + ".";
    try {
        decoder_reseau(b);
        ADD_FAILURE() << "no error";
    } catch (const erreur_fichier& x) {
        EXPECT_EQ(std::string(x.what()), "Le fichier est trop incomplet pour être chargé : " + fin);
    }
    dossier_temporaire d;
    {
        std::ofstream f(d / "petit.mlp", std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    try {
        lire_reseau(d / "petit.mlp");
        ADD_FAILURE() << "no error";
    } catch (const erreur_fichier& x) {
        EXPECT_EQ(std::string(x.what()),
                  "Le fichier « " + d / "petit.mlp" + " » est trop incomplet pour être chargé : " + fin);
    }
}

// Just over the budget is refused too: the rule is the budget, not a count.
TEST(Fichier, HeaderJustOverTheBudgetIsRefused) {
    // The hidden layer of a 1-n-1 network that takes just more than the budget.
    int n = 1;
    while (TANN::octets_pour({1, n, 1}, false) <= budget_reseau()) n *= 2;
    int bas = n / 2;
    while (n - bas > 1) {
        const int milieu = bas + (n - bas) / 2;
        (TANN::octets_pour({1, milieu, 1}, false) <= budget_reseau() ? bas : n) = milieu;
    }
    EXPECT_THROW(decoder_reseau(entete_seule({2, 1, n, 1, 0, 0})), erreur_indice);
    EXPECT_THROW(verifier_budget({1, n, 1}, false), erreur_indice);
    EXPECT_NO_THROW(verifier_budget({1, bas, 1}, false));
    // Its message gives two sizes that read differently.
    const auto [demande, budget] = textes_octets(TANN::octets_pour({1, n, 1}, false), budget_reseau());
    EXPECT_NE(demande, budget);
    EXPECT_EQ(refus_du_budget({1, n, 1}, 0), "Réseau trop grand : " + demande + " demandés, " + budget + " au plus.");
}

// The largest networks the engine holds comfortably travel through their
// file: 1-100000-1 has 200 000 weights and a file of some 4 MB.
TEST(Fichier, LargeNetworkWrittenByTheEngineLoadsBack) {
    hasard_initialiser(12);
    TANN r(2, {1, 100000, 1}, false);
    r.definir_transfert(0, ft::sym_sigmoid, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    r.initialiser_couche(1, true, 1, 0.1);
    dossier_temporaire d;
    ecrire_reseau(r, d / "grand.mlp");
    EXPECT_EQ(fs::file_size(d / "grand.mlp"), 33u + 26 + 100000 * 32 + (800000 + 24));
    bool incomplet = true;
    const auto lu = lire_reseau(d / "grand.mlp", &incomplet);
    ASSERT_TRUE(lu);
    EXPECT_FALSE(incomplet);
    EXPECT_EQ(lu->nb_neurones(1), 100000);
    EXPECT_EQ(tous_les_poids(*lu), tous_les_poids(r));
    for (int n = 0; n < 100000; n += 9999) EXPECT_EQ(lu->seuil(1, n), r.seuil(1, n)) << n;
    EXPECT_EQ(lu->seuil(2, 0), r.seuil(2, 0));
}

// The reader reads what the header describes and nothing more: bytes after
// the records, however many, change nothing.
TEST(Fichier, TrailingBytesAreNeverRead) {
    dossier_temporaire d;
    const octets b = lire_tout(fixture);
    octets avec_suite = b;
    avec_suite.insert(avec_suite.end(), 1000, 0xAB);
    {
        std::ofstream f(d / "suite.mlp", std::ios::binary);
        f.write(reinterpret_cast<const char*>(avec_suite.data()),
                static_cast<std::streamsize>(avec_suite.size()));
    }
    // Far above any size a whole read would allow; sparse, so it costs no disk.
    fs::copy_file(fixture, d / "enorme.mlp");
    fs::resize_file(d / "enorme.mlp", std::uintmax_t{3} << 30);
    for (const char* nom : {"suite.mlp", "enorme.mlp"}) {
        SCOPED_TRACE(nom);
        bool incomplet = true;
        const auto lu = lire_reseau(d / nom, &incomplet);
        ASSERT_TRUE(lu);
        EXPECT_FALSE(incomplet);
        EXPECT_EQ(encoder_reseau(*lu), b);
    }
}

// A file on disk whose header asks for terabytes: refused at once, without
// reading further.
TEST(Fichier, HugeHeaderOnDiskIsRefusedAtOnce) {
    dossier_temporaire d;
    const octets b = entete_seule({2, 1 << 20, 1 << 20, 1, 0, 0});
    {
        std::ofstream f(d / "enorme.mlp", std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    fs::resize_file(d / "enorme.mlp", std::uintmax_t{1} << 30);
    try {
        lire_reseau(d / "enorme.mlp");
        ADD_FAILURE() << "no error";
    } catch (const erreur_indice& e) {
        EXPECT_EQ(std::string(e.what()), refus_du_budget({1 << 20, 1 << 20, 1}, 1 << 30));  // the sparse file's length
    }
}

TEST(Fichier, MissingEmptyAndTextFilesAreRefused) {
    dossier_temporaire d;
    EXPECT_FALSE(lire_reseau(d / "absent.mlp"));
    std::ofstream(d / "vide.mlp").close();
    EXPECT_FALSE(lire_reseau(d / "vide.mlp"));
    std::ofstream(d / "texte.mlp") << "Ceci n'est pas un réseau.\n";
    EXPECT_FALSE(lire_reseau(d / "texte.mlp"));
    EXPECT_FALSE(lire_reseau(d.chemin.string()));  // a folder
    EXPECT_TRUE(lire_reseau(fixture));
}

TEST(Fichier, SaveThatCannotCreateItsFileIsAnError) {
    dossier_temporaire d;
    const TANN r(2, {1, 2, 1}, false);
    try {
        ecrire_reseau(r, d / "absent/r.mlp");
        FAIL() << "no error";
    } catch (const erreur_fichier& e) {
        EXPECT_NE(std::string(e.what()).find("absent/r.mlp"), std::string::npos) << e.what();
    }
    fs::create_directory(d / "dossier.mlp");
    EXPECT_THROW(ecrire_reseau(r, d / "dossier.mlp"), erreur_fichier);
    EXPECT_TRUE(fs::is_directory(d / "dossier.mlp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator{}), 1);
}

TEST(Fichier, SaveReplacesAnExistingFileWhole) {
    dossier_temporaire d;
    const std::string chemin = d / "r.mlp";
    hasard_initialiser(1);
    ecrire_reseau(TANN(2, {3, 4, 2}, true), chemin);
    ecrire_reseau(reseau_de_la_fixture(), chemin);
    EXPECT_EQ(lire_tout(chemin), lire_tout(fixture));
    EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator{}), 1);
}
// The reader tells its caller when the file ended inside its neuron records
// (the network then holds drawn values where the file stops), and only then;
// what it returns does not depend on whether it is asked.
TEST(Fichier, TellsWhetherTheFileEndedInsideItsRecords) {
    const octets complet = lire_tout(fixture);
    auto tronque = [&](std::size_t n) { return octets(complet.begin(), complet.begin() + n); };
    octets prolonge = complet;
    prolonge.insert(prolonge.end(), {1, 2, 3});
    octets nan_puis_fin = tronque(59 + 16);
    poser_reel(nan_puis_fin, 59, std::nan(""));
    octets nan_a_moitie = tronque(59 + 64);
    poser_reel(nan_a_moitie, 59, std::nan(""));
    // The fixture's records take 104 bytes after its 59 of header and
    // descriptors: a file of 111 bytes holds half of them.
    struct cas {
        const char* nom;
        octets b;
        bool reseau, incomplet, refuse;
    };
    const cas table[] = {
        {"whole file", complet, true, false, false},
        {"trailing bytes", prolonge, true, false, false},
        {"no record at all", tronque(59), false, false, true},
        {"inside the first weight", tronque(59 + 5), false, false, true},
        {"inside the hidden layer", tronque(59 + 32 + 5), false, false, true},
        {"one byte short of half the records", tronque(59 + 51), false, false, true},
        {"half the records", tronque(59 + 52), true, true, false},
        {"inside the output neuron", tronque(59 + 64 + 13), true, true, false},
        {"one byte short", tronque(complet.size() - 1), true, true, false},
        {"inside the header", tronque(20), false, false, false},
        {"inside the descriptors", tronque(40), false, false, false},
        {"wrong magic", octets(complet.begin() + 1, complet.end()), false, false, false},
        {"a NaN weight, then the end", nan_a_moitie, false, false, false},
        {"a NaN weight, then the end before half the records", nan_puis_fin, false, false, true},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        bool incomplet = !c.incomplet;  // the reader must set it either way
        if (c.refuse) {
            EXPECT_THROW(decoder_reseau(c.b, &incomplet), erreur_fichier);
            continue;
        }
        hasard_initialiser(9);
        const auto r = decoder_reseau(c.b, &incomplet);
        EXPECT_EQ(static_cast<bool>(r), c.reseau);
        EXPECT_EQ(incomplet, c.incomplet);
        hasard_initialiser(9);
        const auto sans = decoder_reseau(c.b);
        ASSERT_EQ(static_cast<bool>(sans), static_cast<bool>(r));
        if (r) {
            EXPECT_EQ(encoder_reseau(*sans), encoder_reseau(*r));
        }
    }

    dossier_temporaire d;
    for (const auto& [nom, longueur] : {std::pair{"coupe.mlp", 130}, std::pair{"trop_court.mlp", 100}}) {
        std::ofstream f(d / nom, std::ios::binary);
        const octets b = tronque(static_cast<std::size_t>(longueur));
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    bool incomplet = false;
    EXPECT_TRUE(lire_reseau(d / "coupe.mlp", &incomplet));
    EXPECT_TRUE(incomplet);
    try {
        lire_reseau(d / "trop_court.mlp", &incomplet);
        ADD_FAILURE() << "no error";
    } catch (const erreur_fichier& x) {
        EXPECT_EQ(std::string(x.what()), "Le fichier « " + d / "trop_court.mlp" +
                                             " » est trop incomplet pour être chargé : il contient 100 octets, "
                                             "son en-tête en décrit 163 octets.");
    }
    EXPECT_TRUE(lire_reseau(fixture, &incomplet));
    EXPECT_FALSE(incomplet);
    incomplet = true;
    EXPECT_FALSE(lire_reseau(d / "absent.mlp", &incomplet));
    EXPECT_FALSE(incomplet);
}

// Runs f in a child process as an ordinary user (folder rights do not stop
// root); returns the child's exit status, or -1 when it cannot be run so.
template <class F>
int en_utilisateur_ordinaire(F f) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(f());
    }
    int etat = 0;
    if (::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat) == 100 ? -1 : WEXITSTATUS(etat);
}

// A save that fails (here into a folder that cannot be written) raises the
// file error naming the file, and the file already there stays whole.
TEST(Fichier, FailedSaveNamesTheFileAndKeepsTheFormerOne) {
    dossier_temporaire d;
    const fs::path dossier = d.chemin / "lecture_seule";
    fs::create_directory(dossier);
    const std::string chemin = (dossier / "r.mlp").string();
    ecrire_reseau(reseau_de_la_fixture(), chemin);
    ::chmod(d.chemin.c_str(), 0755);
    ::chmod(dossier.c_str(), 0555);
    ::chmod(chemin.c_str(), 0644);
    hasard_initialiser(3);
    const TANN autre(2, {3, 4, 2}, true);
    const int etat = en_utilisateur_ordinaire([&] {
        try {
            ecrire_reseau(autre, chemin);
            return 1;  // taken for a success
        } catch (const erreur_fichier& e) {
            return std::string(e.what()).find(chemin) == std::string::npos ? 2 : 0;
        } catch (...) {
            return 3;
        }
    });
    ::chmod(dossier.c_str(), 0755);
    if (etat < 0) {
        GTEST_SKIP() << "no ordinary user to run the save as";
    }
    EXPECT_EQ(etat, 0) << "1: no error, 2: the error does not name the file, 3: another error";
    EXPECT_EQ(lire_tout(chemin), lire_tout(fixture));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator{}), 1);
}
}  // namespace
