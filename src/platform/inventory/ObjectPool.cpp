/*
 * Keeps an entry for each copy it makes and flips the entry's idle flag as the copy goes out and
 * comes back. Take and GiveBack purge the entries before they search them, while the counts leave
 * the list as it is.
 */
#include "platform/inventory/ObjectPool.h"

#include <algorithm>

namespace sorvi::inventory {

runtime::GameObject& ObjectPool::Take(const runtime::GameObject& original, runtime::Transform* parent) {
    // Drops entries whose copy is gone, so the loop below can use each copy pointer without a null
    // test.
    Purge();
    for (Entry& e : mEntries) {
        runtime::GameObject* copy = e.copy.Get();
        // A copy marked for destruction can still be reached but will soon vanish, so it is passed
        // over.
        if (!e.idle || e.original.Get() != &original || copy->IsMarkedForDestruction()) {
            continue;
        }
        // Marked as taken before SetActive, because OnEnable runs in there and a Take made from it
        // must not get the same copy.
        e.idle = false;
        runtime::Transform& t = copy->GetTransform();
        const runtime::Transform& from = original.GetTransform();
        t.SetParent(parent, false);
        t.SetLocalPosition(from.GetLocalPosition());
        t.SetLocalRotation(from.GetLocalRotation());
        t.SetLocalScale(from.GetLocalScale());
        copy->SetActive(true);
        return *copy;
    }
    runtime::GameObject& copy = mEngine.Instantiate(original, parent);
    copy.SetActive(true);  // a copy of an inactive original is still handed out active
    mEntries.push_back(
        {runtime::Ref<const runtime::GameObject>(original), runtime::Ref<runtime::GameObject>(copy), false});
    return copy;
}

bool ObjectPool::GiveBack(runtime::GameObject& copy) {
    Purge();
    auto it =
        std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.copy.Get() == &copy; });
    if (it == mEntries.end() || it->idle) {
        mEngine.GetLog().Error("inventory: " + copy.Path() + " given back to the object pool " +
                               (it == mEntries.end() ? "but the pool did not hand it out" : "twice"));
        return false;
    }
    it->idle = true;
    copy.SetActive(false);
    return true;
}

// Tests e.copy itself because it does not purge, so destroyed copies are not counted.
size_t ObjectPool::Count(const runtime::GameObject& original, bool idle) const {
    return static_cast<size_t>(std::count_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) {
        return e.copy && e.idle == idle && e.original.Get() == &original;
    }));
}

size_t ObjectPool::IdleCount(const runtime::GameObject& original) const {
    return Count(original, true);
}

size_t ObjectPool::InUseCount(const runtime::GameObject& original) const {
    return Count(original, false);
}

void ObjectPool::Purge() {
    // A copy whose original is gone can never be taken again; let it be handed back but not reused.
    std::erase_if(mEntries, [](const Entry& e) { return !e.copy || (e.idle && !e.original); });
}

}  // namespace sorvi::inventory
