// The `sorvi` command-line program: `sorvi validate` checks the content, `sorvi run` plays a scenario.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "platform/storage/SaveDirectory.h"

int main(int argc, char** argv) {
    using namespace sorvi::app;
    CLI::App app{"sorvi: plays the game headless"};
    app.require_subcommand(1);

    std::string validateDir = "content";
    CLI::App* validate = app.add_subcommand("validate", "check every content file and report each problem");
    validate->add_option("--content", validateDir, "the content directory");

    std::string scenario;
    SessionOptions options;
    CLI::App* run = app.add_subcommand("run", "play a scenario headless and print the debug log");
    run->add_option("SCENARIO", scenario, "the scenario file")->required();
    run->add_option("--content", options.contentDir, "the content directory");
    run->add_option("--seed", options.seed, "seed of the random generator");
    options.saveDir = sorvi::storage::DefaultSaveDirectory().string();
    run->add_option("--save-dir", options.saveDir, "where stored data lives (default: the per-user data folder)");
    run->add_option("--frame-time", options.frameTime, "game seconds per frame")
        ->check(CLI::Range(1e-4, 1.0));
    run->add_flag("--quiet", options.quiet, "do not print log lines");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kExitOk : kExitBadInput;
    }
    try {
        if (validate->parsed()) {
            return ValidateContent(validateDir, RegisterClasses, stdout);
        }
        if (run->parsed()) {
            CommandTable table;
            AddBuiltinCommands(table);
            return RunScenarioFile(scenario, options, table, RegisterClasses, stdout, stderr);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sorvi: %s\n", e.what());
        return kExitBadInput;
    }
    return kExitBadInput;
}
