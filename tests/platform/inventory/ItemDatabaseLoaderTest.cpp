/*
 * Checks how the item database is read from JSON: what is refused and with which words, how
 * definitions are linked after a good load, and what the service does with the result. Reading is
 * all or nothing, so one problem means no database, but as many problems as can be found are
 * reported together. Most cases parse text held in the test; a few load fixture files to cover
 * opening a file and naming it. The service tests add the engine's log, where each problem becomes
 * one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "common/ErrorLines.h"
#include "platform/inventory/ItemDatabaseLoader.h"

namespace sorvi::inventory {
namespace {

using testing::FixturePath;
using Lines = std::vector<std::string>;

// One refused input and all it should report. The label becomes part of the test name, so it must
// be unique and hold only letters, digits or underscores.
struct RefusalCase {
    const char* label;
    // The expected messages depend on array positions in this text, and two of them on columns as
    // well, so even a change of spacing can break a case.
    const char* text;
    // A surplus, missing or reordered line fails the case, since the whole list is compared.
    // MissingAndEmptyNames, for instance, expects the problem in /definitions/0 before the one in
    // /definitions/1.
    Lines errors;  // exact lines, in order
};

// Needs no engine, because parsing is a free function that returns its errors instead of logging
// them.
class ItemDatabaseRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ItemDatabaseRefusal, RefusesTheWholeFileWithOneLinePerProblem) {
    // The second argument is only the name to show in messages; no file is opened. It starts every
    // expected line, followed by the path of the faulty value, in which a slash is written as ~1
    // and a tilde as ~0, so the key a/b~c appears as a~1b~0c.
    const ItemDatabaseLoad load = ParseItemDatabase(GetParam().text, "items.json");
    EXPECT_FALSE(load.Ok());
    // The database stays null even when only one entry is wrong and the others could be used, so a
    // caller cannot pick up a half-filled one.
    EXPECT_EQ(load.database, nullptr);
    // In CycleWithTail the chain starts at Tail, but the message points to /definitions/1, which
    // is B, the first definition that is really part of the cycle. Tail gets no line of its own,
    // as repairing the cycle repairs it too.
    EXPECT_EQ(load.errors, GetParam().errors);
}

// The positions in NestedTooDeep can be worked out. The root, the definitions array, its first
// entry, the attributes and S take 5 levels, so 59 nested arrays reach level 64 and the 60th is
// refused. The first bracket is in column 80, which puts the 60th in column 139, and the path to
// it has 59 zeros. NumberBeyondADouble also gives a column, 79, where 1e999 starts. IntOutOfRange
// uses 2147483648, one more than an int32 can hold.
INSTANTIATE_TEST_SUITE_P(
    Problems, ItemDatabaseRefusal,
    ::testing::Values(
        RefusalCase{
            "NotAnObject",
            R"([1, 2])",
            {"items.json: (root): expected an object with categories, definitions and currencies, found "
             "an array"}},
        RefusalCase{"UnknownTopField",
                    R"({"items": []})",
                    {"items.json: /items: unknown field; expected categories, definitions or currencies"}},
        RefusalCase{"UnknownParent",
                    R"({"definitions": [{"name": "Sword", "parent": "Blade"}]})",
                    {"items.json: /definitions/0/parent: unknown parent definition \"Blade\"; add it to "
                     "/definitions or fix the name"}},
        RefusalCase{
            "UnknownCategory",
            R"({"definitions": [{"name": "Sword", "category": "Wepon"}]})",
            {"items.json: /definitions/0/category: unknown category \"Wepon\"; add it to /categories or "
             "fix the name"}},
        RefusalCase{
            "DuplicateDefinition",
            R"({"definitions": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})",
            {"items.json: /definitions/2/name: duplicate definition name \"A\" (first at /definitions/0); "
             "rename one"}},
        RefusalCase{
            "DuplicateCategory",
            R"({"categories": [{"name": "C"}, {"name": "C"}]})",
            {"items.json: /categories/1/name: duplicate category name \"C\" (first at /categories/0); "
             "rename one"}},
        RefusalCase{
            "DuplicateCurrency",
            R"({"currencies": [{"name": "Gem"}, {"name": "Gem"}]})",
            {"items.json: /currencies/1/name: duplicate currency name \"Gem\" (first at /currencies/0); "
             "rename one"}},
        RefusalCase{"IntGivenString",
                    R"({"definitions": [{"name": "A"}, {"name": "B"}, {"name": "C"},
                        {"name": "Ring", "attributes": {"HP": {"type": "int", "value": "50"}}}]})",
                    {"items.json: /definitions/3/attributes/HP: expected an integer, found a string"}},
        RefusalCase{
            "IntGivenFraction",
            R"({"definitions": [{"name": "A", "attributes": {"HP": {"type": "int", "value": 1.5}}}]})",
            {"items.json: /definitions/0/attributes/HP: expected an integer, found a float"}},
        RefusalCase{
            "IntOutOfRange",
            R"({"definitions": [{"name": "A", "attributes": {"HP": {"type": "int", "value": 2147483648}}}]})",
            {"items.json: /definitions/0/attributes/HP: the integer 2147483648 is outside the 32-bit range"}},
        RefusalCase{"BoolGivenNumber",
                    R"({"categories": [{"name": "C", "attributes": {"On": {"type": "bool", "value": 1}}}]})",
                    {"items.json: /categories/0/attributes/On: expected a bool, found an integer"}},
        RefusalCase{
            "EmptySprite",
            R"({"definitions": [{"name": "A", "attributes": {"Icon": {"type": "sprite", "value": ""}}}]})",
            {"items.json: /definitions/0/attributes/Icon: a sprite name must not be empty"}},
        RefusalCase{
            "PointerEscapesSlashAndTilde",
            R"({"definitions": [{"name": "A", "attributes": {"a/b~c": {"type": "int", "value": "x"}}}]})",
            {"items.json: /definitions/0/attributes/a~1b~0c: expected an integer, found a string"}},
        RefusalCase{
            "UnknownAttributeType",
            R"({"definitions": [{"name": "A", "attributes": {"HP": {"type": "integer", "value": 5}}}]})",
            {"items.json: /definitions/0/attributes/HP/type: unknown attribute type \"integer\"; use int, "
             "bool, float, string or sprite"}},
        RefusalCase{
            "BareAttributeValue",
            R"({"definitions": [{"name": "A", "attributes": {"HP": 5}}]})",
            {"items.json: /definitions/0/attributes/HP: expected an object with \"type\" and \"value\", "
             "found an integer"}},
        RefusalCase{
            "TypeDiffersFromParent",
            R"({"definitions": [{"name": "Blade", "attributes": {"ATK": {"type": "int", "value": 5}}},
                                        {"name": "Sword", "parent": "Blade",
                                         "attributes": {"ATK": {"type": "float", "value": 5.5}}}]})",
            {"items.json: /definitions/1/attributes/ATK: wrong attribute type: a float here but an integer "
             "in parent definition \"Blade\"; use one type for \"ATK\""}},
        RefusalCase{
            "TypeDiffersFromCategory",
            R"({"categories": [{"name": "Weapon", "attributes": {"Icon": {"type": "sprite", "value": "w"}}}],
                        "definitions": [{"name": "Sword", "category": "Weapon",
                                         "attributes": {"Icon": {"type": "string", "value": "s"}}}]})",
            {"items.json: /definitions/0/attributes/Icon: wrong attribute type: a string here but a sprite "
             "name in category \"Weapon\"; use one type for \"Icon\""}},
        RefusalCase{
            "SelfParent",
            R"({"definitions": [{"name": "A", "parent": "A"}]})",
            {"items.json: /definitions/0/parent: inheritance cycle A -> A; a definition cannot inherit from "
             "itself"}},
        // "Tail" leads into the cycle without being part of it: only the cycle is reported, once.
        RefusalCase{
            "CycleWithTail",
            R"({"definitions": [{"name": "Tail", "parent": "B"}, {"name": "B", "parent": "C"},
                                        {"name": "C", "parent": "D"}, {"name": "D", "parent": "B"}]})",
            {"items.json: /definitions/1/parent: inheritance cycle B -> C -> D -> B; a definition cannot "
             "inherit from itself"}},
        RefusalCase{"RepeatedKey",
                    R"({"definitions": [{"name": "A", "attributes": {
                        "HP": {"type": "int", "value": 1}, "HP": {"type": "int", "value": 2}}}]})",
                    {"items.json: /definitions/0/attributes/HP: the key \"HP\" appears twice in one object; "
                     "keep one"}},
        RefusalCase{"MissingAndEmptyNames",
                    R"({"definitions": [{"parent": "A"}, {"name": ""}]})",
                    {"items.json: /definitions/0: missing field \"name\"",
                     "items.json: /definitions/1/name: must not be empty"}},
        RefusalCase{
            "UnknownDefinitionField",
            R"({"definitions": [{"name": "A", "parnet": "B"}]})",
            {"items.json: /definitions/0/parnet: unknown field; expected name, category, parent, unique or "
             "attributes"}},
        RefusalCase{"UniqueNotBool",
                    R"({"definitions": [{"name": "A", "unique": "yes"}]})",
                    {"items.json: /definitions/0/unique: expected a bool, found a string"}},
        RefusalCase{"ListNotArray",
                    R"({"currencies": {"name": "Gem"}})",
                    {"items.json: /currencies: expected an array, found an object"}},
        RefusalCase{
            "NumberBeyondADouble",
            R"({"definitions": [{"name": "A", "attributes": {"W": {"type": "float", "value": 1e999}}}]})",
            {"items.json:1:79: /definitions/0/attributes/W/value: the number 1e999 is outside the range of a "
             "double"}},
        RefusalCase{
            "NestedTooDeep",
            R"({"definitions": [{"name": "A", "attributes": {"S": {"type": "string", "value": )"
            R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}]})",
            {"items.json:1:139: /definitions/0/attributes/S/value"
             "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"
             "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested more than 64 levels deep"}},
        RefusalCase{
            "EveryProblemIsListed",
            R"({"definitions": [{"name": "A", "parent": "X"}, {"name": "B", "category": "Y"}]})",
            {"items.json: /definitions/0/parent: unknown parent definition \"X\"; add it to /definitions or "
             "fix the name",
             "items.json: /definitions/1/category: unknown category \"Y\"; add it to /categories or fix "
             "the name"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ItemDatabaseLoader, MalformedJsonNamesLineAndColumn) {
    const ItemDatabaseLoad load = LoadItemDatabaseFile(FixturePath("malformed.json"));
    // Must stop the test on failure, since the lines below read the first error.
    ASSERT_EQ(load.errors.size(), 1u);
    const std::string prefix = FixturePath("malformed.json") + ":3:";
    // rfind with position 0 can match only at the very start, so this tests for a prefix. The line
    // number is fixed at 3, while the column is left open.
    EXPECT_EQ(load.errors[0].rfind(prefix, 0), 0u) << load.errors[0];
    EXPECT_NE(load.errors[0].find("syntax error"), std::string::npos) << load.errors[0];
    EXPECT_EQ(load.errors[0].find("json.exception"), std::string::npos) << "the library's id is not shown";
}

TEST(ItemDatabaseLoader, MissingFileIsNamed) {
    const ItemDatabaseLoad load = LoadItemDatabaseFile("no/such/items.json");
    // The path is shown just as it was passed in. Comparing the whole list also shows that a file
    // that cannot be opened is not reported a second time as bad JSON.
    EXPECT_EQ(load.errors, Lines{"no/such/items.json: cannot open the file; check the path"});
}

TEST(ItemDatabaseLoader, BuildsLinksAndTypes) {
    const ItemDatabaseLoad load = LoadItemDatabaseFile(FixturePath("items.json"));
    // The message guards against an empty list, so a load that fails without giving a reason is
    // reported and does not index past the end.
    ASSERT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors[0]);
    // Refers into the load result, as do the definition pointers below, so load has to stay alive
    // to the end of the test.
    const ItemDatabase& db = *load.database;
    // Counts everything in the fixture file, so adding a definition there means changing this
    // number.
    EXPECT_EQ(db.Definitions().size(), 8u);
    const ItemDefinition* iron = db.FindDefinition("Iron Sword");
    ASSERT_NE(iron, nullptr);
    // Links are compared by address: a parent must be the very definition that the database
    // returns for that name, not a copy. The chain runs from Iron Sword to Sword to Blade.
    EXPECT_EQ(iron->parent, db.FindDefinition("Sword"));
    EXPECT_EQ(iron->parent->parent, db.FindDefinition("Blade"));
    EXPECT_EQ(iron->category, db.FindCategory("Weapon"));
    EXPECT_TRUE(iron->IsOrDerivesFrom(*db.FindDefinition("Blade")));
    // The relation goes one way: Iron Sword derives from Blade through two steps, but Blade does
    // not derive from Iron Sword.
    EXPECT_FALSE(db.FindDefinition("Blade")->IsOrDerivesFrom(*iron));
    EXPECT_TRUE(db.FindDefinition("Ring")->unique);
    EXPECT_FALSE(iron->unique);
    EXPECT_NE(db.FindCurrency("Sorvi Coin"), nullptr) << "a currency and a definition may share a name";
    EXPECT_NE(db.FindDefinition("Sorvi Coin"), nullptr);
    // Names must match in full; "Coin" does not find "Sorvi Coin".
    EXPECT_EQ(db.FindCurrency("Coin"), nullptr);
}

TEST(ItemDatabaseLoader, FloatAttributeTakesAnIntegerLiteral) {
    const ItemDatabaseLoad load = ParseItemDatabase(
        R"({"definitions": [{"name": "A", "attributes": {"W": {"type": "float", "value": 2}}}]})", "f");
    ASSERT_TRUE(load.Ok());
    // The whole number 2 is accepted for a float attribute and must be stored as the float 2.0.
    // The other direction is refused, as the case with 1.5 for an int shows.
    EXPECT_EQ(load.database->FindDefinition("A")->attributes.at("W"), AttributeValue(2.0f));
}

TEST(ItemDatabaseService, RefusedFileLogsEachProblemAndKeepsTheDatabaseItHad) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& items = engine.GetService<ItemDatabaseService>();
    ASSERT_TRUE(items.Load(FixturePath("items.json")));
    // Kept to show that the refused load leaves the same database in place, not an equal one that
    // was loaded again.
    const auto before = items.GetDatabase();
    EXPECT_FALSE(
        items.LoadText(R"({"definitions": [{"name": "A", "parent": "B"}, {"name": "A"}]})", "bad.json"));
    EXPECT_EQ(items.GetDatabase(), before);
    // Counts every line in the log, not just errors, so the good load before must not have written
    // anything.
    EXPECT_EQ(engine.GetLog().Lines().size(), 2u);
    EXPECT_NE(items.CreateItem("Sword"), nullptr);
    // The duplicate name at /definitions/1 comes before the unknown parent at /definitions/0.
    // Names are checked for the whole list first and links afterwards, so the order is not simply
    // that of the file.
    errors.Expect({
        "bad.json: /definitions/1/name: duplicate definition name \"A\" (first at /definitions/0); rename "
        "one",
        "bad.json: /definitions/0/parent: unknown parent definition \"B\"; add it to /definitions or fix the "
        "name",
    });
}

TEST(ItemDatabaseService, UnknownNamesAndNoDatabaseAreErrorsNotCrashes) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& items = engine.GetService<ItemDatabaseService>();
    // No database has been loaded yet. The call returns null, and the message adds that reason, so
    // that the name is not taken for a spelling mistake.
    EXPECT_EQ(items.CreateItem("Sword"), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains(
        "inventory: no item definition named \"Sword\" (no item database is loaded)"));
    ASSERT_TRUE(items.Load(FixturePath("items.json")));
    // With a database loaded, an unknown name still gives null and an error, but without the note
    // about a missing database.
    EXPECT_EQ(items.FindCurrency("Gold"), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains("inventory: no currency named \"Gold\""));
    errors.Expect({
        "inventory: no item definition named \"Sword\" (no item database is loaded)",
        "inventory: no currency named \"Gold\"",
    });
}

}  // namespace
}  // namespace sorvi::inventory
