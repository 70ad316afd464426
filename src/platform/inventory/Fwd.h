#pragma once
// Forward declarations of the inventory package, to keep headers cheap to include.

namespace sorvi::inventory {
class CurrencyOwner;
class DropAction;
class DropActionRegistry;
class Equipper;
class Hotbar;
class Interactable;
class Interactor;
class Inventory;
class Item;
class ItemAction;
class ItemActionRegistry;
class ItemCollection;
class ItemDatabase;
class ItemDatabaseService;
class ItemObject;
class ItemUser;
class ObjectPool;
struct Currency;
struct DropHandler;
struct HotbarSlotRecord;
struct ItemCategory;
struct ItemDefinition;
struct ItemInfo;
}  // namespace sorvi::inventory
