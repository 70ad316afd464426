// One frame of running tweens against plain loops, in one run (target: 100,000 tweens cost at most
// 2x a plain loop that evaluates the same easing over an array of the same size).
//
// Each tween moves the local y of its own transform, endlessly back and forth, so every frame does
// the whole work of a running tween: the liveness check of its target, its clock and loop, the
// easing, the interpolation and the write into the transform. Two plain loops frame it:
//   - the easing loop advances a clock per element and evaluates the easing into an output array;
//   - the transform loop does by hand what the tweens do, into the same transforms, the way game code
//     would: through a handle (its liveness check) and the transform's getter and setter.
// At 100,000 the targets no longer fit in the inner caches. The tweens keep a direct pointer to the
// pose they write and check their target's liveness next to it (docs/tween.md), so a frame walks two
// dense arrays; the transform loop, through the scattered handles and components, shows what that
// saves. 1,000 tweens (everything in cache) show the per-tween arithmetic. Figures are the fastest CPU
// time of several runs of each case: the machine may be busy with other work.
#include <benchmark/benchmark.h>

#include "common/RatioReport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace sorvi;

constexpr float kFrame = 1.0f / 60.0f;
// The easings measured: the default, and the one the game uses most.
constexpr tween::Ease kEases[] = {tween::Ease::OutQuad, tween::Ease::OutBack};

// Durations spread so that loops end in different frames, as they do in a scene.
float DurationOf(size_t i) {
    return 0.5f + static_cast<float>(i % 97) * 0.01f;
}

struct TweenWorld {
    TweenWorld(int count, tween::Ease ease) {
        engine = std::make_unique<runtime::Engine>();
        tween::Tweens& tweens = engine->GetService<tween::Tweens>();
        for (int i = 0; i < count; ++i) {
            runtime::Transform& t = engine->CreateObject("T").GetTransform();
            tweens.MoveLocalY(t, 1.0f, DurationOf(static_cast<size_t>(i)))
                .SetEase(ease)
                .SetLoops(tween::kEndless, tween::LoopType::Yoyo);
            targets.emplace_back(t);
        }
        service = &tweens;
        service->Advance(kFrame);  // every tween has read its start
    }
    std::unique_ptr<runtime::Engine> engine;
    tween::Tweens* service = nullptr;
    std::vector<runtime::Ref<runtime::Transform>> targets;
};

// Args: count, easing index.
void BM_TweenFrame(benchmark::State& state) {
    TweenWorld world(static_cast<int>(state.range(0)), kEases[state.range(1)]);
    for (auto _ : state) {
        world.service->Advance(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainEaseLoop(benchmark::State& state) {
    const tween::Ease ease = kEases[state.range(1)];
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> clock(count);
    std::vector<float> duration(count);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        duration[i] = DurationOf(i);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            float c = clock[i] + kFrame;
            if (c >= duration[i]) {
                c -= duration[i];
            }
            clock[i] = c;
            out[i] = tween::Evaluate(ease, c / duration[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainTransformLoop(benchmark::State& state) {
    const tween::Ease ease = kEases[state.range(1)];
    TweenWorld world(static_cast<int>(state.range(0)), ease);
    const size_t count = world.targets.size();
    std::vector<float> clock(count);
    std::vector<float> duration(count);
    for (size_t i = 0; i < count; ++i) {
        duration[i] = DurationOf(i);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            runtime::Transform* t = world.targets[i].Get();
            if (t == nullptr) {
                continue;
            }
            float c = clock[i] + kFrame;
            if (c >= duration[i]) {
                c -= duration[i];
            }
            clock[i] = c;
            const runtime::Vector3 p = t->GetLocalPosition();
            t->SetLocalPosition({p.x, tween::Evaluate(ease, c / duration[i]), p.z});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int count : {1000, 100000}) {
        for (int ease = 0; ease < 2; ++ease) {
            b->Args({count, ease});
        }
    }
}

// Several runs each: the machine may be busy with other work.
constexpr int kRepetitions = 7;
BENCHMARK(BM_TweenFrame)->Apply(Cases)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainEaseLoop)->Apply(Cases)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainTransformLoop)->Apply(Cases)->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    sorvi::bench::Initialize(&argc, argv);
    sorvi::bench::TimeCollector times(sorvi::bench::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&times);
    auto ratio = [&](const std::string& a, const std::string& b) { return times.Ratio(a, b); };
    sorvi::bench::TargetReport report(66);
    auto show = [&](const std::string& what, double value) { report.Show(what, value); };
    for (int ease = 0; ease < 2; ++ease) {
        const std::string name(tween::EaseName(kEases[ease]));
        const std::string big = "/100000/" + std::to_string(ease);
        const std::string small = "/1000/" + std::to_string(ease);
        report.Check("100,000 tweens / plain easing loop, " + name,
                     ratio("BM_TweenFrame" + big, "BM_PlainEaseLoop" + big), 2.0);
        show("  100,000: hand-written transform loop / plain easing loop, " + name,
             ratio("BM_PlainTransformLoop" + big, "BM_PlainEaseLoop" + big));
        show("  100,000 tweens / hand-written transform loop, " + name,
             ratio("BM_TweenFrame" + big, "BM_PlainTransformLoop" + big));
        show("  1,000 tweens (in cache) / plain easing loop, " + name,
             ratio("BM_TweenFrame" + small, "BM_PlainEaseLoop" + small));
    }
    benchmark::Shutdown();
    return report.AllMet() ? 0 : 1;
}
