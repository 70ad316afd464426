/*
 * Reduces a running game's state to one 64-bit number by walking it in a fixed order and feeding
 * each value to a single StateHasher. HashState drives the walk; HashLive and HashObject call each
 * other to descend the object tree, and HashComponent reads fields through the reflection
 * registry. The hasher is shared by all these helpers, so the order of calls is part of the
 * result: adding, dropping or moving one item changes the hashes. Lists put their count in before
 * their items, which keeps neighbouring lists apart.
 */
#include "app/StateHash.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/inventory/Inventory.h"
#include "platform/inventory/Item.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"
#include "platform/save/SaveManager.h"
#include "platform/storage/Database.h"

namespace sorvi::app {

namespace {

// The tag byte before each item of the stream.
enum : uint8_t {
    // These numbers enter the hash, so renumbering one changes the hash of any state that holds
    // such an item.
    kNone = 0,
    kBool = 1,
    kInt = 2,
    kFloat = 3,
    kText = 4,
    kList = 5,
};

void HashVector(StateHasher& h, const runtime::Vector3& v) {
    h.Float(v.x);
    h.Float(v.y);
    h.Float(v.z);
}

void HashAttribute(StateHasher& h, const inventory::AttributeValue& value) {
    // The index of the held alternative goes first, because the last two branches both end in Text
    // and would otherwise look alike. It also means that reordering the variant's alternatives
    // changes hashes.
    h.Int(static_cast<int64_t>(value.index()));
    std::visit(
        [&h](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                h.Bool(v);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                h.Int(v);
            } else if constexpr (std::is_same_v<T, float>) {
                h.Float(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                h.Text(v);
            } else {
                // Any other alternative is identified by its `name`; a new one without that member
                // does not compile until it gets a branch.
                h.Text(v.name);
            }
        },
        value);
}

// The stacks of every collection, in order: an inventory's contents are no designer field.
void HashInventory(StateHasher& h, const inventory::Inventory& inventory) {
    h.Int(static_cast<int64_t>(inventory.Collections().size()));
    for (const auto& collection : inventory.Collections()) {
        h.Text(collection->GetName());
        h.Int(static_cast<int64_t>(collection->Stacks().size()));
        for (const inventory::ItemStack& stack : collection->Stacks()) {
            // An empty slot still adds items to the stream, so moving a stack from the first slot
            // to the second changes the hash.
            if (stack.item == nullptr) {
                h.Text("");
                h.Int(0);
            } else {
                h.Text(stack.item->GetName());
                h.Int(stack.item->GetId());
                h.Int(static_cast<int64_t>(stack.item->OwnAttributes().size()));
                for (const auto& [name, value] : stack.item->OwnAttributes()) {
                    h.Text(name);
                    HashAttribute(h, value);
                }
            }
            h.Int(stack.amount);
        }
    }
}

void HashComponent(StateHasher& h, const reflect::Registry& registry, runtime::Component& component) {
    h.Text(component.ClassName());
    h.Bool(component.IsEnabled());
    const reflect::ClassInfo* info = registry.FindClass(component.ClassName());
    // -1 marks a class the registry does not know, as distinct from 0 for a registered class
    // without fields.
    h.Int(info == nullptr ? -1 : static_cast<int64_t>(info->fields.size()));
    if (info != nullptr) {
        for (const reflect::FieldInfo& field : info->fields) {
            h.Text(field.name);
            // `access` finds the field inside this component and the kind turns it into a
            // reflected value, so a newly registered field joins the hash without a change here.
            h.Add(field.kind->Get(field.access(component)));
        }
    }
    // The cast also matches classes derived from Inventory.
    if (const auto* inventory = dynamic_cast<const inventory::Inventory*>(&component)) {
        HashInventory(h, *inventory);
    }
}

// Declared ahead because HashLive and HashObject call each other.
void HashObject(StateHasher& h, const reflect::Registry& registry, runtime::GameObject& object);

// Objects marked for destruction are gone at the end of the frame: no longer live.
void HashLive(StateHasher& h, const reflect::Registry& registry,
              const std::vector<runtime::GameObject*>& objects) {
    // Counted in a pass of its own, since the number must precede the objects: of three with one
    // marked, 2 goes in, then two objects.
    int64_t live = 0;
    for (runtime::GameObject* object : objects) {
        live += object->IsMarkedForDestruction() ? 0 : 1;
    }
    h.Int(live);
    for (runtime::GameObject* object : objects) {
        if (!object->IsMarkedForDestruction()) {
            HashObject(h, registry, *object);
        }
    }
}

void HashObject(StateHasher& h, const reflect::Registry& registry, runtime::GameObject& object) {
    const runtime::Transform& transform = object.GetTransform();
    h.Text(object.Path());
    h.Text(object.GetTag());
    h.Int(object.GetLayer());
    h.Bool(object.IsActiveSelf());
    HashVector(h, transform.GetLocalPosition());
    // Taken component by component, so q and -q, though the same rotation, hash differently.
    const runtime::Quaternion rotation = transform.GetLocalRotation();
    h.Float(rotation.x);
    h.Float(rotation.y);
    h.Float(rotation.z);
    h.Float(rotation.w);
    HashVector(h, transform.GetLocalScale());
    h.Int(static_cast<int64_t>(object.Components().size()));
    for (const auto& component : object.Components()) {
        HashComponent(h, registry, *component);
    }
    // HashLive works on game objects, while the transform lists child transforms. Going through it
    // also leaves out children marked for destruction.
    std::vector<runtime::GameObject*> children;
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        children.push_back(&transform.GetChild(i).GetGameObject());
    }
    HashLive(h, registry, children);
}

void HashClassWideFields(StateHasher& h, runtime::Engine& engine, const reflect::Registry& registry) {
    for (const std::string& name : registry.ClassNames()) {
        // The names come from the registry itself, hence no null check. The class name is repeated
        // before each field, so equal field names in two classes stay apart; a class without such
        // fields adds nothing.
        const reflect::ClassInfo& info = *registry.FindClass(name);
        for (const reflect::StaticFieldInfo& field : info.statics) {
            h.Text(name);
            h.Text(field.name);
            h.Add(field.kind->Get(field.valueIn(engine)));
        }
    }
}

// Slot 0 as storage holds it, entries in key order; read from the database, so that hashing never
// wakes the save manager.
void HashSavedSlot(StateHasher& h, storage::Database* saves) {
    if (saves == nullptr) {
        // The negative numbers cannot be mistaken for an entry count: -1 is no storage, -2 a
        // failed read, and 0 a slot that was read and is empty.
        h.Int(-1);
        return;
    }
    std::map<std::string, std::string> entries;
    if (!saves->ReadGroup(save::SaveManager::SlotGroup(save::SaveManager::kStartSlot), entries).Ok()) {
        h.Int(-2);
        return;
    }
    h.Int(static_cast<int64_t>(entries.size()));
    for (const auto& [key, text] : entries) {
        h.Text(key);
        h.Text(text);
    }
}

}  // namespace

