#pragma once
#include <cstdint>

#include "platform/runtime/GameObject.h"

namespace sorvi::runtime {

// The first component of class T on one object (GetComponent<T>), found once and found again only
// after a component was added to or removed from that object. For a part looked up every frame,
// present or not: a missing part costs a version check, not a walk over the components.
// A copy starts empty, so a copied component finds the parts of its own object.
template <class T>
class CachedComponent {
public:
    CachedComponent() = default;
    CachedComponent(const CachedComponent&) {}
    CachedComponent& operator=(const CachedComponent&) {
        mFound = false;
        return *this;
    }

    // `object` is the same object on every call.
    T* Get(const GameObject& object) const {
        if (!mFound || mVersion != object.ComponentsVersion()) {
            mComponent = object.GetComponent<T>();
            mVersion = object.ComponentsVersion();
            mFound = true;
        }
        return mComponent;
    }

private:
    mutable T* mComponent = nullptr;
    mutable uint64_t mVersion = 0;
    mutable bool mFound = false;
};

}  // namespace sorvi::runtime
