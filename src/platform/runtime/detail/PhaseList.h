#pragma once
#include <algorithm>
#include <vector>

#include "platform/runtime/detail/OrderKey.h"

namespace sorvi::runtime {
class Component;
}

namespace sorvi::runtime::detail {

// The components that take part in one per-frame phase, kept in phase order. Changes made while the
// list is being walked are deferred: a removed entry is blanked at once (it is not called again this
// phase) and an added one waits in a side list until the walk is over.
class PhaseList {
public:
    void Add(Component* c, OrderKey key) {
        mPending.push_back({key, c});
        mDirty = true;
    }

    void Remove(Component* c, OrderKey key) {
        auto it = std::lower_bound(mKeys.begin(), mKeys.end(), key);
        if (it != mKeys.end() && *it == key) {
            const auto index = static_cast<size_t>(it - mKeys.begin());
            if (mComponents[index] == c) {
                mComponents[index] = nullptr;
                mDirty = true;
                return;
            }
        }
        for (Pending& p : mPending) {
            if (p.component == c) {
                p.component = nullptr;
            }
        }
    }

    // Calls fn(component) for every entry in phase order. The walk reads only the pointer array.
    template <class Fn>
    void ForEach(Fn&& fn) {
        Settle();
        Component* const* entries = mComponents.data();
        const size_t n = mComponents.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = entries[i]) {
                fn(c);
            }
        }
        Settle();
    }

    size_t Size() const { return mComponents.size() + mPending.size(); }

private:
    struct Pending {
        OrderKey key;
        Component* component;
    };

    void Settle() {
        if (!mDirty) {
            return;
        }
        size_t kept = 0;
        for (size_t i = 0; i < mComponents.size(); ++i) {
            if (mComponents[i] != nullptr) {
                mComponents[kept] = mComponents[i];
                mKeys[kept] = mKeys[i];
                ++kept;
            }
        }
        mComponents.resize(kept);
        mKeys.resize(kept);
        std::erase_if(mPending, [](const Pending& p) { return p.component == nullptr; });
        if (!mPending.empty()) {
            std::sort(mPending.begin(), mPending.end(),
                      [](const Pending& a, const Pending& b) { return a.key < b.key; });
            // Merge from the back so that both arrays grow in place.
            size_t i = mKeys.size();
            size_t j = mPending.size();
            mKeys.resize(i + j);
            mComponents.resize(i + j);
            for (size_t out = i + j; j > 0;) {
                --out;
                if (i > 0 && mPending[j - 1].key < mKeys[i - 1]) {
                    --i;
                    mKeys[out] = mKeys[i];
                    mComponents[out] = mComponents[i];
                } else {
                    --j;
                    mKeys[out] = mPending[j].key;
                    mComponents[out] = mPending[j].component;
                }
            }
            mPending.clear();
        }
        mDirty = false;
    }

    std::vector<Component*> mComponents;  // phase order
    std::vector<OrderKey> mKeys;          // parallel to mComponents, for removal by key
    std::vector<Pending> mPending;
    bool mDirty = false;
};

}  // namespace sorvi::runtime::detail
