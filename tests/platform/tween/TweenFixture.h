/*
 * Gives the tween tests an engine with its tween service, a way to create transforms and step
 * frames of a fixed length, and a search through the log. A test makes tweens through the service,
 * steps the engine, then reads the poses back. Hook is for tests that must make a tween at a
 * certain point inside a frame.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::tween::testing {

// Frames of a quarter second: progress and loop boundaries land on exact binary fractions.
inline constexpr float kFrame = 0.25f;

// Runs test code from inside a frame's Update or LateUpdate.
class Hook final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TweenTestHook";
    void Update() override {
        if (onUpdate) {
            // The member is emptied before the call, so the function runs once and may itself
            // store a new one for a later frame.
            std::exchange(onUpdate, nullptr)();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            std::exchange(onLateUpdate, nullptr)();
        }
    }
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
};

class TweenTest : public ::testing::Test {
protected:
    runtime::Transform& NewTransform(std::string name = "Target") {
        return engine.CreateObject(std::move(name)).GetTransform();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFrame(kFrame);
        }
    }
    bool LogHas(std::string_view fragment) {
        for (const auto& line : engine.GetLog().Lines()) {
            if (line.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    runtime::Engine engine;
    // Must stay below the engine: members are initialized in declaration order, and this one takes
    // the engine's log.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Tweens& tweens = engine.GetService<Tweens>();
};

inline void ExpectNear(runtime::Vector3 actual, runtime::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace sorvi::tween::testing
