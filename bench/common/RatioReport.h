#pragma once
// What the benchmark programs share: a reporter that keeps each run's time per iteration, and the
// printing of ratios against their targets. A program exits 1 when a target was missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi::bench {

// benchmark::Initialize with the repetitions of all cases run in a shuffled order rather than each
// case's back to back (unless the command line says otherwise). The two sides of a ratio are then
// measured over the same stretch of time: on a shared machine the speed drifts over seconds, and
// a case measured a minute after its baseline read up to a third off.
inline void Initialize(int* argc, char** argv) {
    static constexpr std::string_view kFlag = "--benchmark_enable_random_interleaving";
    bool given = false;
    for (int i = 1; i < *argc; ++i) {
        given = given || std::string_view(argv[i]).starts_with(kFlag);
    }
    if (given) {
        benchmark::Initialize(argc, argv);
        return;
    }
    std::string flag = std::string(kFlag) + "=true";  // read, and taken out of the arguments, by Initialize
    std::vector<char*> args(argv, argv + *argc);
    args.insert(args.begin() + (*argc > 0 ? 1 : 0), flag.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize removes the flags it read; give the caller back what is left.
    for (int i = 0; i < count; ++i) {
        argv[i] = args[static_cast<size_t>(i)];
    }
    *argc = count;
}

enum class Clock { Real, Cpu };  // CPU time is steadier on a busy machine

class TimeCollector : public benchmark::ConsoleReporter {
public:
    explicit TimeCollector(Clock clock = Clock::Real) : mClock(clock) {}

    // With repetitions, a run's time is its fastest repetition: what the code costs once the machine's
    // other work is out of the way. Aggregates are kept under their own names ("..._median").
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                continue;
            }
            if (r.run_type == Run::RT_Aggregate) {
                mTimes[0][r.benchmark_name()] = r.GetAdjustedRealTime();
                mTimes[1][r.benchmark_name()] = r.GetAdjustedCPUTime();
                continue;
            }
            std::string name = r.benchmark_name();
            if (const size_t at = name.find("/repeats:"); at != std::string::npos) {
                name.erase(at);  // the same figure with or without repetitions
            }
            KeepFastest(mTimes[0], name, r.GetAdjustedRealTime());
            KeepFastest(mTimes[1], name, r.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per iteration of a run by its full name, or 0 when it did not run.
    double Time(const std::string& name) const { return Time(name, mClock); }
    double Time(const std::string& name, Clock clock) const {
        const auto& times = mTimes[clock == Clock::Real ? 0 : 1];
        auto it = times.find(name);
        return it != times.end() ? it->second : 0.0;
    }
    // a / b, or 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const { return Ratio(a, b, mClock); }
    double Ratio(const std::string& a, const std::string& b, Clock clock) const {
        return Time(a, clock) > 0.0 && Time(b, clock) > 0.0 ? Time(a, clock) / Time(b, clock) : 0.0;
    }

private:
    static void KeepFastest(std::map<std::string, double>& times, const std::string& name, double t) {
        auto [it, added] = times.emplace(name, t);
        if (!added && t < it->second) {
            it->second = t;
        }
    }

    Clock mClock;
    std::map<std::string, double> mTimes[2];  // real, CPU
};

// Prints "<what> <value> (target <= <limit>) ok|MISSED" lines and remembers whether all were met.
class TargetReport {
public:
    explicit TargetReport(int width = 62) : mWidth(width) { std::printf("\n"); }

    void Check(const std::string& what, double value, double limit) {
        const bool met = value > 0.0 && value <= limit;
        mAllMet = mAllMet && met;
        std::printf("%-*s %6.2f (target <= %.1f) %s\n", mWidth, what.c_str(), value, limit,
                    met ? "ok" : "MISSED");
    }
    void Show(const std::string& what, double value, const std::string& note = "") {
        std::printf("%-*s %6.2f%s%s\n", mWidth, what.c_str(), value, note.empty() ? "" : " ", note.c_str());
    }
    bool AllMet() const { return mAllMet; }

private:
    int mWidth;
    bool mAllMet = true;
};

}  // namespace sorvi::bench
