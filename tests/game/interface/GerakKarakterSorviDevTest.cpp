/*
 * Feeds an on-screen stick's position into named virtual axes and follows it from there to a
 * player's movement. A test queues a stick position on the engine's input, loads a scene from JSON
 * text, steps frames and reads the axes. The axes live in an engine service, not in the component
 * that feeds them, so several feeders can share them and they remain when a feeder is destroyed.
 * Loading runs the first frame, in which a feeder only sets itself up; values arrive from the next
 * StepFrame on.
 */
#include "game/interface/GerakKarakterSorviDev.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/CaseName.h"
#include "common/DataSceneTest.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/input/VirtualAxes.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"

namespace sorvi::game {
namespace {

using runtime::Vector3;

class TouchMovement : public sorvi::testing::DataSceneTest {
protected:
    // Scene data names its classes as text, so the package must be in the registry before a test
    // calls Load.
    TouchMovement() { app::RegisterPackageWithNeeds(registry, "game_interface"); }

    // A stick and its feeder on one object; `stick` and `feeder` are extra fields of each, as JSON.
    static std::string Stick(const std::string& name, const std::string& stick = "",
                             const std::string& feeder = "") {
        // The extra fields bring no comma of their own: one is put in front only when they are not
        // empty, which keeps the JSON valid either way. The feeder finds its stick through the
        // object's name, so two sticks in one scene need different names.
        return R"({"name": ")" + name + R"(", "components": [{"class": "TouchJoystick")" +
               (stick.empty() ? "" : ", " + stick) +
               R"(}, {"class": "GerakKarakterSorviDev", "joystick": {"object": ")" + name +
               R"(", "component": "TouchJoystick"})" + (feeder.empty() ? "" : ", " + feeder) + "}]}";
    }

    input::VirtualAxes& Axes() { return engine.GetService<input::VirtualAxes>(); }
    // Dereferences the lookup unchecked, so the path must lead to a loaded object that carries the
    // component.
    GerakKarakterSorviDev& Feeder(const std::string& path) {
        return *Object(path).GetComponent<GerakKarakterSorviDev>();
    }
};

struct AxisCase {
    const char* name;
    std::string stick;   // extra TouchJoystick fields
    std::string feeder;  // extra GerakKarakterSorviDev fields
    // Axis names with the value expected after one fed frame. The size of this list is also the
    // expected number of axes in the whole service.
    std::vector<std::pair<std::string, float>> fed;
    std::vector<std::string> absent;  // names never registered
};

class FeedingTest : public TouchMovement, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(FeedingTest, TheChosenAxesAreRegisteredAndFedFromTheStick) {
    const AxisCase& c = GetParam();
    // Queued before loading, the position still holds in the second frame, which is the first one
    // that feeds it.
    engine.GetInput().QueueJoystick({0.5f, -0.75f});
    ASSERT_TRUE(Load("[" + Stick("Stick", c.stick, c.feeder) + "]"))
        << ::testing::PrintToString(problems.Lines());
    engine.StepFrame();
    for (const auto& [axis, value] : c.fed) {
        EXPECT_TRUE(Axes().AxisExists(axis)) << axis;
        EXPECT_FLOAT_EQ(Axes().GetAxisValue(axis), value) << axis;
    }
    for (const std::string& axis : c.absent) {
        EXPECT_FALSE(Axes().AxisExists(axis)) << axis << " is neither created nor fed";
    }
    // The total catches an axis registered under a name that neither list mentions.
    EXPECT_EQ(Axes().Count(), c.fed.size());
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FeedingTest,
    ::testing::Values(
        AxisCase{"both", "", R"("axesToUse": "Both")", {{"Horizontal", 0.5f}, {"Vertical", -0.75f}}, {}},
        AxisCase{
            "only horizontal", "", R"("axesToUse": "OnlyHorizontal")", {{"Horizontal", 0.5f}}, {"Vertical"}},
        AxisCase{
            "only vertical", "", R"("axesToUse": "OnlyVertical")", {{"Vertical", -0.75f}}, {"Horizontal"}},
        AxisCase{"own names",
                 "",
                 R"("horizontalAxisName": "Geser", "verticalAxisName": "Maju")",
                 {{"Geser", 0.5f}, {"Maju", -0.75f}},
                 {"Horizontal", "Vertical"}},
        AxisCase{"a stick snapped horizontally",
                 R"("snapHorizontal": true)",
                 "",
                 {{"Horizontal", 1.0f}, {"Vertical", -0.75f}},
                 {}}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return sorvi::testing::CaseName(info.param.name); });

TEST_F(TouchMovement, NothingIsFedBeforeTheSetUpAtTheEndOfTheFirstFrame) {
    Axes().CreateAxis("Horizontal").Update(0.25f);  // registered already: used, not created again
    Axes().CreateAxis("Vertical").Update(0.25f);
    // The stick values differ from the 0.25 set above, so a reading of 0.25 after loading proves
    // that the set-up neither wrote to the axes nor reset them.
    engine.GetInput().QueueJoystick({-1.0f, 1.0f});
    ASSERT_TRUE(Load("[" + Stick("Stick") + "]"));
    EXPECT_TRUE(Feeder("Stick").m_UseX) << "set up at the end of the first frame";
    EXPECT_TRUE(Feeder("Stick").m_UseY);
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Horizontal"), 0.25f) << "not fed in the first frame";
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Vertical"), 0.25f);

    engine.StepFrame();
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Vertical"), 1.0f);
    // Still two: the feeder found the existing axes by name and added none.
    EXPECT_EQ(Axes().Count(), 2u);
}

