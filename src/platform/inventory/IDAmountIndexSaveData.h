#pragma once
#include <cstdint>
#include <string>

#include "platform/save/Record.h"
#include "platform/save/RecordLayout.h"

namespace sorvi::inventory {

// One occupied hotbar slot as the hotbar saver writes it, in this field order: the item's ID, the
// amount shown, the slot's index from 0, and the name of the collection that holds the item.
struct IDAmountIndexSaveData {
    uint32_t ID = 0;
    int32_t Amount = 0;
    int32_t Index = 0;
    std::string Collection;

    IDAmountIndexSaveData() = default;
    IDAmountIndexSaveData(uint32_t id, int32_t amount, int32_t index, std::string collection)
        : ID(id), Amount(amount), Index(index), Collection(std::move(collection)) {}

    save::Record ToRecord() const;
    static IDAmountIndexSaveData FromRecord(const save::Record& record);
    static const save::RecordLayout& Layout();
};

}  // namespace sorvi::inventory
