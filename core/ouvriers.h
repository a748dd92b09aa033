#pragma once
// A small pool of worker threads for work cut into independent tasks
// 0 … n − 1: each thread takes the next task not yet begun until none is
// left or Stop is asked. A task writes what it finds where its caller keeps
// it, by its index, so that the results depend neither on the number of
// threads nor on the order in which they finish. The caller's thread only
// starts the pool and reads its counters (a window polls them from a
// timer). Window-free.
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ouvriers {
public:
    // The threads the machine runs at once (at least 1).
    static int nombre_par_defaut();

    // Starts min(fils, n) threads (fils < 1: nombre_par_defaut()), which run
    // tache(0), …, tache(n − 1) between them, each task once. An exception a
    // task lets out ends that task alone; the first one is kept (erreur()).
    // No thread at all to be had raises erreur_indice.
    ouvriers(int n, int fils, std::function<void(int)> tache);
    // Asks Stop and waits for the tasks under way.
    ~ouvriers();
    ouvriers(const ouvriers&) = delete;
    ouvriers& operator=(const ouvriers&) = delete;

    // Stop: no further task begins. The tasks under way read it from
    // drapeau_arret() and end when they choose to.
    void arreter() { arret_ = true; }
    bool arret_demande() const { return arret_; }
    const std::atomic<bool>& drapeau_arret() const { return arret_; }

    int total() const { return total_; }
    int fils() const { return static_cast<int>(fils_.size()); }
    // Tasks begun, and ended.
    int commencees() const;
    int finies() const { return finies_; }
    // Every thread has ended: every task done, or Stop and the tasks under way done.
    bool termine() const { return fils_termines_ == fils(); }
    // Waits until termine().
    void attendre();
    // The first exception a task let out; null when none did.
    std::exception_ptr erreur() const;

private:
    void travailler();

    std::function<void(int)> tache_;
    int total_;
    std::atomic<bool> arret_{false};
    std::atomic<int> suivante_{0}, finies_{0}, fils_termines_{0};
    mutable std::mutex verrou_;
    std::exception_ptr erreur_;
    std::vector<std::jthread> fils_;  // last: they start once everything above is set
};
