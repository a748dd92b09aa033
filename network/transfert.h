#pragma once
// One layer's transfer function with its bound computed once, so that a
// layer's sweep evaluates the same formulas as TANN::transfert without
// recomputing the bound for every neuron.
//
// Kinds 5 and 6 saturate outside ±46/p, kind 7 outside ±√(46p): inside these
// bounds no exponential exceeds e^46; outside, the value is the limit and the
// derivative exactly 0. The comparisons are strict, so the bound is inside.
#include <cmath>
#include <type_traits>

#include "network/multilayer_network.h"
#include "network/verification.h"

// The stochastic kind's draw (see transfert.cpp).
double transfert_stochastique(double p, double x);

// f(std::integral_constant<int, K>{}) for K = genre, or K = -1 for a
// number that is no kind.
template <class F>
inline decltype(auto) selon_genre(int genre, F&& f) {
    switch (genre) {
    case ft::binaire: return f(std::integral_constant<int, ft::binaire>{});
    case ft::sym_binaire: return f(std::integral_constant<int, ft::sym_binaire>{});
    case ft::lineaire: return f(std::integral_constant<int, ft::lineaire>{});
    case ft::sat_lineaire: return f(std::integral_constant<int, ft::sat_lineaire>{});
    case ft::sym_sat_lineaire: return f(std::integral_constant<int, ft::sym_sat_lineaire>{});
    case ft::sigmoid: return f(std::integral_constant<int, ft::sigmoid>{});
    case ft::sym_sigmoid: return f(std::integral_constant<int, ft::sym_sigmoid>{});
    case ft::gaussienne: return f(std::integral_constant<int, ft::gaussienne>{});
    case ft::stochastic: return f(std::integral_constant<int, ft::stochastic>{});
    case ft::arctan: return f(std::integral_constant<int, ft::arctan>{});
    case ft::identite: return f(std::integral_constant<int, ft::identite>{});
    default: return f(std::integral_constant<int, -1>{});
    }
}

struct transfert_couche {
    // Raises erreur_arithmetique where the bound itself is undefined: 46/p
    // with p = 0 for the sigmoids, the root of 46p with p < 0 for the gaussian.
    transfert_couche(int type_, double p_) : type(type_), p(p_) {
        if (type == ft::sigmoid || type == ft::sym_sigmoid) {
            borne = arith::diviser(46.0, p);
        } else if (type == ft::gaussienne) {
            if (p < 0) throw erreur_arithmetique(arith::operation_invalide);
            borne = std::sqrt(46.0 * p);
        }
    }

    // A kind, parameter and bound already checked by the constructor above.
    transfert_couche(int type_, double p_, double borne_) : type(type_), p(p_), borne(borne_) {}

    bool dehors(double x) const { return x > borne || x < -borne; }

    // The sigmoids from e = e^(-p·x), which the derivative uses again.
    double sigmoide(double e) const { return 1 / (e + 1); }
    double sigmoide_sym(double e) const { return 2 / (e + 1) - 1; }
    // p / (e^(-p·x) + e^(p·x) + 2), 2·p over the same sum for the symmetric
    // one, e = e^(-p·x) being the exponential the value took. The quotient
    // p·e / (e + 1)² is the same in exact arithmetic but not once rounded,
    // so the second exponential is computed. Inside the bound both stay
    // within e^±46, so nothing overflows.
    double derivee_sigmoide(double e, double x) const {
        const double facteur = type == ft::sigmoid ? p : 2 * p;
        return verifier_fini(facteur / (e + std::exp(p * x) + 2));
    }

    // Value and derivative at potential x, for the layer's kind.
    double valeur(double x) const {
        return selon_genre(type, [&](auto genre) { return valeur_genre<genre>(x); });
    }
    double derivee(double x) const {
        return selon_genre(type, [&](auto genre) { return derivee_genre<genre>(x); });
    }

