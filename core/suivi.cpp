/*
 * Paces the progress reports of long works, lets them be stopped, and estimates their cost.
 * pas_de_suivi turns the cost of one step into a number of steps between reports; compteur_suivi
 * counts them down and calls avancer, which in suivi_partage adds to the count, then raises
 * travail_arrete if a stop was asked for.
 */
#include "core/suivi.h"

#include <algorithm>
#include <cmath>

#include "core/serie.h"
#include "network/multilayer_network.h"

const char* travail_arrete::what() const noexcept { return "travail arrêté"; }

long long pas_de_suivi(double operations) {
    // Negated so that NaN falls here too, along with zero and costs below 1.
    if (!(operations >= 1)) return static_cast<long long>(operations_par_rapport);
    return std::max(1LL, static_cast<long long>(operations_par_rapport / operations));
}

compteur_suivi::compteur_suivi(suivi_travail* suivi, double operations) : suivi_(suivi) {
    if (suivi_) pas_ = reste_ = pas_de_suivi(operations);
}

void compteur_suivi::rapporter() {
    // Reset before avancer, which may throw: finir then finds nothing left to report twice.
    reste_ = pas_;
    suivi_->avancer(pas_);
}

void compteur_suivi::finir() {
    if (!suivi_ || reste_ == pas_) return;
    // Steps since the last report: pas_ 100 with reste_ 30 gives 70.
    const long long n = pas_ - reste_;
    reste_ = pas_;
    suivi_->avancer(n);
}

void suivi_partage::commencer(long long total, bool arretable) {
    faits_.store(0, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
    arretable_.store(arretable, std::memory_order_relaxed);
}

void suivi_partage::avancer(long long n) {
    compter(n);
    regarder_arret();
}

void suivi_partage::regarder_arret() const {
    if (arret_.load(std::memory_order_relaxed) && arretable_.load(std::memory_order_relaxed)) throw travail_arrete();
}

// ---- what the works cost --------------------------------------------------------

// Counted from the layers as they stand, without a list of sizes: a
// continuous run asks at every pass.
double operations_propagation(const TANN& reseau) {
    double poids = 0, neurones = reseau.couches.empty() ? 0 : reseau.couches[0].nb_neurones;
    for (std::size_t L = 1; L < reseau.couches.size(); ++L) {
        const double n = reseau.couches[L].nb_neurones;
        poids += n * reseau.couches[L - 1].nb_neurones;
        neurones += n;
    }
    if (reseau.nb_couches >= 1 && reseau.couches[static_cast<std::size_t>(reseau.nb_couches)].connection)
        poids += static_cast<double>(reseau.nb_entrees) * reseau.nb_sorties;
    // Layers of 2, 3 and 1 neurons: 6 + 3 weights and 6 neurons give 9 + 60 = 69.
    return poids + 10 * neurones;
}

double operations_retropropagation(const TANN& reseau) { return 3 * operations_propagation(reseau); }

double operations_passe(const TANN& reseau, const serie& s) {
    return static_cast<double>(s.nombre()) * operations_retropropagation(reseau);
}

double operations_creation(double poids) { return 20 * poids; }
