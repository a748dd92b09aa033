#pragma once
// The progress of a long piece of work (a pass, an evaluation, an export)
// and the request to stop it: the work says every so often how far it has
// gone and, where it may stop cleanly, learns there whether it is asked to;
// whoever shows it reads that and asks. Reports cost a virtual call every
// few tens of thousands of operations, so that a work that reports runs at
// the speed of one that does not. Window-free.
#include <atomic>
#include <exception>

class TANN;
class serie;

// Raised by a piece of work that was asked to stop and stopped between two
// of its units, having first given back what it had changed (each work says
// what that is). Not an error: whoever runs the work ends its action there,
// quietly.
class travail_arrete : public std::exception {
public:
    const char* what() const noexcept override;
};

// What a work reports to. Every call comes from the thread that does the
// work, or from its helpers' threads (a forecast shares its starting points
// out): an implementation that several threads report to takes care of it.
class suivi_travail {
public:
    virtual ~suivi_travail() = default;
    // A stage of the work begins: `total` units (0 when not known), and
    // whether it may stop between them. A work may begin several stages (an
    // export builds its lines, which may stop, then writes them, which may
    // not).
    virtual void commencer(long long total, bool arretable) = 0;
    // `n` more units done. Raises travail_arrete when the stage may stop and
    // the stop was asked for.
    virtual void avancer(long long n) = 0;
};

// Every how many units a work reports when one unit costs about
// `operations` elementary operations (a weight visited, a line written): a
// report about every operations_par_rapport operations, at least one per
// unit, so that a unit of a very large network reports at its end.
inline constexpr double operations_par_rapport = 65536;
long long pas_de_suivi(double operations);

// A work's count of its units within a stage it has begun, reported to its
// suivi (if any) every pas_de_suivi(operations) of them; without suivi it
// does nothing.
class compteur_suivi {
public:
    // Each unit costing about `operations`.
    compteur_suivi(suivi_travail* suivi, double operations);
    // One unit done; every `pas` units, a report (which may raise travail_arrete).
    void un() {
        if (suivi_ && --reste_ == 0) rapporter();
    }
    // The units done but not yet reported, reported now.
    void finir();

private:
    void rapporter();
    suivi_travail* suivi_;
    long long pas_ = 1, reste_ = 1;
};

// The suivi that one thread works for and another shows: atomics only, so
// that the one who shows reads the progress and asks the stop at any time
// while the work goes on.
class suivi_partage : public suivi_travail {
public:
    void commencer(long long total, bool arretable) override;
    void avancer(long long n) override;
    // The stop asked for: the work stops at its next report where it may.
    void demander_arret() { arret_.store(true, std::memory_order_relaxed); }

    long long faits() const { return faits_.load(std::memory_order_relaxed); }
    long long total() const { return total_.load(std::memory_order_relaxed); }
    bool arretable() const { return arretable_.load(std::memory_order_relaxed); }
    bool arret_demande() const { return arret_.load(std::memory_order_relaxed); }

protected:
    // avancer's two steps: the units counted, then the stop looked at.
    void compter(long long n) { faits_.fetch_add(n, std::memory_order_relaxed); }
    void regarder_arret() const;

private:
    std::atomic<long long> faits_{0}, total_{0};
    std::atomic<bool> arretable_{false}, arret_{false};
};

// ---- what the works cost --------------------------------------------------------

// Elementary operations, each about a nanosecond on the machines the
// workbench runs on; a caller runs a work of fewer than a few tens of
// millions of them as it always has, and shows the progress of a longer one.
//
// One example through the network: every weight visited once, every neuron
// (a transfer function) about as much as ten weights.
double operations_propagation(const TANN& reseau);
// One example learned: the forward pass, the backward pass, the changes.
double operations_retropropagation(const TANN& reseau);
// A whole pass over the samples ("apprendre série").
double operations_passe(const TANN& reseau, const serie& s);
// Drawing a network of these sizes (creation, reading a file): a draw per
// weight costs about as much as twenty operations.
double operations_creation(double poids);
// One line of the data export (three reals as their shortest text).
inline constexpr double operations_ligne_csv = 250;
// One record of a values file.
inline constexpr double operations_enregistrement_valeurs = 15;