void StateHasher::Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // FNV-1a mixes the byte in before it multiplies; swapping the two steps gives a different
        // hash. The product wraps modulo 2^64 by the rules of unsigned arithmetic.
        mHash ^= bytes[i];
        mHash *= 1099511628211ull;
    }
}

void StateHasher::Tag(uint8_t tag) {
    Bytes(&tag, 1);
}

void StateHasher::Word(uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        // Shifting picks bytes by value, not by memory layout, so the host's byte order does not
        // matter: 258 gives 2, 1 and then six zeros.
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    Bytes(bytes, sizeof bytes);
}

void StateHasher::Bool(bool value) {
    Tag(kBool);
    const uint8_t byte = value ? 1 : 0;
    Bytes(&byte, 1);
}

void StateHasher::Int(int64_t value) {
    Tag(kInt);
    Word(static_cast<uint64_t>(value));
}

void StateHasher::Float(double value) {
    Tag(kFloat);
    // NaN has many bit patterns that mean the same here, so they are folded into one.
    if (std::isnan(value)) {
        Word(0x7ff8000000000000ull);
    } else {
        // -0.0 == 0.0 holds, so both zeros take the positive one's bits. Other values stay exact:
        // a float 0.1f widened to double does not hash like the double 0.1.
        Word(std::bit_cast<uint64_t>(value == 0.0 ? 0.0 : value));
    }
}

void StateHasher::Text(std::string_view value) {
    Tag(kText);
    // The length goes first, so the texts "ab", "c" and "a", "bc" differ. An empty text still adds
    // its tag and eight zero bytes.
    Word(value.size());
    Bytes(value.data(), value.size());
}

// Scalars go through the public methods and get their tags there; a list tags itself and recurses,
// so nesting shows in the stream. There is no default case: a new value type needs its own.
void StateHasher::Add(const reflect::Value& value) {
    switch (value.type) {
        case reflect::Value::Type::None:
            Tag(kNone);
            return;
        case reflect::Value::Type::Bool:
            Bool(value.boolean);
            return;
        case reflect::Value::Type::Int:
            Int(value.integer);
            return;
        case reflect::Value::Type::Float:
            Float(value.number);
            return;
        case reflect::Value::Type::String:
            Text(value.text);
            return;
        case reflect::Value::Type::List:
            Tag(kList);
            Word(value.items.size());
            for (const reflect::Value& item : value.items) {
                Add(item);
            }
            return;
    }
}

uint64_t HashState(runtime::Engine& engine, storage::Database* saves) {
    StateHasher h;
    const auto& registry = engine.GetService<reflect::Registry>();
    h.Text(engine.GetLoadedScene().GetName());
    HashLive(h, registry, engine.GetLoadedScene().RootObjects());
    // Kept apart from the loaded scene by its own count, so an object that moves between the two
    // scenes changes the hash.
    HashLive(h, registry, engine.GetKeptAliveScene().RootObjects());
    HashClassWideFields(h, engine, registry);
    HashSavedSlot(h, saves);
    return h.Result();
}

std::string HashText(uint64_t hash) {
    // Two characters for "0x", sixteen digits and the terminating null. Small values are padded
    // with zeros: 255 becomes 0x00000000000000ff.
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace sorvi::app
