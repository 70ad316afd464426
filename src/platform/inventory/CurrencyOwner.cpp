/*
 * Keeps balances in a flat list searched by currency name, where the first entry of a name is the
 * one read and changed. Adding by name resolves the currency in the item database, then takes the
 * same path as adding by object.
 */
#include "platform/inventory/CurrencyOwner.h"

#include <cmath>

#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {

double CurrencyOwner::GetAmount(std::string_view currencyName) const {
    for (const CurrencyAmount& a : amounts) {
        if (a.currency == currencyName) {
            return a.amount;
        }
    }
    return 0.0;
}

bool CurrencyOwner::AddCurrency(const Currency& currency, double amount) {
    CurrencyAmount* entry = nullptr;
    for (CurrencyAmount& a : amounts) {
        if (a.currency == currency.name) {
            entry = &a;
            break;
        }
    }
    const double now = entry != nullptr ? entry->amount : 0.0;
    // Tested before any write, so a refusal leaves the list untouched. Two finite numbers can
    // still overflow: 1.5e308 + 1.5e308 is infinite.
    if (!std::isfinite(amount) || !std::isfinite(now + amount)) {
        GetEngine().GetLog().Error(Describe() + ": cannot add " + std::to_string(amount) + " " +
                                   currency.name + "; the amount must be a finite number");
        return false;
    }
    if (entry == nullptr) {
        amounts.push_back({currency.name, amount});
    } else {
        entry->amount = now + amount;
    }
    return true;
}

bool CurrencyOwner::AddCurrency(std::string_view currencyName, double amount) {
    const Currency* currency = GetEngine().GetService<ItemDatabaseService>().FindCurrency(currencyName);
    // An unknown name stops here, before the null pointer is dereferenced.
    return currency != nullptr && AddCurrency(*currency, amount);
}

}  // namespace sorvi::inventory
