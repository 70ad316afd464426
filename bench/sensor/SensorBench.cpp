// A range sensor's pulse over 1,000 candidate objects against a plain distance sort of the same
// objects, in one run: the pulse must stay within 2x of the sort.
//   still   - nothing moves, every object is in reach
//   moving  - every object moves each pulse (the order changes, the set does not)
//   crowded - still, with 9,000 unrelated objects in the scene beside the 1,000 candidates (scenery
//             spread over a wide map, other tags, mostly out of reach): the pulse should not pay for them
// A further figure is printed without a target:
//   churn   - objects jump in and out of reach each pulse (about half of the set enters or leaves
//             every pulse, with event handlers attached), the worst case for the event bookkeeping
// In the moving cases the plain sort pays for the same moves.
#include <benchmark/benchmark.h>

#include "common/RatioReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/sensor/RangeSensor.h"

namespace {

using namespace sorvi::runtime;
using sorvi::sensor::RangeSensor;

constexpr int kObjects = 1000;

constexpr int kUnrelated = 9000;

struct World {
    World(float reach, float spread, int unrelated = 0) {
        EngineSettings settings;
        settings.seed = 7;
        engine = std::make_unique<Engine>(settings);
        sensor = &engine->CreateObject("Player").AddComponent<RangeSensor>();
        sensor->range = reach;
        Random& random = engine->GetRandom();
        for (int i = 0; i < kObjects; ++i) {
            GameObject& o = engine->CreateObject("Enemy" + std::to_string(i));
            o.SetTag("Enemy");
            objects.push_back(&o);
            layoutA.push_back(random.InsideUnitSphere() * spread);
            layoutB.push_back(random.InsideUnitSphere() * spread);
            o.GetTransform().SetPosition(layoutA.back());
        }
        for (int i = 0; i < unrelated; ++i) {
            GameObject& o = engine->CreateObject("Scenery" + std::to_string(i));
            o.SetTag("Scenery");
            const Vector3 at = random.InsideUnitSphere() * 2000.0f;
            o.GetTransform().SetPosition({at.x, 0.0f, at.z});
        }
        sensor->detectTags = {"Enemy"};
        engine->StepFrame();
    }
    void Move(bool toB) {
        const auto& layout = toB ? layoutB : layoutA;
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i]->GetTransform().SetPosition(layout[i]);
        }
    }
    std::unique_ptr<Engine> engine;
    RangeSensor* sensor = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Vector3> layoutA;
    std::vector<Vector3> layoutB;
};

void PlainSort(World& w, std::vector<std::pair<float, GameObject*>>& out) {
    out.clear();
    const Vector3 centre = w.sensor->GetTransform().GetPosition();
    for (GameObject* o : w.objects) {
        out.emplace_back((o->GetTransform().GetPosition() - centre).SqrMagnitude(), o);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(out.data());
}

void BM_PulseStill(benchmark::State& state) {
    World w(100.0f, 20.0f);
    for (auto _ : state) {
        w.sensor->Pulse();
        benchmark::DoNotOptimize(w.sensor->GetNearest());
    }
    state.counters["detected"] = static_cast<double>(w.sensor->DetectedCount());
}

void BM_PlainSortStill(benchmark::State& state) {
    World w(100.0f, 20.0f);
    std::vector<std::pair<float, GameObject*>> out;
    for (auto _ : state) {
        PlainSort(w, out);
    }
}

void BM_PulseCrowded(benchmark::State& state) {
    World w(100.0f, 20.0f, kUnrelated);
    for (auto _ : state) {
        w.sensor->Pulse();
        benchmark::DoNotOptimize(w.sensor->GetNearest());
    }
    state.counters["detected"] = static_cast<double>(w.sensor->DetectedCount());
}

void BM_PlainSortCrowded(benchmark::State& state) {
    World w(100.0f, 20.0f, kUnrelated);
    std::vector<std::pair<float, GameObject*>> out;
    for (auto _ : state) {
        PlainSort(w, out);
    }
}

void BM_PulseMoving(benchmark::State& state) {
    World w(100.0f, 20.0f);
    bool flip = false;
    for (auto _ : state) {
        w.Move(flip = !flip);
        w.sensor->Pulse();
        benchmark::DoNotOptimize(w.sensor->GetNearest());
    }
}

void BM_PlainSortMoving(benchmark::State& state) {
    World w(100.0f, 20.0f);
    std::vector<std::pair<float, GameObject*>> out;
    bool flip = false;
    for (auto _ : state) {
        w.Move(flip = !flip);
        PlainSort(w, out);
    }
}

void BM_PulseChurn(benchmark::State& state) {
    World w(16.0f, 20.0f);  // about half of the objects are in reach in each layout
    long events = 0;
    w.sensor->onDetected.push_back([&](GameObject&) { ++events; });
    w.sensor->onLostDetection.push_back([&](GameObject*) { ++events; });
    bool flip = false;
    for (auto _ : state) {
        w.Move(flip = !flip);
        w.sensor->Pulse();
        benchmark::DoNotOptimize(w.sensor->GetNearest());
    }
    state.counters["detected"] = static_cast<double>(w.sensor->DetectedCount());
    state.counters["events/pulse"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

// Medians of several runs: the machine may be busy with other work.
BENCHMARK(BM_PulseStill)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainSortStill)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PulseCrowded)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainSortCrowded)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PulseMoving)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainSortMoving)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PulseChurn)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    sorvi::bench::Initialize(&argc, argv);
    sorvi::bench::TimeCollector times(sorvi::bench::Clock::Cpu);  // CPU time: steadier on a busy machine
    benchmark::RunSpecifiedBenchmarks(&times);
    auto t = [&](const std::string& name) { return times.Time(name + "/repeats:7_median"); };
    sorvi::bench::TargetReport report;
    report.Check("range sensor pulse / plain distance sort, 1,000 still",
                 t("BM_PulseStill") / t("BM_PlainSortStill"), 2.0);
    report.Check("range sensor pulse / plain distance sort, 1,000 moving",
                 t("BM_PulseMoving") / t("BM_PlainSortMoving"), 2.0);
    report.Check("range sensor pulse / plain distance sort, 1,000 among 9,000",
                 t("BM_PulseCrowded") / t("BM_PlainSortCrowded"), 2.0);
    std::printf("%-62s %6.2f (no target: ~half the set enters or leaves each pulse)\n",
                "range sensor pulse / plain distance sort, 1,000 churning",
                t("BM_PulseChurn") / t("BM_PlainSortMoving"));
    std::printf("%-62s %6.0f ns per pulse, %.0f ns per plain sort\n", "range sensor pulse, 1,000 still",
                t("BM_PulseStill"), t("BM_PlainSortStill"));
    benchmark::Shutdown();
    return report.AllMet() ? 0 : 1;
}
