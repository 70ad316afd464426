#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "InventoryFixture.h"
#include "platform/inventory/Item.h"

namespace sorvi::inventory {
namespace {

using testing::InventoryTest;

// "Iron Sword" (own attributes) -> parent "Sword" -> grandparent "Blade" (category "Weapon"). Each
// level sets "Slot" to its own name, so the value read tells where the lookup stopped.
struct LookupCase {
    const char* label;
    bool itemHasIt;  // the item gets its own "Slot"
    const char* definition;
    const char* expected;  // nullptr: not found
};

class AttributeLookupOrder : public InventoryTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AttributeLookupOrder, StopsAtTheNearestLevelThatHasIt) {
    const LookupCase& c = GetParam();
    std::shared_ptr<Item> item = Items().CreateItem(c.definition);
    ASSERT_NE(item, nullptr);
    if (c.itemHasIt) {
        item->SetAttribute("Slot", std::string("item"));
    }
    const std::optional<std::string> slot = item->GetString("Slot");
    if (c.expected == nullptr) {
        EXPECT_FALSE(slot.has_value());
    } else {
        EXPECT_EQ(slot, std::string(c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AttributeLookupOrder,
    ::testing::Values(LookupCase{"ItemBeforeDefinition", true, "Iron Sword", "item"},
                      LookupCase{"DefinitionBeforeParent", false, "Iron Sword", "definition"},
                      LookupCase{"ParentBeforeGrandparent", false, "Sword", "parent"},
                      LookupCase{"GrandparentBeforeCategory", false, "Blade", "grandparent"},
                      // "Cursed Sword" names its own category, which has no "Slot": the parents'
                      // values still come first, the parents' category is never tried.
                      LookupCase{"InheritedBeforeOwnCategory", false, "Cursed Sword", "parent"},
                      LookupCase{"NotFound", false, "Ring", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// One attribute per level, each present only there: every level is reached from the item.
struct ReachCase {
    const char* attribute;
    int32_t expected;
};

class AttributeReach : public InventoryTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(AttributeReach, EveryLevelIsReachedFromTheItem) {
    std::shared_ptr<Item> item = Items().CreateItem("Iron Sword");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetInt(GetParam().attribute), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, AttributeReach,
                         ::testing::Values(ReachCase{"OnlyDef", 10}, ReachCase{"OnlyParent", 20},
                                           ReachCase{"OnlyGrand", 30}, ReachCase{"OnlyCat", 40}),
                         [](const auto& info) { return std::string(info.param.attribute); });

TEST_F(InventoryTest, DerivedDefinitionWithoutCategoryUsesItsAncestorsCategory) {
    const ItemDefinition& ironSword = Def("Iron Sword");
    ASSERT_NE(ironSword.category, nullptr);
    EXPECT_EQ(ironSword.category->name, "Weapon");
    EXPECT_EQ(Def("Cursed Sword").category->name, "Relic");
    // "Cursed Sword" has its own category, so the Weapon category's attributes are out of reach.
    EXPECT_FALSE(Items().CreateItem("Cursed Sword")->GetInt("OnlyCat").has_value());
    EXPECT_EQ(Items().CreateItem("Cursed Sword")->GetBool("Glow"), true);
}

TEST_F(InventoryTest, TypedReadsGiveNothingForAnotherType) {
    std::shared_ptr<Item> sword = Items().CreateItem("Iron Sword");
    EXPECT_EQ(sword->GetInt("Level"), 4);
    EXPECT_FALSE(sword->GetFloat("Level").has_value()) << "an integer is not read as a float";
    EXPECT_FALSE(sword->GetInt("Weight").has_value());
    EXPECT_EQ(sword->GetFloat("Weight"), 2.5f);
    EXPECT_EQ(sword->GetBool("AutoHide"), false);
    EXPECT_FALSE(sword->GetString("Icon").has_value()) << "a sprite is not a plain string";
    EXPECT_EQ(sword->GetSprite("Icon"), SpriteName{"icons/weapon"});
}

TEST_F(InventoryTest, ADefinitionIsReadWithoutAnItem) {
    // Reward rows show the icon of a definition: its own, its ancestors', then its category's.
    EXPECT_EQ(Def("Sorvi Coin").GetSprite("Icon"), SpriteName{"icons/coin"});
    EXPECT_EQ(Def("Iron Sword").GetSprite("Icon"), SpriteName{"icons/weapon"});
    EXPECT_EQ(Def("Big Potion").GetInt("HealAmount"), 30);
    EXPECT_EQ(Def("Potion").GetInt("HealAmount"), 5);
    EXPECT_FALSE(Def("Ring").GetSprite("Icon").has_value());
    EXPECT_EQ(Def("Sword").FindInherited("OnlyCat"), nullptr) << "FindInherited stops before the category";
}

TEST_F(InventoryTest, AnItemsOwnValueChangesOnlyThatItem) {
    std::shared_ptr<Item> a = Items().CreateItem("Sword");
    std::shared_ptr<Item> b = Items().CreateItem("Sword");
    EXPECT_TRUE(a->SetAttribute("Level", int32_t{9}));
    EXPECT_EQ(a->GetInt("Level"), 9);
    EXPECT_EQ(b->GetInt("Level"), 3);
    EXPECT_FALSE(a->SetAttribute("Level", 9.5f)) << "Level is an integer on the definition";
    EXPECT_EQ(a->GetInt("Level"), 9);
    EXPECT_TRUE(a->SetAttribute("Engraving", std::string("for R."))) << "a new attribute takes any type";
}

}  // namespace
}  // namespace sorvi::inventory
