/*
 * Fills a sample series from one of three sources, a table column, a binary values file or an
 * expression evaluated over a grid, and works out the amplitude that goes with it.
 * generer_fonction picks the source and stores the amplitude in the entry once the generation has
 * succeeded. Expressions and values files append to the series as they go, so an error partway
 * leaves the earlier samples in it, whereas a table is read into a separate series that replaces
 * the old one at the end. Before a values file is decoded, its size is checked and its bytes are
 * tested for looking like text.
 */
#include "core/generation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "expression/exp_arith.h"
#include "network/multilayer_network.h"
#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "core/catalogue.h"
#include "core/tableau.h"

namespace {

// The running extremes of the values generated.
struct extremes {
    // Starting from opposite infinities, the first value seen becomes both extremes. Without a
    // value hi - lo would be -infinity, hence the separate flag.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    bool vide = true;

    void voir(double y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        vide = false;
    }
    // The difference goes through arith::fini because two finite doubles can lie too far apart:
    // 1e308 and -1e308 overflow. It is then reduced to single precision.
    float amplitude() const { return vide ? amplitude_sans_echantillon : en_simple(arith::fini(hi - lo)); }
};

std::string en_x(double x) { return "en x = " + reel_general(x); }

// The function's value at x; an error names x.
double valeur_en(arbre& a, double x) {
    // x has to be set before evaluer. An arithmetic error raised inside is raised again with x
    // added, and a NaN or infinite result that came back without an error is turned into one, so
    // the caller receives a finite value.
    a.fixer_x(x);
    double v;
    try {
        v = a.evaluer();
    } catch (const erreur_arithmetique& e) {
        throw erreur_arithmetique(std::string(e.what()) + " " + en_x(x) + ".");
    }
    if (std::isnan(v))
        throw erreur_arithmetique(std::string(arith::operation_invalide) + " : la fonction n'a pas de valeur " +
                                  en_x(x) + ".");
    if (std::isinf(v))
        throw erreur_arithmetique(std::string(arith::depassement) + " : la fonction est infinie " + en_x(x) + ".");
    return v;
}

// The noise is a factor around 1, not an added term, so its size follows the value: a v of 0 stays
// 0.
double bruiter(double v, double bruit, double x) {
    const double y = (hasard_sym(bruit) + 1) * v;
    if (!std::isfinite(y))
        throw erreur_arithmetique(std::string(arith::depassement) + " : la valeur bruitée est infinie " + en_x(x) +
                                  ".");
    return y;
}

// Reads four bytes, lowest first, the order in which fichier_valeurs of core/export.cpp writes
// them. The caller makes sure that four bytes are there.
float reel_simple(const std::uint8_t* p) {
    const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                               std::uint32_t{p[3]} << 24;
    return std::bit_cast<float>(bits);
}

void verifier(float v, const char* champ, std::size_t numero, const std::string& nom) {
    if (std::isfinite(v)) return;
    const std::string ou = " : l'enregistrement n° " + std::to_string(numero) + " du fichier « " + nom + " »";
    if (std::isnan(v))
        throw erreur_arithmetique(std::string(arith::operation_invalide) + ou + " a un " + champ +
                                  " qui n'est pas un nombre.");
    throw erreur_arithmetique(std::string(arith::depassement) + ou + " a un " + champ + " infini.");
}

std::string_view vue(std::span<const std::uint8_t> o) {
    return {reinterpret_cast<const char*>(o.data()), o.size()};
}

// A character that text shows, or a line break; not a C0 control, DEL or a
// C1 control (U+0080 to U+009F, which UTF-8 writes C2 80 to C2 9F).
bool octet_ascii_imprimable(unsigned char c) {
    // Bytes from 0x80 up pass here, as their meaning depends on the encoding; the two functions
    // below settle them.
    return c >= 0x80 || (c >= 0x20 && c != 0x7F) || c == '\t' || c == '\n' || c == '\r';
}
bool ascii_imprimable(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return octet_ascii_imprimable(static_cast<unsigned char>(c)); });
}
bool utf8_imprimable(std::string_view t) {
    if (!ascii_imprimable(t)) return false;
    // In valid UTF-8 the byte C2 occurs only as the first of a pair, so looking at neighbouring
    // bytes cannot mistake the middle of another character for a C1 control.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (static_cast<unsigned char>(t[i]) == 0xC2 && static_cast<unsigned char>(t[i + 1]) < 0xA0 &&
            static_cast<unsigned char>(t[i + 1]) >= 0x80)
            return false;
    return true;
}
// The five bytes Windows-1252 leaves unassigned stay C1 controls.
bool windows_1252_imprimable(std::string_view t) {
    return ascii_imprimable(t) && t.find_first_of("\x81\x8D\x8F\x90\x9D") == std::string_view::npos;
}
bool marque_de_texte(std::string_view t) {
    return t.starts_with("\xEF\xBB\xBF") || t.starts_with("\xFF\xFE") || t.starts_with("\xFE\xFF");
}

