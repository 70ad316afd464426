/*
 * Finds the components an item user works with: a set reference wins, otherwise the user's own
 * object is searched again at each call and the result is not stored.
 */
#include "platform/inventory/ItemUser.h"

#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/Inventory.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::inventory {

namespace {
// Changes the reference only when the map holds a copy of its target, so one that leads outside
// the copied tree keeps pointing where it did.
template <class T>
void Remap(runtime::Ref<T>& ref, const runtime::CopyMap& map) {
    if (T* copy = map.FindAs<T>(ref.Get())) {
        ref = copy;
    }
}
}  // namespace

void ItemUser::RemapReferences(const runtime::CopyMap& map) {
    Remap(inventory, map);
    Remap(equipper, map);
    Remap(currencyOwner, map);
}

Inventory* ItemUser::GetInventory() const {
    return inventory ? inventory.Get() : GetGameObject().GetComponent<Inventory>();
}

Equipper* ItemUser::GetEquipper() const {
    return equipper ? equipper.Get() : GetGameObject().GetComponent<Equipper>();
}

CurrencyOwner* ItemUser::GetCurrencyOwner() const {
    return currencyOwner ? currencyOwner.Get() : GetGameObject().GetComponent<CurrencyOwner>();
}

}  // namespace sorvi::inventory
