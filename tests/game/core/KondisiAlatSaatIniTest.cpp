/*
 * Checks how KondisiAlatSaatIni publishes itself, both when loaded from scene data and when added
 * in code. The latest holder counts, and neither its destruction nor a new engine leaves a stale
 * one behind.
 */
#include "game/core/KondisiAlatSaatIni.h"

#include <gtest/gtest.h>

#include "common/DataSceneTest.h"
#include "game/core/CoreReflection.h"

namespace sorvi::game {
namespace {

class ToolHolder : public sorvi::testing::DataSceneTest {
protected:
    ToolHolder() { RegisterCore(registry); }
};

TEST_F(ToolHolder, IsPublishedAtCreationWithItsSceneValue) {
    ASSERT_TRUE(
        Load(R"([{"name": "Alat", "components": [{"class": "KondisiAlatSaatIni", "NamaAlat": "Panah"}]}])"))
        << ::testing::PrintToString(problems.Lines());
    // Asserted because the next line reads through the reference.
    ASSERT_TRUE(KondisiAlatSaatIni::instance.Value());
    EXPECT_EQ(KondisiAlatSaatIni::instance->NamaAlat, "Panah");
    EXPECT_EQ(KondisiAlatSaatIni::instance.Value().Get(), Object("Alat").GetComponent<KondisiAlatSaatIni>());
}

TEST_F(ToolHolder, ALaterHolderReplacesAnEarlierOne) {
    KondisiAlatSaatIni& first = engine.CreateObject("A").AddComponent<KondisiAlatSaatIni>();
    EXPECT_EQ(KondisiAlatSaatIni::instance.Value().Get(), &first);
    KondisiAlatSaatIni& second = engine.CreateObject("B").AddComponent<KondisiAlatSaatIni>();
    EXPECT_EQ(KondisiAlatSaatIni::instance.Value().Get(), &second);
    engine.Destroy(second.GetGameObject());
    engine.StepFrame();
    // The first holder is still alive here, yet it does not move back into the field.
    EXPECT_FALSE(KondisiAlatSaatIni::instance.Value()) << "a destroyed holder reads as none";
}

TEST_F(ToolHolder, AFreshProgramStartsWithNoHolder) {
    engine.CreateObject("A").AddComponent<KondisiAlatSaatIni>();
    // Constructing another engine is what empties the field; the holder still lives in the first
    // engine.
    runtime::Engine restarted;
    EXPECT_FALSE(KondisiAlatSaatIni::instance.Value());
}

}  // namespace
}  // namespace sorvi::game
