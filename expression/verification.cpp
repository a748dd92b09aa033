#include "expression/verification.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "expression/exp_arith.h"
#include "expression/lexique.h"
#include "expression/utf8.h"
#include "platform/messages.h"

namespace {

constexpr std::size_t aucune = static_cast<std::size_t>(-1);

// ---- character check

bool caractere_accepte(char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    switch (c) {
        case ' ': case '(': case ')': case '-': case '+': case '*': case '/':
        case '^': case '_': case '.': case ',':
            return true;
        default:
            return c == tables().separateur;
    }
}

bool verifier_caracteres(const std::string& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!caractere_accepte(t[i])) {
            afficher_message("Caractère incorrect : '" + caractere_pour_message(t, i) + "'");
            return false;
        }
    }
    return true;
}

// ---- parentheses

struct parentheses {
    long somme = 0;
    bool bien_imbriquees = true;   // every ")" closes an earlier "("
    std::vector<std::size_t> fermante;  // for the index of a "(", the index of its ")"
};

parentheses lire_parentheses(const std::string& t) {
    parentheses p;
    p.fermante.assign(t.size(), aucune);
    std::vector<std::size_t> ouvertes;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(') {
            ++p.somme;
            ouvertes.push_back(i);
        } else if (t[i] == ')') {
            --p.somme;
            if (ouvertes.empty()) {
                p.bien_imbriquees = false;
            } else {
                p.fermante[ouvertes.back()] = i;
                ouvertes.pop_back();
            }
        }
    }
    if (!ouvertes.empty()) p.bien_imbriquees = false;
    return p;
}

// ---- tokens from the right

struct jeton {
    int categorie = cat_fermante;
    std::size_t debut = 0;  // index of its first character; a "*" to insert has no width
};

// Yields the tokens of the text from the right end leftwards. A number
// glued to what follows is read as its pieces with a "*" between them, as if
// the "*" were in the text; the "*" is where its insertion goes.
class lecteur {
public:
    explicit lecteur(const std::string& t) : texte_(t), position_(t.size()) {}

    bool fini() const {
        if (!attente_.empty()) return false;
        std::size_t n = position_;
        while (n > 0 && texte_[n - 1] == ' ') --n;
        return n == 0;
    }

    jeton suivant() {
        if (attente_.empty()) lire_mot_suivant();
        const jeton j = attente_.back();
        attente_.pop_back();
        return j;
    }

    // The "*" a glued number needs, at their index in the text.
    const std::vector<std::size_t>& coupures() const { return coupures_; }

private:
    void lire_mot_suivant() {
        const mot m = lire_mot(texte_, position_);
        position_ = m.debut;
        const std::string_view lu(texte_.data() + m.debut, m.fin - m.debut);
        const int categorie = categorie_mot(lu);
        const std::vector<std::size_t> c =
            categorie == cat_valeur ? coupures_nombres(lu) : std::vector<std::size_t>{};
        if (c.empty()) {
            attente_.push_back({categorie, m.debut});
            return;
        }
        // Pieces left to right, so that the rightmost comes out first.
        attente_.push_back({cat_valeur, m.debut});
        for (std::size_t i = 0; i < c.size(); ++i) {
            const std::size_t coupure = m.debut + c[i];
            coupures_.push_back(coupure);
            attente_.push_back({cat_binaire, coupure});
            const bool dernier = i + 1 == c.size();
            const int cat = dernier ? categorie_mot(lu.substr(c[i])) : cat_valeur;
            attente_.push_back({cat, coupure});
        }
    }

    const std::string& texte_;
    std::size_t position_;
    std::vector<jeton> attente_;
    std::vector<std::size_t> coupures_;
};

// ---- neighbour rules

enum regle { rien, fois, soustraire_de_zero, erreur };

