/*
 * Turns the bytes of a text table into (x, y) samples added to a serie, and writes the reading
 * settings as one line of text and reads them back. The bytes are decoded if need be and walked by
 * parcourir_csv, which hands cells and row ends to one of two receivers: a short one for the
 * preview, and one that finds the chosen columns, reads their cells and collects the points. The
 * second keeps what went wrong as a message until verifier is called after the walk. lire_tableau
 * makes its checks and conversions on these collected points first and touches the serie last.
 */
#include "core/tableau.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "core/catalogue.h"
#include "core/generation.h"

namespace {

// Stands for a column that is not in use: no cell index reaches it, so the comparisons in champ
// fail and verifier passes over it.
constexpr std::size_t aucune = static_cast<std::size_t>(-1);
// As many samples as a values file of the read limit holds.
constexpr std::size_t echantillons_max = taille_lecture_max / 8;

std::string_view en_vue(std::span<const std::uint8_t> o) {
    return {reinterpret_cast<const char*>(o.data()), o.size()};
}

// A cell cut after caracteres_apercu characters, UTF-8 sequences kept whole.
std::string pour_apercu(std::string_view t) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;  // within a sequence
        // The count is compared before it grows: a text of exactly 200 characters comes back
        // whole, and a longer one is cut where its 201st character begins.
        if (caracteres++ == caracteres_apercu) return std::string(t.substr(0, i)) + "…";
    }
    return std::string(t);
}

// The first rows as text.
class collecte_apercu {
public:
    void champ(std::string_view t) {
        if (!complet()) cellules_.push_back(pour_apercu(t));
    }
    void rangee(std::size_t ligne, bool vide) {
        // Blank rows take no place in the preview. The cells and the line number are pushed
        // together, so that rangees[k] and lignes[k] describe the same row.
        if (!complet() && !vide) {
            a.colonnes = std::max(a.colonnes, cellules_.size());
            a.rangees.push_back(std::move(cellules_));
            a.lignes.push_back(ligne);
        }
        // Needed for blank rows, whose cells must not run into the next row, and after the move
        // above, which leaves the vector in an unspecified state.
        cellules_.clear();
    }
    bool complet() const { return a.rangees.size() == rangees_apercu; }

    apercu_tableau a;

private:
    std::vector<std::string> cellules_;
};

class recepteur_apercu final : public recepteur_csv {
public:
    void champ(std::size_t, std::string_view t) override { c.champ(t); }
    bool rangee(std::size_t ligne, std::size_t, bool vide) override {
        c.rangee(ligne, vide);
        return !c.complet();
    }
    collecte_apercu c;
};

std::string du_fichier(const std::string& chemin) { return "du fichier « " + chemin + " »"; }

// The samples of the data rows, x as read (a number, a time in seconds or
// the row's number), and the rows left out.
class lecteur_tableau final : public recepteur_csv {
public:
    // Without a header line there are no names to look up, so the column indexes are settled
    // before the first cell; a failure waits in erreur_ for verifier. nouvelle_rangee must also
    // run before the first cell, since it sets garde_ from the filter.
    explicit lecteur_tableau(const reglages_tableau& r) : r_(r), entete_attendue_(r.entete) {
        if (!r.entete) resoudre();
        nouvelle_rangee();
    }

    void champ(std::size_t k, std::string_view t) override {
        apercu_.champ(t);
        // Header cells are trimmed before they are kept, so " date " in the file is found under
        // the name "date".
        if (entete_attendue_) {
            noms_.emplace_back(rogner_cellule(t));
            return;
        }
        // Three separate tests rather than a chain, because one column may serve as x, y and
        // filter at once. A date leaves seconds in x_, which dates_en_x converts once all the rows
        // are known.
        if (k == cx_) x_lu_ = r_.x_date ? lire_date(t, x_) : lire_nombre(t, r_.decimale, x_);
        if (k == cy_) y_lu_ = lire_nombre(t, r_.decimale, y_);
        if (k == cf_) garde_ = rogner_cellule(t) == r_.valeur_filtre;
    }

    bool rangee(std::size_t ligne, std::size_t champs, bool vide) override {
        apercu_.rangee(ligne, vide);
        bool suite = true;
        if (!vide) {
            colonnes_ = std::max(colonnes_, champs);
            // The header is the first row that is not blank; blank rows before it leave
            // entete_attendue_ set.
            if (entete_attendue_) {
                entete_attendue_ = false;
                suite = resoudre();
            } else if (garde_) {
                suite = donnee(ligne);
            }
        }
        // Blank rows ahead of the header have put their cells here too; left in place, they would
        // shift the indexes that colonne finds.
        noms_.clear();
        nouvelle_rangee();
        return suite;
    }

