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
        auto it = std::lower_bound(mEntries.begin(), mEntries.end(), key,
                                   [](const Entry& e, const OrderKey& k) { return e.key < k; });
        if (it != mEntries.end() && it->key == key && it->component == c) {
            it->component = nullptr;
            mDirty = true;
            return;
        }
        for (Entry& e : mPending) {
            if (e.component == c) {
                e.component = nullptr;
            }
        }
    }

    // Calls fn(component) for every entry in phase order.
    template <class Fn>
    void ForEach(Fn&& fn) {
        Settle();
        const size_t n = mEntries.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = mEntries[i].component) {
                fn(c);
            }
        }
        Settle();
    }

    size_t Size() const { return mEntries.size() + mPending.size(); }

private:
    struct Entry {
        OrderKey key;
        Component* component;
    };

    void Settle() {
        if (!mDirty) {
            return;
        }
        std::erase_if(mEntries, [](const Entry& e) { return e.component == nullptr; });
        std::erase_if(mPending, [](const Entry& e) { return e.component == nullptr; });
        if (!mPending.empty()) {
            auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
            std::sort(mPending.begin(), mPending.end(), byKey);
            const auto middle = static_cast<std::ptrdiff_t>(mEntries.size());
            mEntries.insert(mEntries.end(), mPending.begin(), mPending.end());
            std::inplace_merge(mEntries.begin(), mEntries.begin() + middle, mEntries.end(), byKey);
            mPending.clear();
        }
        mDirty = false;
    }

    std::vector<Entry> mEntries;
    std::vector<Entry> mPending;
    bool mDirty = false;
};

}  // namespace sorvi::runtime::detail
