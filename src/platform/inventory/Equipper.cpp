/*
 * Pairs items with the ItemObjects below this component's object and switches those objects on and
 * off. Equipping finds the object, unequips whatever conflicts with it, hands over the item and
 * only then activates. The list of pairs is the shared state; entries whose object is gone are
 * purged when something is unequipped and ignored by the queries.
 */
#include "platform/inventory/Equipper.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::inventory {
namespace {

// Walks depth first, so a parent's ItemObjects come before its children's. The starting
// transform's own components are not collected.
void CollectItemObjects(const runtime::Transform& parent, std::vector<ItemObject*>& out) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        const runtime::Transform& child = parent.GetChild(i);
        for (ItemObject* o : child.GetGameObject().GetComponents<ItemObject>()) {
            out.push_back(o);
        }
        CollectItemObjects(child, out);
    }
}

}  // namespace

ItemObject* Equipper::FindItemObject(const ItemDefinition& definition) const {
    std::vector<ItemObject*> candidates;
    CollectItemObjects(GetTransform(), candidates);
    // The definition chain is the outer loop, so the closest definition wins over tree order: for
    // "Iron Sword" inheriting from "Sword", an "Iron Sword" object deep in the tree beats a
    // "Sword" object met earlier.
    for (const ItemDefinition* d = &definition; d != nullptr; d = d->parent) {
        for (ItemObject* o : candidates) {
            if (o->definitionName == d->name && !o->IsMarkedForDestruction()) {
                return o;
            }
        }
    }
    return nullptr;
}

bool Equipper::Equip(std::shared_ptr<Item> item) {
    if (item == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": equip without an item");
        return false;
    }
    if (IsEquipped(*item)) {
        return true;
    }
    ItemObject* object = FindItemObject(item->GetDefinition());
    if (object == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no object with an ItemObject for \"" + item->GetName() +
                                   "\" below " + GetGameObject().Path() + "; cannot equip it");
        return false;
    }
    // Gathered first because Unequip erases from mEquipped, which would break a loop still running
    // over it. An empty slot name conflicts with no other object.
    std::vector<std::shared_ptr<Item>> displaced;
    for (const Equipped& e : mEquipped) {
        ItemObject* other = e.object.Get();
        if (other == object || (other != nullptr && !object->slot.empty() && other->slot == object->slot)) {
            displaced.push_back(e.item);
        }
    }
    for (const auto& d : displaced) {
        Unequip(*d);
    }
    runtime::GameObject& go = object->GetGameObject();
    // Still active here means no unequip switched it off, for example an object that was active
    // from the start. Without this step the activation below would be no change.
    if (go.IsActiveSelf()) {
        go.SetActive(false);  // its disable hooks still see what it showed before
    }
    // The item and the entry are both in place before activation, so components waking up can read
    // the item and IsEquipped already answers true.
    object->SetItem(item);
    mEquipped.push_back({std::move(item), runtime::Ref<ItemObject>(object)});
    go.SetActive(true);
    return true;
}

bool Equipper::Unequip(const Item& item) {
    Purge();
    // Matched by item ID, so another Item instance with the same ID also finds the entry.
    auto it = std::find_if(mEquipped.begin(), mEquipped.end(),
                           [&](const Equipped& e) { return e.item->GetId() == item.GetId(); });
    if (it == mEquipped.end()) {
        return false;
    }
    runtime::Ref<ItemObject> object = it->object;
    const std::shared_ptr<Item> keep = it->item;  // `item` may be this very entry's
    // Erased before the deactivation, so a disable hook that asks already finds the item
    // unequipped.
    mEquipped.erase(it);
    if (object) {
        object->GetGameObject().SetActive(false);
    }
    return true;
}

void Equipper::UnequipAll() {
    Purge();
    while (!mEquipped.empty()) {
        const std::shared_ptr<Item> item = mEquipped.back().item;  // the entry goes away in Unequip
        Unequip(*item);
    }
}

bool Equipper::IsEquipped(const Item& item) const {
    // A const query cannot purge, so it tests the object reference itself.
    return std::any_of(mEquipped.begin(), mEquipped.end(),
                       [&](const Equipped& e) { return e.item->GetId() == item.GetId() && e.object; });
}

std::vector<std::shared_ptr<Item>> Equipper::EquippedItems() const {
    std::vector<std::shared_ptr<Item>> out;
    for (const Equipped& e : mEquipped) {
        if (e.object) {
            out.push_back(e.item);
        }
    }
    return out;
}

void Equipper::Purge() {
    std::erase_if(mEquipped, [](const Equipped& e) { return !e.object; });
}

}  // namespace sorvi::inventory
