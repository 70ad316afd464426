/*
 * Turns a currency owner's amounts into a serialized record and back. Saving walks the owner's
 * list; loading rebuilds the record against the layout, filters its entries into a new list and
 * puts that in place of the old one. The field names are spelled out in the layout, the writer and
 * the reader, and must agree in all three.
 */
#include "platform/inventory/CurrencySaver.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::inventory {

// Built on the first call and shared by reference afterwards.
const save::RecordLayout& CurrencySaver::Layout() {
    static const save::RecordLayout layout = [] {
        auto entry = std::make_shared<save::RecordLayout>("CurrencyAmountSaveData");
        entry->Add("Currency", save::FieldType::String).Add("Amount", save::FieldType::Float64);
        return save::RecordLayout("CurrencySaveData").AddList("Currencies", entry);
    }();
    return layout;
}

void CurrencySaver::RemapReferences(const runtime::CopyMap& map) {
    // The reference changes only when the map yields a copy of the owner; otherwise it keeps its
    // present target.
    if (CurrencyOwner* copy = map.FindAs(owner.Get())) {
        owner = copy;
    }
}

CurrencyOwner* CurrencySaver::Target() {
    // A set reference wins over an owner on this object.
    if (CurrencyOwner* o = owner.Get()) {
        return o;
    }
    return GetComponent<CurrencyOwner>();
}

std::string CurrencySaver::SerializeSaveData() {
    save::RecordList entries;
    if (CurrencyOwner* o = Target()) {
        for (const CurrencyAmount& amount : o->amounts) {
            save::Record entry;
            entry.SetString("Currency", amount.currency).SetDouble("Amount", amount.amount);
            entries.push_back(std::move(entry));
        }
    } else {
        // A record is still returned, with an empty list.
        GetEngine().GetLog().Error(Describe() + ": no currency owner to save; no amounts are stored");
    }
    save::Record record;
    record.SetList("Currencies", std::move(entries));
    return save::SerializeRecord(record);
}

void CurrencySaver::DeserializeAndLoadSaveData(const std::string& text) {
    const std::optional<save::Record> record = RebuildSaveData(text, Layout());
    if (!record) {
        return;  // refused with a warning; the amounts stay as they are
    }
    CurrencyOwner* o = Target();
    if (o == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no currency owner to restore");
        return;
    }
    const auto& items = GetEngine().GetService<ItemDatabaseService>();
    // Collected apart from the owner, whose amounts stay whole until the loop is done.
    std::vector<CurrencyAmount> restored;
    for (const save::Record& entry : record->GetList("Currencies")) {
        const std::string name = entry.GetString("Currency").value_or(std::string());
        const double amount = entry.GetDouble("Amount");
        if (items.FindCurrency(name) == nullptr) {
            continue;  // the database's own error line names it
        }
        if (!std::isfinite(amount)) {
            GetEngine().GetLog().Error(Describe() + ": the saved amount of '" + name +
                                       "' is not a finite number; it is skipped");
        } else {
            restored.push_back({name, amount});
        }
    }
    // Replaces the whole list, so a currency missing from the record is dropped, a designer's
    // starting amount included.
    o->amounts = std::move(restored);
}

}  // namespace sorvi::inventory
