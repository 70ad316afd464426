// The soak: one program plays a scenario cycle (overworld.txt) over and over, saving slot 0 every minute
// of game time, for a wall-clock time or a number of cycles, and reports its memory at intervals. It
// fails on an expectation that does not hold, a save that is not written, an error line in the log, or
// a heap that grows from the first report to the last; under AddressSanitizer a leak at exit fails it
// too.
//
//   sorvi_soak SCENARIO [--content DIR] [--build-list FILE] [--seconds S] [--cycles N] [--report S]
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/scenario/Script.h"
#include "app/scenario/Session.h"
#include "platform/reflect/TextFile.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/save/SaveManager.h"

#if SORVI_SOAK_ASAN
// From the sanitizer runtime (declared here: g++ ships no sanitizer headers).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace sorvi::app {
namespace {

struct SoakOptions {
    std::string scenario;
    std::string content = "content";
    std::string buildList = "build.json";  // of the content folder
    double seconds = 3600.0;               // wall-clock seconds to run, unless cycles is set
    long cycles = 0;                       // cycles to run; 0: as many as the seconds allow
    double report = 60.0;                  // wall-clock seconds between memory reports
};

// Bytes the program holds on its heap now.
size_t HeapBytes() {
#if SORVI_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double Mib(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

bool ParseArgs(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            options.content = argv[++i];
        } else if (arg == "--build-list" && hasValue) {
            options.buildList = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--cycles" && hasValue) {
            options.cycles = std::atol(argv[++i]);
        } else if (arg == "--report" && hasValue) {
            options.report = std::atof(argv[++i]);
        } else if (options.scenario.empty() && arg[0] != '-') {
            options.scenario = arg;
        } else {
            return false;
        }
    }
    return !options.scenario.empty() && options.seconds > 0 && options.report > 0 && options.cycles >= 0;
}

int Soak(const SoakOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto text = reflect::ReadTextFile(options.scenario);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the scenario file\n", options.scenario.c_str());
        return 2;
    }
    SessionOptions sessionOptions;
    sessionOptions.contentDir = options.content;
    sessionOptions.buildList = options.buildList;
    sessionOptions.quiet = true;
    Session session(sessionOptions, stdout, RegisterClasses);
    std::vector<std::string> problems;
    CommandTable table;
    AddBuiltinCommands(table);
    std::optional<std::vector<ScriptLine>> script;
    if (session.Start(problems)) {
        script = ParseScript(*text, options.scenario, table, session.GetRegistry(), problems);
    }
    if (!script) {
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "%s\n", problem.c_str());
        }
        return 2;
    }

    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    long cycles = 0;
    long saves = 0;
    long failures = 0;
    long errorLines = 0;
    long savedMinutes = 0;
    std::vector<size_t> heap;
    double reportedAt = -1.0;
    auto report = [&] {
        reportedAt = elapsed();
        heap.push_back(HeapBytes());
        std::printf(
            "soak [%7.1f s] %ld cycles, %.0f s game time, %ld saves: heap %.2f MiB, resident %.1f MiB\n",
            elapsed(), cycles, session.GameSeconds(), saves, Mib(heap.back()), Mib(ResidentBytes()));
        std::fflush(stdout);
    };
    double nextReport = options.report;
    while (options.cycles > 0 ? cycles < options.cycles : elapsed() < options.seconds) {
        for (ScriptLine& line : *script) {
            const runtime::Engine::Scope scope(session.GetEngine());
            const Outcome outcome = line.command->Run(session);
            const std::string where = options.scenario + ":" + std::to_string(line.number) + ": ";
            if (outcome.kind == Outcome::Kind::BadInput) {
                std::fprintf(stderr, "%s%s\n", where.c_str(), outcome.message.c_str());
                return 2;
            }
            if (outcome.kind == Outcome::Kind::Failed && ++failures <= 20) {
                std::printf("%sexpectation failed in cycle %ld: %s\n", where.c_str(), cycles + 1,
                            outcome.message.c_str());
            }
        }
        // A save every minute of game time, as the game's autosave would; at the end of a cycle, where
        // what it holds is the same every time (a save in the middle would carry half a cycle's loot
        // into the next run).
        if (const long minute = static_cast<long>(session.GameSeconds() / 60.0); minute > savedMinutes) {
            savedMinutes = minute;
            ++saves;
            const runtime::Engine::Scope scope(session.GetEngine());
            if (!session.GetEngine().GetService<save::SaveManager>().SaveSlot(0) && ++failures <= 20) {
                std::printf("save %ld was not written\n", saves);
            }
        }
        for (const runtime::LogLine& line : session.GetEngine().GetLog().Lines()) {
            if (line.kind == runtime::LogKind::Error && ++errorLines <= 20) {
                std::printf("error line in cycle %ld: %s\n", cycles + 1, line.text.c_str());
            }
        }
        session.ForgetLog();  // an hour's log kept for `expect log` would look like a leak
        ++cycles;
        if (elapsed() >= nextReport) {
            report();
            nextReport += options.report;
        }
    }
    if (reportedAt < 0.0 || elapsed() - reportedAt > 1.0) {
        report();
    }

    // The heap may settle during the first interval (pools, caches filling); from the second report on
    // it stays flat.
    const size_t first = heap.size() >= 3 ? heap[1] : heap.front();
    const size_t last = heap.back();
    const size_t allowed = std::max<size_t>(first / 10, 2u << 20);
    const bool grew = last > first + allowed;
    std::printf(
        "soak: %ld cycles, %ld saves, %.0f s game time in %.0f s; heap %.2f -> %.2f MiB (%s); %ld failures, "
        "%ld error lines\n",
        cycles, saves, session.GameSeconds(), elapsed(), Mib(first), Mib(last), grew ? "GREW" : "flat",
        failures, errorLines);
    session.End();
    return failures == 0 && errorLines == 0 && !grew ? 0 : 1;
}

}  // namespace
}  // namespace sorvi::app

int main(int argc, char** argv) {
    sorvi::app::SoakOptions options;
    if (!sorvi::app::ParseArgs(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: sorvi_soak SCENARIO [--content DIR] [--build-list FILE] [--seconds S] [--cycles "
                     "N] [--report S]\n");
        return 2;
    }
    return sorvi::app::Soak(options);
}
