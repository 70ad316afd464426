/*
 * Loads small scenes from JSON and checks that easing and loop type names written there reach a
 * running tween, or are refused with a message that points at the faulty value. A test component
 * copies its loaded fields into a tween when it starts, and the fixture registers that component
 * and the tween types before any scene is loaded. The good scene is judged by comparing objects
 * with each other after stepped frames, the bad ones by the lines collected in `problems`.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <string>
#include <string_view>

#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenReflection.h"
#include "platform/tween/Tweens.h"

namespace sorvi::tween::testing {
namespace {

// Moves its object's local y from 0 to 1 over one second with the easing and loops it was given.
class Bob final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Bob";

    // The initial values count: a scene that leaves a field out keeps them, which the object named
    // "Default" relies on.
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int32_t loops = 1;

    // The fields are read once, here, so they must hold the scene's values by the time Start runs.
    // Changing them later would not affect the tween.
    void Start() override {
        GetEngine()
            .GetService<Tweens>()
            .MoveLocalY(GetTransform(), 1.0f, 1.0f)
            .SetEase(ease)
            .SetLoops(loops, loopType);
    }
};

class TweenDataTest : public sorvi::testing::DataSceneTest {
protected:
    TweenDataTest() {
        RegisterTween(registry);
        registry.Class<Bob>()
            .Field("ease", &Bob::ease)
            .Field("loopType", &Bob::loopType)
            .Field("loops", &Bob::loops);
    }

    bool Load(const std::string& objects) { return DataSceneTest::Load(objects, kFrame); }

    float Y(const std::string& path) {
        runtime::GameObject* o = engine.GetLoadedScene().FindPath(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a float. The 0 below stands in for a missing object.
        EXPECT_NE(o, nullptr) << path;
        return o == nullptr ? 0.0f : o->GetTransform().GetLocalPosition().y;
    }

    // An eighth of a second is exact in binary, so eight frames add up to exactly one second with
    // no rounding drift.
    static constexpr float kFrame = 0.125f;
};

TEST_F(TweenDataTest, EaseAndLoopTypeFieldsShapeTheTween) {
    ASSERT_TRUE(Load(R"([
      {"name": "Linear", "components": [{"class": "Bob", "ease": "Linear", "loops": 2}]},
      {"name": "Eased", "components": [{"class": "Bob", "ease": "InCubic"}]},
      {"name": "Default", "components": [{"class": "Bob"}]},
      {"name": "Yoyo", "components": [{"class": "Bob", "ease": "Linear", "loops": 2, "loopType": "Yoyo"}]},
      {"name": "Onward", "components": [{"class": "Bob", "ease": "Linear", "loops": 2, "loopType": "Incremental"}]}
    ])"))
        << ::testing::PrintToString(problems.Lines());

    // Partway through the first loop the linear bob reads the progress itself.
    engine.StepFrame(kFrame);
    engine.StepFrame(kFrame);
    // Measured and not assumed, so the test does not depend on which frame the tween starts in. If
    // p were 0.25, the InCubic object would have to stand at 0.015625.
    const float p = Y("Linear");
    ASSERT_GT(p, 0.0f);
    ASSERT_LT(p, 1.0f);
    EXPECT_NEAR(Y("Eased"), Evaluate(Ease::InCubic, p), 1e-4f);
    EXPECT_NEAR(Y("Default"), Evaluate(kDefaultEase, p), 1e-4f);

    // One second on: the same progress into the second loop.
    for (int i = 0; i < 8; ++i) {
        // Eight frames of 0.125 make one full loop. With p at 0.25, Restart is back at 0.25, Yoyo
        // is on its way down at 0.75, and Incremental has gone on to 1.25.
        engine.StepFrame(kFrame);
    }
    ASSERT_NEAR(Y("Linear"), p, 1e-4f);  // Restart
    EXPECT_NEAR(Y("Yoyo"), 1.0f - p, 1e-4f);
    EXPECT_NEAR(Y("Onward"), 1.0f + p, 1e-4f);
}

struct BrokenCase {
    const char* name;
    const char* component;
    // Only the start is compared, so a row can stop partway through a long list of allowed names.
    const char* expectedStart;  // the start of one of the reported lines
};

const BrokenCase kBroken[] = {
    {"UnknownEase", R"({"class": "Bob", "ease": "OutQuadd"})",
     "c/scenes/S.json: /objects/0/components/0/ease: unknown Ease 'OutQuadd'; expected one of: Linear, "
     "InSine, "},
    {"EaseCaseMatters", R"({"class": "Bob", "ease": "linear"})",
     "c/scenes/S.json: /objects/0/components/0/ease: unknown Ease 'linear'"},
    {"UnknownLoopType", R"({"class": "Bob", "loopType": "PingPong"})",
     "c/scenes/S.json: /objects/0/components/0/loopType: unknown LoopType 'PingPong'; expected one of: "
     "Restart, "
     "Yoyo, Incremental"},
    {"LoopTypeNumber", R"({"class": "Bob", "loopType": 1})",
     "c/scenes/S.json: /objects/0/components/0/loopType: expected a LoopType name (a string), found an "
     "integer"},
};

// The fixture already derives from GoogleTest's Test class, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class TweenDataErrorTest : public TweenDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(TweenDataErrorTest, IsRefusedWithItsPointer) {
    // The component is pasted in as the only one of the only object, which is why the expected
    // pointers begin with /objects/0/components/0.
    EXPECT_FALSE(Load(std::string(R"([{"name": "A", "components": [)") + GetParam().component + "]}]"));
    bool found = false;
    for (const std::string& line : problems.Lines()) {
        // One matching line is enough, so further reported lines do not fail the test.
        found = found || line.starts_with(GetParam().expectedStart);
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(problems.Lines());
}

INSTANTIATE_TEST_SUITE_P(Broken, TweenDataErrorTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::tween::testing
