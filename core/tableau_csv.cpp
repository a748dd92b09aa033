#include "core/tableau_csv.h"

#include <csv.h>

#include "platform/erreurs.h"

namespace {

// What the parser's callbacks share: the row being read and the line it
// started on. The text is fed one line at a time, so that after each call
// the line number is known.
struct analyse {
    recepteur_csv& r;
    bool espaces;                  // runs of spaces separate: empty unquoted fields are none
    std::size_t champs = 0;        // fields of the row so far
    bool pleine = false;           // one of them holds more than spaces
    bool en_cours = false;         // a row has begun and not ended
    std::size_t ligne = 0;         // the line being fed
    std::size_t ligne_rangee = 0;  // the line the row began on
    bool trop_de_champs = false;
    bool arret = false;            // the receiver asked to stop
};

bool non_blanc(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\t') return true;
    return false;
}

// A field ends. libcsv passes null for an empty unquoted field.
void sur_champ(void* texte, std::size_t n, void* donnees) {
    analyse& a = *static_cast<analyse*>(donnees);
    if (a.arret || a.trop_de_champs || (texte == nullptr && a.espaces)) return;
    a.en_cours = true;
    if (a.champs == colonnes_max) {
        a.trop_de_champs = true;
        return;
    }
    const char* p = static_cast<const char*>(texte);
    if (!a.pleine && p != nullptr && non_blanc(p, n)) a.pleine = true;
    a.r.champ(a.champs++, p == nullptr ? std::string_view() : std::string_view(p, n));
}

// A row ends.
void sur_rangee(int, void* donnees) {
    analyse& a = *static_cast<analyse*>(donnees);
    if (a.arret || a.trop_de_champs) return;
    if (a.champs > 0 && !a.r.rangee(a.ligne_rangee, a.champs, !a.pleine)) a.arret = true;
    a.champs = 0;
    a.pleine = false;
    a.en_cours = false;
}

// libcsv's parser, freed on every way out.
struct parseur {
    csv_parser p;
    parseur() { csv_init(&p, CSV_EMPTY_IS_NULL); }
    ~parseur() { csv_free(&p); }
    parseur(const parseur&) = delete;
    parseur& operator=(const parseur&) = delete;
};

std::string ligne_du_fichier(std::size_t ligne, const std::string& nom) {
    return "La ligne n° " + std::to_string(ligne) + " du fichier « " + nom + " »";
}

// The line's length without its end (LF, CR or CR LF).
std::size_t sans_fin(std::string_view ligne) {
    if (ligne.ends_with('\n')) ligne.remove_suffix(1);
    if (ligne.ends_with('\r')) ligne.remove_suffix(1);
    return ligne.size();
}

}  // namespace

char caractere_separateur(separateur_champs s) {
    switch (s) {
    case separateur_champs::virgule: return ',';
    case separateur_champs::point_virgule: return ';';
    case separateur_champs::tabulation: return '\t';
    case separateur_champs::espaces: return ' ';
    }
    return ',';
}

void parcourir_csv(std::string_view texte, separateur_champs separateur, const std::string& nom,
                   recepteur_csv& r) {
    parseur ps;
    csv_set_delim(&ps.p, static_cast<unsigned char>(caractere_separateur(separateur)));
    csv_set_blk_size(&ps.p, 4096);
    analyse a{r, separateur == separateur_champs::espaces};
    // Lines end at LF, or at CR in a text that has no LF (older Macintosh files).
    const char fin_ligne = texte.find('\n') != std::string_view::npos ? '\n' : '\r';
    std::size_t octets_avant = 0;  // of the row's earlier lines, when a quoted field spans them
    for (std::size_t debut = 0; debut < texte.size() && !a.arret;) {
        const std::size_t saut = texte.find(fin_ligne, debut);
        const std::size_t fin = saut == std::string_view::npos ? texte.size() : saut + 1;
        const std::string_view ligne = texte.substr(debut, fin - debut);
        ++a.ligne;
        if (!a.en_cours) {
            a.ligne_rangee = a.ligne;
            octets_avant = 0;
        }
        if (octets_avant + sans_fin(ligne) > longueur_ligne_max)
            throw erreur_fichier(ligne_du_fichier(a.ligne_rangee, nom) + " dépasse 1 Mio.");
        octets_avant += ligne.size();
        if (csv_parse(&ps.p, ligne.data(), ligne.size(), sur_champ, sur_rangee, &a) != ligne.size())
            throw erreur_fichier(ligne_du_fichier(a.ligne_rangee, nom) + " ne peut pas être lue : " +
                                 csv_strerror(csv_error(&ps.p)) + ".");
        if (a.trop_de_champs)
            throw erreur_fichier(ligne_du_fichier(a.ligne_rangee, nom) + " a plus de " +
                                 std::to_string(colonnes_max) + " colonnes.");
        if (ps.p.quoted) a.en_cours = true;  // a quoted field goes on to the next line
        debut = fin;
    }
    if (a.arret) return;
    csv_fini(&ps.p, sur_champ, sur_rangee, &a);
    if (a.trop_de_champs)
        throw erreur_fichier(ligne_du_fichier(a.ligne_rangee, nom) + " a plus de " + std::to_string(colonnes_max) +
                             " colonnes.");
}
