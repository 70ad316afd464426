/*
 * Turns collider contacts into detections of whole objects. Contacts are counted per object in
 * mContacts, unfiltered, and Refresh derives the filtered, distance-sorted mDetected from them. A
 * first contact, a last exit and each Update lead to Refresh, which compares the new list with the
 * old one, stores it, then raises lost events before detected ones.
 */
#include "platform/sensor/TriggerSensor.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::sensor {

void TriggerSensor::OnTriggerEnter(physics::Collider& other) {
    ContactBegan(other.GetGameObject());
}

void TriggerSensor::OnTriggerExit(physics::Collider& other) {
    ContactEnded(other.GetGameObject());
}

void TriggerSensor::ContactBegan(runtime::GameObject& object) {
    if (!IsActiveAndEnabled() || IsOwnTree(object)) {
        return;
    }
    auto it = std::find_if(mContacts.begin(), mContacts.end(),
                           [&](const Contact& c) { return c.object.Get() == &object; });
    if (it != mContacts.end()) {
        // Further colliders only raise the count: with two inside, the first exit takes it from 2
        // to 1 and changes nothing, and the second reaches 0 and removes the contact.
        ++it->colliders;
        return;
    }
    mContacts.push_back({runtime::Ref<runtime::GameObject>(object), 1});
    Refresh();
}

void TriggerSensor::ContactEnded(runtime::GameObject& object) {
    auto it = std::find_if(mContacts.begin(), mContacts.end(),
                           [&](const Contact& c) { return c.object.Get() == &object; });
    if (it == mContacts.end()) {
        return;  // never reported, or forgotten while disabled
    }
    if (--it->colliders > 0) {
        return;
    }
    mContacts.erase(it);
    Refresh();
}

void TriggerSensor::OnDisable() {
    mDetected.clear();
    mContacts.clear();
}

void TriggerSensor::Refresh() {
    // A handler that causes another contact lands here while mRefreshing is set. The contact list
    // has already changed by then, and a later Refresh picks it up.
    if (mRefreshing || !IsActiveAndEnabled()) {
        return;
    }
    // Dead handles must go before the loop below dereferences each contact's object.
    std::erase_if(mContacts, [](const Contact& c) { return !c.object; });
    if (mContacts.empty() && mDetected.empty()) {
        return;  // nothing touches, nothing to lose
    }
    mRefreshing = true;

    // Trigger contacts are few: plain scans beat any bookkeeping here.
    const runtime::Vector3 centre = GetTransform().GetPosition();
    std::vector<std::pair<float, runtime::GameObject*>>& now = mNow;
    now.clear();
    for (const Contact& c : mContacts) {
        runtime::GameObject& o = *c.object;
        if (o.IsActiveInHierarchy() && !o.IsMarkedForDestruction() && PassesFilter(o)) {
            now.emplace_back((o.GetTransform().GetPosition() - centre).SqrMagnitude(), &o);
        }
    }
    const auto nearer = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(now.begin(), now.end(), nearer)) {
        // The stable sort keeps objects at equal distance in contact order, so ties do not swap
        // places between refreshes.
        std::stable_sort(now.begin(), now.end(), nearer);
    }
    // The same objects in the same order (none destroyed): no event, nothing to rebuild.
    if (now.size() == mDetected.size() &&
        std::equal(
            now.begin(), now.end(), mDetected.begin(),
            [](const auto& n, const runtime::Ref<runtime::GameObject>& d) { return n.second == d.Get(); })) {
        mRefreshing = false;
        return;
    }

    // A destroyed object can no longer be named, so only the number of such losses is kept, and
    // each is reported as nullptr.
    size_t destroyed = 0;
    std::vector<runtime::Ref<runtime::GameObject>> left;
    for (const auto& ref : mDetected) {
        runtime::GameObject* o = ref.Get();
        if (o == nullptr) {
            ++destroyed;
        } else if (std::none_of(now.begin(), now.end(), [&](const auto& n) { return n.second == o; })) {
            left.push_back(ref);
        }
    }
    std::vector<runtime::Ref<runtime::GameObject>> entered;
    for (const auto& [d, o] : now) {
        // IsDetected still reads the old mDetected here, so this loop must run before the list is
        // replaced below.
        if (!IsDetected(*o)) {
            entered.emplace_back(o);
        }
    }
    mDetected.clear();
    for (const auto& [d, o] : now) {
        mDetected.emplace_back(o);
    }

    for (size_t i = 0; i < destroyed; ++i) {
        RaiseLost(nullptr);
    }
    for (const auto& o : left) {
        // The handle is read at the moment of the call, so an object destroyed by an earlier
        // handler arrives as nullptr.
        RaiseLost(o.Get());
    }
    for (const auto& o : entered) {
        // An earlier handler may have destroyed this object; it is then not announced.
        if (runtime::GameObject* live = o.Get()) {
            RaiseDetected(*live);
        }
    }
    mRefreshing = false;
}

}  // namespace sorvi::sensor
