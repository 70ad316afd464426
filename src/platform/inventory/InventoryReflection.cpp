/*
 * Tells the reflection registry what scene data may fill in on the inventory components, which
 * methods it may bind and what pressing an object does. RegisterInventory makes all the
 * declarations; the helpers above it supply the double kind and the two press handlers. The
 * handlers wrap the components' own Interact methods and turn a refusal into a warning in the
 * engine log.
 */
#include "platform/inventory/InventoryReflection.h"

#include <cmath>
#include <memory>
#include <typeindex>

#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/CurrencySaver.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/HotbarSaver.h"
#include "platform/inventory/Interactable.h"
#include "platform/inventory/Interactor.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/InventorySaver.h"
#include "platform/inventory/ItemDatabaseLoader.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/inventory/ItemObject.h"
#include "platform/inventory/ItemUser.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/save/SaverFields.h"

namespace sorvi::inventory {

namespace {
// A finite number at double precision (currency balances).
class DoubleKind final : public reflect::FieldKind {
public:
    DoubleKind() : FieldKind("double") {}
    // A refused node leaves the target as it was, so the field keeps its earlier value. The cast
    // below is unchecked: `value` must point at a double.
    void Read(const reflect::Node& node, void* value, reflect::ReadContext& ctx,
              const reflect::Locator&) const override {
        if (!node.IsNumber()) {
            ctx.Error(node, "expected a number, found " + node.TypeName());
            return;
        }
        const double d = node.AsDouble();
        // NaN compares false with every number and infinity stays infinite when a finite amount is
        // taken off, so neither could work as a balance.
        if (!std::isfinite(d)) {
            ctx.Error(node, "expected a finite number");
            return;
        }
        *static_cast<double*>(value) = d;
    }
    reflect::Value Get(const void* value) const override {
        return reflect::Value::Float(*static_cast<const double*>(value));
    }
};

// Interact returns false only when the component is not interactable, so the warning names the
// right reason. After a successful interaction the component is not touched again, because a
// callback may have destroyed it.
bool PressInteractable(Interactable& interactable) {
    if (interactable.Interact()) {
        return true;
    }
    interactable.GetEngine().GetLog().Warning(interactable.Describe() +
                                              ": press ignored: not interactable now");
    return false;
}

bool PressInteractor(Interactor& interactor) {
    // FindNearest tests the candidates but not the interactor itself, so without this check a
    // disabled interactor would still interact when pressed.
    if (!interactor.IsActiveAndEnabled()) {
        interactor.GetEngine().GetLog().Warning(interactor.Describe() +
                                                ": press ignored: the interactor is off");
        return false;
    }
    if (interactor.Interact()) {
        return true;
    }
    // The target was found interactable just before it was asked to interact, so a false answer
    // here means that the search found nothing.
    interactor.GetEngine().GetLog().Warning(interactor.Describe() +
                                            ": press ignored: nothing interactable in reach");
    return false;
}
}  // namespace

// The scene name "onInteract" is bound to `interactEvent`, not to the C++ callback list that is
// called `onInteract`; that list is filled from code only.
void RegisterInventory(reflect::Registry& registry) {
    // A kind for double that is already registered stays in place, and the finite check of
    // DoubleKind then does not apply.
    if (registry.FindKind(std::type_index(typeid(double))) == nullptr) {
        registry.AddKind<double>(std::make_unique<DoubleKind>());
    }
    // "items": "items.json" in the build list names the game's item database.
    registry.DataFileKind<const ItemDatabase>(
        "items", false, ReadItemDatabase,
        [](runtime::Engine& engine, std::shared_ptr<const ItemDatabase> database, const std::string&) {
            // Items hold their definitions by shared pointer, so those made from an earlier
            // database stay usable after this call.
            engine.GetService<ItemDatabaseService>().SetDatabase(std::move(database));
        });
    registry.Record<CurrencyAmount>("CurrencyAmount")
        .Field("currency", &CurrencyAmount::currency)
        .Field("amount", &CurrencyAmount::amount);

    // Only the names are data. The collections are made from them at the first query, so this
    // field has to be filled before anything asks the inventory for its contents.
    registry.Class<Inventory>().Field("collectionNames", &Inventory::collectionNames);
    registry.Class<CurrencyOwner>().Field("amounts", &CurrencyOwner::amounts);
    registry.Class<ItemObject>()
        .Field("definitionName", &ItemObject::definitionName)
        .Field("slot", &ItemObject::slot);
    registry.Class<ItemUser>()
        .Field("inventory", &ItemUser::inventory)
        .Field("equipper", &ItemUser::equipper)
        .Field("currencyOwner", &ItemUser::currencyOwner);
    registry.Class<Equipper>().Method("UnequipAll", &Equipper::UnequipAll);
    registry.Class<Hotbar>()
        .Field("slotCount", &Hotbar::slotCount)
        .Field("inventory", &Hotbar::inventory)
        .Method("Refresh", &Hotbar::Refresh)
        .Method("ClearSlot", &Hotbar::ClearSlot);
    // DeclareSaverFields adds what savers share and hands back the declaration, so each saver only
    // chains on its own references.
    save::DeclareSaverFields(registry.Class<HotbarSaver>()).Field("hotbar", &HotbarSaver::hotbar);
    save::DeclareSaverFields(registry.Class<InventorySaver>())
        .Field("inventory", &InventorySaver::inventory)
        .Field("equipper", &InventorySaver::equipper);
    save::DeclareSaverFields(registry.Class<CurrencySaver>()).Field("owner", &CurrencySaver::owner);
    // Interact() answers whether it interacted, which a method binding cannot take: pressing the
    // object interacts instead, and a refused press says why.
    registry.Class<Interactable>()
        .Field("interactable", &Interactable::interactable)
        .Field("onInteract", &Interactable::interactEvent)
        .Method("SetInteractable", &Interactable::SetInteractable)
        .Clickable([](Interactable& interactable) { return PressInteractable(interactable); });
    registry.Class<Interactor>().Field("reach", &Interactor::reach).Clickable([](Interactor& interactor) {
        return PressInteractor(interactor);
    });
}

}  // namespace sorvi::inventory
