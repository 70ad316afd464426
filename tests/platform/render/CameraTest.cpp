/*
 * Checks when cameras draw and which one counts as the main one. Components on a camera's object
 * get OnPreRender and OnPostRender around its drawing, after the LateUpdate calls of the frame.
 * Probes write these calls into one recorder, so the tests compare the order across objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {
namespace {

using runtime::Engine;
using testing::Recorder;
using Lines = std::vector<std::string>;

// Records LateUpdate as well as the two draw hooks, so that their order within a frame can be
// checked.
class DrawProbe final : public runtime::Component {
public:
    DrawProbe(Recorder& recorder, std::string name) : mRecorder(&recorder), mName(std::move(name)) {}
    void LateUpdate() override { mRecorder->Add(mName + ".LateUpdate"); }
    void OnPreRender() override { mRecorder->Add(mName + ".pre"); }
    void OnPostRender() override { mRecorder->Add(mName + ".post"); }

private:
    Recorder* mRecorder;
    std::string mName;
};

TEST(CameraTest, EachCameraRunsPreThenPostOnItsOwnObjectAfterLateUpdate) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Recorder rec;
    auto& first = engine.CreateObject("Main");
    // Added before the camera, while b is added after it: the place of a component relative to the
    // camera does not decide whether it gets the hooks.
    first.AddComponent<DrawProbe>(rec, "a");
    first.AddComponent<Camera>();
    first.AddComponent<DrawProbe>(rec, "b");
    auto& second = engine.CreateObject("Second");
    second.AddComponent<Camera>();
    second.AddComponent<DrawProbe>(rec, "c");
    auto& disabled = second.AddComponent<DrawProbe>(rec, "off");
    // A disabled component gets neither LateUpdate nor the draw hooks, so "off" must not appear in
    // the list.
    disabled.SetEnabled(false);
    auto& noCamera = engine.CreateObject("Elsewhere");
    noCamera.AddComponent<DrawProbe>(rec, "x");

    engine.StepFrame();
    // LateUpdate runs for all objects before the first camera draws. Then each camera finishes its
    // own pre and post hooks before the next begins, so c.pre follows b.post. The probe x has no
    // camera on its object and gets only LateUpdate.
    EXPECT_EQ(rec.lines, (Lines{"a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "x.LateUpdate", "a.pre",
                                "b.pre", "a.post", "b.post", "c.pre", "c.post"}));
    EXPECT_EQ(first.GetComponent<Camera>()->DrawCount(), 1);
}

// Runs `action` from its object's pre-draw hook.
class PreDrawAction final : public runtime::Component {
public:
    // The name shown in log lines about this component, as in "First (PreDrawAction)".
    static constexpr std::string_view kClassName = "PreDrawAction";
    explicit PreDrawAction(std::function<void()> action) : mAction(std::move(action)) {}
    void OnPreRender() override { mAction(); }

private:
    std::function<void()> mAction;
};

TEST(CameraTest, HooksCanTurnOffALaterCameraAndFailuresAreReported) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Recorder rec;
    auto& first = engine.CreateObject("First");
    first.AddComponent<Camera>();
    auto& second = engine.CreateObject("Second");
    auto& secondCamera = second.AddComponent<Camera>();
    second.AddComponent<DrawProbe>(rec, "s");
    // Runs while the first camera draws, before the second has its turn. The second must then be
    // skipped in this same frame, so a camera's state has to be read when its turn comes, not when
    // the frame starts.
    first.AddComponent<PreDrawAction>([&] { secondCamera.SetEnabled(false); });
    // An exception from one hook is logged and does not end the drawing: f was added after this
    // component and still gets both of its hooks.
    first.AddComponent<PreDrawAction>([] { throw std::runtime_error("fog"); });
    first.AddComponent<DrawProbe>(rec, "f");

    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"s.LateUpdate", "f.LateUpdate", "f.pre", "f.post"}));
    EXPECT_EQ(secondCamera.DrawCount(), 0);
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].text, "First (PreDrawAction): OnPreRender failed: fog");
    errors.Expect({"First (PreDrawAction): OnPreRender failed: fog"});
}

TEST(CameraTest, ADisabledCameraDoesNotDraw) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Recorder rec;
    auto& object = engine.CreateObject("Main");
    auto& camera = object.AddComponent<Camera>();
    object.AddComponent<DrawProbe>(rec, "a");
    camera.SetEnabled(false);
    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"a.LateUpdate"}));
    camera.SetEnabled(true);
    rec.Clear();
    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"a.LateUpdate", "a.pre", "a.post"}));
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    EXPECT_EQ(Camera::Main(engine), nullptr);
    auto& untagged = engine.CreateObject("Minimap").AddComponent<Camera>();
    // An enabled camera is not enough; its object must carry the tag.
    EXPECT_EQ(Camera::Main(engine), nullptr);
    auto& first = engine.CreateObject("Cam1");
    first.SetTag("MainCamera");
    auto& main = first.AddComponent<Camera>();
    auto& second = engine.CreateObject("Cam2");
    second.SetTag("MainCamera");
    auto& other = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), &main);
    // Deactivating the object rules its camera out just as disabling the camera does, and the next
    // tagged one takes over. With neither left the result is null, even though the untagged camera
    // is still enabled.
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &other);
    other.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
    (void)untagged;
}

}  // namespace
}  // namespace sorvi::render
