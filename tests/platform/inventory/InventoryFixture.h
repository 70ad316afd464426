#pragma once
#include <gtest/gtest.h>

#include <string>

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
    size_t ErrorCount() {
        size_t n = 0;
        for (const auto& line : engine.GetLog().Lines()) {
            n += line.kind == runtime::LogKind::Error ? 1 : 0;
        }
        return n;
    }
    std::string LogText() {
        std::string out;
        for (const auto& line : engine.GetLog().Lines()) {
            out += line.text + "\n";
        }
        return out;
    }
    // True when some error line contains `part`.
    bool HasError(std::string_view part) {
        for (const auto& line : engine.GetLog().Lines()) {
            if (line.kind == runtime::LogKind::Error && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    runtime::Engine engine;
};

}  // namespace sorvi::inventory::testing
