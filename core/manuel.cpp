#include "core/manuel.h"

#include <algorithm>

#include "network/multilayer_network.h"
#include "network/transfert.h"
#include "network/verification.h"
#include "platform/erreurs.h"
#include "core/serie.h"

const description_parametre descriptions_parametres[nb_parametres] = {
    {"Poids11", "poids11", 1, 0, 0}, {"Seuil1", "seuil1", 1, 0, -1}, {"Poids21", "poids21", 1, 1, 0},
    {"Seuil2", "seuil2", 1, 1, -1},  {"PoidsS1", "poidsS1", 2, 0, 0}, {"PoidsS2", "poidsS2", 2, 0, 1},
    {"SeuilS", "seuilS", 2, 0, -1},
};

namespace {
enum : int { poids11, seuil1, poids21, seuil2, poidsS1, poidsS2, seuilS };

double& valeur_dans(TANN& r, const description_parametre& d) {
    return d.entree < 0 ? r.seuil(d.couche, d.neurone) : r.poids(d.couche, d.neurone, d.entree);
}
double valeur_de(const TANN& r, const description_parametre& d) {
    return d.entree < 0 ? r.seuil(d.couche, d.neurone) : r.poids(d.couche, d.neurone, d.entree);
}

// The sum of squares, limited to 2. Overflow and invalid operations carry
// through a sum of squares to its end, where one check raises them.
double limiter(double somme) {
    verifier_fini(somme);
    return somme > 2 ? 2 : somme;
}

template <class Sortie>
double somme_des_carres(const std::vector<echantillon>& e, Sortie sortie) {
    double somme = 0;
    for (std::size_t k = 0; k < e.size(); ++k) {
        const double d = sortie(k, e[k].x) - e[k].y;
        somme += d * d;
    }
    return limiter(somme);
}

// The closed formula with both hidden outputs given.
inline double combiner(const valeurs_manuelles& v, double h0, double h1) {
    return v[poidsS1] * h0 + v[seuilS] + v[poidsS2] * h1;
}

// The layer's transfer with its kind known when compiling, so that a sweep's
// inner loop holds no choice of kind.
template <int K>
auto transfert_fixe(const transfert_couche& f) {
    return [p = f.p, borne = f.borne](double x) { return transfert_couche(K, p, borne).valeur(x); };
}

template <class Corps>
double selon_type(const transfert_couche& f, Corps&& corps) {
    switch (f.type) {
    case ft::binaire: return corps(transfert_fixe<ft::binaire>(f));
    case ft::sym_binaire: return corps(transfert_fixe<ft::sym_binaire>(f));
    case ft::lineaire: return corps(transfert_fixe<ft::lineaire>(f));
    case ft::sat_lineaire: return corps(transfert_fixe<ft::sat_lineaire>(f));
    case ft::sym_sat_lineaire: return corps(transfert_fixe<ft::sym_sat_lineaire>(f));
    case ft::sigmoid: return corps(transfert_fixe<ft::sigmoid>(f));
    case ft::sym_sigmoid: return corps(transfert_fixe<ft::sym_sigmoid>(f));
    case ft::gaussienne: return corps(transfert_fixe<ft::gaussienne>(f));
    case ft::stochastic: return corps(transfert_fixe<ft::stochastic>(f));
    case ft::arctan: return corps(transfert_fixe<ft::arctan>(f));
    case ft::identite: return corps(transfert_fixe<ft::identite>(f));
    default: return corps([](double) { return 0.0; });  // an unknown kind gives 0
    }
}

// One sweep's errors. A hidden neuron whose values the sweep does not move
// gives the same output at every point: it is computed once per sample,
// exactly as the formula would compute it again. The stochastic kind draws
// at every use, so it always goes through the whole formula.
class balayeur {
public:
    balayeur(const valeurs_manuelles& v, const transfert_couche& f, const std::vector<echantillon>& e)
        : f_(f), e_(e), aleatoire_(f.type == ft::stochastic) {
        if (aleatoire_) return;
        h0_.reserve(e.size());
        h1_.reserve(e.size());
        for (const echantillon& s : e) {
            h0_.push_back(f.valeur(v[poids11] * s.x + v[seuil1]));
            h1_.push_back(f.valeur(v[poids21] * s.x + v[seuil2]));
        }
    }

