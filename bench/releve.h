#pragma once
// The console reporter of every benchmark, which also keeps each case's best
// time per iteration (the least disturbed of its repetitions), from which the
// closing ratio lines are computed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

class releve : public benchmark::ConsoleReporter {
public:
    // Which clock a case is judged by: the processor time of the measuring
    // thread, or the wall clock where work happens elsewhere (other threads,
    // the windowing system).
    enum class horloge { processeur, murale };

    explicit releve(horloge h = horloge::processeur) : ConsoleReporter(OO_Tabular), horloge_(h) {}

    std::map<std::string, double> meilleur;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            double& t =
                meilleur.try_emplace(r.run_name.function_name, std::numeric_limits<double>::infinity()).first->second;
            t = std::min(t, horloge_ == horloge::processeur ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The best time of a case, NaN if it did not run.
    double temps(const std::string& nom) const {
        const auto it = meilleur.find(nom);
        return it == meilleur.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    }

private:
    horloge horloge_;
};
