// Generation of the sample set: the grid of an expression with its relative
// noise, values files, the amplitude, and the errors that stop generation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expression/exp_arith.h"
#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/utf8.h"
#include "core/catalogue.h"
#include "core/generation.h"

namespace fs = std::filesystem;

namespace {
using paires = std::vector<std::pair<double, double>>;

paires contenu(const serie& s) {
    paires p;
    for (const echantillon& e : s.echantillons()) p.emplace_back(e.x, e.y);
    return p;
}

// Records of a values file, little-endian whatever the machine.
std::vector<std::uint8_t> enregistrements(const std::vector<std::pair<float, float>>& r) {
    std::vector<std::uint8_t> o;
    for (auto [x, y] : r)
        for (float v : {x, y}) {
            const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
            for (int k = 0; k < 4; ++k) o.push_back(static_cast<std::uint8_t>(b >> (8 * k)));
        }
    return o;
}

struct recueil_messages {
    std::vector<std::string> vus;
    afficheur avant;
    recueil_messages() : avant(definir_afficheur([this](const std::string& m) { vus.push_back(m); })) {}
    ~recueil_messages() { definir_afficheur(avant); }
};

struct cas_grille {
    const char* nom;
    const char* expr;
    grille_generation g;
    paires attendus;
    float amplitude;
};
}  // namespace

class Grille : public ::testing::TestWithParam<cas_grille> {};

