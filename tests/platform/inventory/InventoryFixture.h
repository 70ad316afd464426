#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/ErrorLines.h"
#include "platform/inventory/InventoryReflection.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory::testing {

inline std::string FixturePath(const std::string& name) {
    return std::string(SORVI_INVENTORY_FIXTURES) + "/" + name;
}

// A fresh engine with the fixture item database loaded.
class InventoryTest : public ::testing::Test {
protected:
    // The package's classes are registered as the program does, so copies go through their fields.
    InventoryTest() { RegisterInventory(engine.GetService<reflect::Registry>()); }
    void SetUp() override { ASSERT_TRUE(Items().Load(FixturePath("items.json"))) << LogText(); }

    ItemDatabaseService& Items() { return engine.GetService<ItemDatabaseService>(); }
    const ItemDefinition& Def(std::string_view name) {
        const ItemDefinition* d = Items().FindDefinition(name);
        EXPECT_NE(d, nullptr) << name;
        return *d;
    }
    std::string LogText() {
        std::string out;
        for (const auto& line : engine.GetLog().Lines()) {
            out += line.text + "\n";
        }
        return out;
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
};

}  // namespace sorvi::inventory::testing
