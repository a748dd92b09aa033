// Many examples through the network at once: the same sums and the same
// transfer functions as propager, but each layer computed for a block of
// examples, so that a long forecast pays the layer's set-up once per block
// and its loops run over contiguous examples.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "network/multilayer_network.h"
#include "network/transfert.h"
#include "network/verification.h"

namespace {
// Examples of one block: every layer's outputs for them stay in the cache.
constexpr std::size_t bloc_lot = 256;

// Two doubles side by side: one register of the baseline x86-64 (SSE2), so
// that every operation below acts on two examples at once, each computed
// exactly as alone.
typedef double paire __attribute__((vector_size(16)));

inline paire charger(const double* p) {
    paire v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The potentials of one neuron for m examples: its threshold, then each
// weighted input in order, exactly as propager sums them for one example.
// Eight examples at a time keep their sums in registers across the inputs.
void potentiels(const neurone& z, const double* const* entrees, std::size_t m, double* __restrict p) {
    const double* w = z.poids.data();
    const std::size_t n = z.poids.size();
    std::size_t r = 0;
    for (; r + 8 <= m; r += 8) {
        paire s0 = {z.seuil, z.seuil}, s1 = s0, s2 = s0, s3 = s0;
        for (std::size_t k = 0; k < n; ++k) {
            const paire wk = {w[k], w[k]};
            const double* e = entrees[k] + r;
            s0 = s0 + wk * charger(e);
            s1 = s1 + wk * charger(e + 2);
            s2 = s2 + wk * charger(e + 4);
            s3 = s3 + wk * charger(e + 6);
        }
        std::memcpy(p + r, &s0, sizeof s0);
        std::memcpy(p + r + 2, &s1, sizeof s1);
        std::memcpy(p + r + 4, &s2, sizeof s2);
        std::memcpy(p + r + 6, &s3, sizeof s3);
    }
    for (; r < m; ++r) {
        double somme = z.seuil;
        for (std::size_t k = 0; k < n; ++k) somme = somme + w[k] * entrees[k][r];
        p[r] = somme;
    }
}

// The first value that is not finite raises its error (overflow or invalid
// operation), as propager does for that example.
void verifier_valeurs(const double* v, std::size_t m) {
    std::uint64_t marques = 0;
    for (std::size_t r = 0; r < m; ++r) marques |= marque_non_fini(v[r]);
    if (marques_finies(marques)) [[likely]]
        return;
    for (std::size_t r = 0; r < m; ++r) verifier_fini(v[r]);
}

template <class F>
void transformer(double* __restrict s, std::size_t m, F f) {
    for (std::size_t r = 0; r < m; ++r) s[r] = f(s[r]);
}
}  // namespace

bool TANN::a_couche_stochastique() const {
    for (int L = 1; L <= nb_couches; ++L)
        if (couches[L].type_transfert == ft::stochastic) return true;
    return false;
}

// Outputs of layer L for m examples, neuron n's in sorties[n·bloc ..]: the
// potentials first, then the transfer function over them, with the formulas
// of propager_couche.
void TANN::propager_couche_lot(int L, const double* const* entrees, std::size_t m, double* sorties) const {
    const couche& c = couches[L];
    const transfert_couche f(c.type_transfert, c.param_transfert);  // may raise, as in propager
    for (int n = 0; n < c.nb_neurones; ++n) {
        double* s = sorties + static_cast<std::size_t>(n) * bloc_lot;
        potentiels(c.neurones[n], entrees, m, s);
        verifier_valeurs(s, m);
        switch (f.type) {
        case ft::sigmoid:
            transformer(s, m, [&f](double x) {
                return x > f.borne ? 1.0 : x < -f.borne ? 0.0 : f.sigmoide(std::exp(-f.p * x));
            });
            break;
        case ft::sym_sigmoid:
            transformer(s, m, [&f](double x) {
                return x > f.borne ? 1.0 : x < -f.borne ? -1.0 : f.sigmoide_sym(std::exp(-f.p * x));
            });
            break;
        case ft::arctan: transformer(s, m, [](double x) { return std::atan(x); }); break;
        case ft::identite: break;
        case ft::lineaire:
            transformer(s, m, [p = f.p](double x) { return p * x; });
            verifier_valeurs(s, m);
            break;
        default: transformer(s, m, [&f](double x) { return f.valeur(x); });
        }
    }
}

void TANN::propager_lot(const double* const* entrees, std::size_t nb, double* const* sorties) {
    if (nb == 0) return;
    neurone* in = couches[0].neurones.data();
    if (a_couche_stochastique()) {
        // One example after the other, so that the draws come in propager's order.
        for (std::size_t r = 0; r < nb; ++r) {
            for (int i = 0; i < nb_entrees; ++i) in[i].sortie = entrees[i][r];
            propager_sorties();
            for (int o = 0; o < nb_sorties; ++o) sorties[o][r] = sorties_de(nb_couches)[o];
        }
        return;
    }
    sorties_lot(entrees, nb, sorties, lot_);
    // The neurons as the last example leaves them.
    for (int i = 0; i < nb_entrees; ++i) in[i].sortie = entrees[i][nb - 1];
    propager_sorties();
}

void TANN::sorties_lot(const double* const* entrees, std::size_t nb, double* const* sorties, tampon_lot& t) const {
    t.couches.resize((debut_.back() - debut_[1]) * bloc_lot);
    auto colonne = [this, &t](int L, int n) {
        return t.couches.data() + (debut_[L] - debut_[1] + static_cast<std::size_t>(n)) * bloc_lot;
    };
    int plus_grande = 0;
    for (const couche& c : couches) plus_grande = std::max(plus_grande, c.nb_neurones);
    t.entrees.resize(static_cast<std::size_t>(plus_grande));
    for (std::size_t debut = 0; debut < nb; debut += bloc_lot) {
        const std::size_t m = std::min(bloc_lot, nb - debut);
        for (int L = 1; L <= nb_couches; ++L) {
            for (int k = 0; k < couches[L - 1].nb_neurones; ++k)
                t.entrees[k] = L == 1 ? entrees[k] + debut : colonne(L - 1, k);
            propager_couche_lot(L, t.entrees.data(), m, colonne(L, 0));
        }
        for (int o = 0; o < nb_sorties; ++o) std::copy_n(colonne(nb_couches, o), m, sorties[o] + debut);
    }
}
