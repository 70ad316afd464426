#include "platform/sensor/RangeSensor.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace sorvi::sensor {

void RangeSensor::Gather() {
    mNowSeen.clear();
    mNowKeys.clear();
    if (!(range >= 0.0f)) {
        return;  // negative or NaN
    }
    const runtime::Vector3 centre = GetTransform().GetPosition();
    const float reach2 = range * range;
    const runtime::GameObject& own = GetGameObject();
    runtime::Engine& engine = GetEngine();
    // The filter inline (PassesFilter's rule): this loop is the pulse's cost. With tags named, only the
    // objects carrying them are visited, through each scene's tag index, in the scene's object order.
    const uint32_t layers = detectLayers;
    const bool anyTag = detectTags.empty();
    auto consider = [&](runtime::GameObject& o) {
        if (!o.IsActiveInHierarchy() || o.IsMarkedForDestruction() || &o == &own ||
            ((layers >> (static_cast<uint32_t>(o.GetLayer()) & 31u)) & 1u) == 0) {
            return;
        }
        const float d2 = (o.GetTransform().GetPosition() - centre).SqrMagnitude();
        if (d2 <= reach2 && !IsOwnTree(o)) {
            // A non-negative float's bits order like the float; the index breaks ties in scan order.
            const uint64_t bits = std::bit_cast<uint32_t>(d2);
            mNowKeys.push_back(bits << 32 | static_cast<uint32_t>(mNowSeen.size()));
            mNowSeen.push_back({&o, o.GetControlBlock()});
        }
    };
    if (anyTag) {
        for (runtime::Scene* scene : {&engine.GetLoadedScene(), &engine.GetKeptAliveScene()}) {
            for (const auto& object : scene->Objects()) {
                consider(*object);
            }
        }
        return;
    }
    TakeCandidates(engine);
    for (runtime::GameObject* o : mCandidates) {
        consider(*o);
    }
}

void RangeSensor::TakeCandidates(runtime::Engine& engine) {
    const runtime::Scene* scenes[2] = {&engine.GetLoadedScene(), &engine.GetKeptAliveScene()};
    if (mHaveCandidates && mCandidateVersion == engine.TagIndexVersion() &&
        mCandidateScenes[0] == scenes[0] && mCandidateScenes[1] == scenes[1] &&
        mCandidateTags == detectTags) {
        return;  // no object joined, left or changed tag since: the same objects in the same order
    }
    mCandidates.clear();
    for (const runtime::Scene* scene : scenes) {
        scene->CollectWithTags(detectTags, mSceneCandidates);
        mCandidates.insert(mCandidates.end(), mSceneCandidates.begin(), mSceneCandidates.end());
    }
    mCandidateTags = detectTags;
    mCandidateScenes[0] = scenes[0];
    mCandidateScenes[1] = scenes[1];
    mCandidateVersion = engine.TagIndexVersion();
    mHaveCandidates = true;
}

void RangeSensor::SortNow() {
    std::sort(mNowKeys.begin(), mNowKeys.end());
    mNowOrder.clear();
    for (const uint64_t key : mNowKeys) {
        mNowOrder.push_back(static_cast<uint32_t>(key & 0xFFFFFFFFu));
    }
}

void RangeSensor::Pulse() {
    if (mPulsing || !IsActiveAndEnabled()) {
        return;
    }
    mPulsing = true;
    Gather();
    if (mNowSeen == mSeen) {
        // The same objects as before (scan order is creation order, so an unchanged set scans the same).
        // Things seldom overtake each other between two frames: when the last order still holds, keep it.
        bool sorted = true;
        for (size_t i = 1; i < mOrder.size() && sorted; ++i) {
            sorted = mNowKeys[mOrder[i - 1]] < mNowKeys[mOrder[i]];
        }
        if (!sorted) {
            SortNow();
            mOrder.swap(mNowOrder);
        }
    } else {
        SortNow();
        Rebuild();
    }
    mPulsing = false;
}

void RangeSensor::Rebuild() {
    // Match old and new detections by address (then block): both lists sorted by address, then merged.
    auto byAddress = [](const std::vector<Seen>& seen, std::vector<Keyed>& out) {
        out.clear();
        for (uint32_t i = 0; i < seen.size(); ++i) {
            out.push_back({reinterpret_cast<uintptr_t>(seen[i].object), i});
        }
        std::sort(out.begin(), out.end(),
                  [](const Keyed& a, const Keyed& b) { return a.address < b.address; });
    };
    byAddress(mSeen, mOldByAddress);
    byAddress(mNowSeen, mNowByAddress);
    constexpr uint32_t kNone = UINT32_MAX;
    mOldToNew.assign(mSeen.size(), kNone);
    mNewToOld.assign(mNowSeen.size(), kNone);
    for (size_t i = 0, j = 0; i < mOldByAddress.size() && j < mNowByAddress.size();) {
        const Keyed& a = mOldByAddress[i];
        const Keyed& b = mNowByAddress[j];
        if (a.address < b.address) {
            ++i;
        } else if (b.address < a.address) {
            ++j;
        } else {
            // Same address: the same object only if the block is the same too.
            if (mSeen[a.index].block == mNowSeen[b.index].block) {
                mOldToNew[a.index] = b.index;
                mNewToOld[b.index] = a.index;
            }
            ++i;
            ++j;
        }
    }
    const std::vector<uint32_t>& oldToNew = mOldToNew;
    const std::vector<uint32_t>& newToOld = mNewToOld;

    // Lost ones in the old nearest-first order, held by handle (a handler may destroy things).
    std::vector<runtime::Ref<runtime::GameObject>> lost;
    for (const uint32_t i : mOrder) {
        if (oldToNew[i] == kNone) {
            lost.push_back(mRefs[i]);
        }
    }
    std::vector<runtime::Ref<runtime::GameObject>> refs(mNowSeen.size());
    for (uint32_t j = 0; j < mNowSeen.size(); ++j) {
        refs[j] = newToOld[j] != kNone ? std::move(mRefs[newToOld[j]])
                                       : runtime::Ref<runtime::GameObject>(mNowSeen[j].object);
    }
    std::vector<runtime::Ref<runtime::GameObject>> entered;
    for (const uint32_t j : mNowOrder) {
        if (newToOld[j] == kNone) {
            entered.push_back(refs[j]);
        }
    }
    mSeen.swap(mNowSeen);
    mRefs.swap(refs);
    mOrder.swap(mNowOrder);

    // Handlers run after the state is complete; what they change shows in the next pulse.
    for (const auto& o : lost) {
        RaiseLost(o.Get());  // nullptr: destroyed since the last pulse
    }
    for (const auto& o : entered) {
        if (runtime::GameObject* live = o.Get()) {
            RaiseDetected(*live);
        }
    }
}

void RangeSensor::OnDisable() {
    mSeen.clear();
    mRefs.clear();
    mOrder.clear();
}

}  // namespace sorvi::sensor