TEST_P(Grille, echantillonsEtAmplitude) {
    const cas_grille& c = GetParam();
    recueil_messages m;
    arbre a(c.expr);
    serie s;
    const float amplitude = generer_expression(a, c.g, s);
    EXPECT_EQ(contenu(s), c.attendus);
    EXPECT_EQ(amplitude, c.amplitude);
    EXPECT_TRUE(m.vus.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Generation, Grille,
    ::testing::Values(
        cas_grille{"identite", "x", {-1, 1, 5, 0}, {{-1, -1}, {-0.5, -0.5}, {0, 0}, {0.5, 0.5}, {1, 1}}, 2},
        // From 1 downwards, read in ascending x.
        cas_grille{"xMinAuDessusDeXMax", "x", {1, -1, 5, 0}, {{-1, -1}, {-0.5, -0.5}, {0, 0}, {0.5, 0.5}, {1, 1}}, 2},
        cas_grille{"deuxEchantillons", "x^2", {-3, 2, 2, 0}, {{-3, 9}, {2, 4}}, 5},
        cas_grille{"aucunEchantillon", "x", {-1, 1, 0, 0}, {}, amplitude_sans_echantillon},
        cas_grille{"nombreNegatif", "x", {-1, 1, -4, 0}, {}, amplitude_sans_echantillon},
        cas_grille{"constante", "3", {-1, 1, 3, 0}, {{-1, 3}, {0, 3}, {1, 3}}, 0},
        // Every y above 10 000 000: the amplitude is that of the samples.
        cas_grille{"toutAuDessusDeDixMillions", "20000000 + x", {0, 2, 3, 0}, {{0, 2e7}, {1, 2e7 + 1}, {2, 2e7 + 2}}, 2},
        cas_grille{"toutEnDessousDeMoinsDixMillions", "x - 30000000", {0, 4, 2, 0}, {{0, -3e7}, {4, -3e7 + 4}}, 4},
        // A zero stays zero whatever the noise.
        cas_grille{"zeroBruite", "0*x", {-1, 1, 3, 1}, {{-1, 0}, {0, 0}, {1, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Generation, unSeulEchantillonEstUneDivisionParZero) {
    arbre a("x");
    serie s;
    try {
        generer_expression(a, {-1, 1, 1, 0}, s);
        FAIL();
    } catch (const erreur_arithmetique& e) {
        EXPECT_STREQ(e.what(), arith::division_par_zero);
    }
    try {
        generer_expression(a, {2, 2, 1, 0}, s);  // 0 / 0
        FAIL();
    } catch (const erreur_arithmetique& e) {
        EXPECT_STREQ(e.what(), arith::operation_invalide);
    }
    EXPECT_TRUE(s.vide());
}

// An error at one sample ends generation there, naming its x; the samples
// before it stay.
TEST(Generation, uneValeurNonFinieOuUneErreurArreteAuPointEnLeNommant) {
    const struct {
        const char* expr;
        grille_generation g;
        std::size_t gardes;
        const char* debut;
        const char* position;
    } cas[] = {
        {"1/x", {-1, 1, 5, 0}, 2, arith::division_par_zero, "en x = 0"},
        {"ln(x)", {-1, 1, 3, 0}, 0, arith::operation_invalide, "en x = -1"},  // ln(-1) is NaN
        {"ln(x)", {0, 1, 3, 0}, 0, arith::depassement, "en x = 0"},            // ln(0) is -infinity
        {"sqrt(x)", {1, -1, 3, 0}, 2, arith::operation_invalide, "en x = -1"},
        {"exp(x)", {0, 1000, 3, 0}, 2, arith::depassement, "en x = 1000"},
    };
    hasard_initialiser(3);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.expr);
        arbre a(c.expr);
        serie s;
        try {
            generer_expression(a, c.g, s);
            ADD_FAILURE() << "no error";
        } catch (const erreur_arithmetique& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind(c.debut, 0), 0u) << m;
            EXPECT_NE(m.find(c.position), std::string::npos) << m;
        }
        EXPECT_EQ(s.echantillons().size(), c.gardes);
        for (const echantillon& e : s.echantillons()) EXPECT_TRUE(std::isfinite(e.y));
    }
}

TEST(Generation, leBruitEstRelatifEtTireUneFoisParEchantillon) {
    arbre a("2 + x");
    for (double bruit : {0.0, 0.02, 1.0}) {
        SCOPED_TRACE(bruit);
        hasard_initialiser(77);
        serie s;
        generer_expression(a, {0, 1, 11, bruit}, s);
        const int apres = hasard_brut();
        // The same draws taken by hand: one hasard_sym(b) per sample.
        hasard_initialiser(77);
        for (int i = 0; i < 11; ++i) {
            const double v = 2 + s.x(i);
            const double y = (hasard_sym(bruit) + 1) * v;
            EXPECT_EQ(s.y(i), y);
            EXPECT_GE(s.y(i), (1 - bruit) * v);
            EXPECT_LE(s.y(i), (1 + bruit) * v);
        }
        EXPECT_EQ(hasard_brut(), apres);
    }
}

// The serie of a second generation, cleared and filled again out of order:
// a grid from x min above x max after one in order, a values file in
// descending x after another series; each comes out in ascending x.
TEST(Generation, uneSerieVideePuisRemplieAReboursSortEnOrdreCroissant) {
    hasard_initialiser(5);
    arbre a("x");
    serie s;
    generer_expression(a, {-1, 1, 5, 0}, s);
    EXPECT_EQ(contenu(s), (paires{{-1, -1}, {-0.5, -0.5}, {0, 0}, {0.5, 0.5}, {1, 1}}));
    s.vider();
    generer_expression(a, {1, -1, 5, 0}, s);
    EXPECT_EQ(contenu(s), (paires{{-1, -1}, {-0.5, -0.5}, {0, 0}, {0.5, 0.5}, {1, 1}}));
    s.vider();
    generer_expression(a, {2, -2, 3, 0}, s);  // shorter than the one before
    EXPECT_EQ(contenu(s), (paires{{-2, -2}, {0, 0}, {2, 2}}));
    s.vider();
    lire_valeurs(enregistrements({{9, 1}, {7, 2}, {5, 3}, {3, 4}, {1, 5}, {0, 6}, {-1, 7}}), "f", s);  // longer
    EXPECT_EQ(contenu(s), (paires{{-1, 7}, {0, 6}, {1, 5}, {3, 4}, {5, 3}, {7, 2}, {9, 1}}));
    s.vider();
    lire_valeurs(enregistrements({{4, 1}, {3, 2}, {2, 3}}), "f", s);
    EXPECT_EQ(contenu(s), (paires{{2, 3}, {3, 2}, {4, 1}}));
}

// The settings are read whole, in their order, before the expression is
// parsed: a count that does not read leaves the target expression, the
// samples and the amplitude as they were; one that reads gives the grid.
TEST(Generation, lesReglagesSontLusAvantQueRienNeChange) {
    construire_tables();
    fonction f;
    f.expr = "x";
    f.amplitude = 3;
    std::vector<std::string> lus;
    bool lisible = false;
    const lecteurs_fonction lire{[&] { return lus.push_back("xmin"), -1.0; }, [&] { return lus.push_back("xmax"), 1.0; },
                                 [&]() -> int {
                                     lus.push_back("nechant");
                                     if (!lisible) throw erreur_conversion("« 3x » n'est pas un nombre entier valide");
                                     return 5;
                                 },
                                 [&] { return lus.push_back("bruit"), 0.0; }};
    serie s;
    s.ajouter(7, 8);
    auto expression = std::make_unique<arbre>("x^2");
    const arbre* avant = expression.get();
    EXPECT_THROW(generer_fonction(f, s, ".", lire, expression), erreur_conversion);
    EXPECT_EQ(expression.get(), avant);
    EXPECT_EQ(s.nombre(), 1);
    EXPECT_EQ(f.amplitude, 3);
    EXPECT_EQ(lus, (std::vector<std::string>{"xmin", "xmax", "nechant"}));
    lisible = true;
    lus.clear();
    const std::optional<grille_generation> g = lire_grille(f, lire);
    ASSERT_TRUE(g);
    EXPECT_EQ(lus, (std::vector<std::string>{"xmin", "xmax", "nechant", "bruit"}));
    EXPECT_EQ(g->n, 5);
    // A values file reads none of them.
    f.fichier = true;
    lus.clear();
    EXPECT_FALSE(lire_grille(f, lire));
    EXPECT_TRUE(lus.empty());
}

TEST(Valeurs, enregistrementsLusEnOrdreDeXEtLaFinCourteIgnoree) {
    std::vector<std::uint8_t> o = enregistrements({{3, 30}, {1, 10}, {2, 21}, {1, 11}, {2, 22}});
    o.insert(o.end(), {1, 2, 3, 4});  // a final piece of 4 bytes
    serie s;
    EXPECT_EQ(lire_valeurs(o, "f.prv", s), 20.0f);
    // Ascending x, equal x in the order of the file.
    EXPECT_EQ(contenu(s), (paires{{1, 10}, {1, 11}, {2, 21}, {2, 22}, {3, 30}}));
    serie deux;
    lire_valeurs(std::vector<std::uint8_t>(o.begin(), o.begin() + 20), "f.prv", deux);
    EXPECT_EQ(deux.nombre(), 2);
}

TEST(Valeurs, petitBoutisteQuelleQueSoitLaMachine) {
    // 1.5f is 0x3FC00000 and -2.0f 0xC0000000, lowest byte first.
    const std::vector<std::uint8_t> o = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0};
    serie s;
    EXPECT_EQ(lire_valeurs(o, "f", s), 0.0f);
    EXPECT_EQ(contenu(s), (paires{{1.5, -2}}));
}

TEST(Valeurs, sansEnregistrementLAmplitudeResteMoinsVingtMillions) {
    serie s;
    EXPECT_EQ(lire_valeurs({}, "f", s), -20000000.0f);
    EXPECT_EQ(lire_valeurs(std::vector<std::uint8_t>(7, 0), "f", s), -20000000.0f);
    EXPECT_TRUE(s.vide());
}

TEST(Valeurs, lAmplitudeVientDesValeursMemes) {
    serie s;
    EXPECT_EQ(lire_valeurs(enregistrements({{0, 3e7f}, {1, 5e7f}}), "f", s), 2e7f);
    serie t;
    EXPECT_EQ(lire_valeurs(enregistrements({{0, -3e7f}, {1, -1e8f}}), "f", t), 7e7f);
    // The difference of two extreme single-precision values does not fit one.
    serie u;
    EXPECT_THROW(lire_valeurs(enregistrements({{0, -3e38f}, {1, 3e38f}}), "f", u), erreur_arithmetique);
}

TEST(Valeurs, uneValeurNonFinieArreteALEnregistrementEnLeNommant) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        std::vector<std::pair<float, float>> r;
        const char* debut;
        const char* attendu;
        int gardes;
    } cas[] = {
        {{{0, 1}, {1, 2}, {2, nan}, {3, 4}}, arith::operation_invalide, "n° 3 du fichier « mesures.prv » a un y", 2},
        {{{-inf, 1}, {1, 2}}, arith::depassement, "n° 1 du fichier « mesures.prv » a un x infini", 0},
        {{{0, 1}, {nan, 2}}, arith::operation_invalide, "n° 2 du fichier « mesures.prv » a un x", 1},
        {{{0, -inf}}, arith::depassement, "n° 1 du fichier « mesures.prv » a un y infini", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        serie s;
        try {
            lire_valeurs(enregistrements(c.r), "mesures.prv", s);
            ADD_FAILURE() << "no error";
        } catch (const erreur_arithmetique& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind(c.debut, 0), 0u) << m;
            EXPECT_NE(m.find(c.attendu), std::string::npos) << m;
        }
        EXPECT_EQ(s.nombre(), c.gardes);
    }
}

