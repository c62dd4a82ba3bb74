#pragma once
// A console reporter that also keeps the median of every counter of every benchmark, so a program can
// print its SUMMARY line from the same runs the table shows.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench_support {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            for (const auto& [name, counter] : run.counters)
                medians[run.run_name.function_name][name] = counter.value;
        }
    }
    // The median of `counter` in `bench`, or -1 when the run did not report it.
    double Value(const char* bench, const char* counter) const {
        const auto b = medians.find(bench);
        if (b == medians.end()) return -1.0;
        const auto c = b->second.find(counter);
        return c == b->second.end() ? -1.0 : c->second;
    }
    std::map<std::string, std::map<std::string, double>> medians;
};

}  // namespace bench_support
