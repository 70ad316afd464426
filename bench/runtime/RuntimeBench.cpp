// Frame costs of the runtime core against plain loops over the same objects, in one run:
//   an Update call           <= 3x a plain loop of virtual calls
//   a routine resumption     <= 3x a plain loop of callbacks
//   a frame of 100,000 each  <= 11x a frame of 10,000 each (linear growth)
// and routines that are not due cost next to nothing per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace {

using namespace sorvi::runtime;

class Ticker final : public Component {
public:
    void Update() override { ++ticks; }
    Routine Every(float seconds) {
        for (;;) {
            co_await Seconds(seconds);
            ++ticks;
        }
    }
    long ticks = 0;
};

struct World {
    explicit World(int n, bool updates, float routineWait, int routines) {
        settings.frameTime = 1.0f / 60.0f;
        engine = std::make_unique<Engine>(settings);
        for (int i = 0; i < n; ++i) {
            GameObject& o = engine->CreateObject("T");
            Ticker& t = o.AddComponent<Ticker>();
            tickers.push_back(&t);
            if (!updates) {
                t.SetEnabled(false);  // keeps its routines, leaves the update phase
            }
            for (int r = 0; r < routines; ++r) {
                t.StartRoutine(t.Every(routineWait));
            }
        }
        engine->StepFrame();  // Start runs; lists settle
    }
    EngineSettings settings;
    std::unique_ptr<Engine> engine;
    std::vector<Component*> tickers;
};

void BM_UpdateFrame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), true, 0.0f, 0);
    for (auto _ : state) {
        w.engine->StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), true, 0.0f, 0);
    for (auto _ : state) {
        for (Component* c : w.tickers) {
            c->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoutineResumeFrame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), false, 1.0f / 60.0f, 1);  // every routine is due every frame
    for (auto _ : state) {
        w.engine->StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainCallbackLoop(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<long> counters(n);
    std::vector<std::function<void()>> callbacks;
    callbacks.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        callbacks.emplace_back([&counters, i] { ++counters[i]; });
    }
    for (auto _ : state) {
        for (auto& cb : callbacks) {
            cb();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// N components with an Update and N routines waiting for seconds that are not due.
void BM_MixedFrame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), true, 1000.0f, 1);
    for (auto _ : state) {
        w.engine->StepFrame();
    }
}

// Only waiting routines: the frame should cost the same whatever their number.
void BM_WaitingRoutinesFrame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), false, 1000.0f, 1);
    for (auto _ : state) {
        w.engine->StepFrame();
    }
}

BENCHMARK(BM_UpdateFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RoutineResumeFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PlainCallbackLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_MixedFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_WaitingRoutinesFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto t = [&](const std::string& name) { return collector.times.count(name) ? collector.times[name] : 0.0; };
    bool ok = true;
    auto report = [&](const char* what, double ratio, double limit) {
        const bool pass = ratio > 0.0 && ratio <= limit;
        ok = ok && pass;
        std::printf("%-58s %6.2f (target <= %.1f) %s\n", what, ratio, limit, pass ? "ok" : "MISSED");
    };
    std::printf("\n");
    for (const char* n : {"1000", "10000", "100000"}) {
        const std::string s(n);
        report(("Update call / plain virtual call, N=" + s).c_str(),
               t("BM_UpdateFrame/" + s) / t("BM_PlainVirtualLoop/" + s), 3.0);
        report(("routine resumption / plain callback, N=" + s).c_str(),
               t("BM_RoutineResumeFrame/" + s) / t("BM_PlainCallbackLoop/" + s), 3.0);
    }
    report("frame of 100,000 each / frame of 10,000 each", t("BM_MixedFrame/100000") / t("BM_MixedFrame/10000"), 11.0);
    std::printf("%-58s %6.2f (waiting routines cost next to nothing)\n", "frame of 100,000 waiting / of 1,000 waiting",
                t("BM_WaitingRoutinesFrame/100000") / t("BM_WaitingRoutinesFrame/1000"));
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
