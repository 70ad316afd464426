#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/Currency.h"
#include "platform/runtime/Component.h"

namespace sorvi::inventory {

// An amount of one currency, by currency name.
struct CurrencyAmount {
    std::string currency;
    double amount = 0.0;
};

// Holds amounts of currencies (the player's coins). Amounts are doubles; the owner adds what it is
// given and judges nothing: a negative amount lowers the balance, below zero if so asked.
class CurrencyOwner final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "CurrencyOwner";

    // Designer: the starting amounts; afterwards the current ones, one entry per currency held.
    std::vector<CurrencyAmount> amounts;

    // 0 for a currency never held.
    double GetAmount(std::string_view currencyName) const;
    double GetAmount(const Currency& currency) const { return GetAmount(currency.name); }
    // Adds `amount` of `currency`. A non-finite amount (or a result that overflows) is refused with
    // an error line and changes nothing.
    bool AddCurrency(const Currency& currency, double amount);
    // The same by name, looked up in the engine's item database (an unknown name: error line, false).
    bool AddCurrency(std::string_view currencyName, double amount);
};

}  // namespace sorvi::inventory