    // What the reading found wrong, once it is over.
    void verifier() const {
        // Comes before the width check, because a failed lookup leaves the remaining indexes at
        // aucune.
        if (!erreur_.empty()) throw erreur_fichier(erreur_);
        if (colonnes_ == 0) return;  // no row at all
        // Compared with the widest row, not with each one: for rows of 3, 5 and 4 cells, index 4
        // passes and index 5 raises. A shorter row just has that cell unread.
        for (const std::size_t k : {cx_, cy_, cf_})
            if (k != aucune && k >= colonnes_)
                throw erreur_fichier("Le fichier « " + r_.chemin + " » n'a pas de colonne n° " + std::to_string(k + 1) +
                                     " : ses lignes en ont " + std::to_string(colonnes_) + " au plus.");
    }

    std::vector<echantillon> points;
    std::size_t ignorees = 0;
    std::vector<std::size_t> premieres_ignorees;
    collecte_apercu apercu_;

private:
    void nouvelle_rangee() {
        x_lu_ = y_lu_ = false;
        // With a filter, a row starts as left out and champ must find the wanted value to keep it;
        // a row too short to have the filter cell therefore stays out.
        garde_ = !r_.filtre;
    }

    bool donnee(std::size_t ligne) {
        // The rank grows before the cells are judged, so a row left out still uses its number: y
        // cells 5, NA, 7 give samples at x = 0 and x = 2. Rows the filter drops never get here and
        // use none.
        const auto rang = static_cast<double>(rang_++);
        if (r_.x_ligne) {
            x_ = rang;
            x_lu_ = true;
        }
        if (!x_lu_ || !y_lu_) {
            ++ignorees;
            if (premieres_ignorees.size() < ignorees_citees) premieres_ignorees.push_back(ligne);
            return true;
        }
        // Tested before the push, so a table with exactly echantillons_max samples is still
        // accepted.
        if (points.size() == echantillons_max) {
            erreur_ = "Le fichier « " + r_.chemin + " » a plus de " + std::to_string(echantillons_max) +
                      " échantillons (ligne n° " + std::to_string(ligne) +
                      "), plus qu'un fichier de valeurs n'en tient.";
            return false;
        }
        points.push_back({x_, y_});
        return true;
    }

    // The chosen columns' indexes, by their names in the header when given.
    bool resoudre() {
        // The && stops at the first column that fails, so erreur_ names that one: y is looked up
        // first, then x, then the filter column.
        return colonne(r_.y, cy_) && (r_.x_ligne || colonne(r_.x, cx_)) &&
               (!r_.filtre || colonne(r_.colonne_filtre, cf_));
    }
    bool colonne(const colonne_tableau& c, std::size_t& k) {
        if (r_.entete && !c.nom.empty()) {
            // The comparison is exact, and of several equal headers the first one wins: with t, v,
            // v the name v gives index 1.
            const auto it = std::find(noms_.begin(), noms_.end(), c.nom);
            if (it != noms_.end()) {
                k = static_cast<std::size_t>(it - noms_.begin());
                return true;
            }
            erreur_ = "Le fichier « " + r_.chemin + " » n'a pas de colonne « " + c.nom + " ».";
            return false;
        }
        if (c.indice < 0) {
            erreur_ = "Le fichier « " + r_.chemin + " » n'a pas de colonne n° " + std::to_string(c.indice + 1) + ".";
            return false;
        }
        k = static_cast<std::size_t>(c.indice);
        return true;
    }

    // Held by reference, so the settings must outlive the reader.
    const reglages_tableau& r_;
    bool entete_attendue_;
    std::vector<std::string> noms_;  // of the header line
    std::size_t cx_ = aucune, cy_ = aucune, cf_ = aucune;
    std::size_t colonnes_ = 0;       // the most cells of a row
    std::size_t rang_ = 0;           // of the next data row
    double x_ = 0, y_ = 0;
    bool x_lu_ = false, y_lu_ = false, garde_ = true;
    std::string erreur_;
};

