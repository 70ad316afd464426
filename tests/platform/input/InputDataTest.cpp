/*
 * Checks that joystick settings written as scene data reach the running component, and that a
 * value of the wrong type is refused. The tests put JSON text into a map, and the content library
 * reads from that map instead of the disk. A good scene goes through the build list into the
 * engine and is then fed raw deflections; a bad one must give no scene and a problem line naming
 * the file and the place in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "common/ErrorLines.h"
#include "platform/input/InputReflection.h"
#include "platform/input/TouchJoystick.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::input {
namespace {

class InputDataTest : public ::testing::Test {
protected:
    InputDataTest() {
        // Must come before a scene is loaded, so that the class name "TouchJoystick" in the data
        // can be resolved.
        RegisterInput(registry);
        // A file missing from the map gives nullopt, not empty text. The "c" passed along with the
        // reader is the root that appears in problem lines, as in "c/scenes/S.json".
        content.SetReader(
            [this](const std::string& file) -> std::optional<std::string> {
                auto it = files.find(file);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
    }

    void SetScene(const std::string& objects) {
        files["scenes/S.json"] = R"({"scene": "S", "objects": )" + objects + "}";
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    reflect::Registry& registry = engine.GetService<reflect::Registry>();
    reflect::ContentLibrary& content = engine.GetService<reflect::ContentLibrary>();
    std::map<std::string, std::string> files;
    reflect::Problems problems;
};

TEST_F(InputDataTest, LoadedDeadZoneAndSnappingShapeTheDeflection) {
    SetScene(R"([{"name": "Stick", "components": [
      {"class": "TouchJoystick", "deadZone": 0.25, "snapHorizontal": true, "snapVertical": false}]}])");
    files["build.json"] = R"({"scenes": ["scenes/S.json"]})";
    ASSERT_TRUE(content.LoadBuildList("build.json", problems)) << ::testing::PrintToString(problems.Lines());
    // The build list must be loaded and installed first, because LoadScene(0) picks the scene by
    // its index in that list.
    ASSERT_TRUE(content.InstallBuildList());
    engine.GetScenes().LoadScene(0);
    engine.StepFrame();
    const TouchJoystick& stick = *engine.GetLoadedScene().FindPath("Stick")->GetComponent<TouchJoystick>();

    struct Case {
        runtime::Vector2 raw;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{0.2f, 0.2f}, 0.0f, 0.0f},  // inside the dead zone on both axes
        {{0.3f, 0.6f}, 1.0f, 0.6f},  // horizontal snaps, vertical passes through
        {{-0.9f, -0.3f}, -1.0f, -0.3f},
    };
    for (const Case& c : cases) {
        engine.GetInput().QueueJoystick(c.raw);
        // Queued input is taken up by the next frame, so each case needs its own step before it is
        // read.
        engine.StepFrame();
        EXPECT_FLOAT_EQ(stick.Horizontal(), c.horizontal) << c.raw.x;
        EXPECT_FLOAT_EQ(stick.Vertical(), c.vertical) << c.raw.y;
    }
}

TEST_F(InputDataTest, ABadValueIsRefusedWithFileAndPointer) {
    SetScene(R"([{"name": "Stick", "components": [{"class": "TouchJoystick", "snapVertical": 1}]}])");
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    const std::string expected =
        "c/scenes/S.json: /objects/0/components/0/snapVertical: expected a bool, found an integer";
    // Looks for the line among all problems, so further problem lines would not fail the test.
    EXPECT_NE(std::find(problems.Lines().begin(), problems.Lines().end(), expected), problems.Lines().end())
        << ::testing::PrintToString(problems.Lines());
}

}  // namespace
}  // namespace sorvi::input
