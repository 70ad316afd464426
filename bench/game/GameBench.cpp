// The game's frame with crowds of its own monsters (CrowdScene): idle and engaged, 10, 100 and 1,000 of
// them, 3,600 frames a run after a settling second, each run interleaved with raw Bullet stepping a
// copy of the same bodies (BulletMirror). Then, per case, where the frame's time goes (FrameBreakdown),
// memory per monster, and the instructions of a small case under callgrind, which do not move with
// the machine's load. Every target is printed with ok / MISSED; a missed one makes the exit status 1.
#include <malloc.h>
#include <valgrind/callgrind.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/RatioReport.h"  // TargetReport
#include "game/BulletMirror.h"
#include "game/CrowdScene.h"
#include "game/FrameBreakdown.h"

namespace {

using sorvi::bench::BulletMirror;
using sorvi::bench::Crowd;
using sorvi::bench::CrowdScene;

constexpr int kFrames = 3600;
constexpr int kRepetitions = 3;
constexpr int kBreakdownFrames = 600;
constexpr int kCounts[] = {10, 100, 1000};
constexpr Crowd kCrowds[] = {Crowd::Idle, Crowd::Engaged};
// The callgrind case: small enough for valgrind to load and run in about a minute.
constexpr int kCallgrindCount = 100;
constexpr int kCallgrindFrames = 60;
// The regression bar of its instructions per frame: 1.63 million measured when it was last set
// (2026-12-26, monsters on a layer of their own), and 15 % room. The count barely moves between runs; a
// change that adds a sixth to the frame fails.
constexpr double kCallgrindBar = 1.9e6;

struct Case {
    Crowd crowd;
    int count;
    std::unique_ptr<CrowdScene> scene;
    std::unique_ptr<BulletMirror> raw;
    size_t heapBytes = 0;  // in use once it had settled
};

std::string Key(Crowd crowd, int count) {
    return std::string(sorvi::bench::CrowdName(crowd)) + "/" + std::to_string(count);
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Microseconds per frame of each side, the fastest run kept.
struct Timing {
    double game = 1e300;
    double raw = 1e300;
};

// One run of `frames` frames, the two sides taking turns a second at a time: the game plays a second
// while the poses it gives the colliders it moves are recorded (not timed), then raw Bullet plays the
// same second, given the recorded poses before each of its frames (not timed). Both sides see nearly
// the same stretch of the machine's load, and each runs a second with its own data warm in the
// caches, as a game does: taking turns frame by frame would make each side start every frame cold.
void RunFrames(Case& c, int frames, Timing& timing) {
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 60;
    const float frameTime = c.scene->Engine().Settings().frameTime;
    Clock::duration game{};
    Clock::duration raw{};
    for (int done = 0; done < frames; done += kTurn) {
        const int turn = std::min(kTurn, frames - done);
        for (int i = 0; i < turn; ++i) {
            const Clock::time_point t0 = Clock::now();
            c.scene->Frame();
            game += Clock::now() - t0;
            c.raw->Record();
        }
        while (c.raw->ReplayNext()) {
            const Clock::time_point t0 = Clock::now();
            c.raw->Frame(frameTime);
            raw += Clock::now() - t0;
        }
        c.raw->Forget();
    }
    auto perFrame = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / frames;
    };
    timing.game = std::min(timing.game, perFrame(game));
    timing.raw = std::min(timing.raw, perFrame(raw));
}

Case MakeCase(Crowd crowd, int count) {
    Case c;
    c.crowd = crowd;
    c.count = count;
    const size_t start = HeapInUse();
    c.scene = std::make_unique<CrowdScene>(crowd, count);
    c.heapBytes = HeapInUse() - start;
    c.raw = std::make_unique<BulletMirror>(c.scene->Engine());
    return c;
}

// Runs inside valgrind: the frames of the small case, counted alone.
int RunCallgrindCase() {
    CrowdScene scene(Crowd::Engaged, kCallgrindCount);
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < kCallgrindFrames; ++i) {
        scene.Frame();
    }
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}

// Runs this program's callgrind case under valgrind; its instructions per frame, or 0 without valgrind.
double CallgrindInstructionsPerFrame(const char* self) {
    if (std::system("valgrind --version > /dev/null 2>&1") != 0) {
        return 0.0;
    }
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("sorvi-bench-callgrind-" + std::to_string(getpid()));
    const std::string command =
        "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + out.string() + " " + self +
        " --callgrind-case > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return 0.0;
    }
    std::ifstream in(out);
    std::string line;
    double total = 0.0;
    while (std::getline(in, line)) {
        if (line.starts_with("totals:") || line.starts_with("summary:")) {
            total = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
        }
    }
    std::filesystem::remove(out);
    return total / kCallgrindFrames;
}

void PrintBreakdownHeader(int frames) {
    std::printf("\nper phase, us per frame (share), from %d frames with the probe attached:\n%-13s", frames,
                "case");
    for (const char* name : sorvi::bench::kBucketNames) {
        std::printf(" %14s", name);
    }
    std::printf("\n");
}