    // The same for a kind K known when compiling, so that a layer's sweep
    // chooses no kind inside; the sigmoids leave in e (or take back from it)
    // the e^(-p·x) that value and derivative share.
    template <int K>
    double valeur_de(double x, double& e) const {
        if constexpr (K == ft::sigmoid || K == ft::sym_sigmoid) {
            if (x > borne) return 1;
            if (x < -borne) return K == ft::sigmoid ? 0 : -1;
            e = std::exp(-p * x);
            return K == ft::sigmoid ? sigmoide(e) : sigmoide_sym(e);
        } else {
            return valeur_genre<K>(x);
        }
    }
    // A sigmoid's value and, in fp, its derivative, not yet checked (back-
    // propagation checks it where it takes it): the derivative's division
    // made at once, long before the error reaching the neuron is known.
    template <int K>
    double valeur_et_pente(double x, double& fp) const {
        static_assert(K == ft::sigmoid || K == ft::sym_sigmoid);
        if (dehors(x)) {
            fp = 0;
            return x > borne ? 1 : K == ft::sigmoid ? 0 : -1;
        }
        const double e = std::exp(-p * x);
        fp = (K == ft::sigmoid ? p : 2 * p) / (e + std::exp(p * x) + 2);
        return K == ft::sigmoid ? sigmoide(e) : sigmoide_sym(e);
    }

    template <int K>
    double derivee_de(double x, double e) const {
        if constexpr (K == ft::sigmoid || K == ft::sym_sigmoid)
            return dehors(x) ? 0.0 : derivee_sigmoide(e, x);
        else
            return derivee_genre<K>(x);
    }

    template <int K>
    double valeur_genre(double x) const {
        if constexpr (K == ft::binaire) return x >= 0 ? 1 : 0;
        else if constexpr (K == ft::sym_binaire) return x >= 0 ? 1 : -1;
        else if constexpr (K == ft::lineaire) return verifier_fini(p * x);
        else if constexpr (K == ft::sat_lineaire) {
            const double px = verifier_fini(p * x);
            return px < 0 ? 0 : px > 1 ? 1 : px;
        } else if constexpr (K == ft::sym_sat_lineaire) {
            const double px = verifier_fini(p * x);
            return px < -1 ? -1 : px > 1 ? 1 : px;
        } else if constexpr (K == ft::sigmoid) {
            if (x > borne) return 1;
            if (x < -borne) return 0;
            return sigmoide(std::exp(-p * x));
        } else if constexpr (K == ft::sym_sigmoid) {
            if (x > borne) return 1;
            if (x < -borne) return -1;
            return sigmoide_sym(std::exp(-p * x));
        } else if constexpr (K == ft::gaussienne) {
            if (dehors(x)) return 0;
            return std::exp(arith::diviser(-x * x, p));
        } else if constexpr (K == ft::stochastic) return transfert_stochastique(p, x);
        else if constexpr (K == ft::arctan) return std::atan(x);
        else if constexpr (K == ft::identite) return x;
        else return 0;
    }

    template <int K>
    double derivee_genre(double x) const {
        if constexpr (K == ft::lineaire) return p;
        else if constexpr (K == ft::sat_lineaire) {
            const double px = verifier_fini(p * x);
            return px < 0 || px > 1 ? 0 : p;
        } else if constexpr (K == ft::sym_sat_lineaire) {
            const double px = verifier_fini(p * x);
            return px < -1 || px > 1 ? 0 : p;
        } else if constexpr (K == ft::sigmoid || K == ft::sym_sigmoid) {
            if (dehors(x)) return 0;
            return derivee_sigmoide(std::exp(-p * x), x);
        } else if constexpr (K == ft::gaussienne) {
            if (dehors(x)) return 0;
            return verifier_fini(std::exp(arith::diviser(-x * x, p)) * (-2 * x) / p);
        } else if constexpr (K == ft::arctan) return 1 / (verifier_fini(x * x) + 1);
        else if constexpr (K == ft::identite) return 1;
        else return 0;  // binaire, sym_binaire, stochastic and unknown kinds
    }

    int type;
    double p;
    double borne = 0;  // saturation bound of kinds 5, 6 and 7
};
