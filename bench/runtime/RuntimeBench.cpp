// Frame costs of the runtime core against plain loops over the same objects, in one run:
//   an Update call           <= 3x a plain loop of virtual calls
//   a routine resumption     <= 3x a plain loop of callbacks
//   a frame of 100,000 each  <= 11x a frame of 10,000 each (linear growth)
// and routines that are not due cost next to nothing per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/RatioReport.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace sorvi::runtime;

// Each figure is the fastest of a few runs, so that one busy moment of the machine does not decide.
constexpr int kRepetitions = 5;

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

// The same work as a resumed routine (one increment on its component), as plain callbacks over the
// same components.
void BM_PlainCallbackLoop(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), false, 0.0f, 0);
    std::vector<std::function<void()>> callbacks;
    callbacks.reserve(w.tickers.size());
    for (Component* c : w.tickers) {
        auto* t = static_cast<Ticker*>(c);
        callbacks.emplace_back([t] { ++t->ticks; });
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

BENCHMARK(BM_UpdateFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
BENCHMARK(BM_RoutineResumeFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainCallbackLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
BENCHMARK(BM_MixedFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);
BENCHMARK(BM_WaitingRoutinesFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    sorvi::bench::Initialize(&argc, argv);
    sorvi::bench::TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    sorvi::bench::TargetReport report;
    for (const char* n : {"1000", "10000", "100000"}) {
        const std::string s(n);
        report.Check("Update call / plain virtual call, N=" + s,
                     times.Ratio("BM_UpdateFrame/" + s, "BM_PlainVirtualLoop/" + s), 3.0);
        report.Check("routine resumption / plain callback, N=" + s,
                     times.Ratio("BM_RoutineResumeFrame/" + s, "BM_PlainCallbackLoop/" + s), 3.0);
    }
    report.Check("frame of 100,000 each / frame of 10,000 each",
                 times.Ratio("BM_MixedFrame/100000", "BM_MixedFrame/10000"), 11.0);
    // How far the machine's caches alone bend the line: the same loop over 100,000 components and 10,000.
    report.Show("plain virtual loop over 100,000 / over 10,000",
                times.Ratio("BM_PlainVirtualLoop/100000", "BM_PlainVirtualLoop/10000"),
                "(the caches' share)");
    report.Show("frame of 100,000 waiting / of 1,000 waiting",
                times.Ratio("BM_WaitingRoutinesFrame/100000", "BM_WaitingRoutinesFrame/1000"),
                "(waiting routines cost next to nothing)");
    benchmark::Shutdown();
    return report.AllMet() ? 0 : 1;
}