// Times in seconds become the time since the earliest, in hours when the
// median gap between one row and the next is less than a day, else in days.
void dates_en_x(std::vector<echantillon>& p, lecture_tableau& l) {
    l.unite = unite_temps::jours;
    if (p.empty()) return;
    double origine = p.front().x;
    std::vector<double> ecarts;
    ecarts.reserve(p.size());
    for (std::size_t k = 0; k < p.size(); ++k) {
        origine = std::min(origine, p[k].x);
        // Rows with the same time give no gap, otherwise many repeats would pull the median to
        // zero; the absolute value allows for rows in descending order.
        if (k > 0 && p[k].x != p[k - 1].x) ecarts.push_back(std::fabs(p[k].x - p[k - 1].x));
    }
    if (!ecarts.empty()) {
        // For an even count this is the lower of the two middle gaps: 3600 and 172800 give index
        // 0, so 3600, and the unit is hours. With no gap at all the unit stays days.
        const auto milieu = ecarts.begin() + static_cast<std::ptrdiff_t>((ecarts.size() - 1) / 2);
        std::nth_element(ecarts.begin(), milieu, ecarts.end());
        if (*milieu < 86400) l.unite = unite_temps::heures;
    }
    const double duree = l.unite == unite_temps::heures ? 3600 : 86400;
    // In hours, a row 7200 seconds after the earliest gets x = 2. The earliest need not be the
    // first row, hence the full pass above before this one.
    for (echantillon& e : p) e.x = (e.x - origine) / duree;
    l.origine = texte_date(origine);
}

float amplitude_de(const std::vector<echantillon>& p, const std::string& chemin) {
    // Must come first: on an empty range minmax_element returns the end, which may not be
    // dereferenced.
    if (p.empty()) return amplitude_sans_echantillon;
    const auto [lo, hi] = std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.y < b.y; });
    try {
        return en_simple(arith::fini(hi->y - lo->y));
    } catch (const erreur_arithmetique& e) {
        throw erreur_arithmetique(std::string(e.what()) + " : l'amplitude des valeurs " + du_fichier(chemin) +
                                  " dépasse la simple précision.");
    }
}

// The rows of the text the bytes hold: read where they lie when they are
// UTF-8 already, otherwise from their decoded copy.
void parcourir_decode(std::span<const std::uint8_t> octets, const reglages_tableau& r, recepteur_csv& recepteur) {
    const std::string_view brut = en_vue(octets);
    if (deja_utf8(brut)) {
        parcourir_csv(brut, r.separateur, r.chemin, recepteur);
        return;
    }
    // The copy has to live until the walk ends, since the text handed to parcourir_csv lies in it.
    const texte_decode d = decoder_texte(brut);
    parcourir_csv(d.texte, r.separateur, r.chemin, recepteur);
}

// ------------------------------------------------------------ settings as text

const char* const noms_separateurs[] = {"virgule", "point-virgule", "tabulation", "espaces"};
// In this array and the one above, a name's position is the enumerator's numeric value: choix and
// nom_decimale cast between the two, so the order must follow the enumeration.
const char* const noms_decimales[] = {"point", "virgule"};

// The characters that have a meaning in the settings line, or that trimming a pair would remove.
// ':' is not among them because a column is split at its first one only. The unsigned cast keeps
// UTF-8 bytes from comparing as below 0x20.
bool a_encoder(char c) {
    const auto b = static_cast<unsigned char>(c);
    return c == '%' || c == ';' || c == '=' || c == ' ' || b < 0x20 || b == 0x7F;
}

std::string encoder(std::string_view t) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const char c : t) {
        if (!a_encoder(c)) {
            s += c;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        // The two digits are the high and the low half of the byte: '%' itself, 0x25, becomes
        // "%25".
        s += '%';
        s += hex[b >> 4];
        s += hex[b & 0xF];
    }
    return s;
}

[[noreturn]] void illisible(std::string_view cle, std::string_view valeur) {
    throw erreur_conversion("Réglage de tableau illisible : « " + std::string(cle) + "=" + std::string(valeur) +
                            " ».");
}

int chiffre_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decoder(std::string_view cle, std::string_view t) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            s += t[i];
            continue;
        }
        // Both digits must lie within the text; a '%' cut short, as in "20%2", gives -1 and is
        // refused, not copied.
        const int h = i + 2 < t.size() ? chiffre_hex(t[i + 1]) : -1;
        const int l = h >= 0 ? chiffre_hex(t[i + 2]) : -1;
        if (l < 0) illisible(cle, t);
        s += static_cast<char>(h * 16 + l);
        i += 2;
    }
    return s;
}

std::string colonne_en_texte(const colonne_tableau& c) {
    std::string t = std::to_string(c.indice);
    if (!c.nom.empty()) t.append(1, ':').append(encoder(c.nom));
    return t;
}

