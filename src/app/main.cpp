// The `sorvi` command-line program.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/DemoScene.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"

namespace {

// Prints each log line as it is written, prefixed with the game time.
void PrintLog(sorvi::runtime::Engine& engine) {
    engine.GetLog().AddSink([](const sorvi::runtime::LogLine& line) {
        std::printf("[%8.3f] %s\n", line.time, line.text.c_str());
        std::fflush(stdout);
    });
}

int RunDemo(float seconds, uint64_t seed) {
    sorvi::runtime::EngineSettings settings;
    settings.seed = seed;
    sorvi::runtime::Engine engine(settings);
    PrintLog(engine);
    engine.GetScenes().SetBuildList({{"Demo", sorvi::app::BuildDemoScene}});
    engine.GetScenes().LoadScene("Demo");
    engine.RunSeconds(seconds);
    engine.GetApplication().Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"sorvi: plays the game headless"};
    app.require_subcommand(1);

    float seconds = 4.0f;
    uint64_t seed = 0;
    CLI::App* demo = app.add_subcommand("demo", "play the built-in demonstration scene");
    demo->add_option("--seconds", seconds, "game seconds to play")->check(CLI::PositiveNumber);
    demo->add_option("--seed", seed, "seed of the random generator");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (demo->parsed()) {
        return RunDemo(seconds, seed);
    }
    return 2;
}