// For the current token c (row) followed by the token p (column), in the
// category order "(", ")", binary operator, function, value, "-".
constexpr regle regles[6][6] = {
    /* "("   */ {rien, erreur, erreur, rien, rien, soustraire_de_zero},
    /* ")"   */ {fois, rien, rien, fois, fois, rien},
    /* bin.  */ {rien, erreur, erreur, rien, rien, soustraire_de_zero},
    /* fonc. */ {rien, erreur, erreur, erreur, rien, erreur},
    /* val.  */ {fois, rien, rien, erreur, fois, rien},
    /* "-"   */ {rien, erreur, erreur, erreur, rien, erreur},
};

struct insertion {
    std::size_t position;
    int ordre;  // at one position: ")" first, then "*", then "(0"
    const char* texte;
};

std::string avec_insertions(const std::string& t, std::vector<insertion> ins) {
    std::stable_sort(ins.begin(), ins.end(), [](const insertion& a, const insertion& b) {
        return a.position != b.position ? a.position < b.position : a.ordre < b.ordre;
    });
    std::string r;
    r.reserve(t.size() + 3 * ins.size());
    std::size_t depuis = 0;
    for (const insertion& i : ins) {
        r.append(t, depuis, i.position - depuis);
        r += i.texte;
        depuis = i.position;
    }
    r.append(t, depuis, std::string::npos);
    return r;
}

// The scan from the right. Positions are indexes in the text as it stands;
// the insertions are collected and made at the end, so no position moves.
struct balayage {
    bool faute = false;
    int c = cat_fermante;  // current token
    int p = cat_fermante;  // the token to its right
    std::vector<insertion> insertions;
};

// Where the ")" closing "(0-" goes, for a minus followed by the token q
// (starting at a2) and then by the token starting at a3: right before that
// one, or, when q is a "(", right after its group. A "(" without its ")"
// only occurs in a text that is rejected once the scan is over.
std::size_t fin_de_negation(int q, std::size_t a2, std::size_t a3, const parentheses& par) {
    if (q == cat_ouvrante && par.fermante[a2] != aucune) return par.fermante[a2] + 1;
    return a3;
}

balayage balayer(const std::string& t, const parentheses& par) {
    balayage b;
    lecteur lec(t);
    // Starts of the three tokens right of the current one (p, then q, then
    // r); the end of the text stands for the ")" that follows it.
    std::size_t a1 = t.size(), a2 = t.size(), a3 = t.size();
    int q = cat_fermante;
    std::size_t e = t.size();
    while (e > 0 && !b.faute && !lec.fini()) {
        q = b.p;
        b.p = b.c;
        const jeton j = lec.suivant();
        b.c = j.categorie;
        e = j.debut;
        switch (regles[b.c][b.p]) {
            case rien:
                break;
            case fois:
                b.insertions.push_back({a1, 1, "*"});
                break;
            case soustraire_de_zero:
                b.insertions.push_back({a1, 2, "(0"});
                b.insertions.push_back({fin_de_negation(q, a2, a3, par), 0, ")"});
                break;
            case erreur:
                b.faute = true;
                break;
        }
        if (b.c == cat_binaire && e == 0) b.faute = true;
        a3 = a2;
        a2 = a1;
        a1 = e;
    }
    for (std::size_t c : lec.coupures()) b.insertions.push_back({c, 1, "*"});
    return b;
}

}  // namespace

verification verifier(const std::string& texte_minuscule) {
    const std::string t = texte_minuscule.substr(std::min(texte_minuscule.find_first_not_of(' '),
                                                          texte_minuscule.size()));
    if (!verifier_caracteres(t)) return {};
    const parentheses par = lire_parentheses(t);
    if (par.somme != 0) {
        afficher_message("Parenthèses asymétriques");
        return {};
    }
    const balayage b = balayer(t, par);
    if (b.faute) {
        afficher_message(std::string("Syntaxe incorrecte : '") + nom_categorie(b.c) + " " +
                         nom_categorie(b.p) + "' non valide");
        return {false, "0"};
    }
    // The counts match but a ")" comes before its "(" (as in «)x+(y»): the
    // scan of neighbours lets some of these through, and no tree reads them.
    if (!par.bien_imbriquees) {
        afficher_message("Parenthèses asymétriques");
        return {};
    }
    return {true, avec_insertions(t, b.insertions)};
}
