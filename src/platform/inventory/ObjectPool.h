#pragma once
#include <cstddef>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"

namespace sorvi::inventory {

// Copies of template objects that are handed out and given back instead of being made and
// destroyed each time (projectiles): `engine.GetService<ObjectPool>()`. Copies belong to the scene
// they were placed in and go away with it; the pool forgets copies that were destroyed.
class ObjectPool final : public runtime::Service {
public:
    explicit ObjectPool(runtime::Engine& engine) : mEngine(engine) {}

    // An active copy of `original` under `parent` (null: the loaded scene's root) at the original's
    // local pose. A copy given back earlier is reused when there is one: it is re-parented, gets the
    // original's local pose again and is activated (OnEnable runs; Awake ran when it was made).
    // Otherwise a new copy is made (Awake, then OnEnable).
    runtime::GameObject& Take(const runtime::GameObject& original, runtime::Transform* parent = nullptr);
    // Deactivates the copy and keeps it for the next Take of its original. Refused, with an error
    // line, for an object the pool did not hand out or one already given back.
    bool GiveBack(runtime::GameObject& copy);

    // Copies of `original` waiting to be taken again.
    size_t IdleCount(const runtime::GameObject& original) const;
    // Copies of `original` handed out and not given back.
    size_t InUseCount(const runtime::GameObject& original) const;

private:
    struct Entry {
        runtime::Ref<const runtime::GameObject> original;
        runtime::Ref<runtime::GameObject> copy;
        bool idle = false;
    };
    void Purge();
    size_t Count(const runtime::GameObject& original, bool idle) const;

    runtime::Engine& mEngine;
    std::vector<Entry> mEntries;
};

}  // namespace sorvi::inventory
