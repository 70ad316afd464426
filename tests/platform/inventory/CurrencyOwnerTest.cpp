/*
 * Checks how a CurrencyOwner keeps a running balance per currency name. The tests feed it through
 * AddCurrency, by Currency value or by bare name, and read it back with GetAmount; the amounts
 * list is touched directly to seed a balance or to count entries. Refused adds return false, and
 * their messages are matched through the fixture's errors.
 */
#include <gtest/gtest.h>

#include <limits>

#include "InventoryFixture.h"
#include "platform/inventory/CurrencyOwner.h"

namespace sorvi::inventory {
namespace {

class Currencies : public testing::InventoryTest {
protected:
    void SetUp() override {
        // The base SetUp runs before Items() is used. The fatal check after it keeps a test body
        // from running when the coin is unknown, as adds of it would then be refused.
        InventoryTest::SetUp();
        ASSERT_NE(Items().FindCurrency("Sorvi Coin"), nullptr);
    }

    CurrencyOwner& owner = engine.CreateObject("Player").AddComponent<CurrencyOwner>();
    const Currency coin{"Sorvi Coin"};
};

TEST_F(Currencies, AddingAccumulatesPerCurrency) {
    EXPECT_EQ(owner.GetAmount(coin), 0.0) << "a currency never held reads 0";
    EXPECT_TRUE(owner.AddCurrency(coin, 25.0));
    EXPECT_TRUE(owner.AddCurrency("Sorvi Coin", 0.5));
    EXPECT_TRUE(owner.AddCurrency("Gem", 3.0));
    EXPECT_DOUBLE_EQ(owner.GetAmount(coin), 25.5);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Gem"), 3.0);
    EXPECT_EQ(owner.amounts.size(), 2u);
}

TEST_F(Currencies, AmountsAreDoublesNotIntegers) {
    owner.AddCurrency(coin, 16777216.0);  // 2^24: a float would lose the next unit
    owner.AddCurrency(coin, 1.0);
    EXPECT_EQ(owner.GetAmount(coin), 16777217.0);
}

TEST_F(Currencies, NegativeAmountsLowerTheBalance) {
    owner.AddCurrency(coin, 10.0);
    owner.AddCurrency(coin, -15.0);
    // 10 - 15 = -5: the balance is not clamped at zero.
    EXPECT_EQ(owner.GetAmount(coin), -5.0);
}

TEST_F(Currencies, DesignerStartingAmountsCount) {
    CurrencyOwner& rich = engine.CreateObject("Rich").AddComponent<CurrencyOwner>();
    rich.amounts = {{"Sorvi Coin", 100.0}};
    rich.AddCurrency(coin, 1.0);
    EXPECT_EQ(rich.GetAmount(coin), 101.0);
}

TEST_F(Currencies, RefusedAddsChangeNothing) {
    owner.AddCurrency(coin, 1.0);
    EXPECT_FALSE(owner.AddCurrency("Gold", 5.0));
    errors.ExpectWith({"no currency named \"Gold\""});
    EXPECT_FALSE(owner.AddCurrency(coin, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(owner.AddCurrency(coin, std::numeric_limits<double>::infinity()));
    // 1 + max rounds to max, still finite, so the first add can succeed; the second overflows to
    // infinity and must be refused. With NaN and infinity above, that makes the three messages
    // expected below.
    EXPECT_FALSE(owner.AddCurrency(coin, std::numeric_limits<double>::max()) &&
                 owner.AddCurrency(coin, std::numeric_limits<double>::max()));
    errors.ExpectWith(std::vector<std::string>(3, "Sorvi Coin; the amount must be a finite number"));
    EXPECT_EQ(owner.amounts.size(), 1u) << "the unknown currency got no entry";
}

}  // namespace
}  // namespace sorvi::inventory
