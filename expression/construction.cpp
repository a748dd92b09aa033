#include "expression/construction.h"

#include <unordered_map>

#include "expression/exp_arith.h"
#include "expression/lexique.h"

namespace {

enum genre_element { ouvrante, fermante, operateur, fonction, nombre, nom };

struct element {
    genre_element genre;
    int code = -1;     // operator or function code
    std::string texte;  // a number or a name
};

element classer_mot(std::string m) {
    if (est_nombre(m)) return {nombre, -1, std::move(m)};
    const int code = code_operateur(m);
    if (code > fn_moins) return {fonction, code, {}};
    return {nom, -1, std::move(m)};
}

// The ")" that closes the "(" at `ouvre` when nothing but a word, spaces and
// signs lie between them (the only groups whose content can be a number);
// npos otherwise. Such a scan stops at the next parenthesis, so the scans of
// all the "(" of a text cover it once.
std::size_t fermante_proche(const std::string& t, std::size_t ouvre) {
    for (std::size_t j = ouvre + 1; j < t.size(); ++j) {
        if (t[j] == ')') return j;
        if (t[j] == '(') break;
    }
    return std::string::npos;
}

std::vector<element> elements(const std::string& t) {
    std::vector<element> r;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        const std::size_t ferme = c == '(' ? fermante_proche(t, i) : std::string::npos;
        if (c == ' ') {
            ++i;
        } else if (ferme != std::string::npos && est_nombre(t.substr(i + 1, ferme - i - 1))) {
            // A group whose whole content reads as a number is that number:
            // «(1e-5)» is 0.00001, while a bare «1e-5» splits at its minus.
            r.push_back({nombre, -1, t.substr(i + 1, ferme - i - 1)});
            i = ferme + 1;
        } else if (c == '(' || c == ')') {
            r.push_back({c == '(' ? ouvrante : fermante, -1, {}});
            ++i;
        } else if (est_signe(c)) {
            r.push_back({operateur, code_operateur(std::string(1, c)), {}});
            ++i;
        } else {
            std::size_t j = i;
            while (j < t.size() && !est_delimiteur(t[j])) ++j;
            r.push_back(classer_mot(t.substr(i, j - i)));
            i = j;
        }
    }
    return r;
}

bool est_variable(const element& e) { return e.genre == nom && valeur_constante(e.texte) == 0; }

// Operators waiting for their right operand: a "(", a function or a binary operator.
struct en_attente {
    genre_element genre;
    int code;
};

int priorite(int code) { return code <= op_plus ? 1 : code <= op_divise ? 2 : 3; }

class constructeur {
public:
    explicit constructeur(std::vector<std::string>& noms) : noms_(noms) {}

    std::unique_ptr<noeud> construire(const std::vector<element>& elems) {
        numeroter_variables(elems);
        if (elems.empty()) return std::make_unique<noeud>(type_constante, 0.0);
        for (const element& e : elems)
            if (!(attend_operande_ ? operande(e) : apres_operande(e))) return nullptr;
        if (attend_operande_) return nullptr;
        while (!attente_.empty())
            if (attente_.back().genre != operateur || !reduire()) return nullptr;
        if (valeurs_.size() != 1) return nullptr;
        return std::move(valeurs_.back());
    }

private:
    // Right to left, as the right operand of each operator is built first.
    void numeroter_variables(const std::vector<element>& elems) {
        for (auto it = elems.rbegin(); it != elems.rend(); ++it) {
            if (!est_variable(*it) || index_.count(it->texte)) continue;
            index_[it->texte] = static_cast<int>(noms_.size());
            noms_.push_back(it->texte);
        }
    }

    std::unique_ptr<noeud> feuille(const element& e) {
        if (e.genre == nombre) return std::make_unique<noeud>(type_constante, valeur_nombre(e.texte));
        if (!est_variable(e)) return std::make_unique<noeud>(type_constante, valeur_constante(e.texte));
        return std::make_unique<noeud>(type_variable(index_.at(e.texte)));
    }

    // Where an operand is expected: a "(", a leading minus, a function or a value.
    bool operande(const element& e) {
        const bool debut = debut_;
        debut_ = false;
        switch (e.genre) {
            case ouvrante:
                attente_.push_back({ouvrante, -1});
                debut_ = true;
                return true;
            case operateur:
                // A minus with nothing on its left subtracts from an empty
                // left side, the constant 0.
                if (e.code != op_moins || !debut) return false;
                valeurs_.push_back(std::make_unique<noeud>(type_constante, 0.0));
                attente_.push_back({operateur, op_moins});
                return true;
            case fonction:
                attente_.push_back({fonction, e.code});
                return true;
            case nombre:
            case nom:
                valeurs_.push_back(feuille(e));
                operande_complete();
                return true;
            default:
                return false;
        }
    }

    // After an operand: a ")" or a binary operator.
    bool apres_operande(const element& e) {
        if (e.genre == fermante) {
            while (!attente_.empty() && attente_.back().genre == operateur)
                if (!reduire()) return false;
            if (attente_.empty() || attente_.back().genre != ouvrante) return false;
            attente_.pop_back();
            operande_complete();
            return true;
        }
        if (e.genre != operateur) return false;
        // Every operator groups to the left.
        while (!attente_.empty() && attente_.back().genre == operateur &&
               priorite(attente_.back().code) >= priorite(e.code))
            if (!reduire()) return false;
        attente_.push_back({operateur, e.code});
        attend_operande_ = true;
        return true;
    }

    // A function applies to the one operand right after it.
    void operande_complete() {
        attend_operande_ = false;
        while (!attente_.empty() && attente_.back().genre == fonction) {
            auto n = std::make_unique<noeud>(attente_.back().code);
            attente_.pop_back();
            n->droite = std::move(valeurs_.back());
            valeurs_.back() = std::move(n);
        }
    }

    bool reduire() {
        if (valeurs_.size() < 2) return false;
        auto droite = std::move(valeurs_.back());
        valeurs_.pop_back();
        auto gauche = std::move(valeurs_.back());
        valeurs_.pop_back();
        auto n = std::make_unique<noeud>(attente_.back().code);
        attente_.pop_back();
        // Subtracting from a constant 0 (written, inserted or left empty) is the unary minus.
        if (n->type == op_moins && gauche->type == type_constante && gauche->valeur == 0)
            n->type = fn_moins;
        else
            n->gauche = std::move(gauche);
        n->droite = std::move(droite);
        valeurs_.push_back(std::move(n));
        return true;
    }

    std::vector<std::string>& noms_;
    std::unordered_map<std::string, int> index_;
    std::vector<std::unique_ptr<noeud>> valeurs_;
    std::vector<en_attente> attente_;
    bool attend_operande_ = true;
    bool debut_ = true;  // at the start of the text or right after "("
};

}  // namespace

std::unique_ptr<noeud> construire_noeuds(const std::string& texte,
                                         std::vector<std::string>& noms_variables) {
    return constructeur(noms_variables).construire(elements(texte));
}
