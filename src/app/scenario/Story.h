#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace sorvi::runtime {
class Engine;
}

namespace sorvi::app {

// The story form of a run's output (`sorvi run --story`, docs/scenario.md "The story"): the scenario's
// `step` lines with the scene and the time; after each command, a player line when the player's level,
// health, stamina or gold read otherwise than last shown; the game's log lines without the per-frame
// ones, and repeats of one line in a row collapsed into it.
class Story {
public:
    explicit Story(std::FILE* out) : mOut(out) {}
    // A run stopped by bad input has no Finish: its last line is still told.
    ~Story() { Flush(); }
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // "== Map1, 1.62 s: TEXT": a `step` of the scenario, with the loaded scene and the game time.
    static std::string StepLine(runtime::Engine& engine, const std::string& text);
    // A `step` line of the scenario, after a blank line; `engine` is the running program.
    void Step(runtime::Engine& engine, const std::string& text);
    // A log line as it is written (`text`: as the session shows it), in the session's frame `frame`
    // (counted across restarts).
    void Line(const runtime::LogLine& line, const std::string& text, int64_t frame);
    // After each scenario command: the player line when it changed.
    void AfterCommand(runtime::Engine& engine);
    // Before any other output of the run (a failed expectation, a print): the collapsed line waiting
    // for its count is written first.
    void Flush();
    // At the end of the run: what was left out, one line per kind of per-frame line.
    void Finish();

    // "level 2, health 64/150, stamina 70/100, gold 15": the player of the loaded (or kept-alive) scene,
    // the object tagged "Player" with a motor; level from the statistics hub, gold from the player's
    // currency, only the parts the scene has. Nothing without a player.
    static std::optional<std::string> PlayerStatus(runtime::Engine& engine);
    // `text` with each number (digits, with a sign, a fraction and an exponent) and each True/False
    // written "#": lines of one shape differ only in their values.
    static std::string Shape(const std::string& text);

private:
    void Write(double time, const char* kind, const std::string& text);

    struct ShapeSeen {
        int64_t lastFrame = -1;
        bool everyFrame = false;  // written in two frames in a row: left out from then on
        int64_t leftOut = 0;
    };

    std::FILE* mOut;
    std::optional<std::string> mStatus;  // the player line last shown; unset while there is no player
    std::map<std::string, ShapeSeen> mShapes;
    std::vector<std::string> mEveryFrameOrder;  // the shapes left out, in the order they were found
    // The last line written, held back while it repeats.
    struct Held {
        double time = 0.0;
        std::string kind;
        std::string text;
        int64_t repeats = 0;
    };
    std::optional<Held> mHeld;
};

}  // namespace sorvi::app
