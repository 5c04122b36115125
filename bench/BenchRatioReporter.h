#pragma once
// A console reporter that also keeps the median of every repeated benchmark, so that a bench
// tool can print the ratio of two medians measured in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace orvik::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> medians;  // by benchmark function name, in the benchmark's unit
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    // Prints "<label>: median <numerator> x, <denominator> y, ratio r (target <= t)" when both
    // benchmarks ran; answers whether it printed.
    bool PrintRatio(const char* label, const std::string& numerator, const std::string& denominator,
                    double target) const {
        const auto n = medians.find(numerator);
        const auto d = medians.find(denominator);
        if (n == medians.end() || d == medians.end() || d->second <= 0) return false;
        std::printf("%s: median %s %.2f, %s %.2f, ratio %.2fx (target <= %.2fx)\n", label, numerator.c_str(), n->second,
                    denominator.c_str(), d->second, n->second / d->second, target);
        return true;
    }
};

// benchmark::Initialize with the repetitions in random interleaved order, so that a change of the
// machine's load during the run weighs on every median alike (a flag given later overrides it).
// Answers false after reporting an argument it does not know.
inline bool InitializeInterleaved(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], interleave};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    return !benchmark::ReportUnrecognizedArguments(n, args.data());
}

// The main of a bench tool whose `run` may throw: answers what `run` answers or, on an exception,
// flushes what was printed so far, writes "<tool>: <what>" to stderr and answers 1.
inline int RunOrReport(const char* tool, int (*run)(int, char**), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return 1;
    }
}

}  // namespace orvik::bench
