/*
 * Spins an object by r_rotation for one physics step and compares its rotation with the expected
 * quaternion, then samples the rate the component draws for itself. With random off it turns at
 * the designer's nilai. With random on it first draws rand and then a new nilai, which replaces
 * the designer's.
 */
#include "game/environment/r_rotation.h"

#include <gtest/gtest.h>

#include <string>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using runtime::Quaternion;
using runtime::Vector3;

// Runs the first frame as exactly one physics step of 0.02 s.
Quaternion SpunOnce(runtime::Engine& engine, runtime::Transform& t) {
    engine.StepFrame(engine.GetTime().FixedDeltaTime());
    return t.GetLocalRotation();
}

void ExpectSameRotation(Quaternion a, Quaternion b) {
    // q and -q are the same rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // The dot product of two unit quaternions is the cosine of half the angle between them. The
    // tolerance lets through about 0.16 degrees, so a missing step of 2 degrees would fail.
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-6f)
        << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") against (" << b.x << ", " << b.y
        << ", " << b.z << ", " << b.w << ")";
}

TEST(SpinningProp, EachPhysicsStepTurnsAboutItsOwnAxisAtTheRate) {
    // The drawn rate is 400 degrees a second: 8 degrees a step; the designer's is 100: 2 degrees.
    const struct {
        const char* arah;
        bool random;
        int drawnRand;
        Vector3 turn;  // Euler angles of one step
    } cases[] = {
        {"x", false, 0, {2, 0, 0}}, {"y", false, 0, {0, 2, 0}}, {"z", false, 0, {0, 0, 2}},
        {"z", true, 1, {0, 0, -8}}, {"z", true, 0, {0, 0, 8}},  {"x", true, 1, {8, 0, 0}},
        {"y", true, 1, {0, 8, 0}},  {"w", false, 0, {0, 0, 0}}, {"X", true, 1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arah) + (c.random ? " random" : "") + " rand " +
                     std::to_string(c.drawnRand));
        runtime::Engine engine;
        sorvi::testing::ErrorLines errors{engine.GetLog()};
        runtime::GameObject& prop = engine.CreateObject("Kincir");
        // A tilted start makes the object's own axes differ from the world's. Multiplying the step
        // on the right, as below, turns about the own axis.
        const Quaternion start = Quaternion::Euler({30, 45, 0});
        prop.GetTransform().SetLocalRotation(start);
        auto& spin = prop.AddComponent<r_rotation>();
        spin.arah = c.arah;
        spin.nilai = 100.0f;
        spin.random = c.random;
        engine.GetRandom().QueueDraw(c.drawnRand);  // rand first, then the rate
        engine.GetRandom().QueueDraw(400);
        ExpectSameRotation(SpunOnce(engine, prop.GetTransform()), start * Quaternion::Euler(c.turn));
        if (c.random) {
            EXPECT_EQ(spin.rand, c.drawnRand);
            EXPECT_EQ(spin.nilai, 400.0f);
        } else {
            EXPECT_EQ(engine.GetRandom().QueuedDraws(), 2u) << "nothing is drawn";
        }
    }
}

TEST(SpinningProp, TheDrawnRateIsAWholeNumberFrom300To699) {
    runtime::Engine engine;
    // Nothing is queued here, so the rates come from the engine's own generator. Thirty samples
    // check the bounds and the whole numbers, without promising to meet either end.
    for (int i = 0; i < 30; ++i) {
        auto& spin = engine.CreateObject("Kincir").AddComponent<r_rotation>();
        spin.random = true;
        engine.StepFrame();
        EXPECT_GE(spin.nilai, 300.0f);
        EXPECT_LE(spin.nilai, 699.0f);
        EXPECT_EQ(spin.nilai, std::floor(spin.nilai));
        EXPECT_TRUE(spin.rand == 0 || spin.rand == 1);
    }
}

}  // namespace
}  // namespace sorvi::game