// "3" or "3:nom".
colonne_tableau colonne_depuis_texte(std::string_view cle, std::string_view t) {
    const std::size_t deux_points = t.find(':');
    const std::string_view nombre = t.substr(0, deux_points);
    colonne_tableau c;
    if (nombre.empty() || nombre.size() > 9 || !std::all_of(nombre.begin(), nombre.end(), [](char ch) {
            return ch >= '0' && ch <= '9';
        }))
        illisible(cle, t);
    // The limit of nine digits above keeps the value within an int, so stoi cannot overflow here.
    c.indice = std::stoi(std::string(nombre));
    // Splits at the first ':' alone, so "3:a:b" is index 3 with the name "a:b".
    if (deux_points != std::string_view::npos) c.nom = decoder(cle, t.substr(deux_points + 1));
    return c;
}

// Takes the array by reference so that N is deduced from it and the loop follows when a name is
// added. There is no return after the loop because illisible always throws.
template <std::size_t N>
int choix(std::string_view cle, std::string_view t, const char* const (&noms)[N]) {
    for (std::size_t k = 0; k < N; ++k)
        if (t == noms[k]) return static_cast<int>(k);
    illisible(cle, t);
}

bool booleen(std::string_view cle, std::string_view t) {
    if (t != "0" && t != "1") illisible(cle, t);
    return t == "1";
}

// A key that matches no branch falls through without effect, and a key given twice keeps its last
// value.
void lire_reglage(reglages_tableau& r, std::string_view cle, std::string_view v) {
    if (cle == "separateur") {
        r.separateur = static_cast<separateur_champs>(choix(cle, v, noms_separateurs));
    } else if (cle == "decimale") {
        r.decimale = static_cast<separateur_decimal>(choix(cle, v, noms_decimales));
    } else if (cle == "entete") {
        r.entete = booleen(cle, v);
    } else if (cle == "date") {
        r.x_date = booleen(cle, v);
    } else if (cle == "y") {
        r.y = colonne_depuis_texte(cle, v);
    } else if (cle == "x") {
        // "ligne" cannot be mistaken for a column, since a column's text starts with a digit. The
        // column is then put back to its default.
        r.x_ligne = v == "ligne";
        r.x = r.x_ligne ? colonne_tableau{} : colonne_depuis_texte(cle, v);
    } else if (cle == "filtre") {
        // The key's presence is what turns the filter on; reglages_en_texte writes it only when
        // the filter is in use.
        r.filtre = true;
        r.colonne_filtre = colonne_depuis_texte(cle, v);
    } else if (cle == "valeur") {
        r.valeur_filtre = decoder(cle, v);
    }
}

}  // namespace

std::string reglages_en_texte(const reglages_tableau& r) {
    std::string t = std::string("separateur=") + nom_separateur(r.separateur) +
                    ";decimale=" + nom_decimale(r.decimale) + ";entete=" + (r.entete ? "1" : "0") +
                    ";x=" + (r.x_ligne ? "ligne" : colonne_en_texte(r.x)) + ";date=" + (r.x_date ? "1" : "0") +
                    ";y=" + colonne_en_texte(r.y);
    if (r.filtre) t += ";filtre=" + colonne_en_texte(r.colonne_filtre) + ";valeur=" + encoder(r.valeur_filtre);
    return t;
}

reglages_tableau reglages_depuis_texte(std::string_view texte, const std::string& chemin) {
    reglages_tableau r;
    r.chemin = chemin;
    while (!texte.empty()) {
        // Without a further ';' find gives npos, which min brings back to the length; the second
        // min below does the same for the step past the separator.
        const std::size_t fin = std::min(texte.find(';'), texte.size());
        const std::string_view paire = rogner_cellule(texte.substr(0, fin));
        texte.remove_prefix(std::min(fin + 1, texte.size()));
        if (paire.empty()) continue;
        const std::size_t egal = paire.find('=');
        if (egal == std::string_view::npos) illisible(paire, "");
        lire_reglage(r, paire.substr(0, egal), paire.substr(egal + 1));
    }
    return r;
}

const char* nom_separateur(separateur_champs s) { return noms_separateurs[static_cast<int>(s)]; }
const char* nom_decimale(separateur_decimal d) { return noms_decimales[static_cast<int>(d)]; }

