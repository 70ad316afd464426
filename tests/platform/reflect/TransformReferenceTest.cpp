// Fields that hold an object's transform: named in data like any component, never made from data.
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace sorvi::reflect {
namespace {

// One field accepts a Transform and the other only an Aimer, so the same kind of reference can be
// tried against a matching and a non-matching type.
class Aimer final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Aimer";
    runtime::Ref<runtime::Transform> target;
    runtime::Ref<Aimer> partner;
};

class TransformReferenceTest : public sorvi::testing::DataSceneTest {
protected:
    TransformReferenceTest() {
        // Registered in the constructor so that the class is known before a test calls Load.
        registry.Class<Aimer>().Field("target", &Aimer::target).Field("partner", &Aimer::partner);
    }
};

TEST_F(TransformReferenceTest, AFieldNamesTheTransformOfAnObject) {
    ASSERT_TRUE(Load(R"([{"name": "Bow", "components": [
        {"class": "Aimer", "target": {"object": "Bow/Tip", "component": "Transform"}}],
        "children": [{"name": "Tip", "transform": {"position": [0, 0, 2]}}]}])"))
        << ::testing::PrintToString(problems.Lines());
    Aimer* aimer = Object("Bow").GetComponent<Aimer>();
    ASSERT_NE(aimer, nullptr);
    // The reference names a child listed later in the same object, so it must be resolved to the
    // very transform of the built child.
    EXPECT_EQ(aimer->target.Get(), &Object("Bow/Tip").GetTransform());

    // A copy's reference leads into the copy.
    runtime::GameObject& copy = engine.Instantiate(Object("Bow"));
    EXPECT_EQ(copy.GetComponent<Aimer>()->target.Get(), copy.GetTransform().Find("Tip"));
}

TEST_F(TransformReferenceTest, ATransformIsNoOtherComponent) {
    // Bow exists and has a transform, so the path resolves and only the component's type is wrong
    // for the field.
    EXPECT_FALSE(Load(R"([{"name": "Bow", "components": [
        {"class": "Aimer", "partner": {"object": "Bow", "component": "Transform"}}]}])"));
    // The problem is located at the reference's "object" key, not at the component or the field as
    // a whole.
    EXPECT_TRUE(
        HasProblem("c/scenes/S.json: /objects/0/components/0/partner/object: a Transform cannot be held by a "
                   "reference to Aimer"))
        << ::testing::PrintToString(problems.Lines());
}

TEST_F(TransformReferenceTest, DataCannotAddATransform) {
    // Transform is a known class name, so the refusal has its own wording and is not reported as
    // an unknown class.
    EXPECT_FALSE(Load(R"([{"name": "Bow", "components": [{"class": "Transform"}]}])"));
    EXPECT_TRUE(HasProblem(
        "c/scenes/S.json: /objects/0/components/0/class: class Transform cannot be made from data"))
        << ::testing::PrintToString(problems.Lines());
}

}  // namespace
}  // namespace sorvi::reflect
