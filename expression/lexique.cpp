#include "expression/lexique.h"

#include <algorithm>

#include "expression/exp_arith.h"

bool est_signe(char c) {
    return c == '*' || c == '/' || c == '-' || c == '+' || c == '^' || c == '(' || c == ')';
}

bool est_delimiteur(char c) { return c == ' ' || est_signe(c); }

mot lire_mot(const std::string& texte, std::size_t fin) {
    std::size_t n = std::min(fin, texte.size());
    while (n > 0 && texte[n - 1] == ' ') --n;
    if (n == 0) return {};
    if (est_signe(texte[n - 1])) return {n - 1, n};
    std::size_t d = n - 1;
    while (d > 0 && !est_delimiteur(texte[d - 1])) --d;
    return {d, n};
}

int categorie_mot(std::string_view m) {
    if (m == "(") return cat_ouvrante;
    if (m == ")") return cat_fermante;
    if (m == "-") return cat_moins;
    const auto& t = tables();
    if (std::find(t.noms_fonctions.begin() + 1, t.noms_fonctions.end(), m) != t.noms_fonctions.end())
        return cat_unaire;
    if (std::find(t.operateurs.begin(), t.operateurs.end(), m) != t.operateurs.end()) return cat_binaire;
    return cat_valeur;
}

namespace {

bool commence_nombre(char c) { return (c >= '0' && c <= '9') || c == tables().separateur; }

// The length of the longest prefix of `m` that reads as a number, given that
// its first character does. A prefix that fails to read cannot be extended
// into one that reads (a word holds no sign or space, and more digits only
// make a number larger), so the first failing length is found by doubling
// and then halving: n log n work rather than n^2 for a long word.
std::size_t prefixe_nombre(std::string_view m) {
    const auto lit = [&](std::size_t n) { return est_nombre(std::string(m.substr(0, n))); };
    std::size_t bon = 1;
    std::size_t mauvais = 0;
    while (mauvais == 0) {
        const std::size_t essai = std::min(bon * 2, m.size());
        if (essai == bon) return bon;
        if (lit(essai))
            bon = essai;
        else
            mauvais = essai;
    }
    while (mauvais - bon > 1) {
        const std::size_t milieu = bon + (mauvais - bon) / 2;
        (lit(milieu) ? bon : mauvais) = milieu;
    }
    return bon;
}

}  // namespace

std::vector<std::size_t> coupures_nombres(std::string_view m) {
    std::vector<std::size_t> coupures;
    std::size_t pos = 0;
    while (pos < m.size() && commence_nombre(m[pos])) {
        const std::string_view reste = m.substr(pos);
        if (!est_nombre(std::string(reste.substr(0, 1)))) break;  // an unusual separator
        const std::size_t k = prefixe_nombre(reste);
        if (k == reste.size()) break;  // a number as a whole
        pos += k;
        coupures.push_back(pos);
    }
    return coupures;
}

int lire_lexeme(std::string& texte, int fin, int& categorie) {
    const mot m = lire_mot(texte, fin > 0 ? static_cast<std::size_t>(fin) : 0);
    if (m.fin == 0) {
        categorie = cat_valeur;
        return 0;
    }
    const std::string_view lu(texte.data() + m.debut, m.fin - m.debut);
    categorie = categorie_mot(lu);
    if (categorie != cat_valeur) return static_cast<int>(m.debut);
    const std::vector<std::size_t> coupures = coupures_nombres(lu);
    if (coupures.empty()) return static_cast<int>(m.debut);
    // Every "*" at once: the pieces before the last one are numbers, and
    // the token read is the last piece.
    std::string mot_coupe;
    std::size_t depuis = 0;
    for (std::size_t c : coupures) {
        mot_coupe.append(lu.substr(depuis, c - depuis)).push_back('*');
        depuis = c;
    }
    const std::string dernier(lu.substr(depuis));
    mot_coupe += dernier;
    texte.replace(m.debut, m.fin - m.debut, mot_coupe);
    categorie = categorie_mot(dernier);
    return static_cast<int>(m.debut + mot_coupe.size() - dernier.size());
}

string_list::~string_list() {
    std::unique_ptr<string_list> reste = std::move(suivant);
    while (reste) reste = std::move(reste->suivant);
}

namespace {

// The index of the "(" that matches the ")" at `ferme`, or npos.
std::size_t ouvrante_associee(const std::string& texte, std::size_t ferme) {
    int profondeur = 0;
    for (std::size_t i = ferme + 1; i-- > 0;) {
        if (texte[i] == ')') ++profondeur;
        if (texte[i] == '(') --profondeur;
        if (profondeur <= 0) return i;
    }
    return std::string::npos;
}

}  // namespace

int decouper(const std::string& texte, std::unique_ptr<string_list>& liste) {
    liste.reset();
    std::unique_ptr<string_list>* queue = &liste;
    int nombre = 0;
    std::size_t n = texte.size();
    while (true) {
        while (n > 0 && texte[n - 1] == ' ') --n;
        if (n == 0) return nombre;
        auto cellule = std::make_unique<string_list>();
        const char c = texte[n - 1];
        if (c == ')') {
            const std::size_t m = ouvrante_associee(texte, n - 1);
            if (m == std::string::npos) {
                liste.reset();
                return -1;
            }
            cellule->texte = texte.substr(m + 1, n - 2 - m);
            cellule->groupe = true;
            n = m;
        } else if (est_signe(c)) {
            cellule->texte = std::string(1, c);
            --n;
        } else {
            std::size_t m = n - 1;
            while (m > 0 && !est_delimiteur(texte[m - 1])) --m;
            cellule->texte = texte.substr(m, n - m);
            n = m;
        }
        *queue = std::move(cellule);
        queue = &(*queue)->suivant;
        ++nombre;
    }
}