std::optional<separateur_champs> separateur_nomme(std::string_view nom) {
    // Exact match, letter case included.
    for (std::size_t k = 0; k < std::size(noms_separateurs); ++k)
        if (nom == noms_separateurs[k]) return static_cast<separateur_champs>(k);
    return std::nullopt;
}

std::optional<separateur_decimal> decimale_nommee(std::string_view nom) {
    for (std::size_t k = 0; k < std::size(noms_decimales); ++k)
        if (nom == noms_decimales[k]) return static_cast<separateur_decimal>(k);
    return std::nullopt;
}

std::string texte_colonne(const colonne_tableau& c) {
    return c.nom.empty() ? "colonne " + std::to_string(c.indice + 1) : c.nom;
}

const char* nom_unite(unite_temps u) {
    switch (u) {
    case unite_temps::jours: return "jours";
    case unite_temps::heures: return "heures";
    case unite_temps::aucune: return "";
    }
    return "";
}

apercu_tableau lire_apercu(std::span<const std::uint8_t> octets, const reglages_tableau& r) {
    recepteur_apercu a;
    parcourir_decode(octets, r, a);
    // A member of a local variable is not moved implicitly on return, so the move has to be
    // written.
    return std::move(a.c.a);
}

lecture_tableau lire_tableau(std::span<const std::uint8_t> octets, const reglages_tableau& r, serie& s) {
    lecteur_tableau lecteur(r);
    parcourir_decode(octets, r, lecteur);
    lecteur.verifier();
    lecture_tableau l;
    // x_date may still be set when x is the row number; those ranks are not seconds and must not
    // be converted.
    if (r.x_date && !r.x_ligne) dates_en_x(lecteur.points, l);
    l.amplitude = amplitude_de(lecteur.points, r.chemin);
    l.echantillons = lecteur.points.size();
    l.ignorees = lecteur.ignorees;
    l.premieres_ignorees = std::move(lecteur.premieres_ignorees);
    l.apercu = std::move(lecteur.apercu_.a);
    // From here on the serie changes, so verifier and amplitude_de, which can raise, have to stay
    // above.
    s.reserver(static_cast<std::size_t>(s.nombre()) + lecteur.points.size());
    for (const echantillon& e : lecteur.points) s.ajouter(e.x, e.y);
    return l;
}

std::vector<std::uint8_t> lire_octets_tableau(const std::string& chemin) {
    if (!fichier_existe(chemin)) throw erreur_fichier("Le fichier « " + chemin + " » n'existe pas.");
    {
        // The size is checked before anything is loaded, in a block of its own so that f is gone
        // when the file is read below. A file that does not open passes through here and is
        // reported by the empty result of lire_fichier.
        lecture_fichier f(chemin);
        if (f.ouverte() && f.taille() > taille_lecture_max)
            throw erreur_fichier("Le fichier « " + chemin + " » dépasse " + std::to_string(taille_lecture_max >> 20) +
                                 " Mio, la taille la plus grande qui se lise.");
    }
    std::optional<octets> contenu = lire_fichier(chemin);
    if (!contenu) throw erreur_fichier("Impossible de lire le fichier « " + chemin + " ».");
    return std::move(*contenu);
}

lecture_tableau importer_tableau(const reglages_tableau& r, serie& s) {
    // The temporary vector lives until the whole expression ends, so the span over it holds during
    // the entire call.
    return lire_tableau(lire_octets_tableau(r.chemin), r, s);
}

sort_rangee sort_de_rangee(const std::vector<std::string>& cellules, const reglages_tableau& r) {
    // An index beyond the row gives an empty text, which reads neither as a number nor as a date,
    // so a short row counts as left out.
    auto cellule = [&cellules](const colonne_tableau& c) -> std::string_view {
        return c.indice >= 0 && static_cast<std::size_t>(c.indice) < cellules.size()
                   ? std::string_view(cellules[static_cast<std::size_t>(c.indice)])
                   : std::string_view();
    };
    // The filter is judged before the cells are read, so an unreadable row outside the filter is
    // not reported as ignoree.
    if (r.filtre && rogner_cellule(cellule(r.colonne_filtre)) != r.valeur_filtre) return sort_rangee::hors_filtre;
    double v;
    // v is scratch for both cells: what counts here is whether they read, not their values.
    const bool x_lu = r.x_ligne || (r.x_date ? lire_date(cellule(r.x), v) : lire_nombre(cellule(r.x), r.decimale, v));
    return x_lu && lire_nombre(cellule(r.y), r.decimale, v) ? sort_rangee::echantillon : sort_rangee::ignoree;
}