TEST(Valeurs, fichierAbsentVideOuRelatifAuDossierDuProgramme) {
    const fs::path d = fs::temp_directory_path() / "generation_valeurs";
    fs::remove_all(d);
    fs::create_directories(d);
    recueil_messages m;
    serie s;
    EXPECT_EQ(generer_valeurs((d / "absent.prv").string(), s), std::nullopt);
    EXPECT_EQ(m.vus, std::vector<std::string>{"Le fichier n'existe pas"});
    EXPECT_EQ(generer_valeurs(d.string(), s), std::nullopt);  // a folder is no file
    std::ofstream((d / "vide.prv").string());
    EXPECT_EQ(generer_valeurs((d / "vide.prv").string(), s), -20000000.0f);
    const auto o = enregistrements({{2, 5}, {1, 4}});
    std::ofstream((d / "deux.prv").string(), std::ios::binary).write(reinterpret_cast<const char*>(o.data()), 16);
    EXPECT_EQ(generer_valeurs(chemin_valeurs("deux.prv", d.string()), s), 1.0f);
    EXPECT_EQ(contenu(s), (paires{{1, 4}, {2, 5}}));
    EXPECT_EQ(chemin_valeurs("/ailleurs/a.prv", "/opt/atelier"), "/ailleurs/a.prv");
    EXPECT_EQ(chemin_valeurs("series/a.prv", "/opt/atelier"), "/opt/atelier/series/a.prv");
    fs::remove_all(d);
}

