#pragma once
#include <string_view>

#include "platform/inventory/CurrencyOwner.h"
#include "platform/runtime/Ref.h"
#include "platform/save/Saver.h"

namespace sorvi::inventory {

// Saves a currency owner's amounts in slot 0 and puts them back when its scene starts, so the coins
// survive a restart beside the items. Its record holds one list field, `Currencies`: per amount, in the
// owner's order, the currency's name and the amount (a double). A restore replaces the owner's amounts
// with the saved ones; a currency the item database no longer knows, or an amount that is not a finite
// number, is skipped with an error line.
class CurrencySaver final : public save::Saver {
public:
    static constexpr std::string_view kClassName = "CurrencySaver";

    // Designer: the owner to save; the one on this object when left empty.
    runtime::Ref<CurrencyOwner> owner;

    CurrencySaver() = default;

    void RemapReferences(const runtime::CopyMap& map);

    std::string SerializeSaveData() override;
    void DeserializeAndLoadSaveData(const std::string& record) override;

    static const save::RecordLayout& Layout();

private:
    CurrencyOwner* Target();
};

}  // namespace sorvi::inventory
