#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::inventory {

// Declares the inventory components (Inventory, CurrencyOwner, ItemObject, ItemUser, Equipper, Hotbar,
// Interactable, Interactor), their designer fields and the methods scenes bind, and the CurrencyAmount
// record. Also adds a kind for double (currency amounts) unless one is registered already.
void RegisterInventory(reflect::Registry& registry);

}  // namespace sorvi::inventory
