/*
 * Turns the words of the command line into one call, ValidateContent or RunScenarioFile, and
 * returns that call's exit status. The first word is checked by hand, then CLI11 fills local
 * variables and a SessionOptions, and the leftover words and the values are checked before
 * anything is played or validated. Each refused command line goes through one lambda that prints
 * the problem and yields the bad-input status. Help and version text goes to `out`, complaints to
 * `err`.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>

#include "app/Registration.h"
#include "app/scenario/CommandHelpers.h"
#include "app/scenario/Runner.h"
#include "platform/runtime/NearestName.h"

namespace sorvi::app {

namespace {

// Adjacent literals are joined by the compiler, so SORVI_VERSION has to be a quoted string
// literal.
constexpr const char* kVersion = "sorvi " SORVI_VERSION;

// A finite number from 0.0001 to 1; "nan", "inf" and numbers that overflow are refused.
std::optional<float> ParseFrameTime(const std::string& text) {
    // The range is tested on the double, before narrowing: 0.0001 as a float is slightly below
    // 1e-4, so testing the float would refuse the lowest value the help text allows.
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so comparing `end` with the end of the
    // text is what refuses "0.5s". The isfinite test is needed for NaN, which compares false
    // against both limits and would pass them.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
        v < 1e-4 || v > 1.0) {
        return std::nullopt;
    }
    return static_cast<float>(v);
}

// "--content, --seed, ..." of a subcommand, and the nearest one to `word`.
std::string OptionList(const CLI::App& app, const std::string& word, std::string& hint) {
    // One pass builds both results: each long name joins the list and is offered as a candidate
    // for the hint. Short names such as -h appear in neither.
    runtime::NearestName nearest(word);
    std::string list;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            // The parentheses around "--" + name make it a std::string first; without them two
            // character pointers would be added, which does not compile.
            list += (list.empty() ? "" : ", ") + ("--" + name);
            nearest.Offer("--" + name);
        }
    }
    hint = nearest.Hint();
    return list;
}

// The first word CLI11 left over: an unknown option, or a word too many.
std::string LeftOver(const CLI::App& command, const std::vector<std::string>& remaining) {
    // Options are looked for first, so a misspelt option is reported even when a stray plain word
    // stands before it. A lone "-" counts as a plain word.
    for (const std::string& word : remaining) {
        if (word.size() > 1 && word[0] == '-') {
            std::string hint;
            // The value is cut off before the comparison: "--sed=5" is matched as "--sed". With no
            // '=' find returns npos and substr keeps the whole word.
            const std::string list = OptionList(command, word.substr(0, word.find('=')), hint);
            return "unknown option '" + word + "' of " + command.get_name() + hint + "; its options are " +
                   list;
        }
    }
    // front() needs a non-empty list; both callers test remaining() first.
    return "unexpected word '" + remaining.front() + "' after the arguments of " + command.get_name() +
           "; usage: sorvi " + command.get_name() + (command.get_name() == "run" ? " SCENARIO" : "") +
           " [OPTIONS]";
}

void Write(std::FILE* to, const std::string& text) {
    std::fputs(text.c_str(), to);
    std::fflush(to);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    CLI::App app{"sorvi: plays the game headless", "sorvi"};
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", kVersion, "print the version and exit");
    app.footer(
        "Exit status: 0 when every expectation held (run) or the content is valid (validate), 1 when an "
        "expectation failed, 2 for bad input: the command line, the scenario, the content, or storage "
        "that cannot be used. 'sorvi run --help' lists the options of run.");

    // CLI11 keeps references to these variables and writes them during parse, so they must live
    // until then. One whose option is not given keeps the default set here.
    std::string validateDir = "content";
    CLI::App* validate = app.add_subcommand("validate", "check every content file and report each problem");
    validate->add_option("--content", validateDir, "the content folder (default: ./content)")
        ->type_name("DIR");
    std::string validateList = "build.json";
    validate
        ->add_option("--build-list", validateList,
                     "the build list in the content folder (default: build.json, the game's)")
        ->type_name("FILE");
    bool strict = false;
    validate->add_flag("--strict", strict,
                       "also fail (exit 2) when content is wired to nothing (default: only warn)");
    // Unknown words are collected in remaining() instead of making parse throw, which lets
    // LeftOver word the message and suggest a name.
    validate->allow_extras();

    std::string scenario;
    // Seed and frame time are read as text, so that their format and range are checked below and
    // the message can quote what was typed.
    std::string seed = "0";
    std::string frameTime;
    std::string saveDir;
    SessionOptions options;
    CLI::App* run = app.add_subcommand("run", "play a scenario headless and print the debug log");
    run->add_option("SCENARIO", scenario, "the scenario file (see docs/scenario.md)")->type_name("FILE");
    run->add_option("--content", options.contentDir, "the content folder (default: ./content)")
        ->type_name("DIR");
    run->add_option("--build-list", options.buildList,
                    "the build list in the content folder (default: build.json, the game's; "
                    "examples.json plays the toy scenes)")
        ->type_name("FILE");
    run->add_option("--seed", seed, "seed of the random generator, 0 to 18446744073709551615 (default: 0)")
        ->type_name("N");
    CLI::Option* saveDirOption =
        run->add_option("--save-dir", saveDir,
                        "where stored data lives, kept after the run (default: a fresh temporary folder, "
                        "removed at the end)")
            ->type_name("DIR");
    run->add_flag("--allow-no-saves", options.allowNoSaves,
                  "when storage cannot be used, report it and play on without saves (default: exit 2)");
    run->add_option("--frame-time", frameTime, "game seconds per frame, 0.0001 to 1 (default: 1/60)")
        ->type_name("SECONDS");
    run->add_flag("--quiet", options.quiet, "do not print log lines (default: print them)");
    run->add_flag("--story", options.story,
                  "print the run as a story: its steps, the player's changes and the log lines without "
                  "the per-frame ones (see docs/scenario.md)");
    run->add_flag("--hash", options.printHash,
                  "print the state hash once the last line has run (see docs/hash.md)");
    run->add_flag("--update-hashes", options.updateHashes,
                  "write the hash each 'expect hash' line sees back into the scenario file");
    run->add_flag("--add-hashes", options.addHashes,
                  "with --update-hashes: a scenario without an 'expect hash' line gets one at its end");
    run->allow_extras();

    // CLI11 prints to streams while this function has FILE handles, so the help text is gathered
    // here and then passed on.
    std::ostringstream helpOut;
    std::ostringstream helpErr;
    auto complain = [&](const std::string& problem) {
        Write(err, "sorvi: " + problem + "\nRun 'sorvi --help' for more information.\n");
        return kExitBadInput;
    };

    // The first word picks the subcommand: name a wrong one before CLI11 reports only that one is missing.
    const std::string subcommands = "run, validate";
    // Also guards the front() call below, which needs at least one word.
    if (args.empty()) {
        return complain("a subcommand is required: " + subcommands);
    }
    const std::string& first = args.front();
    if (first == "--version") {
        Write(out, std::string(kVersion) + "\n");
        return kExitOk;
    }
    if (first != "-h" && first != "--help" && first != "run" && first != "validate") {
        if (first.size() > 1 && first[0] == '-') {
            return complain("unknown option '" + first + "'; before a subcommand only --help and --version");
        }
        return complain("unknown subcommand '" + first + "'" +
                        runtime::DidYouMean(first, {"run", "validate"}) + "; the subcommands are " +
                        subcommands);
    }

    try {
        // CLI11 takes the words last first. "--save-dir=" is an empty value, as `--save-dir ""` is.
        std::vector<std::string> reversed;
        // The value is pushed before its name because the order is reversed: run, a.txt,
        // "--save-dir=" becomes "", "--save-dir", a.txt, run. The size test leaves a bare "--="
        // whole, as it has no name to split off.
        for (auto it = args.rbegin(); it != args.rend(); ++it) {
            if (it->size() > 3 && it->rfind("--", 0) == 0 && it->back() == '=') {
                reversed.push_back("");
                reversed.push_back(it->substr(0, it->size() - 1));
            } else {
                reversed.push_back(*it);
            }
        }
        // The help and version exceptions derive from ParseError, so their handlers must stay
        // ahead of it; otherwise asking for help would end as bad input.
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        app.exit(e, helpOut, helpErr);
        Write(out, helpOut.str());
        return kExitOk;
    } catch (const CLI::CallForVersion& e) {
        app.exit(e, helpOut, helpErr);
        Write(out, helpOut.str());
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        return complain(e.what());
    }

    try {
        if (validate->parsed()) {
            if (!validate->remaining().empty()) {
                return complain(LeftOver(*validate, validate->remaining()));
            }
            if (validateDir.empty()) {
                return complain("--content names no folder (an empty name)");
            }
            if (validateList.empty()) {
                return complain("--build-list names no file (an empty name)");
            }
            return ValidateContent(validateDir, RegisterClasses, out, validateList, strict);
        }
        // The first word was run, validate or a help flag, and help has returned by now, so here
        // run was parsed.
        if (!run->remaining().empty()) {
            return complain(LeftOver(*run, run->remaining()));
        }
        // Tested after the leftover words, so a mistyped option is named before a missing
        // scenario.
        if (scenario.empty()) {
            return complain("run needs the SCENARIO file to play; usage: sorvi run SCENARIO [OPTIONS]");
        }
        if (options.contentDir.empty()) {
            return complain("--content names no folder (an empty name)");
        }
        if (options.buildList.empty()) {
            return complain("--build-list names no file (an empty name)");
        }
        const std::optional<uint64_t> seedValue = commands::ParseSeed(seed);
        if (!seedValue) {
            return complain("--seed takes a whole number from 0 to 18446744073709551615, found '" + seed +
                            "'");
        }
        options.seed = *seedValue;
        if (options.story && options.quiet) {
            return complain("--story tells the log lines; it cannot go with --quiet");
        }
        if (options.addHashes && !options.updateHashes) {
            return complain("--add-hashes adds lines only with --update-hashes");
        }
        // The count catches "--frame-time=": its text is empty like the default, but it must be
        // refused rather than taken as not given.
        if (!frameTime.empty() || run->count("--frame-time") > 0) {
            const std::optional<float> frame = ParseFrameTime(frameTime);
            if (!frame) {
                return complain("--frame-time takes a finite number of seconds from 0.0001 to 1, found '" +
                                frameTime + "'");
            }
            options.frameTime = *frame;
        }
        // An empty name stays a storage problem for the session to report: --allow-no-saves may accept it.
        if (saveDirOption->count() > 0) {
            options.saveDir = saveDir;
        }
        CommandTable table;
        AddBuiltinCommands(table);
        return RunScenarioFile(scenario, options, table, RegisterClasses, out, err);
    } catch (const std::exception& e) {
        // Exceptions thrown by validation or by the run end here and give the same status as a bad
        // command line.
        Write(err, std::string("sorvi: ") + e.what() + "\n");
        return kExitBadInput;
    }
}

}  // namespace sorvi::app