// The bytes read of a values file before it is known to hold records.
constexpr std::size_t debut_verifie = 4096;

}  // namespace

bool ressemble_a_du_texte(std::span<const std::uint8_t> octets) {
    // Less than one record of 8 bytes is not judged and counts as not text.
    if (octets.size() < 8) return false;
    const std::string_view t = vue(octets);
    if (marque_de_texte(t)) {
        const texte_decode d = decoder_texte_strict(t);
        return d.decode() && utf8_imprimable(d.texte);
    }
    // Without a mark, the decoding is known without making it: UTF-8 when
    // the bytes are valid UTF-8, otherwise Windows-1252.
    return deja_utf8(t) ? utf8_imprimable(t) : windows_1252_imprimable(t);
}

std::string message_valeurs_en_texte(const std::string& chemin, const std::string& conseil) {
    std::string m = "Le fichier « " + chemin +
                    " » ressemble à un tableau de texte, pas à un fichier de valeurs (des paires x, y en binaire).";
    if (!conseil.empty()) m += " " + conseil;
    return m;
}

// Raises an error for a file that is too large or looks like text. One that cannot be opened or
// read passes without an error from the text test.
void verifier_valeurs(const std::string& chemin, const std::string& conseil) {
    verifier_taille_valeurs(chemin);
    lecture_fichier f(chemin);
    octets contenu;
    if (!f.ouverte() || !f.lire_jusqua(contenu, debut_verifie)) return;
    // A control byte among the first bytes of a file without a text mark:
    // records, which need not be read further.
    if (!marque_de_texte(vue(contenu)) && !ascii_imprimable(vue(contenu))) return;
    if (!f.lire_jusqua(contenu, taille_max_valeurs)) return;
    if (ressemble_a_du_texte(contenu)) throw erreur_fichier(message_valeurs_en_texte(chemin, conseil));
}

float generer_expression(arbre& a, const grille_generation& g, serie& s, const champs_generation& champs) {
    const double etendue = arith::fini(g.xmax - g.xmin);
    // Computed before the loop, so a bad count fails with no sample added. n = 1 makes the divisor
    // 0, and the error is tied to the field of n. From 0 to 10 with n = 5 the step is 2.5 and the
    // last x is 10.
    const double pas = en_nommant(champs.n, [&] { return arith::diviser(etendue, static_cast<double>(g.n) - 1); });
    if (g.n > 0) s.reserver(static_cast<std::size_t>(s.nombre()) + static_cast<std::size_t>(g.n));
    extremes e;
    for (int i = 0; i < g.n; ++i) {
        // Multiplied out from i rather than summed step by step, so rounding errors do not build
        // up along the grid.
        const double x = i * pas + g.xmin;
        const double v = valeur_en(a, x);
        // The value was finite: the noise made it infinite.
        const double y = en_nommant(champs.bruit, [&] { return bruiter(v, g.bruit, x); });
        s.ajouter(x, y);
        // The amplitude is that of the noisy values, the ones stored.
        e.voir(y);
    }
    return e.amplitude();
}

float lire_valeurs(std::span<const std::uint8_t> donnees, const std::string& nom, serie& s) {
    // Bytes after the last whole record are ignored: 20 bytes give 2 records.
    const std::size_t nombre = donnees.size() / 8;
    s.reserver(static_cast<std::size_t>(s.nombre()) + nombre);
    extremes e;
    for (std::size_t k = 0; k < nombre; ++k) {
        const float x = reel_simple(&donnees[8 * k]);
        const float y = reel_simple(&donnees[8 * k + 4]);
        // Both numbers are checked before the sample is added, so a faulty record leaves no
        // half-valid sample. Records are numbered from 1 in the message.
        verifier(x, "x", k + 1, nom);
        verifier(y, "y", k + 1, nom);
        s.ajouter(x, y);
        e.voir(y);
    }
    return e.amplitude();
}

std::string chemin_valeurs(const std::string& expr, const std::string& dossier_programme) {
    if (!expr.empty() && expr.front() == '/') return expr;
    return dossier_programme + "/" + expr;
}

void verifier_taille_valeurs(const std::string& chemin) {
    const lecture_fichier f(chemin);
    // A file that does not open is no error here; the callers deal with it.
    if (!f.ouverte() || f.taille() <= taille_max_valeurs) return;
    const auto [taille, limite] = textes_octets(static_cast<double>(f.taille()), static_cast<double>(taille_max_valeurs));
    throw erreur_fichier("Le fichier « " + chemin + " » est trop grand pour être lu : " + taille + ", " + limite +
                         " au plus.");
}

