#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sensor/Sensor.h"

namespace sorvi::sensor {

// Detects the active objects of the running scenes (the loaded one and the kept-alive one) whose world
// position lies within `range` of the sensor's world position and that pass the filter. It updates once
// a frame in Update, ahead of ordinary components (kExecutionOrder), so every other Update of the frame
// sees this frame's detections; Pulse() updates it at any other moment. Objects marked for destruction
// are no longer detected. The events of one pulse come lost ones first, then new ones nearest first.
// Cost: one pass over the scenes' objects with a detected tag (every object when no tag is named; the
// tag index is read again only after it changed); a sort of
// the objects in reach only when their order changed; a linear set comparison, and a match by address only
// when the set changed.
class RangeSensor final : public Sensor {
public:
    static constexpr std::string_view kClassName = "RangeSensor";
    static constexpr int kExecutionOrder = -100;

    RangeSensor() = default;

    // Designer value: the reach, in world units; a negative reach detects nothing.
    float range = 4.0f;

    float GetRange() const { return range; }
    void SetRange(float reach) { range = reach; }

    // Rescans now. Does nothing on a sensor that is not active and enabled, or from inside its own
    // event handlers.
    void Pulse();

    void Update() override { Pulse(); }
    void OnDisable() override;

protected:
    size_t SlotCount() const override { return mOrder.size(); }
    runtime::GameObject* SlotAt(size_t index) const override { return mRefs[mOrder[index]].Get(); }

private:
    // One detection as the scan met it. The object's control block (an opaque address here) tells a
    // live object from a destroyed one whose address was reused: the sensor's handle keeps the old
    // block from being reused itself.
    struct Seen {
        runtime::GameObject* object;
        const void* block;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    // Fills mNowSeen and mNowKeys (scan order); SortNow orders them into mNowOrder.
    void Gather();
    void TakeCandidates(runtime::Engine& engine);
    void SortNow();
    void Rebuild();

    // The detections, in scan order, with a handle each; mOrder lists them nearest first.
    std::vector<Seen> mSeen;
    std::vector<runtime::Ref<runtime::GameObject>> mRefs;
    std::vector<uint32_t> mOrder;

    // Scratch of one pulse, kept so that a steady pulse allocates nothing.
    // With tags named: the running scenes' objects with a detected tag (loaded scene first), taken
    // from the tag index again only when the index, the scenes or the tags changed.
    std::vector<runtime::GameObject*> mCandidates;
    std::vector<runtime::GameObject*> mSceneCandidates;
    std::vector<std::string> mCandidateTags;
    const runtime::Scene* mCandidateScenes[2] = {nullptr, nullptr};
    uint64_t mCandidateVersion = 0;
    bool mHaveCandidates = false;
    std::vector<Seen> mNowSeen;
    std::vector<uint64_t> mNowKeys;  // distance bits << 32 | index into mNowSeen
    std::vector<uint32_t> mNowOrder;
    struct Keyed {
        uintptr_t address;
        uint32_t index;
    };
    std::vector<Keyed> mOldByAddress;
    std::vector<Keyed> mNowByAddress;
    std::vector<uint32_t> mOldToNew;
    std::vector<uint32_t> mNewToOld;
    bool mPulsing = false;
};

}  // namespace sorvi::sensor
