// The bundled fishing data fit together: every catch a rod can land is an item the reel-in game has a
// speed row for, with the picture the catch popup shows, and every rod's level has a catch table in
// both kinds of water. Content that breaks this loads and validates but fails in play.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/Node.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::app {
namespace {

std::unique_ptr<reflect::Document> ReadContent(const std::string& file) {
    const std::optional<std::string> text =
        reflect::ReadTextFile(std::string(SORVI_CONTENT_DIR) + "/" + file);
    reflect::Problems problems;
    return text ? reflect::Document::Parse(*text, file, problems) : nullptr;
}

// Calls `fn` with every component of class `name` anywhere below `node`.
void ForEachComponent(const reflect::Node& node, const std::string& name,
                      const std::function<void(const reflect::Node&)>& fn) {
    if (node.IsObject()) {
        if (auto cls = node.Find("class"); cls && cls->IsString() && cls->AsString() == name) {
            fn(node);
        }
        node.ForEachMember(
            [&](const std::string&, const reflect::Node& value) { ForEachComponent(value, name, fn); });
    } else if (node.IsArray()) {
        for (size_t i = 0; i < node.Size(); ++i) {
            ForEachComponent(node.At(i), name, fn);
        }
    }
}

// The attributes of each item definition: name -> attribute -> type.
std::map<std::string, std::map<std::string, std::string>> AttributeTypes(const reflect::Node& items) {
    std::map<std::string, std::map<std::string, std::string>> types;
    const reflect::Node definitions = *items.Find("definitions");
    for (size_t i = 0; i < definitions.Size(); ++i) {
        const reflect::Node definition = definitions.At(i);
        auto& own = types[definition.Find("name")->AsString()];
        if (auto attributes = definition.Find("attributes")) {
            attributes->ForEachMember([&](const std::string& key, const reflect::Node& value) {
                own[key] = value.Find("type")->AsString();
            });
        }
    }
    return types;
}

TEST(BundledCatchDataTest, EveryCatchFitsTheReelInGameAndEveryRodHasItsTables) {
    const auto map1 = ReadContent("scenes/Map1.json");
    const auto panel = ReadContent("templates/ReelInPanel.json");
    const auto tools = ReadContent("templates/Alat.json");
    const auto items = ReadContent("items.json");
    ASSERT_TRUE(map1 && panel && tools && items);

    size_t speedRows = 0;
    ForEachComponent(panel->Root(), "SistemPancingTest",
                     [&](const reflect::Node& game) { speedRows = game.Find("SpeedIkan")->Size(); });
    ASSERT_GT(speedRows, 0u);
    const auto types = AttributeTypes(items->Root());

    std::vector<int64_t> rodLevels;
    ForEachComponent(tools->Root(), "SetInfoAlat", [&](const reflect::Node& tool) {
        if (tool.Find("NamaAlat")->AsString() == "Pancing") {
            rodLevels.push_back(*tool.Find("LevelPancing")->AsInt64());
        }
    });
    ASSERT_FALSE(rodLevels.empty());

    int controllers = 0;
    ForEachComponent(map1->Root(), "SistemMancing", [&](const reflect::Node& fishing) {
        ++controllers;
        for (const char* water : {"IkanAirTawar", "IkanAirAsin"}) {
            SCOPED_TRACE(water);
            const reflect::Node tables = *fishing.Find(water);
            for (int64_t level : rodLevels) {
                EXPECT_LT(level, static_cast<int64_t>(tables.Size())) << "a rod of level " << level;
            }
            for (size_t t = 0; t < tables.Size(); ++t) {
                for (size_t e = 0; e < tables.At(t).Size(); ++e) {
                    const std::string name = tables.At(t).At(e).Find("value")->AsString();
                    SCOPED_TRACE(name);
                    const auto found = types.find(name);
                    ASSERT_NE(found, types.end()) << "no item definition";
                    EXPECT_EQ(found->second.count("Icon"), 1u);
                    ASSERT_EQ(found->second.count("Level"), 1u);
                }
            }
        }
    });
    EXPECT_EQ(controllers, 1);

    // Every catch's level has a row of speeds in the reel-in game.
    const reflect::Node definitions = *items->Root().Find("definitions");
    for (size_t i = 0; i < definitions.Size(); ++i) {
        const reflect::Node definition = definitions.At(i);
        auto attributes = definition.Find("attributes");
        auto level = attributes ? attributes->Find("Level") : std::nullopt;
        if (level) {
            SCOPED_TRACE(definition.Find("name")->AsString());
            EXPECT_LT(*level->Find("value")->AsInt64(), static_cast<int64_t>(speedRows));
        }
    }
}

}  // namespace
}  // namespace sorvi::app