    // The error with the values w, of which the sweep moves value i.
    double erreur(int i, const valeurs_manuelles& w) const {
        return selon_type(f_, [&](auto f) { return erreur_avec(f, i, w); });
    }

private:
    template <class F>
    double erreur_avec(F f, int i, const valeurs_manuelles& w) const {
        const double a0 = w[poids11], b0 = w[seuil1], a1 = w[poids21], b1 = w[seuil2];
        if (aleatoire_)
            return somme_des_carres(e_, [&](std::size_t, double x) {
                const double h0 = f(a0 * x + b0);
                return combiner(w, h0, f(a1 * x + b1));
            });
        const double* h0 = h0_.data();
        const double* h1 = h1_.data();
        if (i == poids11 || i == seuil1)
            return somme_des_carres(e_, [&](std::size_t k, double x) { return combiner(w, f(a0 * x + b0), h1[k]); });
        if (i == poids21 || i == seuil2)
            return somme_des_carres(e_, [&](std::size_t k, double x) { return combiner(w, h0[k], f(a1 * x + b1)); });
        return somme_des_carres(e_, [&](std::size_t k, double) { return combiner(w, h0[k], h1[k]); });
    }

    const transfert_couche& f_;
    const std::vector<echantillon>& e_;
    bool aleatoire_;
    std::vector<double> h0_, h1_;
};

courbe_balayage balayer_un(const balayeur& b, const valeurs_manuelles& v, int i, double a, double pas) {
    courbe_balayage c;
    c.points.reserve(points_balayage);
    valeurs_manuelles w = v;
    for (int j = 0; j < points_balayage; ++j) {
        w[i] = verifier_fini(j * pas + a);
        c.points.push_back({w[i], b.erreur(i, w)});
    }
    // Stored in ascending order; a downward sweep comes out reversed, and
    // equal values keep the order in which they were computed.
    std::stable_sort(c.points.begin(), c.points.end(),
                     [](const point_balayage& p, const point_balayage& q) { return p.valeur < q.valeur; });
    c.minimum = plus_petite_erreur(c.points);
    return c;
}
}  // namespace

bool forme_manuelle(const TANN* r) {
    return r && r->nb_couches == 2 && r->nb_entrees == 1 && r->nb_sorties == 1 && r->nb_neurones(1) == 2;
}

valeurs_manuelles lire_parametres(const TANN& reseau) {
    valeurs_manuelles v{};
    for (int i = 0; i < nb_parametres; ++i) v[i] = valeur_de(reseau, descriptions_parametres[i]);
    return v;
}

void ecrire_parametres(TANN& reseau, const valeurs_manuelles& v) {
    for (int i = 0; i < nb_parametres; ++i) valeur_dans(reseau, descriptions_parametres[i]) = v[i];
}

double sortie_manuelle(const valeurs_manuelles& v, int type, double param, double x) {
    const double h0 = TANN::transfert(type, param, v[poids11] * x + v[seuil1]);
    return combiner(v, h0, TANN::transfert(type, param, v[poids21] * x + v[seuil2]));
}

double erreur_manuelle(const valeurs_manuelles& v, int type, double param, const serie& s) {
    return somme_des_carres(s.echantillons(),
                            [&](std::size_t, double x) { return sortie_manuelle(v, type, param, x); });
}

std::array<courbe_balayage, nb_parametres> balayer(const valeurs_manuelles& v, int type, double param,
                                                   const serie& s, double a, double b) {
    const double pas = verifier_fini(b - a) * 0.001;
    const std::vector<echantillon>& e = s.echantillons();
    // Without samples no transfer is ever computed, so no parameter is refused.
    const transfert_couche f = e.empty() ? transfert_couche(ft::identite, 0) : transfert_couche(type, param);
    const balayeur calcul(v, f, e);
    std::array<courbe_balayage, nb_parametres> courbes;
    for (int i = 0; i < nb_parametres; ++i) courbes[i] = balayer_un(calcul, v, i, a, pas);
    return courbes;
}

point_balayage plus_petite_erreur(const std::vector<point_balayage>& points) {
    if (points.empty()) throw erreur_indice("Aucun point dans la courbe.");
    point_balayage m = points.front();
    for (const point_balayage& p : points)
        if (p.erreur < m.erreur) m = p;
    return m;
}
