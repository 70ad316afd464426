/*
 * Loads a canvas whose animation event is bound to a bar's image, then advances the engine and
 * watches the bar's fill. The fill starts at 1 and the event sets it to 0.25, so its value tells
 * whether the event has fired.
 */
#include "platform/render/AnimatorEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "common/DataSceneTest.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/RenderReflection.h"

namespace sorvi::render {
namespace {

// A closing animation "Tutup" of 0.5 s whose event sets a bar's fill, as a canvas's "end" calls its
// scene change.
class AnimatorEventTest : public sorvi::testing::DataSceneTest {
protected:
    // The render classes must be registered before Load meets their names in the data.
    AnimatorEventTest() {
        RegisterRender(registry);
        files["assets/Canvas.json"] = R"({"kind": "animator", "data": {"states": [
            {"name": "Idle", "length": 1, "loop": true}, {"name": "Tutup", "length": 0.5}]}})";
    }

    // The extra text goes in front of the AnimatorEvent, so it must be empty or end in a comma, as
    // kAnimator does.
    static std::string Canvas(const std::string& extra) {
        return R"({"name": "Canvas", "components": [)" + extra +
               R"({"class": "AnimatorEvent", "state": "Tutup",
            "normalizedTime": 1, "onEvent": [{"object": "Bar", "component": "Image",
            "method": "SetFillAmount", "argument": 0.25}]}]})";
    }
    static constexpr const char* kAnimator =
        R"({"class": "Animator", "definition": {"asset": "assets/Canvas.json"}}, )";
    static constexpr const char* kBar = R"({"name": "Bar", "components": [{"class": "Image"}]})";

    float Fill() { return Object("Bar").GetComponent<Image>()->fillAmount; }
};

TEST_F(AnimatorEventTest, TheBindingsRunWhenTheStatePassesTheEventOnce) {
    ASSERT_TRUE(Load("[" + std::string(kBar) + ", " + Canvas(kAnimator) + "]"))
        << ::testing::PrintToString(problems.Lines());
    auto* animator = Object("Canvas").GetComponent<Animator>();
    // Two seconds take the looping one-second Idle past its end without firing, since the event
    // names Tutup.
    engine.RunSeconds(2.0f);
    EXPECT_EQ(Fill(), 1.0f) << "another state plays: nothing fires";
    animator->Play("Tutup");
    // Tutup lasts 0.5 s and the event sits at its end: 0.4 s falls short, and 0.2 s more passes
    // it.
    engine.RunSeconds(0.4f);
    EXPECT_EQ(Fill(), 1.0f);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(Fill(), 0.25f);
    // Resetting the fill makes a second firing visible, as it would put 0.25 back.
    Object("Bar").GetComponent<Image>()->SetFillAmount(1.0f);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(Fill(), 1.0f) << "a clip that has ended passes its end once";
}

TEST_F(AnimatorEventTest, AnObjectWithoutAnAnimatorIsOneErrorLine) {
    ASSERT_TRUE(Load("[" + std::string(kBar) + ", " + Canvas("") + "]"));
    errors.Expect({"Canvas (AnimatorEvent): no Animator on its object; the event \"Tutup\" is not bound"});
}

}  // namespace
}  // namespace sorvi::render
