/*
 * Checks that currency balances survive a round trip through a saver's text record, and what a bad
 * record leaves behind. The saver sits on the same object as the CurrencyOwner and works on its
 * balances: SerializeSaveData writes them and DeserializeAndLoadSaveData replaces them. A bad
 * entry is skipped on its own, while a record of the wrong shape is refused whole.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/inventory/CurrencySaver.h"

namespace sorvi::inventory {
namespace {

class CurrencySavers : public testing::InventoryTest {
protected:
    CurrencyOwner& owner = engine.CreateObject("Player").AddComponent<CurrencyOwner>();
    CurrencySaver& saver = owner.GetGameObject().AddComponent<CurrencySaver>();
};

TEST_F(CurrencySavers, ARestartedProgramGetsTheSameAmounts) {
    ASSERT_TRUE(owner.AddCurrency("Sorvi Coin", 25.0));
    ASSERT_TRUE(owner.AddCurrency("Sorvi Coin", 0.1));
    const std::string record = saver.SerializeSaveData();

    runtime::Engine restarted;  // a new program with the same item file
    ASSERT_TRUE(restarted.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
    CurrencyOwner& again = restarted.CreateObject("Player").AddComponent<CurrencyOwner>();
    again.amounts = {{"Sorvi Coin", 7.0}};  // the scene's starting amount gives way to the saved one
    again.GetGameObject().AddComponent<CurrencySaver>().DeserializeAndLoadSaveData(record);
    // The expected value is the same double sum the first owner built up, so this equality fails
    // if the record's text loses any digits of the double.
    EXPECT_EQ(again.GetAmount("Sorvi Coin"), 25.0 + 0.1) << "the amount comes back exactly";
    EXPECT_EQ(again.amounts.size(), 1u);
}

TEST_F(CurrencySavers, RestoreSkipsWhatCannotBeKept) {
    owner.amounts = {{"Sorvi Coin", 3.0}};
    // Neither entry is usable: one names an unknown currency, the other has NaN as its amount. The
    // old 3.0 is dropped all the same, so the coin reads 0.
    saver.DeserializeAndLoadSaveData(R"({"Currencies": {"type": "list", "value": [
        {"Currency": {"type": "string", "value": "Kerang"}, "Amount": {"type": "float64", "value": 4}},
        {"Currency": {"type": "string", "value": "Sorvi Coin"}, "Amount": {"type": "float64", "value": "NaN"}}]}})");
    EXPECT_EQ(owner.GetAmount("Sorvi Coin"), 0.0) << "the saved amounts replace the old ones";
    errors.Expect({"inventory: no currency named \"Kerang\"",
                   "Player (CurrencySaver): the saved amount of 'Sorvi Coin' is not a finite number; it is "
                   "skipped"});
}

TEST_F(CurrencySavers, ARecordThatDoesNotRebuildChangesNothing) {
    owner.amounts = {{"Sorvi Coin", 3.0}};
    // "Currencies" is an int32 where a list is expected, so the old balance must not be cleared
    // before the record has been rebuilt.
    saver.DeserializeAndLoadSaveData(R"({"Currencies": {"type": "int32", "value": 1}})");
    EXPECT_EQ(owner.GetAmount("Sorvi Coin"), 3.0);
    errors.Take();  // the refusal's warning is the saver's own, tested with the other savers
}

}  // namespace
}  // namespace sorvi::inventory
