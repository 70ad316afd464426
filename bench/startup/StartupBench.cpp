// The program's start-up against parsing its start scene alone, in one run (target: at most 2x,
// whatever else the build list holds). Start-up is what the program does before the first frame of
// play: the content check of the build list (its other scene files checked to be there, the data
// files it names parsed and checked, the start scene parsed with its templates and assets), installing
// it, and the start scene's first frame. The other scenes' names are read when first needed and the
// scenes parsed when first loaded. "Parsing the
// start scene alone" is that one scene file read, parsed and checked with the templates and assets it
// names. Both sides start from an Engine made with every class registered, outside the timing.
//   bundled - the bundled content's build list
//   large   - the same build list with 40 more scenes, each a renamed copy of the largest map
// A third figure is printed without a target: the same start with every scene parsed at once (what
// `sorvi validate` does), showing what the deferred parse saves.
#include <benchmark/benchmark.h>

#include "common/RatioReport.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Registration.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;
using namespace sorvi;

constexpr int kExtraScenes = 40;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the bundled content with a second build list holding kExtraScenes more scenes.
struct Content {
    Content() {
        dir = fs::temp_directory_path() / ("sorvi-bench-startup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(SORVI_CONTENT_DIR, dir, fs::copy_options::recursive);
        const std::string map = ReadAll(dir / "scenes/Map1.json");
        const std::string key = "\"scene\": \"Map1\"";
        std::string list = ReadAll(dir / "build.json");
        std::string extra;
        for (int i = 0; i < kExtraScenes; ++i) {
            const std::string name = "Extra" + std::to_string(i);
            std::string text = map;
            text.replace(text.find(key), key.size(), "\"scene\": \"" + name + "\"");
            std::ofstream(dir / "scenes" / (name + ".json"), std::ios::binary) << text;
            extra += ", \"scenes/" + name + ".json\"";
        }
        const size_t end = list.find(']', list.find("\"scenes\""));
        list.insert(end, extra);
        std::ofstream(dir / "build-large.json", std::ios::binary) << list;
    }
    ~Content() { fs::remove_all(dir); }
    fs::path dir;
};

Content& TheContent() {
    static Content content;
    return content;
}

// Runs `timed` on a fresh, registered engine whose content library reads the copy; returns seconds.
template <class Fn>
double Timed(Fn timed) {
    runtime::Engine engine;
    app::RegisterClasses(engine.GetService<reflect::Registry>());
    auto& content = engine.GetService<reflect::ContentLibrary>();
    content.SetDirectory(TheContent().dir.string());
    const auto begin = std::chrono::steady_clock::now();
    timed(engine, content);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - begin).count();
}

void Fail(const reflect::Problems& problems) {
    std::fprintf(stderr, "bench_startup: %s\n", problems.Lines().empty() ? "?" : problems.Lines()[0].c_str());
    std::exit(2);
}

void Start(benchmark::State& state, const char* buildList, reflect::SceneParsing parsing) {
    for (auto _ : state) {
        state.SetIterationTime(Timed([&](runtime::Engine& engine, reflect::ContentLibrary& content) {
            reflect::Problems problems;
            if (!content.LoadBuildList(buildList, problems, parsing) || !content.InstallBuildList()) {
                Fail(problems);
            }
            engine.GetScenes().LoadScene(content.StartIndex());
            engine.StepFrame();
            benchmark::DoNotOptimize(engine.GetLoadedScene().Objects().size());
        }));
    }
}

void BM_ParseStartScene(benchmark::State& state) {
    // The start scene of the bundled build list.
    std::string file;
    Timed([&](runtime::Engine&, reflect::ContentLibrary& content) {
        reflect::Problems problems;
        if (!content.LoadBuildList("build.json", problems, reflect::SceneParsing::WhenFirstLoaded)) {
            Fail(problems);
        }
        file = content.Scenes().at(static_cast<size_t>(content.StartIndex()))->file;
    });
    for (auto _ : state) {
        state.SetIterationTime(Timed([&](runtime::Engine&, reflect::ContentLibrary& content) {
            reflect::Problems problems;
            if (content.LoadScene(file, problems) == nullptr) {
                Fail(problems);
            }
        }));
    }
}

void BM_StartBundled(benchmark::State& state) {
    Start(state, "build.json", reflect::SceneParsing::WhenFirstLoaded);
}
void BM_StartLarge(benchmark::State& state) {
    Start(state, "build-large.json", reflect::SceneParsing::WhenFirstLoaded);
}
void BM_StartLargeParsingAll(benchmark::State& state) {
    Start(state, "build-large.json", reflect::SceneParsing::WithTheBuildList);
}

BENCHMARK(BM_ParseStartScene)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_StartBundled)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_StartLarge)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_StartLargeParsingAll)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    TheContent();
    sorvi::bench::Initialize(&argc, argv);
    sorvi::bench::TimeCollector times;  // manual time, reported as real time
    benchmark::RunSpecifiedBenchmarks(&times);
    // Microseconds, the fastest repetition (the collector drops "/repeats:7/manual_time" from names).
    auto t = [&](const char* name) {
        const double plain = times.Time(name);
        return plain > 0.0 ? plain : times.Time(std::string(name) + "/manual_time");
    };
    sorvi::bench::TargetReport report;
    report.Check("start-up / parse of the start scene, bundled build list",
                 t("BM_StartBundled") / t("BM_ParseStartScene"), 2.0);
    report.Check("start-up / parse of the start scene, 40 more scenes",
                 t("BM_StartLarge") / t("BM_ParseStartScene"), 2.0);
    std::printf("%-62s %6.2f (no target: every scene parsed at start)\n",
                "start-up parsing all / parse of the start scene, 40 more",
                t("BM_StartLargeParsingAll") / t("BM_ParseStartScene"));
    std::printf("%-62s %6.0f us to start, %.0f us to parse the start scene\n", "start-up, bundled build list",
                t("BM_StartBundled"), t("BM_ParseStartScene"));
    benchmark::Shutdown();
    return report.AllMet() ? 0 : 1;
}
