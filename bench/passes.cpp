/*
 * Drives the TANN and the noyau through the same three loops over a case's samples: a batch pass,
 * an online pass and a forward sweep. A TANN receives each sample through its input and target
 * slots, while the noyau reads it straight from the case's arrays. Training changes the network in
 * place, so successive passes continue from one another.
 */
#include "bench/passes.h"

namespace {
void poser_exemple(TANN& r, const cas_bench& c, std::size_t i) {
    for (int k = 0; k < c.entrees; ++k) r.entree(k) = c.x[i][static_cast<std::size_t>(k)];
    r.sortie_theorique(0) = c.y[i];
}
}  // namespace

void passe_lot(TANN& r, const cas_bench& c) {
    r.effacer_variations();
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        poser_exemple(r, c, i);
        r.retropropager();
    }
    // The number of samples goes to the correction, after the whole lot has been accumulated.
    r.corriger(static_cast<int>(c.y.size()), false, false);
}

void passe_en_ligne(TANN& r, const cas_bench& c) {
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        poser_exemple(r, c, i);
        r.apprendre_exemple(false, false);  // clear, back-propagate, correct
    }
}

double balayage(TANN& r, const cas_bench& c) {
    double somme = 0;
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        poser_exemple(r, c, i);
        r.propager();
        somme += r.sortie_reseau(0);
    }
    // The sum depends on every output, so the propagations have a result the caller can use.
    return somme;
}

void passe_lot(noyau& k, const cas_bench& c) {
    k.effacer_variations();
    for (std::size_t i = 0; i < c.y.size(); ++i) k.retropropager(c.x[i].data(), c.y[i]);
    k.corriger(static_cast<int>(c.y.size()));
}

void passe_en_ligne(noyau& k, const cas_bench& c) {
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        // corriger leaves its last step in the accumulators; without this clear it would be added
        // to the next sample's gradient.
        k.effacer_variations();
        k.retropropager(c.x[i].data(), c.y[i]);
        k.corriger(1);
    }
}

double balayage(noyau& k, const cas_bench& c) {
    double somme = 0;
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        k.propager(c.x[i].data());
        somme += k.sortie();
    }
    return somme;
}
