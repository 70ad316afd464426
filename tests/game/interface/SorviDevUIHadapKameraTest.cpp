/*
 * Turns an object each frame so that its forward points at the main camera, with the world's up as
 * its up. The camera is looked up when the component is enabled and then followed as it moves.
 * Without a camera, or with one at the object's own position, the rotation stays as it was. The
 * tests place camera and plate through JSON text and compare the plate's world directions.
 */
#include "game/interface/SorviDevUIHadapKamera.h"

#include <gtest/gtest.h>

#include <string>

#include "app/PackageRegistrations.h"
#include "common/CaseName.h"
#include "common/DataSceneTest.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using runtime::Vector3;

// Writes a vector as a JSON array for pasting into scene text.
std::string Vec(Vector3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The tag makes this the main camera; a camera component alone does not.
std::string CameraObject(Vector3 position) {
    return R"({"name": "Cam", "tag": "MainCamera", "transform": {"position": )" + Vec(position) +
           R"(}, "components": [{"class": "Camera"}]})";
}

// The forward of the plate's own turn of 30 degrees about Y, kept wherever it does not face a camera.
const Vector3 kOwnForward{0.5f, 0.0f, 0.8660254f};

// The tolerance absorbs float rounding in the rotations and the six decimals that std::to_string
// writes.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class FacingCamera : public sorvi::testing::DataSceneTest {
protected:
    FacingCamera() { app::RegisterPackageWithNeeds(registry, "game_interface"); }

    // The starting turn of 30 degrees differs from each direction the tests expect towards a
    // camera, so an untouched plate can be told from a turned one.
    static std::string Plate(Vector3 position) {
        return R"({"name": "Plate", "transform": {"position": )" + Vec(position) +
               R"(, "euler": [0, 30, 0]}, "components": [{"class": "SorviDevUIHadapKamera"}]})";
    }

    runtime::Transform& PlateTransform() { return Object("Plate").GetTransform(); }
};

struct FacingCase {
    const char* name;
    Vector3 camera;
    Vector3 forward;  // the plate's world forward afterwards
};

class FacingTest : public FacingCamera, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTest, ThePlatesForwardPointsAtTheCameraWithTheWorldUpAsUp) {
    const FacingCase& c = GetParam();
    // No further frame is stepped: the plate already faces the camera after the frame that loading
    // runs.
    ASSERT_TRUE(Load("[" + CameraObject(c.camera) + ", " + Plate({1, 2, 3}) + "]"))
        << ::testing::PrintToString(problems.Lines());
    const runtime::Transform& plate = PlateTransform();
    ExpectNear(plate.Forward(), c.forward, "forward");
    // The forward alone would leave a roll about it unnoticed, so the right direction is checked
    // as well.
    EXPECT_NEAR(plate.Right().y, 0.0f, 1e-4f) << "no roll: right stays on the ground plane";
}

// The forward is camera minus plate, made unit length, with the plate at (1, 2, 3). The camera at
// (4, 6, 3) gives (3, 4, 0), length 5, hence (0.6, 0.8, 0); the one at (-1, 0, 2) gives (-2, -2,
// -1), length 3. Straight above, the forward runs along the world's up, which leaves the right
// direction open, yet it must still be level.
INSTANTIATE_TEST_SUITE_P(Cameras, FacingTest,
                         ::testing::Values(FacingCase{"in front", {1, 2, 13}, {0, 0, 1}},
                                           FacingCase{"behind", {1, 2, -7}, {0, 0, -1}},
                                           FacingCase{"to the right and above", {4, 6, 3}, {0.6f, 0.8f, 0}},
                                           FacingCase{"behind, below and to the left",
                                                      {-1, 0, 2},
                                                      {-2.0f / 3, -2.0f / 3, -1.0f / 3}},
                                           FacingCase{"straight above", {1, 7, 3}, {0, 1, 0}}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                             return sorvi::testing::CaseName(info.param.name);
                         });

TEST_F(FacingCamera, ItFollowsAMovingCameraEvenUnderATurnedParent) {
    // The parent is turned about two axes, so a facing written as a local rotation would come out
    // wrong in the world. The plate has no offset and sits at (0, 1, 0), which puts the camera
    // straight ahead along z.
    const std::string parent =
        R"({"name": "Boneka", "transform": {"position": [0, 1, 0], "euler": [0, 90, 20]},
        "children": [{"name": "Plate", "components": [{"class": "SorviDevUIHadapKamera"}]}]})";
    ASSERT_TRUE(Load("[" + CameraObject({0, 1, 5}) + ", " + parent + "]"));
    const runtime::Transform& plate = Object("Boneka/Plate").GetTransform();
    ExpectNear(plate.Forward(), {0, 0, 1}, "world forward, whatever the parent's turn");
    // The offset is now (-5, 0, 0), which gives a forward of (-1, 0, 0).
    Object("Cam").GetTransform().SetPosition({-5, 1, 0});
    engine.StepFrame();
    ExpectNear(plate.Forward(), {-1, 0, 0}, "turned with the camera the next frame");
}

TEST_F(FacingCamera, ACameraOnThePlateLeavesItsFacing) {
    // The offset is zero and has no direction, so the plate must keep its own turn.
    ASSERT_TRUE(Load("[" + CameraObject({1, 2, 3}) + ", " + Plate({1, 2, 3}) + "]"));
    ExpectNear(PlateTransform().Forward(), kOwnForward, "nothing to point at");
}

TEST_F(FacingCamera, WithoutAMainCameraAtEnableTheRotationStaysUntilEnabledAgainWithOne) {
    // If this camera were used, the plate would face (0, 0, 1), which differs from its own
    // forward.
    const std::string untagged = R"({"name": "Other", "transform": {"position": [1, 2, 13]},
        "components": [{"class": "Camera"}]})";
    ASSERT_TRUE(Load("[" + untagged + ", " + Plate({1, 2, 3}) + "]"));
    ExpectNear(PlateTransform().Forward(), kOwnForward, "an untagged camera is not the main one");

    runtime::GameObject& camera = engine.CreateObject("Cam");
    camera.SetTag("MainCamera");
    // On the opposite side from the untagged camera, so the facing below tells which of the two
    // was picked.
    camera.GetTransform().SetPosition({1, 2, -7});
    camera.AddComponent<render::Camera>();
    engine.StepFrame();
    ExpectNear(PlateTransform().Forward(), kOwnForward, "the camera is looked up at enable only");

    // Switching the object off and on enables the component again, which repeats the camera
    // lookup.
    Object("Plate").SetActive(false);
    Object("Plate").SetActive(true);
    engine.StepFrame();
    ExpectNear(PlateTransform().Forward(), {0, 0, -1}, "enabled again with a main camera");

    engine.Destroy(camera);
    engine.StepFrame();
    // The plate would otherwise still show its last facing, the same as if it went on following.
    // Turned back by hand, it shows that the next frame leaves it alone.
    PlateTransform().SetEulerAngles({0, 30, 0});
    engine.StepFrame();
    ExpectNear(PlateTransform().Forward(), kOwnForward, "a destroyed camera reads as none");
}

}  // namespace
}  // namespace sorvi::game
