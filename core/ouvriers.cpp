/*
 * Shares numbered tasks among threads through one atomic counter. Each thread takes the next
 * number, runs the task and counts it as ended, even when it threw, until the numbers run out or
 * Stop is set. The destructor sets Stop and then joins, so tasks under way are always waited for.
 */
#include "core/ouvriers.h"

#include <algorithm>
#include <system_error>

#include "platform/erreurs.h"

int ouvriers::nombre_par_defaut() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

ouvriers::ouvriers(int n, int fils, std::function<void(int)> tache) : tache_(std::move(tache)), total_(std::max(n, 0)) {
    const int voulus = std::min(fils < 1 ? nombre_par_defaut() : fils, std::max(total_, 1));
    fils_.reserve(static_cast<std::size_t>(voulus));
    try {
        for (int i = 0; i < voulus; ++i) fils_.emplace_back([this] { travailler(); });
    } catch (const std::system_error& e) {
        // Fewer threads than asked do the same work; none cannot.
        if (fils_.empty()) throw erreur_indice(std::string("Aucun fil de calcul n'a pu être lancé : ") + e.what());
    }
}

ouvriers::~ouvriers() {
    arreter();
    attendre();
}

int ouvriers::commencees() const { return std::min(suivante_.load(), total_); }

void ouvriers::travailler() {
    while (!arret_) {
        // Each thread that finds nothing left still raises the counter, so it can pass total_;
        // commencees() caps it for that reason.
        const int i = suivante_++;
        if (i >= total_) break;
        try {
            tache_(i);
        } catch (...) {
            std::lock_guard<std::mutex> garde(verrou_);
            if (!erreur_) erreur_ = std::current_exception();
        }
        ++finies_;
    }
    ++fils_termines_;
}

void ouvriers::attendre() {
    for (std::jthread& f : fils_)
        if (f.joinable()) f.join();
}

std::exception_ptr ouvriers::erreur() const {
    std::lock_guard<std::mutex> garde(verrou_);
    return erreur_;
}
