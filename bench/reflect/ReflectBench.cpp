// Loading a 10,000-object scene against parsing its JSON alone, and copying a 100-object template.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/RatioReport.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"

namespace {
using namespace sorvi;

struct Mover final : runtime::Component {
    static constexpr std::string_view kClassName = "Mover";
    float Speed = 0.0f;
    runtime::Vector3 Direction;
};

struct Health final : runtime::Component {
    static constexpr std::string_view kClassName = "Health";
    int32_t HP = 0;
    std::vector<int32_t> Levels;
};

struct Link final : runtime::Component {
    static constexpr std::string_view kClassName = "Link";
    std::string Label;
    runtime::Ref<runtime::GameObject> Next;
    runtime::Ref<Health> Life;
};

void Register(reflect::Registry& r) {
    r.Class<Mover>().Field("Speed", &Mover::Speed).Field("Direction", &Mover::Direction);
    r.Class<Health>().Field("HP", &Health::HP).Field("Levels", &Health::Levels);
    r.Class<Link>().Field("Label", &Link::Label).Field("Next", &Link::Next).Field("Life", &Link::Life);
}

// `roots` root objects with `children` children each; every object has the three components, and its
// Link points at its neighbour and at its own Health.
std::string SceneText(int roots, int children) {
    std::string text = R"({"scene": "Big", "objects": [)";
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on long chains of string operator+.
    auto object = [&text](const std::string& name, const std::string& path, const std::string& next) {
        text.append(R"({"name": ")")
            .append(name)
            .append(R"(", "transform": {"position": [1, 2, 3]}, "components": [)");
        text.append(R"({"class": "Mover", "Speed": 2.5, "Direction": [0, 0, 1]},)");
        text.append(R"({"class": "Health", "HP": 100, "Levels": [10, 12, 15]},)");
        text.append(R"({"class": "Link", "Label": ")")
            .append(name)
            .append(R"(", "Next": {"object": ")")
            .append(next);
        text.append(R"("}, "Life": {"object": ")").append(path).append(R"(", "component": "Health"}}])");
    };
    for (int r = 0; r < roots; ++r) {
        const std::string name = std::string("R").append(std::to_string(r));
        if (r != 0) {
            text.push_back(',');
        }
        object(name, name, std::string("R").append(std::to_string((r + 1) % roots)));
        text.append(R"(, "children": [)");
        for (int c = 0; c < children; ++c) {
            const std::string child = std::string("C").append(std::to_string(c));
            if (c != 0) {
                text.push_back(',');
            }
            object(child, name + "/" + child, name);
            text.push_back('}');
        }
        text.append("]}");
    }
    text.append("]}");
    return text;
}

const std::string& BigScene() {
    static const std::string text = SceneText(1000, 9);  // 10,000 objects, 30,000 components
    return text;
}

// Parses, checks and builds the scene as the loaded scene (one frame: Awake and OnEnable run).
void LoadOnce(const std::string& text) {
    runtime::Engine engine;
    Register(engine.GetService<reflect::Registry>());
    auto& content = engine.GetService<reflect::ContentLibrary>();
    content.SetReader(
        [&text](const std::string& file) -> std::optional<std::string> {
            return file == "build.json" ? std::string(R"({"scenes": ["big.json"]})") : text;
        },
        "");
    reflect::Problems problems;
    if (!content.LoadBuildList("build.json", problems) || !content.InstallBuildList()) {
        std::fprintf(stderr, "%s\n", problems.Lines().empty() ? "?" : problems.Lines()[0].c_str());
        std::abort();
    }
    engine.GetScenes().LoadScene(0);
    engine.StepFrame();
    benchmark::DoNotOptimize(engine.GetLoadedScene().Objects().size());
}

void BM_ParseJsonOnly(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(reflect::Document::ParseOnly(BigScene()));
    }
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

void BM_LoadScene10k(benchmark::State& state) {
    for (auto _ : state) {
        LoadOnce(BigScene());
    }
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

// Loads a template of `objects` objects (a root and its children, each with the three components,
// the children's Link pointing at the root) into the engine's template store.
runtime::GameObject* MakeTemplate(runtime::Engine& engine, int objects, std::string& problem) {
    Register(engine.GetService<reflect::Registry>());
    auto& content = engine.GetService<reflect::ContentLibrary>();
    std::string scene = SceneText(1, objects - 1);
    // The one root object of the generated scene is the template; its Next points at its first child.
    const size_t begin = scene.find('[') + 1;
    std::string root = scene.substr(begin, scene.size() - begin - 2);
    const std::string self = R"("Next": {"object": "R0"})";
    root.replace(root.find(self), self.size(), R"("Next": {"object": "R0/C0"})");
    content.SetReader([root](const std::string&) -> std::optional<std::string> { return root; }, "");
    reflect::Problems problems;
    runtime::GameObject* original = content.LoadTemplate("t.json", problems);
    if (original == nullptr) {
        problem = problems.Lines().empty() ? "template" : problems.Lines()[0];
    }
    return original;
}

// One copy of an `objects`-object template per iteration.
void BM_CopyTemplate(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    runtime::Engine engine;
    std::string problem;
    runtime::GameObject* original = MakeTemplate(engine, objects, problem);
    if (original == nullptr) {
        state.SkipWithError(problem.c_str());
        return;
    }
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&engine.Instantiate(*original));
        if (++made % 1000 == 0) {
            state.PauseTiming();
            for (runtime::GameObject* root : engine.GetLoadedScene().RootObjects()) {
                engine.Destroy(*root);
            }
            engine.StepFrame();
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(objects);
}
BENCHMARK(BM_CopyTemplate)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

double ElapsedMs(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prints the summary figures; false when a target was missed. The parse and the load of the big scene
// are measured in alternation, so that both sides of their ratio see the same stretch of the machine.
bool PrintSummary() {
    std::vector<double> parses;
    std::vector<double> loads;
    for (int i = 0; i < 7; ++i) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reflect::Document::ParseOnly(BigScene()));
        parses.push_back(ElapsedMs(start));
        start = std::chrono::steady_clock::now();
        LoadOnce(BigScene());
        loads.push_back(ElapsedMs(start));
    }
    const double parse = Median(parses);
    const double load = Median(loads);
    runtime::Engine engine;
    std::string problem;
    runtime::GameObject* original = MakeTemplate(engine, 100, problem);
    std::vector<double> copyRuns;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) {
            engine.Instantiate(*original);
        }
        for (runtime::GameObject* root : engine.GetLoadedScene().RootObjects()) {
            engine.Destroy(*root);
        }
        engine.StepFrame();  // destruction included: the copies are gone before the next run
        copyRuns.push_back(ElapsedMs(start));
    }
    std::printf("\n1,000 copies of a 100-object template (with their destruction): %.2f ms\n",
                Median(copyRuns));
    std::printf("scene of 10,000 objects x 3 components (%zu bytes): parse %.2f ms, load %.2f ms\n",
                BigScene().size(), parse, load);
    bench::TargetReport report;
    report.Check("load / parse of the scene", load / parse, 5.0);
    return report.AllMet();
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool met = PrintSummary();
    std::printf(
        "copying is linear when BM_CopyTemplate's time per object (its BigO line) holds across 25..200\n");
    return met ? 0 : 1;
}
