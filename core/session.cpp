/*
 * Writes a session as INI text and reads it back, and rebuilds from it the network and the
 * catalogue entry of its samples. Writing goes through redacteur, reading through lecteur; both
 * sides spell the same section and key names, so a key changed on one must be changed on the
 * other. A failed reading raises erreur_session with a bare reason, to which charger_session adds
 * the file's name. The version is checked before the other keys are read. The network stays a
 * block of bytes, checked by size and CRC-32, until reseau_de_session decodes it.
 */
#include "core/session.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "platform/profil.h"
#include "core/catalogue.h"
#include "core/continu.h"
#include "core/creation.h"
#include "core/generation.h"
#include "core/octets_texte.h"
#include "core/tableau.h"

namespace {

// Starts with a semicolon, so it reads as an INI comment, and ends with a newline so that the
// first section begins on its own line.
const char* const entete = "; Session du workbench MLP : le réseau et ses réglages, à ouvrir par « Ouvrir une session… »\n";
// Indexed by etat_structure::mode. The file holds the name, compared exactly on reading: renaming
// one makes the sessions already written unreadable.
const char* const noms_modes[2] = {"régression", "prévision"};
// In the order of genre_source, since the enumeration is cast to an index here on writing and back
// from it on reading.
const char* const noms_genres[4] = {"aucune", "expression", "valeurs", "tableau"};
// Key prefixes of the structure's rows, by position in etat_structure::lignes: row 0 gives
// "cachee1.neurones".
const char* const noms_lignes[4] = {"cachee1", "cachee2", "cachee3", "sortie"};
// The described pass's item as the continuous window first named it, in
// the sessions written then.
const char* const nom_passe_ancien = "apprendre série (passe décrite)";

// ---------------------------------------------------------------- texts

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A text between double quotes when the file's reading would otherwise
// change it: spaces around a value are dropped, and quotes are taken off.
std::string protege(const std::string& t) {
    // A quote at the end alone needs no protection, since deprotege wants one at both ends. A text
    // already quoted gets a second pair, and deprotege takes off the outer one only.
    if (t.empty() || !(blanc(t.front()) || blanc(t.back()) || t.front() == '"')) return t;
    return '"' + t + '"';
}

std::string deprotege(const std::string& t) {
    // The length test keeps a lone quote, whose first and last character are the same one, from
    // being taken for a pair and lost.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
    return t;
}

std::string minuscules(std::string t) {
    // The cast matters where char is signed: the bytes of accented letters in UTF-8 would be
    // negative there, for which std::tolower is undefined.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Eight lower-case hexadecimal digits, leading zeros kept: 0x1f gives "0000001f".
// lire_octets_reseau compares this text, not the number.
std::string crc_texte(std::uint32_t c) {
    char buf[9];
    // Filled from the last digit back, as the low four bits come off first.
    for (int i = 7; i >= 0; --i, c >>= 4) buf[i] = "0123456789abcdef"[c & 15];
    buf[8] = 0;
    return buf;
}

// ---------------------------------------------------------------- writing

class redacteur {
public:
    redacteur() : p_(fichier_profil::depuis_octets(octets(entete, entete + std::char_traits<char>::length(entete)))) {}
    // Free texts go through protege here; flags and numbers skip it, since they never begin or end
    // with a space nor begin with a quote.
    void texte(const char* section, const std::string& cle, const std::string& valeur) {
        p_.ecrire_texte(section, cle, protege(valeur));
    }
    void oui_non(const char* section, const std::string& cle, bool v) { p_.ecrire_texte(section, cle, v ? "1" : "0"); }
    void entier(const char* section, const std::string& cle, long long v) {
        p_.ecrire_texte(section, cle, std::to_string(v));
    }
    // Written with enough digits for the same float to come back; lecteur::reel reads it with a
    // point as the decimal separator.
    void reel(const char* section, const std::string& cle, float v) {
        p_.ecrire_texte(section, cle, reel_exact_simple(v));
    }
    octets fin() const { return p_.en_octets(); }

private:
    fichier_profil p_;
};

void ecrire_structure(redacteur& r, const etat_structure& s) {
    const char* sec = "structure";
    // Any mode other than 1 is written as mode 0, so the index stays within the two names.
    r.texte(sec, "mode", noms_modes[s.mode == 1 ? 1 : 0]);
    r.texte(sec, "borne_init", s.borne_init);
    r.texte(sec, "borne_init_max", s.borne_init_max);
    r.texte(sec, "couches", s.couches);
    r.texte(sec, "borne_poids", s.borne_poids);
    r.texte(sec, "entrees", s.entrees);
    r.oui_non(sec, "connection", s.connection);
    r.oui_non(sec, "memes_coeffs", s.coeffs_lies);
    for (std::size_t i = 0; i < s.lignes.size(); ++i) {
        const etat_ligne& l = s.lignes[i];
        const std::string p = std::string(noms_lignes[i]) + ".";
        r.texte(sec, p + "neurones", l.neurones);
        // Guards the lookup in noms_transfert: an index outside 0 to 10 is written as its number,
        // 11 as "11", instead of reading beyond the names.
        const bool connu = l.transfert >= 0 && l.transfert < 11;
        r.texte(sec, p + "transfert", connu ? noms_transfert[l.transfert] : std::to_string(l.transfert));
        r.texte(sec, p + "parametre", l.parametre);
        r.oui_non(sec, p + "seuil", l.seuils);
        r.texte(sec, p + "eta", l.eta);
        r.texte(sec, p + "alpha", l.alpha);
    }
}

void ecrire_reste(redacteur& r, const session& s) {
    const options_session& a = s.apprentissage;
    r.oui_non("apprentissage", "stochastic", a.stochastic);
    r.oui_non("apprentissage", "inertie", a.inertie);
    r.oui_non("apprentissage", "aleatoire", a.aleatoire);
    r.oui_non("apprentissage", "auto", a.adaptation);
    r.oui_non("apprentissage", "partiel", a.partiel);
    r.oui_non("apprentissage", "horloge", a.horloge);
    r.texte("apprentissage", "periode", a.periode);
    const evaluation_session& e = s.evaluation;
    r.texte("evaluation", "xmin", e.xmin);
    r.texte("evaluation", "xmax", e.xmax);
    r.texte("evaluation", "echantillons", e.echantillons);
    r.texte("evaluation", "horizon", e.horizon);
    r.texte("evaluation", "index", e.index);
    r.texte("evaluation", "bruit", e.bruit);
    const fonction_session& f = s.fonction;
    r.texte("fonction", "xmin", f.xmin);
    r.texte("fonction", "xmax", f.xmax);
    r.texte("fonction", "echantillons", f.echantillons);
    r.texte("fonction", "bruit", f.bruit);
    const source_session& o = s.source;
    r.texte("source", "genre", noms_genres[static_cast<int>(o.genre)]);
    r.texte("source", "expr", o.expr);
    r.texte("source", "reglages", o.reglages);
    r.reel("source", "xmin", o.xmin);
    r.reel("source", "xmax", o.xmax);
    r.entier("source", "nechant", o.nechant);
    r.reel("source", "bruit", o.bruit);
    const continu_session& c = s.continu;
    // The bound follows the table's size, so an algorithm added to noms_algorithmes needs no
    // change here.
    const bool connu = c.algorithme >= 0 && c.algorithme < static_cast<int>(std::size(noms_algorithmes));
    r.texte("continu", "algorithme", connu ? noms_algorithmes[c.algorithme] : std::to_string(c.algorithme));
    r.oui_non("continu", "echelle", c.echelle);
    r.texte("continu", "passes", c.passes);
    r.texte("continu", "cible", c.cible);
    r.texte("continu", "division.apprentissage", c.apprentissage);
    r.texte("continu", "division.validation", c.validation);
    r.texte("continu", "division.test", c.test);
    r.oui_non("continu", "arret_precoce", c.arret_precoce);
    r.texte("continu", "patience", c.patience);
    r.entier("hasard", "graine", s.graine);
    // Size, checksum and text all come from the same bytes; the first two let the reading tell a
    // cut network from an altered one.
    r.entier("reseau", "taille", static_cast<long long>(s.reseau.size()));
    r.texte("reseau", "crc32", crc_texte(crc32(s.reseau)));
    r.texte("reseau", "mlp", en_base64(s.reseau));
}

// ---------------------------------------------------------------- reading

[[noreturn]] void endommagee(const std::string& raison) { throw erreur_session(raison); }

// The keys of the file by section, the first of each name, whatever the case.
class lecteur {
public:
    // Sections whose names differ only in case are merged. emplace leaves a key already there
    // untouched, which is what makes the first of each name win.
    explicit lecteur(const fichier_profil& p) {
        for (const std::string& s : p.sections()) {
            auto& cles = sections_[minuscules(s)];
            for (auto& [cle, valeur] : p.cles(s)) cles.emplace(minuscules(cle), deprotege(valeur));
        }
    }
    // Looks names up as given, while the map holds them in lower case: callers must pass
    // lower-case sections and keys. find, unlike operator[], adds no empty section.
    bool a(const std::string& section, const std::string& cle) const {
        const auto s = sections_.find(section);
        return s != sections_.end() && s->second.count(cle) > 0;
    }
    // The reference points into the map and lives as long as the lecteur. Testing with a() first
    // turns a missing key into erreur_session, where at() would raise std::out_of_range.
    const std::string& texte(const std::string& section, const std::string& cle) const {
        if (!a(section, cle)) endommagee("la clé « " + cle + " » de la section [" + section + "] manque");
        return sections_.at(section).at(cle);
    }
    // For a key known to be there: its text is quoted in the message, and an absent key would be
    // reported as missing instead.
    [[noreturn]] void illisible(const std::string& section, const std::string& cle) const {
        endommagee("la clé « " + cle + " » de la section [" + section + "] ne se lit pas : « " +
                   texte(section, cle) + " »");
    }
    bool oui_non(const std::string& section, const std::string& cle) const {
        const std::string& t = texte(section, cle);
        // Only the two texts the writing produces are taken; "true" or an empty value is refused
        // rather than read as false.
        if (t != "0" && t != "1") illisible(section, cle);
        return t == "1";
    }
    // A key added after the first sessions were written: its default when
    // the file has none.
    std::string texte_ou(const std::string& section, const std::string& cle, const std::string& defaut) const {
        // The default stands in for an absent key only. One that is present but empty gives the
        // empty text.
        return a(section, cle) ? texte(section, cle) : defaut;
    }
    bool oui_non_ou(const std::string& section, const std::string& cle, bool defaut) const {
        // A key that is present still has to be 0 or 1; the default does not hide a damaged value.
        return a(section, cle) ? oui_non(section, cle) : defaut;
    }
    long long entier(const std::string& section, const std::string& cle, long long min, long long max) const {
        const std::string& t = texte(section, cle);
        long long v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // The end pointer must reach the end of the text, so "12a" is refused though 12 was read
        // from it. A number too large for long long comes back as an error code and is refused
        // too.
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < min || v > max)
            illisible(section, cle);
        return v;
    }
    float reel(const std::string& section, const std::string& cle) const {
        const std::optional<double> v = texte_vers_reel(texte(section, cle), '.');
        // Checked as a double before the cast, because converting a value beyond float's range is
        // undefined: 1e39 is finite as a double but above float's maximum, about 3.4e38, so it is
        // refused.
        if (!v || !std::isfinite(*v) || std::fabs(*v) > std::numeric_limits<float>::max()) illisible(section, cle);
        return static_cast<float>(*v);
    }
    // The index of the text among the names.
    template <std::size_t N>
    int parmi(const std::string& section, const std::string& cle, const char* const (&noms)[N]) const {
        const std::string& t = texte(section, cle);
        // Exact comparison, case and accents included; only the names of keys and sections are
        // read in any case.
        for (std::size_t i = 0; i < N; ++i)
            if (t == noms[i]) return static_cast<int>(i);
        illisible(section, cle);
    }

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

// Counterpart of ecrire_structure. The numeric fields are kept as texts and not parsed here, so a
// field that held something other than a number comes back as it showed.
etat_structure lire_structure(const lecteur& l) {
    const std::string sec = "structure";
    etat_structure s;
    s.mode = l.parmi(sec, "mode", noms_modes);
    s.borne_init = l.texte(sec, "borne_init");
    s.borne_init_max = l.texte(sec, "borne_init_max");
    s.couches = l.texte(sec, "couches");
    s.borne_poids = l.texte(sec, "borne_poids");
    s.entrees = l.texte(sec, "entrees");
    s.connection = l.oui_non(sec, "connection");
    s.coeffs_lies = l.oui_non(sec, "memes_coeffs");
    for (std::size_t i = 0; i < s.lignes.size(); ++i) {
        etat_ligne& e = s.lignes[i];
        const std::string p = std::string(noms_lignes[i]) + ".";
        e.neurones = l.texte(sec, p + "neurones");
        // Gives the index in noms_transfert; a text that is none of its names raises
        // erreur_session.
        e.transfert = l.parmi(sec, p + "transfert", noms_transfert);
        e.parametre = l.texte(sec, p + "parametre");
        e.seuils = l.oui_non(sec, p + "seuil");
        e.eta = l.texte(sec, p + "eta");
        e.alpha = l.texte(sec, p + "alpha");
    }
    return s;
}

void lire_reste(const lecteur& l, session& s) {
    options_session& a = s.apprentissage;
    a.stochastic = l.oui_non("apprentissage", "stochastic");
    a.inertie = l.oui_non("apprentissage", "inertie");
    a.aleatoire = l.oui_non("apprentissage", "aleatoire");
    a.adaptation = l.oui_non("apprentissage", "auto");
    a.partiel = l.oui_non("apprentissage", "partiel");
    a.horloge = l.oui_non("apprentissage", "horloge");
    a.periode = l.texte("apprentissage", "periode");
    evaluation_session& e = s.evaluation;
    e.xmin = l.texte("evaluation", "xmin");
    e.xmax = l.texte("evaluation", "xmax");
    e.echantillons = l.texte("evaluation", "echantillons");
    e.horizon = l.texte("evaluation", "horizon");
    e.index = l.texte("evaluation", "index");
    e.bruit = l.texte("evaluation", "bruit");
    fonction_session& f = s.fonction;
    f.xmin = l.texte("fonction", "xmin");
    f.xmax = l.texte("fonction", "xmax");
    f.echantillons = l.texte("fonction", "echantillons");
    f.bruit = l.texte("fonction", "bruit");
    source_session& o = s.source;
    // The cast is sound because parmi returns 0 to 3, the four values of genre_source.
    o.genre = static_cast<genre_source>(l.parmi("source", "genre", noms_genres));
    o.expr = l.texte("source", "expr");
    o.reglages = l.texte("source", "reglages");
    // The key must be there for every kind of source, but its text may be empty unless the source
    // is a table.
    if (o.genre == genre_source::tableau && o.reglages.empty())
        endommagee("les réglages du tableau de la section [source] manquent");
    // A trial reading whose result is dropped: settings that do not parse are reported when the
    // session is opened, and the text itself is what the session keeps.
    if (o.genre == genre_source::tableau) try {
            reglages_depuis_texte(o.reglages, o.expr);
        } catch (const erreur_conversion& e) {
            endommagee("les réglages du tableau de la section [source] ne se lisent pas : " + std::string(e.what()));
        }
    o.xmin = l.reel("source", "xmin");
    o.xmax = l.reel("source", "xmax");
    // Bounded to int so that the cast loses nothing; the count itself is not judged here, and a
    // negative one passes.
    o.nechant = static_cast<int>(l.entier("source", "nechant", std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
    o.bruit = l.reel("source", "bruit");
    continu_session& c = s.continu;
    // The earlier name is tested first, since parmi would refuse it as unknown; it stands for the
    // algorithm at index 0.
    c.algorithme = l.texte("continu", "algorithme") == nom_passe_ancien
                       ? 0
                       : l.parmi("continu", "algorithme", noms_algorithmes);
    c.echelle = l.oui_non("continu", "echelle");
    c.passes = l.texte("continu", "passes");
    c.cible = l.texte("continu", "cible");
    // Must come after c.algorithme is read, as the defaults depend on it, and before the lines
    // below, which pass the current fields as the value for an absent key. A file holding only
    // division.test keeps the defaults for the other settings.
    defauts_division_session(c);
    c.apprentissage = l.texte_ou("continu", "division.apprentissage", c.apprentissage);
    c.validation = l.texte_ou("continu", "division.validation", c.validation);
    c.test = l.texte_ou("continu", "division.test", c.test);
    c.arret_precoce = l.oui_non_ou("continu", "arret_precoce", c.arret_precoce);
    c.patience = l.texte_ou("continu", "patience", c.patience);
    // Bounded to 0 .. graine_max before the cast, so a negative seed is refused rather than
    // wrapped round.
    s.graine = static_cast<unsigned>(l.entier("hasard", "graine", 0, graine_max));
}

// The network's bytes, checked against their size and their CRC-32.
std::vector<std::uint8_t> lire_octets_reseau(const lecteur& l) {
    const long long taille = l.entier("reseau", "taille", 0, std::numeric_limits<long long>::max());
    const std::string& crc = l.texte("reseau", "crc32");
    std::optional<std::vector<std::uint8_t>> o = depuis_base64(l.texte("reseau", "mlp"));
    if (!o) endommagee("le réseau de la section [reseau] n'est pas écrit en base64");
    // Compared before the checksum, so that a cut or lengthened network is reported with both
    // sizes.
    if (static_cast<long long>(o->size()) != taille)
        endommagee("le réseau de la section [reseau] fait " + std::to_string(o->size()) + " octets au lieu des " +
                   std::to_string(taille) + " annoncés");
    // Lower-cased because crc_texte gives lower case; being a comparison of texts, it also needs
    // the leading zeros.
    if (minuscules(crc) != crc_texte(crc32(*o)))
        endommagee("le réseau de la section [reseau] ne correspond pas à sa somme de contrôle (crc32)");
    // The move is explicit because *o is not a local variable's name: without it the whole network
    // would be copied.
    return std::move(*o);
}

void verifier_version(const lecteur& l) {
    // Without this key the text is taken for something other than a session, and raises the plain
    // erreur_session.
    if (!l.a("session", "version"))
        endommagee("ce n'est pas le texte d'une session : la clé « version » de la section [session] manque");
    // The whole range of long long is let through so that any integer reaches the test below: "2"
    // gives the version error, "abc" the unreadable-key one.
    const long long v = l.entier("session", "version", std::numeric_limits<long long>::min(),
                                 std::numeric_limits<long long>::max());
    if (v != version_session)
        throw erreur_version_session("elle est de la version " + std::to_string(v) +
                                         ", que ce programme ne connaît pas : il lit la version " +
                                         std::to_string(version_session),
                                     v);
}

bool finit_par(const std::string& nom, const std::string& fin) {
    // fin must be given in lower case. The length test comes first, as the subtraction would wrap
    // round for a name shorter than the ending.
    return nom.size() >= fin.size() && minuscules(nom.substr(nom.size() - fin.size())) == fin;
}

}  // namespace

std::vector<std::uint8_t> ecrire_session(const session& s) {
    redacteur r;
    r.entier("session", "version", version_session);
    ecrire_structure(r, s.structure);
    ecrire_reste(r, s);
    return r.fin();
}

session lire_session(std::span<const std::uint8_t> donnees) {
    fichier_profil p;
    try {
        // Undecodable bytes become an erreur_session like any other damage, so callers have one
        // family of errors to catch.
        p = fichier_profil::depuis_octets(octets(donnees.begin(), donnees.end()));
    } catch (const erreur_decodage& e) {
        endommagee(std::string("son texte ne peut pas être décodé : ") + e.what());
    }
    const lecteur l(p);
    // Before any other key, so that a session of another version is reported as such and not as
    // one with missing keys.
    verifier_version(l);
    session s;
    s.structure = lire_structure(l);
    lire_reste(l, s);
    s.reseau = lire_octets_reseau(l);
    return s;
}

// s.algorithme must be set beforehand; the shares, early stopping and patience are overwritten
// whatever they held.
void defauts_division_session(continu_session& s) {
    const parts_division p = division_par_defaut(static_cast<algorithme>(s.algorithme));
    s.apprentissage = std::to_string(p.apprentissage);
    s.validation = std::to_string(p.validation);
    s.test = std::to_string(p.test);
    // Early stopping starts on exactly when some samples go to validation; a share of 0 starts it
    // off.
    s.arret_precoce = p.validation != 0;
    s.patience = std::to_string(patience_par_defaut);
}

// "a" gives "a.wbs", "a.WBS" stays as it is, and "a.txt" gives "a.txt.wbs".
std::string nom_fichier_session(const std::string& nom) { return finit_par(nom, ".wbs") ? nom : nom + ".wbs"; }

void enregistrer_session(const std::string& chemin, const session& s, std::size_t taille_max) {
    const octets texte = ecrire_session(s);
    // The limit applies to the finished text, where base64 takes four characters for three bytes
    // of network. A text of exactly taille_max is accepted.
    if (texte.size() > taille_max) {
        const auto [taille, limite] = textes_octets(static_cast<double>(texte.size()), static_cast<double>(taille_max));
        throw erreur_ecriture(chemin, "la session ferait " + taille + ", plus que les " + limite +
                                          " qu'une session peut tenir");
    }
    ecrire_fichier(chemin, texte);
}

session charger_session(const std::string& chemin) {
    const lecture_fichier f(chemin);
    // Tested before the contents are loaded, so an oversized file is never read into memory. A
    // file that did not open goes on to lire_fichier, whose empty result gives the message below.
    if (f.ouverte() && f.taille() > taille_lecture_max) {
        const auto [taille, limite] =
            textes_octets(static_cast<double>(f.taille()), static_cast<double>(taille_lecture_max));
        throw erreur_session("La session « " + chemin + " » est trop grande pour être lue : " + taille + ", " +
                             limite + " au plus.");
    }
    const std::optional<octets> contenu = lire_fichier(chemin);
    if (!contenu) throw erreur_session("Impossible de lire la session « " + chemin + " ».");
    try {
        // The version error is caught first because it derives from erreur_session: in the other
        // order it would be reported as damage and its version number lost.
        return lire_session(*contenu);
    } catch (const erreur_version_session& e) {
        throw erreur_version_session("La session « " + chemin + " » : " + e.what() + ".", e.version);
    } catch (const erreur_session& e) {
        throw erreur_session("La session « " + chemin + " » est endommagée : " + e.what() + ".");
    }
}

std::unique_ptr<TANN> reseau_de_session(const session& s, const std::string& chemin) {
    bool incomplet = false;
    std::unique_ptr<TANN> r;
    try {
        // chemin serves the messages only; the network comes from the bytes in s. incomplet tells
        // of a network decoded in part, which is refused below like one that gave nothing.
        r = decoder_reseau(s.reseau, &incomplet);
    } catch (const erreur_indice& e) {
        throw erreur_session("La session « " + chemin + " » tient un réseau trop grand : " + e.what());
    }
    if (!r || incomplet)
        throw erreur_session("La session « " + chemin +
                             " » est endommagée : le réseau de la section [reseau] n'est pas un réseau lisible.");
    return r;
}

source_session source_de(const fonction& f) {
    source_session s;
    // The table test comes first: fonction_de sets fichier for tables as well, so testing fichier
    // first would class a table as a values file.
    s.genre = est_tableau(f) ? genre_source::tableau : f.fichier ? genre_source::valeurs : genre_source::expression;
    s.expr = f.expr;
    s.reglages = f.tableau;
    s.xmin = f.xmin;
    s.xmax = f.xmax;
    s.nechant = f.nechant;
    s.bruit = f.bruit;
    return s;
}

std::optional<fonction> fonction_de(const source_session& s) {
    if (s.genre == genre_source::aucune) return std::nullopt;
    fonction f;
    f.fichier = s.genre != genre_source::expression;
    f.expr = s.expr;
    // Settings are carried over for a table only; text left in reglages by another kind is
    // dropped.
    if (s.genre == genre_source::tableau) f.tableau = s.reglages;
    f.xmin = s.xmin;
    f.xmax = s.xmax;
    f.nechant = s.nechant;
    f.bruit = s.bruit;
    return f;
}

// Limits, sample count and noise are not compared, so an entry still matches after those were
// edited.
int entree_de_source(const catalogue& c, const source_session& s) {
    const std::optional<fonction> f = fonction_de(s);
    if (!f) return -1;
    auto nomme = [&](int i) {
        const fonction& e = c.fonctions[static_cast<std::size_t>(i)];
        return e.fichier == f->fichier && e.expr == f->expr && e.tableau == f->tableau;
    };
    // Several entries may match; keeping the selected one avoids moving the selection to a twin of
    // lower index.
    if (c.selectionnee() && nomme(c.selection)) return c.selection;
    for (int i = 0; i < c.nombre; ++i)
        if (nomme(i)) return i;
    return -1;
}

std::optional<std::string> fichier_de_source(const source_session& s, const std::string& dossier_donnees) {
    // For both kinds expr holds the file's path, whereas for an expression it is a formula and
    // must not be taken for one.
    if (s.genre != genre_source::valeurs && s.genre != genre_source::tableau) return std::nullopt;
    return chemin_valeurs(s.expr, dossier_donnees);
}

std::string message_source_absente(const std::string& fichier, const std::string& session) {
    return "Le fichier d'échantillons « " + fichier + " » de la session « " + session + " » n'existe pas.";
}