// A values file beyond the read limit is an error naming it, its size and
// the limit, and the samples there stay as they were; one at the limit is
// checked without being read.
TEST(Valeurs, unFichierAuDelaDeLaLimiteEstRefuseEnLeDisant) {
    const fs::path d = fs::temp_directory_path() / ("generation_limite_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    const std::string grand = (d / "grand.prv").string(), juste = (d / "juste.prv").string();
    std::ofstream(grand, std::ios::binary).close();
    fs::resize_file(grand, 300u << 20);  // sparse: nothing written
    std::ofstream(juste, std::ios::binary).close();
    fs::resize_file(juste, taille_max_valeurs);
    serie s;
    s.ajouter(1, 2);
    for (const auto& [taille, texte] : {std::pair{std::uintmax_t{300} << 20, "300 Mo"},
                                         std::pair{std::uintmax_t{taille_max_valeurs} + 1, "256.000001 Mo"}}) {
        SCOPED_TRACE(texte);
        fs::resize_file(grand, taille);
        const std::string attendu =
            "Le fichier « " + grand + " » est trop grand pour être lu : " + texte + ", 256 Mo au plus.";
        for (int par_generation = 0; par_generation < 2; ++par_generation) {
            try {
                if (par_generation)
                    generer_valeurs(grand, s);
                else
                    verifier_taille_valeurs(grand);
                ADD_FAILURE() << "no error";
            } catch (const erreur_fichier& e) {
                EXPECT_EQ(std::string(e.what()), attendu);
            }
        }
        EXPECT_EQ(contenu(s), (paires{{1, 2}}));
    }
    EXPECT_NO_THROW(verifier_taille_valeurs(juste));
    EXPECT_NO_THROW(verifier_taille_valeurs((d / "absent.prv").string()));
    EXPECT_NO_THROW(verifier_taille_valeurs(d.string()));
    fs::remove_all(d);
}

TEST(Valeurs, lesSeriesLivreesSeLisentEntieresEtFinies) {
    const struct {
        const char* nom;
        int enregistrements;
        double x0, x_fin;
        double y_min, y_max;
    } cas[] = {
        {"co2_mauna_loa.prv", 746, 2, 747, 310, 420},
        {"seattle_temperature_horaire.prv", 8759, 1, 8759, -5, 30},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        serie s;
        const auto a = generer_valeurs(std::string(TEST_SOURCE_DIR) + "/../resources/" + c.nom, s);
        ASSERT_TRUE(a);
        ASSERT_EQ(s.nombre(), c.enregistrements);
        EXPECT_EQ(s.x(0), c.x0);
        EXPECT_EQ(s.x(s.nombre() - 1), c.x_fin);
        for (int i = 0; i < s.nombre(); ++i) {
            EXPECT_EQ(s.x(i), std::trunc(s.x(i)));  // whole units of time
            EXPECT_GE(s.y(i), c.y_min);
            EXPECT_LE(s.y(i), c.y_max);
        }
        EXPECT_GT(*a, 0);
        EXPECT_TRUE(x_reguliers(s));  // forecasting has nothing to say of them
    }
}

// ---- values files that read as text ----------------------------------------------

namespace {
std::vector<std::uint8_t> octets_de(std::string_view t) { return {t.begin(), t.end()}; }

// The text in UTF-16 after its mark; `gros` for big-endian.
std::string en_utf16(std::u16string_view t, bool gros) {
    std::string o = gros ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : t) {
        const char haut = static_cast<char>(u >> 8), bas = static_cast<char>(u & 0xFF);
        o += gros ? haut : bas;
        o += gros ? bas : haut;
    }
    return o;
}
}  // namespace

