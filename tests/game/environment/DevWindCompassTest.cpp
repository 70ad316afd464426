/*
 * Checks that a compass arrow takes its yaw from the heading of a wind manager, and that without
 * one it keeps its pose and reports why. Manager and arrow are objects of one engine, linked
 * through windManagerObject before the first frame is stepped.
 */
#include "game/environment/DevWindCompass.h"

#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

TEST(WindCompass, TheArrowTurnsToTheHeadingForTheShaderKeepingItsTilt) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& wind = engine.CreateObject("Angin");
    auto& manager = wind.AddComponent<WindManager>();  // its empty curve holds the heading
    manager.windDirection = 1.0f;
    runtime::GameObject& arrow = engine.CreateObject("Kompas");
    // Three different angles, so that a tilt that is overwritten or swapped between axes would
    // show.
    arrow.GetTransform().SetEulerAngles({10, 50, 20});
    arrow.AddComponent<DevWindCompass>().windManagerObject = &wind;
    engine.StepFrame();
    const runtime::Vector3 e = arrow.GetTransform().GetEulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    // The yaw is a full turn less the heading, in degrees: with a heading of 1 radian, 360 - 57.3
    // is about 302.7.
    EXPECT_NEAR(e.y, (6.2831855f - 1.0f) * 57.29578f, 1e-3f);
    EXPECT_NEAR(e.z, 20.0f, 1e-3f);
}

TEST(WindCompass, WithoutAManagerTheArrowStaysStill) {
    const struct {
        bool setObject;
        const char* error;
    } cases[] = {{false, "Kompas (DevWindCompass): windManagerObject is not set; the arrow stays still"},
                 {true, "Kompas (DevWindCompass): Kosong has no WindManager; the arrow stays still"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh engine for each case keeps the log and the objects of the same name apart.
        runtime::Engine engine;
        sorvi::testing::ErrorLines errors{engine.GetLog()};
        runtime::GameObject& empty = engine.CreateObject("Kosong");
        runtime::GameObject& arrow = engine.CreateObject("Kompas");
        arrow.GetTransform().SetEulerAngles({0, 50, 0});
        auto& compass = arrow.AddComponent<DevWindCompass>();
        if (c.setObject) {
            compass.windManagerObject = &empty;
        }
        // Three frames but one expected line: the problem is reported once, not in every frame.
        engine.RunFrames(3);
        errors.Expect({c.error});
        EXPECT_NEAR(arrow.GetTransform().GetEulerAngles().y, 50.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace sorvi::game
