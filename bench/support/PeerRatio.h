// A benchmark program's main that prints, after the usual table, each measured operation against
// its peer from the same run: "Money + against double +: 2.4x (goal at most 3x)". A pair's time
// is the "median_us" counter where both report one, else the mean real time per iteration; with
// --benchmark_repetitions, the median of the repetitions.
// Include it in exactly one source file of the program and call RunWithPeers from main.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

struct Peer {
    std::string label;      // what the line says, e.g. "Money +  against double +"
    std::string benchmark;  // the benchmark measured
    std::string peer;       // the benchmark it is held against
    double goal = 0;        // the largest ratio wanted; 0: none stated
};

class PeerRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit PeerRatioReporter(std::vector<Peer> peers) : peers_(std::move(peers)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // With --benchmark_repetitions the median of the repetitions stands for them all.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            Figure& f = figures_[run.run_name.str()];
            if (f.fromMedian && !median) continue;
            f.fromMedian = median;
            f.nanos = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            auto counter = run.counters.find("median_us");
            f.medianMicros = counter != run.counters.end() ? counter->second.value : -1;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nAgainst the peer, measured in this run:\n");
        for (const Peer& p : peers_) {
            auto a = figures_.find(p.benchmark);
            auto b = figures_.find(p.peer);
            if (a == figures_.end() || b == figures_.end()) continue;  // filtered out
            const bool medians = a->second.medianMicros >= 0 && b->second.medianMicros >= 0;
            const double x = medians ? a->second.medianMicros : a->second.nanos;
            const double y = medians ? b->second.medianMicros : b->second.nanos;
            const char* unit = medians ? "us" : "ns";
            std::printf("  %-52s %8.2f %s against %8.2f %s: %5.2fx", p.label.c_str(), x, unit, y,
                        unit, x / y);
            if (p.goal > 0)
                std::printf(" (goal at most %.1fx%s)", p.goal, x / y <= p.goal ? "" : ", MISSED");
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    struct Figure {
        double nanos = 0;
        double medianMicros = -1;
        bool fromMedian = false;
    };
    std::vector<Peer> peers_;
    std::map<std::string, Figure> figures_;
};

inline int RunWithPeers(int argc, char** argv, std::vector<Peer> peers) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PeerRatioReporter reporter(std::move(peers));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
