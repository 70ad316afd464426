/*
 * Checks that the saver settings can be reached through reflection: the fields are declared on a
 * registered class, the class is looked up by name, and each listed field name must lead to the
 * matching member of a live component.
 */
#include "common/ErrorLines.h"
#include "platform/save/SaverFields.h"

#include <gtest/gtest.h>

#include "platform/save/TestSaver.h"

namespace sorvi::save {
namespace {

TEST(SaverFieldsTest, EverySaverSwitchIsADesignerFieldOfTheConcreteClass) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& registry = engine.GetService<reflect::Registry>();
    DeclareSaverFields(registry.Class<testing::OtherSaver>());
    const reflect::ClassInfo* info = registry.FindClass("OtherSaver");
    ASSERT_NE(info, nullptr);

    auto& saver = engine.CreateObject("Player").AddComponent<testing::OtherSaver>("main");
    struct Case {
        const char* field;
        void* member;
    };
    const Case cases[] = {{"key", &saver.key},
                          {"restoreOnStart", &saver.restoreOnStart},
                          {"saveOnDestroy", &saver.saveOnDestroy},
                          {"saveOnQuit", &saver.saveOnQuit},
                          {"savePriority", &saver.savePriority}};
    for (const Case& c : cases) {
        const reflect::FieldInfo* field = info->FindField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        // Addresses are compared, not values: two switches that are both false would look alike,
        // while their addresses always differ.
        EXPECT_EQ(field->access(saver), c.member) << c.field;
    }
}

}  // namespace
}  // namespace sorvi::save