void PrintBreakdown(CrowdScene& scene, const std::string& key, double frameMicros, int frames) {
    sorvi::bench::FrameBreakdown probe;
    scene.Engine().SetFrameProbe(&probe);
    probe.Start();
    for (int i = 0; i < frames; ++i) {
        scene.Frame();
    }
    probe.Stop();
    scene.Engine().SetFrameProbe(nullptr);
    const double total = probe.Total();
    std::printf("%-13s", key.c_str());
    for (size_t b = 0; b < sorvi::bench::kBucketNames.size(); ++b) {
        const double share = total > 0.0 ? probe.Seconds(static_cast<sorvi::bench::Bucket>(b)) / total : 0.0;
        std::printf(" %7.1f (%2.0f%%)", share * frameMicros, share * 100.0);
    }
    std::printf("\n");
}

// One case alone, for a quick look while working: `--case engaged 1000 300` builds that scene only and
// prints the fastest of three runs of each side, interleaved, and the per-phase breakdown of as many
// frames more. No target is checked.
int RunOneCase(std::string_view crowdName, int count, int frames) {
    const Crowd crowd = crowdName == "idle" ? Crowd::Idle : Crowd::Engaged;
    Case c = MakeCase(crowd, count);
    Timing timing;
    for (int run = 0; run < kRepetitions; ++run) {
        RunFrames(c, frames, timing);
    }
    std::printf("%s/%d: %.1f us/frame, raw Bullet %.1f us/frame, ratio %.2f, errors %zu%s%s\n",
                sorvi::bench::CrowdName(crowd), count, timing.game, timing.raw, timing.game / timing.raw,
                c.scene->ErrorCount(), c.scene->ErrorCount() > 0 ? "  first: " : "",
                c.scene->FirstError().c_str());
    PrintBreakdownHeader(frames);
    PrintBreakdown(*c.scene, Key(crowd, count), timing.game, frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--callgrind-case") {
        return RunCallgrindCase();
    }
    if (argc > 4 && std::string_view(argv[1]) == "--case") {
        return RunOneCase(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    const size_t before = HeapInUse();
    const CrowdScene empty(Crowd::Idle, 0);
    const size_t emptyBytes = HeapInUse() - before;
    std::map<std::string, Case> cases;  // by "<crowd>/<count>"
    for (Crowd crowd : kCrowds) {
        for (int count : kCounts) {
            cases.emplace(Key(crowd, count), MakeCase(crowd, count));
        }
    }
    // Each run goes through every case, so a case's runs are spread over the whole measurement.
    std::map<std::string, Timing> times;
    for (int run = 0; run < kRepetitions; ++run) {
        for (auto& [key, c] : cases) {
            RunFrames(c, kFrames, times[key]);
        }
    }

    std::printf("monsters: every kind of Map1, in turn:");
    for (const std::string& kind : cases.begin()->second.scene->Kinds()) {
        std::printf(" %s", kind.c_str());
    }
    std::printf(
        "\n%d frames a run after the settling second, fastest of %d runs, the two sides taking "
        "turns a second at a time\n\n%-13s %12s %12s %8s %14s %8s\n",
        kFrames, kRepetitions, "case", "us/frame", "raw Bullet", "ratio", "bytes/monster", "errors");
    for (const auto& [key, c] : cases) {
        const Timing& t = times.at(key);
        std::printf("%-13s %12.1f %12.1f %8.2f %14.0f %8zu%s%s\n", key.c_str(), t.game, t.raw, t.game / t.raw,
                    static_cast<double>(c.heapBytes - std::min(c.heapBytes, emptyBytes)) / c.count,
                    c.scene->ErrorCount(), c.scene->ErrorCount() > 0 ? "  first: " : "",
                    c.scene->FirstError().c_str());
    }

    PrintBreakdownHeader(kBreakdownFrames);
    for (auto& [key, c] : cases) {
        PrintBreakdown(*c.scene, key, times.at(key).game, kBreakdownFrames);
    }

    const double instructions = CallgrindInstructionsPerFrame(argv[0]);

    sorvi::bench::TargetReport report(58);
    for (Crowd crowd : kCrowds) {
        const std::string name = sorvi::bench::CrowdName(crowd);
        report.Check("growth 100 -> 1,000 monsters, " + name,
                     times.at(Key(crowd, 1000)).game / times.at(Key(crowd, 100)).game, 11.0);
    }
    auto ratio = [&times](Crowd crowd) {
        const Timing& t = times.at(Key(crowd, 1000));
        return t.game / t.raw;
    };
    report.Check("frame / raw Bullet, 1,000 engaged", ratio(Crowd::Engaged), 1.5);
    report.Check("frame / raw Bullet, 1,000 idle", ratio(Crowd::Idle), 2.0);
    std::printf(
        "%-58s %.0f\n",
        ("instructions per frame, callgrind, " + std::to_string(kCallgrindCount) + " engaged").c_str(),
        instructions);
    if (kCallgrindBar > 0.0) {
        report.Check("  / its regression bar", instructions / kCallgrindBar, 1.0);
    }
    cases.clear();
    return report.AllMet() ? 0 : 1;
}