// An empty result means that the file does not exist, and generer_fonction then keeps the entry's
// amplitude. A file that exists but cannot be read gives amplitude_sans_echantillon instead. In
// both cases the series is left as it was.
std::optional<float> generer_valeurs(const std::string& chemin, serie& s) {
    if (!fichier_existe(chemin)) {
        afficher_message("Le fichier n'existe pas");
        return std::nullopt;
    }
    verifier_taille_valeurs(chemin);
    const std::optional<octets> contenu = lire_fichier(chemin, taille_max_valeurs);
    if (!contenu) return amplitude_sans_echantillon;
    if (ressemble_a_du_texte(*contenu)) throw erreur_fichier(message_valeurs_en_texte(chemin));
    return lire_valeurs(*contenu, chemin, s);
}

std::optional<grille_generation> lire_grille(const fonction& f, const lecteurs_fonction& lire) {
    // For an entry read from a file none of the readers is called, so the expression's fields
    // cannot cause an error.
    if (f.fichier) return std::nullopt;
    grille_generation grille;
    grille.xmin = lire.xmin();
    grille.xmax = lire.xmax();
    grille.n = lire.nechant();
    // The field is a percentage and bruiter takes a fraction: 5 becomes 0.05.
    grille.bruit = lire.bruit() * 0.01;
    return grille;
}

void generer_fonction(fonction& f, serie& s, const std::string& dossier_donnees,
                      const std::optional<grille_generation>& grille, std::unique_ptr<arbre>& expression,
                      const champs_generation& champs, lecture_tableau* lue) {
    if (est_tableau(f)) {
        lecture_tableau l = generer_tableau(f, dossier_donnees, s);
        // The amplitude is taken before l is moved into the caller's result.
        f.amplitude = l.amplitude;
        if (lue) *lue = std::move(l);
        return;
    }
    if (f.fichier) {
        if (auto amplitude = generer_valeurs(chemin_valeurs(f.expr, dossier_donnees), s)) f.amplitude = *amplitude;
        return;
    }
    if (!grille) throw erreur_indice("generer_fonction : les réglages de l'expression n'ont pas été lus");
    // The previous tree is replaced before the generation starts, so the caller holds the new one
    // even if a point then raises an error. The two file branches leave expression untouched.
    expression = std::make_unique<arbre>(f.expr);
    f.amplitude = generer_expression(*expression, *grille, s, champs);
}

void generer_fonction(fonction& f, serie& s, const std::string& dossier_donnees, const lecteurs_fonction& lire,
                      std::unique_ptr<arbre>& expression, const champs_generation& champs, lecture_tableau* lue) {
    // The grid is read in full before the series or the entry is changed.
    generer_fonction(f, s, dossier_donnees, lire_grille(f, lire), expression, champs, lue);
}

reglages_tableau reglages_de_l_entree(const fonction& f, const std::string& dossier_programme) {
    return reglages_depuis_texte(f.tableau, chemin_valeurs(f.expr, dossier_programme));
}

std::string nom_de_colonne(const colonne_tableau& c) {
    // indice counts from 0 and the text from 1: an unnamed column of indice 2 is "colonne n° 3".
    return c.nom.empty() ? "colonne n° " + std::to_string(c.indice + 1) : "colonne « " + c.nom + " »";
}

std::string message_sans_colonne(const std::string& message, const colonne_tableau& c) {
    // Looks for the exact wording of nom_de_colonne, so the reader's messages must keep to it or
    // the column is named twice.
    const std::string colonne = nom_de_colonne(c);
    // A missing column is named by the reader; any other fault says which
    // column was to be read.
    return message.find(colonne) == std::string::npos ? message + " La " + colonne + " n'est pas lue." : message;
}

lecture_tableau generer_tableau(const fonction& f, const std::string& dossier_programme, serie& s) {
    const reglages_tableau r = reglages_de_l_entree(f, dossier_programme);
    const std::string colonne = nom_de_colonne(r.y);
    const char* const reste = echantillons_d_avant;
    if (!fichier_existe(r.chemin))
        throw erreur_fichier("Le tableau « " + r.chemin + " » n'existe plus : sa " + colonne + " ne peut être lue." +
                             reste);
    // Read into a series of its own: if the import fails, s still holds its earlier samples, which
    // the text added to the error relies on. Errors other than erreur_fichier pass through
    // unchanged.
    serie lue;
    lecture_tableau l;
    try {
        l = importer_tableau(r, lue);
    } catch (const erreur_fichier& e) {
        throw erreur_fichier(message_sans_colonne(e.what(), r.y) + reste);
    }
    s = std::move(lue);
    return l;
}
