#pragma once

namespace sorvi::physics::detail {

// A component's link to its record inside a physics world. A copied component (a template copy) has
// not joined any world yet, so copies start unlinked.
template <class T>
class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }

    T* Get() const { return mEntry; }
    void Set(T* entry) { mEntry = entry; }

private:
    T* mEntry = nullptr;
};

}  // namespace sorvi::physics::detail