TEST(Valeurs, ceQuiSeLitCommeDuTexte) {
    // Records of every kind of value: whole numbers (zero bytes), small
    // values, the shipped series' values.
    const auto entiers = enregistrements({{1, 2}, {2, 3}, {3, 5}});
    const auto petits = enregistrements({{0.001f, -0.002f}, {0.003f, 1e-6f}});
    const auto co2 = enregistrements({{2, 315.71f}, {3, 317.45f}, {4, 317.5f}});
    const auto seattle = enregistrements({{1, 7.8f}, {2, 7.2f}, {3, 6.7f}, {4, 6.1f}});
    struct cas {
        const char* nom;
        std::string octets;
        bool texte;
    };
    const std::vector<cas> table = {
        {"enregistrements d'entiers", std::string(entiers.begin(), entiers.end()), false},
        {"enregistrements de petites valeurs", std::string(petits.begin(), petits.end()), false},
        {"enregistrements du CO2", std::string(co2.begin(), co2.end()), false},
        {"enregistrements de Seattle", std::string(seattle.begin(), seattle.end()), false},
        {"CSV", "x,y\n1.5,2.5\n3,4\n", true},
        {"CSV de Windows avec tabulations", "date\tvaleur\r\n2020-01\t3,5\r\n", true},
        {"huit octets", "1;2\n3;4\n", true},
        {"sept octets : moins qu'un enregistrement", "1;2\n3;4", false},
        {"vide", "", false},
        {"UTF-8 accentué", "année;température\n1;2\n", true},
        {"UTF-8 avec sa marque", "\xEF\xBB\xBFx;y\n1;2\n", true},
        {"marque UTF-8 sans UTF-8 derrière", "\xEF\xBB\xBF" "ann\xE9" "e;y\n1;2\n", false},
        {"Windows-1252 accentué", "ann\xE9" "e;temp\xE9rature\n1;2\n", true},
        {"Windows-1252 avec un octet non attribué", "ann\xE9" "e;\x81\n1;2\n", false},
        {"UTF-8 avec un contrôle C1", "valeur\xC2\x85;y\n1;2\n", false},
        {"UTF-8 avec U+00A0", "valeur\xC2\xA0;y\n1;2\n", true},
        {"UTF-16 LE", en_utf16(u"x;y\r\n1;2\r\n", false), true},
        {"UTF-16 BE", en_utf16(u"température;y\r\n1;2\r\n", true), true},
        {"UTF-16 d'un nombre impair d'octets", en_utf16(u"x;y\r\n1;2\r\n", false) + "1", false},
        {"UTF-16 avec une moitié de paire", en_utf16(u"x;y\r\n1;2\xD800\r\n", false), false},
        {"UTF-16 avec un contrôle", en_utf16(u"x;y\r\n1;\x01\r\n", false), false},
        {"texte avec un octet nul", std::string("x;y\n1;2\0\n", 10), false},
        {"texte avec DEL", "x;y\n1;2\x7F\n", false},
        {"texte avec un saut de page", "x;y\n1;2\f\n", false},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ressemble_a_du_texte(octets_de(c.octets)), c.texte);
    }
}

