#pragma once
#include <cstdint>

namespace sorvi::runtime {

// How an Engine runs. The defaults are the game's: 60 frames a second, physics at 50 steps a second.
struct EngineSettings {
    float frameTime = 1.0f / 60.0f;        // seconds of game time per StepFrame()
    float fixedDeltaTime = 0.02f;          // seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // physics catches up at most this much game time per frame
    uint64_t seed = 0;                     // the random generator's seed
    int backgroundLoadSteps = 3;           // frames a background scene load spends before reaching 0.9
    bool actAsAndroid = false;             // Application::Platform() answers "Android"
    bool openUrlsWithSystem = false;       // Application::OpenUrl starts the browser (headless: logs)
};

}  // namespace sorvi::runtime