TEST_F(TouchMovement, FeedersShareAxesByNameAndTheAxesOutliveThem) {
    // Only B snaps, so the two feeders write different vertical values from the same stick, 0.5
    // from A and 1 from B, and the reading tells which wrote last.
    ASSERT_TRUE(Load("[" + Stick("A") + ", " + Stick("B", R"("snapVertical": true)") + "]"));
    EXPECT_EQ(Axes().Count(), 2u) << "the second feeder uses the axes the first one registered";
    engine.GetInput().QueueJoystick({0.5f, 0.5f});
    engine.StepFrame();
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Vertical"), 1.0f) << "both feed one axis; the later one last";

    engine.Destroy(Object("A"));
    engine.Destroy(Object("B"));
    engine.StepFrame();  // gone at the end of this frame
    // A feeder that was still alive would now write 0 to both axes, so the old values below show
    // that nothing writes any more.
    engine.GetInput().QueueJoystick({0.0f, 0.0f});
    engine.StepFrame();
    ASSERT_TRUE(Axes().AxisExists("Vertical"));
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Horizontal"), 0.5f) << "the last value set stays";
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Vertical"), 1.0f);
}

TEST_F(TouchMovement, AFeederWithoutAJoystickReportsOnceAndFeedsNothing) {
    ASSERT_TRUE(Load(R"([{"name": "Stick", "components": [{"class": "GerakKarakterSorviDev"}]}])"));
    // Several frames are stepped so that a message repeated per frame would show up as more than
    // the one line expected below.
    for (int i = 0; i < 3; ++i) {
        engine.StepFrame();
    }
    EXPECT_FLOAT_EQ(Axes().GetAxisValue("Horizontal"), 0.0f);
    errors.Expect({"Stick (GerakKarakterSorviDev): no joystick; the virtual axes are not fed"});
}

struct YawCase {
    const char* name;
    float yaw;  // the main camera's turn about Y, degrees
    float h;
    float v;
    // Only x and z are compared with this; the test holds y against zero by itself.
    Vector3 expected;  // the player's move direction
};

class CameraYawTest : public TouchMovement, public ::testing::WithParamInterface<YawCase> {};

// The whole chain: stick, feeder, virtual axes, the player's mobile input, the motor.
TEST_P(CameraYawTest, TheStickMovesThePlayerRelativeToTheCamerasYaw) {
    const YawCase& c = GetParam();
    // The camera is also pitched by 30 degrees in each case. The expected directions stay level
    // and keep the stick's length, so the pitch must have no influence on the move.
    const std::string camera = R"({"name": "Cam", "tag": "MainCamera", "transform": {"euler": [30, )" +
                               std::to_string(c.yaw) + R"(, 0]}, "components": [{"class": "Camera"}]})";
    // With the Mobile device the player's input takes its move from the virtual axes, which links
    // the feeder to the motor.
    const std::string player = R"({"name": "Player", "components": [{"class": "PlayerMotor"},
        {"class": "PlayerInput", "inputDevice": "Mobile"}]})";
    engine.GetInput().QueueJoystick({c.h, c.v});
    ASSERT_TRUE(Load("[" + camera + ", " + player + ", " + Stick("Stick") + "]"));
    // One step carries the stick's value all the way to the motor, although the player stands
    // before the stick in the scene list.
    engine.StepFrame();
    const Vector3 move = Object("Player").GetComponent<controller::PlayerMotor>()->MoveInput();
    EXPECT_NEAR(move.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(move.y, 0.0f, 1e-4f);
    EXPECT_NEAR(move.z, c.expected.z, 1e-4f);
}

// The move is h times the camera's level right, (cos yaw, 0, -sin yaw), plus v times its level
// forward, (sin yaw, 0, cos yaw). At yaw 180 with (0.5, -0.5) that is 0.5 * (-1, 0, 0) - 0.5 * (0,
// 0, -1) = (-0.5, 0, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Yaw, CameraYawTest,
    ::testing::Values(YawCase{"up along the view", 0, 0, 1, {0, 0, 1}},
                      YawCase{"right of the view", 0, 1, 0, {1, 0, 0}},
                      YawCase{"up, camera turned right", 90, 0, 1, {1, 0, 0}},
                      YawCase{"right, camera turned right", 90, 1, 0, {0, 0, -1}},
                      YawCase{"up, camera turned around", 180, 0, 1, {0, 0, -1}},
                      YawCase{"up, camera turned left", 270, 0, 1, {-1, 0, 0}},
                      YawCase{"up at 45 degrees", 45, 0, 1, {0.7071068f, 0, 0.7071068f}},
                      YawCase{"half right half down, turned around", 180, 0.5f, -0.5f, {-0.5f, 0, 0.5f}}),
    [](const ::testing::TestParamInfo<YawCase>& info) { return sorvi::testing::CaseName(info.param.name); });

}  // namespace
}  // namespace sorvi::game
