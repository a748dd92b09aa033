#include <algorithm>
#include <cmath>

#include "network/balayages.h"
#include "network/multilayer_network.h"
#include "network/transfert.h"
#include "network/verification.h"
#include "platform/erreurs.h"

using etage = TANN::etage;

void TANN::preparer_tampons() {
    debut_.assign(couches.size() + 1, 0);
    for (std::size_t L = 0; L < couches.size(); ++L)
        debut_[L + 1] = debut_[L] + static_cast<std::size_t>(couches[L].nb_neurones);
    sorties_.assign(debut_.back(), 0.0);
    deltas_.assign(debut_.back(), 0.0);
    expos_.assign(debut_.back(), 0.0);
    relier_etages();
}

TANN::etage* TANN::relier_etages() {
    plan_.etages.assign(couches.size(), etage{});
    plan_.reseau[0] = plan_.reseau[1] = nullptr;  // until both layers are set
    for (int L = 1; L <= nb_couches; ++L) {
        couche& c = couches[L];
        etage& e = plan_.etages[L];
        e.z = c.neurones.data();
        e.nb = c.nb_neurones;
        e.m = c.liens_;
        e.w = c.poids_.data();
        e.v = c.var_poids_.data();
        e.prec = c.prec_poids_.data();
        e.x = sorties_de(L - 1);
        e.s = sorties_de(L);
        e.d = deltas_de(L);
        e.e = expos_de(L);
        if (L < nb_couches) {
            e.w_dessus = couches[L + 1].poids_.data();
            e.d_dessus = deltas_de(L + 1);
            e.n_dessus = couches[L + 1].nb_neurones;
        }
    }
    return plan_.etages.data();
}


void TANN::regler(etage& e, const couche& c) {
    const transfert_couche f(c.type_transfert, c.param_transfert);  // may raise
    e.type = f.type;
    e.param = f.p;
    e.borne = f.borne;
    choisir_balayages(e, &e == &plan_.etages[static_cast<std::size_t>(nb_couches)]);
    choisir_reseau(plan_.etages.data(), nb_couches, plan_.reseau);
}

// The network's whole back-propagation compiled in one call (two layers and
// a single output, see choisir_reseau), when both etages point into the
// layers as they are, set for their present kinds and parameters, so that
// etages() and the propagation would change nothing; else null.
template <bool premier>
[[gnu::always_inline]] inline TANN::pas_reseau TANN::reseau_pret() const {
    if (nb_couches != 2 || nb_sorties != 1 || couches.size() != 3 || plan_.etages.size() != 3) return nullptr;
    const etage* e = plan_.etages.data();
    const pas_reseau pas = plan_.reseau[premier ? 1 : 0];
    if (pas == nullptr || e[1].m != nb_entrees) return nullptr;  // the call copies e[1].m inputs
    for (int L = 1; L <= 2; ++L) {
        const couche& c = couches[L];
        if (e[L].w != c.poids_.data() || e[L].z != c.neurones.data() || e[L].type != c.type_transfert ||
            !(e[L].param == c.param_transfert))
            return nullptr;
    }
    return pas;
}

// That call: what propager_sans_erreur, the error sum and
// retropropager_couches do, in their order; it copies the inputs as
// propager_sans_erreur copies them, while the first layer reads them.
[[gnu::always_inline]] inline void TANN::retropropager_reseau(pas_reseau pas, int* restantes) {
    etage* e = plan_.etages.data();
    e[1].entrees = couches[0].neurones.data();
    e[2].cibles = sorties_theoriques.data();
    pas(e, restantes);
}

template <bool pente>
[[gnu::always_inline]] inline void TANN::propager_sans_erreur(etage* etages) {
    double* s0 = sorties_de(0);
    const neurone* entrees = couches[0].neurones.data();
    for (int i = 0; i < nb_entrees; ++i) s0[i] = entrees[i].sortie;
    for (int L = 1; L <= nb_couches; ++L) {
        etage& e = etages[L];
        const couche& c = couches[L];
        if (e.type != c.type_transfert || !(e.param == c.param_transfert)) [[unlikely]]
            regler(e, c);
        if constexpr (pente)
            e.propager_pente(e);
        else
            e.propager(e);
    }
}

inline double TANN::erreur_moyenne() {
    double erreur = 0;
    const double* s = sorties_de(nb_couches);
    for (int i = 0; i < nb_sorties; ++i) erreur = erreur + std::fabs(sorties_theoriques[i] - s[i]);
    // x / 1 is x: the usual single output needs no division.
    return verifier_fini(nb_sorties == 1 ? erreur : erreur / nb_sorties);
}

void TANN::propager_sorties() { propager_sans_erreur<false>(etages()); }

double TANN::propager() {
    propager_sorties();
    return erreur_moyenne();
}

// The layers' back-propagation from the output down; restantes is left with
// the count of layers below the last one accumulated, those that an error
// left untouched.
template <bool premier>
[[gnu::always_inline]] inline void TANN::retropropager_couches(etage* e, int& restantes) {
    e[nb_couches].cibles = sorties_theoriques.data();
    for (int L = nb_couches; L >= 1; --L) {
        const bool fini = premier ? e[L].retropropager_premier(e[L]) : e[L].retropropager(e[L]);
        restantes = L - 1;
        if (!fini) [[unlikely]]
            throw erreur_arithmetique(arith::depassement);
    }
}

// The network's one call needs no frame of its own: the layer-by-layer way
// lies in another function.
void TANN::retropropager() {
    if (const pas_reseau pas = reseau_pret<false>()) [[likely]]
        retropropager_reseau(pas, nullptr);
    else
        retropropager_couche_a_couche();
}

// A whole propagation first, its error sum included: the value is not used,
// but an overflow of it raises the same error as propager, before anything
// is accumulated. The layers' kinds were checked by that propagation, which
// also leaves the sigmoids' derivatives ready.
[[gnu::noinline]] void TANN::retropropager_couche_a_couche() {
    etage* e = etages();
    propager_sans_erreur<true>(e);
    erreur_moyenne();
    int restantes = nb_couches;
    retropropager_couches<false>(e, restantes);
}

// The accumulations that effacer_variations would clear are written whole
// by the back-propagation (0 plus each share), so nothing is cleared first;
// an error leaves them as the three calls would: cleared below the layer
// where it arose.
void TANN::apprendre_exemple(bool inertie, bool adaptation) {
    const pas_reseau pas = reseau_pret<true>();
    etage* e = pas ? nullptr : etages();
    int restantes = nb_couches;
    try {
        if (pas) {
            retropropager_reseau(pas, &restantes);
        } else {
            propager_sans_erreur<true>(e);
            erreur_moyenne();
            retropropager_couches<true>(e, restantes);
        }
    } catch (...) {
        effacer_couches(restantes);
        throw;
    }
    // Only connection changes are left to clear, and most networks have none.
    for (int L = 1; L <= nb_couches; ++L)
        if (couches[L].connection) {
            effacer_couches(0);
            break;
        }
    corriger(1, inertie, adaptation);
}
