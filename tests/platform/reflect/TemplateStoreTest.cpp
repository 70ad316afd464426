// Templates live in the engine's template store and are copied by content for as long as it runs:
// nothing may destroy them from under the library.
#include <gtest/gtest.h>

#include "ReflectFixture.h"

namespace sorvi::reflect::testing {
namespace {

class TemplateStoreTest : public ReflectTest {
protected:
    TemplateStoreTest() {
        files["templates/T.json"] =
            R"({"name": "T", "components": [{"class": "Target"}], "children": [{"name": "Glow"}]})";
    }
};

TEST_F(TemplateStoreTest, DestroyingATemplateObjectOrComponentIsRefusedWithOneLine) {
    runtime::GameObject* root = content.LoadTemplate("templates/T.json", problems);
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(problems.Lines());
    runtime::GameObject& glow = root->GetTransform().GetChild(0).GetGameObject();
    engine.Destroy(*root);
    engine.Destroy(*root, 1.0f);
    engine.Destroy(glow);
    engine.Destroy(*root->GetComponent<Target>());
    for (int frame = 0; frame < 90; ++frame) {
        engine.StepFrame();
    }
    errors.Expect({
        "T: a template cannot be destroyed; destroy its copies instead",
        "T: a template cannot be destroyed; destroy its copies instead",
        "T/Glow: a template cannot be destroyed; destroy its copies instead",
        "T: a template's Target cannot be destroyed; destroy it on a copy instead",
    });
    EXPECT_EQ(engine.GetTemplateStore().Objects().size(), 2u);
    EXPECT_NE(root->GetComponent<Target>(), nullptr);
}

// The library kept a raw root before: a scene loaded after an attempted destroy copied freed memory.
TEST_F(TemplateStoreTest, ASceneLoadedAfterAnAttemptedDestroyStillCopiesTheTemplate) {
    runtime::GameObject* root = content.LoadTemplate("templates/T.json", problems);
    ASSERT_NE(root, nullptr);
    engine.Destroy(*root);
    engine.StepFrame();
    errors.Expect({"T: a template cannot be destroyed; destroy its copies instead"});
    ASSERT_TRUE(LoadAndBuild(
        R"({"scene": "S", "objects": [{"name": "H", "components": [
            {"class": "Holder", "Prefab": {"template": "templates/T.json"}}]}]})"))
        << ::testing::PrintToString(problems.Lines());
    Holder& holder = *Object("H").GetComponent<Holder>();
    ASSERT_EQ(holder.Prefab.Get(), root);
    runtime::GameObject& copy = engine.Instantiate(*holder.Prefab);
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
    EXPECT_NE(copy.GetComponent<Target>(), nullptr);
}

}  // namespace
}  // namespace sorvi::reflect::testing