namespace {
// The text rule the long way: the whole strict decoding, then each code point.
bool texte_de_reference(std::string_view o) {
    if (o.size() < 8) return false;
    const texte_decode d = decoder_texte_strict(o);
    if (!d.decode()) return false;
    char32_t c;
    for (std::size_t i = 0; i < d.texte.size();) {
        const std::size_t n = decoder_utf8(d.texte, i, c);
        if (n == 0) return false;
        const bool saut = c == '\t' || c == '\n' || c == '\r';
        if (!saut && (c < 0x20 || (c >= 0x7F && c <= 0x9F))) return false;
        i += n;
    }
    return true;
}
}  // namespace

// Random texts of the bytes that matter (printable, line breaks, controls,
// the beginnings and continuations of UTF-8 sequences, the bytes
// Windows-1252 leaves unassigned), with or without a mark, against the
// whole decoding.
TEST(Valeurs, ceQuiSeLitCommeDuTexteCommeLeDitLeDecodageEntier) {
    static constexpr char octets[] = "ab1;,.\t\n\r \x7F\x01\0\x81\x9D\xC2\x85\xA0\xA9\xC3\xE9\xE2\x82\xAC\xD8\xDC";
    const std::string alphabet(octets, sizeof octets - 1);
    const char* const marques[] = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    std::mt19937 g(61);
    int textes = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        std::string t = marques[essai % 5];
        const int n = std::uniform_int_distribution<int>(0, 24)(g);
        // Mostly printable, so that many whole texts come out.
        for (int i = 0; i < n; ++i)
            t += std::uniform_int_distribution<int>(0, 3)(g) ? alphabet[std::uniform_int_distribution<std::size_t>(0, 6)(g)]
                                                             : alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(g)];
        const bool attendu = texte_de_reference(t);
        textes += attendu;
        ASSERT_EQ(ressemble_a_du_texte(octets_de(t)), attendu) << ::testing::PrintToString(t);
    }
    EXPECT_GT(textes, 1000);  // the draw reaches both answers
    EXPECT_LT(textes, 19000);
}

// A values file that reads as text is refused, naming it and with the
// advice given, by the check and by generation alike, and the samples there
// stay as they were; a file of records passes however long its printable
// start, and a text with a control byte far into it is records.
TEST(Valeurs, unFichierQuiSeLitCommeDuTexteEstRefuseSansToucherAuxEchantillons) {
    const fs::path d = fs::temp_directory_path() / ("generation_texte_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    auto poser = [&](const char* nom, const std::string& t) {
        std::ofstream((d / nom).string(), std::ios::binary) << t;
        return (d / nom).string();
    };
    std::string long_texte;
    while (long_texte.size() < 20000) long_texte += "2020-01-01;3.5\n";
    const std::string csv = poser("mesures.csv", "x;y\n1;2\n3;4\n");
    const std::string long_csv = poser("long.csv", long_texte);
    const std::string binaire_tard = poser("tard.prv", long_texte + std::string(8, '\0'));
    const auto r = enregistrements({{1, 2}, {2, 3}});
    const std::string valeurs = poser("deux.prv", std::string(r.begin(), r.end()));
    serie s;
    s.ajouter(7, 8);
    for (const std::string& chemin : {csv, long_csv}) {
        SCOPED_TRACE(chemin);
        const std::string message = "Le fichier « " + chemin +
                                    " » ressemble à un tableau de texte, pas à un fichier de valeurs (des paires x, y "
                                    "en binaire).";
        try {
            verifier_valeurs(chemin, "Ajoutez-le comme tableau.");
            ADD_FAILURE() << "no error";
        } catch (const erreur_fichier& e) {
            EXPECT_EQ(std::string(e.what()), message + " Ajoutez-le comme tableau.");
        }
        try {
            generer_valeurs(chemin, s);
            ADD_FAILURE() << "no error";
        } catch (const erreur_fichier& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_EQ(contenu(s), (paires{{7, 8}}));
    }
    EXPECT_NO_THROW(verifier_valeurs(binaire_tard));
    EXPECT_NO_THROW(verifier_valeurs(valeurs));
    EXPECT_NO_THROW(verifier_valeurs((d / "absent.prv").string()));
    EXPECT_NO_THROW(verifier_valeurs(d.string()));
    s.vider();
    EXPECT_EQ(generer_valeurs(valeurs, s), 1.0f);
    EXPECT_EQ(contenu(s), (paires{{1, 2}, {2, 3}}));
    fs::remove_all(d);
}
