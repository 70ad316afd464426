/*
 * Tests how a joystick component turns raw deflections into axis values and when it receives them.
 * Two tests queue input on the engine and step frames, to pin down that the value is there before
 * other components update and that a disabled joystick is left out. The last one skips the
 * engine's input and calls Feed directly, to check clamping, dead zone, snapping and NaN as plain
 * numbers.
 */
#include "common/ErrorLines.h"
#include "platform/input/TouchJoystick.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/runtime/Engine.h"

namespace {

using sorvi::input::TouchJoystick;
using sorvi::runtime::Component;
using sorvi::runtime::Engine;
using sorvi::runtime::Ref;
using sorvi::runtime::Vector2;

// Reads the joystick in Update, as the axis feeder does.
class Reader final : public Component {
public:
    explicit Reader(TouchJoystick& j) : joystick(j) {}
    // Keeps what Update saw, so the test can tell a value fed before Update from one that arrived
    // later in the same frame.
    void Update() override { seen = {joystick->Horizontal(), joystick->Vertical()}; }
    Ref<TouchJoystick> joystick;
    Vector2 seen;
};

TEST(TouchJoystick, TakesTheFramesDeflectionBeforeUpdate) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& object = engine.CreateObject("Joystick");
    auto& joystick = object.AddComponent<TouchJoystick>();
    auto& reader = engine.CreateObject("Reader").AddComponent<Reader>(joystick);
    engine.GetInput().QueueJoystick({0.5f, -0.25f});
    EXPECT_EQ(joystick.Horizontal(), 0.0f);  // queued input waits for the next frame
    engine.StepFrame();
    EXPECT_EQ(reader.seen, Vector2(0.5f, -0.25f));
    // Nothing new is queued for this frame, so the last deflection must stay and not fall back to
    // zero.
    engine.StepFrame();  // held
    EXPECT_EQ(joystick.Vertical(), -0.25f);
}

TEST(TouchJoystick, DisabledJoystickIsNotFed) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& joystick = engine.CreateObject("Joystick").AddComponent<TouchJoystick>();
    joystick.SetEnabled(false);
    engine.GetInput().QueueJoystick({1.0f, 1.0f});
    engine.StepFrame();
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    joystick.SetEnabled(true);  // catches up with the held deflection at once
    EXPECT_EQ(joystick.Horizontal(), 1.0f);
}

TEST(TouchJoystick, ShapesRawDeflections) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 raw;
        float deadZone;
        bool snapH;
        bool snapV;
        Vector2 expected;
    };
    // The dead zone is applied before snapping: 0.1 with a zone of 0.2 gives 0, not 1. It also
    // cuts without rescaling, so 0.3 with the same zone stays 0.3. NaN zeroes its own axis and
    // leaves the other one alone.
    const std::array<Case, 8> cases{{
        {{0.3f, -0.6f}, 0.0f, false, false, {0.3f, -0.6f}},
        {{2.0f, -3.0f}, 0.0f, false, false, {1.0f, -1.0f}},  // clamped to the stick's travel
        {{0.1f, -0.2f}, 0.2f, false, false, {0.0f, 0.0f}},   // at or inside the dead zone
        {{0.3f, -0.6f}, 0.2f, false, false, {0.3f, -0.6f}},
        {{0.3f, -0.6f}, 0.0f, true, false, {1.0f, -0.6f}},  // snapping works per axis
        {{0.3f, -0.6f}, 0.0f, false, true, {0.3f, -1.0f}},
        {{0.1f, 0.0f}, 0.2f, true, true, {0.0f, 0.0f}},  // a snapped axis inside the dead zone reads 0
        {{kNaN, 0.5f}, 0.0f, false, false, {0.0f, 0.5f}},
    }};
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& joystick = engine.CreateObject("Joystick").AddComponent<TouchJoystick>();
    // One joystick serves all cases, so each must set all three settings, or a value from the case
    // before would leak in.
    for (const Case& c : cases) {
        joystick.deadZone = c.deadZone;
        joystick.snapHorizontal = c.snapH;
        joystick.snapVertical = c.snapV;
        joystick.Feed(c.raw);
        EXPECT_EQ(Vector2(joystick.Horizontal(), joystick.Vertical()), c.expected)
            << "raw (" << c.raw.x << ", " << c.raw.y << ") dead zone " << c.deadZone;
    }
}

}  // namespace
