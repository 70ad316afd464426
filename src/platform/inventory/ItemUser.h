#pragma once
#include <string_view>

#include "platform/inventory/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ComponentType.h"
#include "platform/runtime/Ref.h"

namespace sorvi::inventory {

// The character that uses items: what item actions receive besides the item information. Its
// references default to the components on its own object.
class ItemUser final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ItemUser";

    // Designer: may be left unset to use the ones on this object.
    runtime::Ref<Inventory> inventory;
    runtime::Ref<Equipper> equipper;
    runtime::Ref<CurrencyOwner> currencyOwner;

    // References that lead into a copied tree point at the copy's components.
    void RemapReferences(const runtime::CopyMap& map);

    // The referenced component, else the one on this object, else null.
    Inventory* GetInventory() const;
    Equipper* GetEquipper() const;
    CurrencyOwner* GetCurrencyOwner() const;
};

}  // namespace sorvi::inventory
