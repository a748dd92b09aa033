/*
 * Guesses how to read a table by trying it: the text is split into at most 100 non-blank rows,
 * each cell is classed as empty, number, date or text, and counts over those classes decide
 * everything else. The order matters, since the rows depend on the field separator, the header
 * test on the decimal separator, and the columns on both and on the header. Entry points taking
 * bytes first cut and decode the start of the table, then join the text path. No state is kept
 * between calls: rows are copied out of the parser and passed along by reference.
 */
#include "core/tableau_detection.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/decodage.h"
#include "platform/erreurs.h"

namespace {

using rangees = std::vector<std::vector<std::string>>;

// Copies each field, because the parser's text lives only during the call. Blank rows are dropped,
// and returning false at rangees_detection rows ends the parse early. The clear() after the move
// gives the next row an empty vector whichever branch was taken.
class collecte final : public recepteur_csv {
public:
    void champ(std::size_t, std::string_view t) override { cellules_.emplace_back(t); }
    bool rangee(std::size_t, std::size_t, bool vide) override {
        if (!vide) r.push_back(std::move(cellules_));
        cellules_.clear();
        return r.size() < rangees_detection;
    }
    rangees r;

private:
    std::vector<std::string> cellules_;
};

// The first rows as the separator splits them; a limit reached stops there
// (the import itself reports it).
rangees premieres_rangees(std::string_view texte, separateur_champs s) {
    collecte c;
    try {
        parcourir_csv(texte, s, "", c);
    } catch (const erreur_fichier&) {
    }
    // Rows completed before an exception are kept. The explicit move is needed because c.r is a
    // member, which a plain return would copy.
    return std::move(c.r);
}

enum class genre { vide, nombre, date, texte };

// The number is tried before the date, so a cell that reads as both counts as a number. The value
// read into v is discarded. With the comma as decimal separator, "1.5" is text.
genre genre_de(std::string_view cellule, separateur_decimal d) {
    double v;
    if (rogner_cellule(cellule).empty()) return genre::vide;
    if (lire_nombre(cellule, d, v)) return genre::nombre;
    if (lire_date(cellule, v)) return genre::date;
    return genre::texte;
}

// A number with either decimal separator, or a date.
bool lisible(std::string_view cellule) {
    const genre g = genre_de(cellule, separateur_decimal::point);
    return g == genre::nombre || g == genre::date || genre_de(cellule, separateur_decimal::virgule) == genre::nombre;
}

// How well the separator splits the rows: the share of rows with the most
// frequent field count (0 when that count is below two), times one plus the
// share of readable cells below the first row.
double note(const rangees& r) {
    // An empty set must leave here: max_element would return end(), which is dereferenced below.
    if (r.empty()) return 0;
    std::map<std::size_t, std::size_t> comptes;
    for (const auto& rangee : r) ++comptes[rangee.size()];
    const auto mode = std::max_element(comptes.begin(), comptes.end(), [](auto a, auto b) {
        // On equal frequency the larger field count wins: with 5 rows of 2 fields and 5 of 3, the
        // mode is 3.
        return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
    if (mode->first < 2) return 0;
    std::size_t pleines = 0, lisibles = 0;
    // The first row may be a header, so its cells are not judged unless it is the only row.
    for (std::size_t i = r.size() > 1 ? 1 : 0; i < r.size(); ++i)
        for (const std::string& c : r[i]) {
            if (rogner_cellule(c).empty()) continue;
            ++pleines;
            lisibles += lisible(c) ? 1 : 0;
        }
    const double part = pleines == 0 ? 0 : static_cast<double>(lisibles) / static_cast<double>(pleines);
    // The score stays between 0 and 2. With 8 rows of 10 sharing the mode and half of the filled
    // cells readable, it is 0.8 * 1.5 = 1.2.
    return static_cast<double>(mode->second) / static_cast<double>(r.size()) * (1 + part);
}

separateur_decimal decimale_de(const rangees& r) {
    std::size_t points = 0, virgules = 0;
    double v;
    for (const auto& rangee : r)
        for (const std::string& c : rangee) {
            // Integers such as "12" favour neither side, hence the search for the character
            // itself; a tie, 0 to 0 included, gives the point.
            if (c.find('.') != std::string::npos && lire_nombre(c, separateur_decimal::point, v)) ++points;
            if (c.find(',') != std::string::npos && lire_nombre(c, separateur_decimal::virgule, v)) ++virgules;
        }
    return virgules > points ? separateur_decimal::virgule : separateur_decimal::point;
}

// The kind of most cells of column j below the header, or texte.
genre genre_colonne(const rangees& r, std::size_t debut, std::size_t j, separateur_decimal d) {
    std::size_t pleines = 0, nombres = 0, dates = 0;
    for (std::size_t i = debut; i < r.size(); ++i) {
        // Rows too short to have column j count neither for nor against a kind.
        if (j >= r[i].size()) continue;
        const genre g = genre_de(r[i][j], d);
        pleines += g != genre::vide;
        nombres += g == genre::nombre;
        dates += g == genre::date;
    }
    if (pleines == 0) return genre::vide;
    // A strict majority of the filled cells is required: 2 numbers out of 4 leave the column as
    // text, 3 out of 4 make it numeric.
    if (2 * dates > pleines) return genre::date;
    if (2 * nombres > pleines) return genre::nombre;
    return genre::texte;
}

// One text cell above a column of numbers or dates is enough: "valeur" over "1.5" and "2.5" makes
// a header. A table of text throughout gives false, as does a single row, which has nothing below
// it to compare.
bool entete_de(const rangees& r, separateur_decimal d) {
    if (r.size() < 2) return false;
    for (std::size_t j = 0; j < r[0].size(); ++j) {
        if (genre_de(r[0][j], d) != genre::texte) continue;
        const genre dessous = genre_colonne(r, 1, j, d);
        if (dessous == genre::nombre || dessous == genre::date) return true;
    }
    return false;
}

// With a header, r must not be empty. A column beyond the end of a short header row keeps an empty
// name and is known by its index.
colonne_tableau colonne(const rangees& r, bool entete, std::size_t j) {
    colonne_tableau c{static_cast<int>(j), ""};
    if (entete && j < r[0].size()) c.nom = rogner_cellule(r[0][j]);
    return c;
}

// The workbench's own data export, whose samples are its "echantillon" rows.
bool export_du_programme(const rangees& r, reglages_tableau& g) {
    if (!g.entete || r[0] != std::vector<std::string>{"serie", "x", "y", "h"}) return false;
    g.filtre = true;
    g.colonne_filtre = colonne(r, true, 0);
    g.valeur_filtre = "echantillon";
    g.x = colonne(r, true, 1);
    g.y = colonne(r, true, 2);
    return true;
}

// Resets the column choices first, so that a caller's earlier x, y or filter does not survive a
// new proposal; with no rows, those defaults are the result. The separators and the header flag
// are read and left unchanged.
void choisir_colonnes(const rangees& r, reglages_tableau& g) {
    const reglages_tableau defaut;
    g.x = defaut.x;
    g.y = defaut.y;
    g.x_ligne = defaut.x_ligne;
    g.x_date = defaut.x_date;
    g.filtre = defaut.filtre;
    g.colonne_filtre = defaut.colonne_filtre;
    g.valeur_filtre = defaut.valeur_filtre;
    if (r.empty() || export_du_programme(r, g)) return;
    std::size_t largeur = 0;
    for (const auto& rangee : r) largeur = std::max(largeur, rangee.size());
    std::vector<std::size_t> nombres;
    // largeur, one past the last column, stands for "no date column found".
    std::size_t date = largeur;
    const std::size_t debut = g.entete ? 1 : 0;
    for (std::size_t j = 0; j < largeur; ++j) {
        const genre k = genre_colonne(r, debut, j, g.decimale);
        if (k == genre::nombre) nombres.push_back(j);
        if (k == genre::date && date == largeur) date = j;
    }
    g.x_date = date < largeur;
    // A lone numeric column is kept for y, and x becomes the row number. With numbers in columns 1
    // and 2 and no dates, x is 1 and y is 2.
    g.x_ligne = !g.x_date && nombres.size() < 2;
    if (g.x_date) g.x = colonne(r, g.entete, date);
    else if (!g.x_ligne) g.x = colonne(r, g.entete, nombres[0]);
    const auto y = std::find_if(nombres.begin(), nombres.end(), [&](std::size_t j) {
        // When x is the row number, g.x still holds its default index, which must not exclude a
        // column from y.
        return g.x_ligne || static_cast<int>(j) != g.x.indice;
    });
    // Without a column of numbers, the first column that is not x: every row
    // will be left out, and the import says so.
    const bool x_premiere = !g.x_ligne && g.x.indice == 0;
    g.y = colonne(r, g.entete, y != nombres.end() ? *y : (x_premiere && largeur > 1 ? 1 : 0));
}

// The start of a large table, where detection looks, cut after a line feed
// so that no character is cut: in UTF-16, after the whole unit.
std::string_view debut_du_tableau(std::string_view o) {
    // 4 MiB. A larger text with no line feed past that point is returned whole.
    constexpr std::size_t regarde = std::size_t{4} << 20;
    if (o.size() <= regarde) return o;
    const std::size_t saut = o.find('\n', regarde);
    if (saut == std::string_view::npos) return o;
    std::size_t fin = saut + 1;
    const bool utf16 = o.starts_with("\xFF\xFE") || o.starts_with("\xFE\xFF");
    // In little-endian UTF-16 a line feed is 0A 00: found at even offset 4194304, it gives an odd
    // end, 4194305, moved on to 4194306 to take in the 00. In big-endian, 00 0A already ends on an
    // even offset.
    if (utf16 && fin % 2 == 1) ++fin;  // the unit's second byte
    return o.substr(0, std::min(fin, o.size()));
}

// A cell of the preview cut after caracteres_apercu characters.
bool coupee(std::string_view cellule) {
    std::size_t caracteres = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long,
    // counts once. A short cell that merely ends in "…" is not taken as cut.
    for (const char ch : cellule) caracteres += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return caracteres > caracteres_apercu && cellule.ends_with("…");
}

// The decoded text of the start of a table's bytes.
std::string texte_du_debut(std::span<const std::uint8_t> octets) {
    const std::string_view tout(reinterpret_cast<const char*>(octets.data()), octets.size());
    return decoder_texte(debut_du_tableau(tout)).texte;
}

}  // namespace

separateur_champs detecter_separateur(std::string_view texte) {
    separateur_champs meilleur = separateur_champs::virgule;
    double meilleure = 0;
    for (const separateur_champs s : {separateur_champs::tabulation, separateur_champs::point_virgule,
                                      separateur_champs::virgule, separateur_champs::espaces}) {
        const double n = note(premieres_rangees(texte, s));
        // Candidates are listed in order of preference, and a later one must win by more than
        // rounding error. If none scores above 0, the comma set at the start remains.
        if (n > meilleure + 1e-9) {
            meilleure = n;
            meilleur = s;
        }
    }
    return meilleur;
}

separateur_decimal detecter_decimale(std::string_view texte, separateur_champs separateur) {
    return decimale_de(premieres_rangees(texte, separateur));
}

bool detecter_entete(std::string_view texte, separateur_champs separateur, separateur_decimal decimale) {
    return entete_de(premieres_rangees(texte, separateur), decimale);
}

reglages_tableau detecter_reglages(std::string_view texte, const std::string& chemin) {
    return detecter_reglages(texte, chemin, reglages_imposes{});
}

// The rows are split once with the chosen separator and serve all the later steps. Each optional
// is tested for presence, so an imposed header value of false is respected and not detected again.
reglages_tableau detecter_reglages(std::string_view texte, const std::string& chemin, const reglages_imposes& imposes) {
    reglages_tableau g;
    g.chemin = chemin;
    g.separateur = imposes.separateur ? *imposes.separateur : detecter_separateur(texte);
    const rangees r = premieres_rangees(texte, g.separateur);
    g.decimale = imposes.decimale ? *imposes.decimale : decimale_de(r);
    g.entete = imposes.entete ? *imposes.entete : entete_de(r, g.decimale);
    choisir_colonnes(r, g);
    return g;
}

reglages_tableau detecter_tableau(std::span<const std::uint8_t> octets, const std::string& chemin) {
    return detecter_reglages(texte_du_debut(octets), chemin);
}

reglages_tableau detecter_tableau(std::span<const std::uint8_t> octets, const std::string& chemin,
                                  const reglages_imposes& imposes) {
    return detecter_reglages(texte_du_debut(octets), chemin, imposes);
}

std::vector<colonne_tableau> colonnes_apercu(const apercu_tableau& a, bool entete) {
    std::vector<colonne_tableau> c;
    for (std::size_t j = 0; j < a.colonnes; ++j) {
        c.push_back({static_cast<int>(j), ""});
        // A header cell the preview cut is not its whole name: the column
        // goes by its index.
        if (entete && !a.rangees.empty() && j < a.rangees[0].size() && !coupee(a.rangees[0][j]))
            c.back().nom = rogner_cellule(a.rangees[0][j]);
    }
    return c;
}

bool colonne_de_dates(const apercu_tableau& a, bool entete, std::size_t j, separateur_decimal decimale) {
    return genre_colonne(a.rangees, entete ? 1 : 0, j, decimale) == genre::date;
}

// With the names "a", "b", "y", a column named "y" at index 5 moves to index 2; if two columns
// share the name, the first is taken. An unnamed column whose index is out of range stays unnamed.
void caler_colonne(colonne_tableau& c, const std::vector<colonne_tableau>& colonnes, bool entete) {
    if (entete && !c.nom.empty()) {
        const auto meme = std::find_if(colonnes.begin(), colonnes.end(),
                                       [&c](const colonne_tableau& k) { return k.nom == c.nom; });
        if (meme != colonnes.end()) c.indice = meme->indice;
        return;
    }
    c.nom.clear();
    if (entete && c.indice >= 0 && static_cast<std::size_t>(c.indice) < colonnes.size())
        c.nom = colonnes[static_cast<std::size_t>(c.indice)].nom;
}

// Splits the bytes again on each call, with r's separator. The decoded text is a temporary, which
// is fine because the rows hold copies of their cells.
void proposer_colonnes(std::span<const std::uint8_t> octets, reglages_tableau& r) {
    choisir_colonnes(premieres_rangees(texte_du_debut(octets), r.separateur), r);
}
