#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::runtime {
class Transform;
}

namespace sorvi::runtime::detail {

// Where one transform's local pose lives. The addresses stay valid for the transform's whole life
// (and the memory for the store's), so a system may keep them next to a liveness check.
struct PoseSlot {
    Vector3* position = nullptr;
    Quaternion* rotation = nullptr;  // unit length
    Vector3* scale = nullptr;
    // Changes when the slot is freed: a copy taken while the transform lives differs from it once
    // the transform is destroyed (and its slot perhaps reused by another).
    const uint32_t* generation = nullptr;
    // Moves on with every write to the pose and every drop of the transform's cached world pose (a
    // parent moved): a reader that noted it after reading the world pose knows, while it stays, that
    // the world pose (and lossy scale) is still the one it read.
    uint32_t* version = nullptr;
    uint32_t index = kNoSlot;  // kNoSlot: a pose kept outside any store

    static constexpr uint32_t kNoSlot = UINT32_MAX;
};

// The local poses of an Engine's transforms, in chunks of positions, rotations, scales and
// generations (each an array of its own), so that systems writing many poses a frame (tweens) walk
// dense memory instead of whole components. New slots come in creation order; the lowest freed one is
// reused first, so objects made one after another lie one after another.
//
// The store also knows, per slot, its transform and whether that transform is linked (has a parent or
// children): only then do other transforms' cached world poses depend on its local pose. A system
// that writes a pose straight into the store calls NoteWrite after it; the next world-pose read of
// any transform hands the noted linked slots to their transforms (Transform::ApplyNotedWrites), so
// that the caches depending on them are refreshed. Writes to unlinked slots cost only the check.
class PoseStore {
public:
    PoseStore();
    ~PoseStore();
    PoseStore(const PoseStore&) = delete;
    PoseStore& operator=(const PoseStore&) = delete;

    // A slot holding the identity pose (zero position, identity rotation, unit scale), for `owner`.
    PoseSlot Allocate(Transform* owner = nullptr);
    // Gives `slot` back: its generation changes and a later Allocate reuses it.
    void Free(const PoseSlot& slot);
    // Slots in use.
    size_t Size() const { return mInUse; }

    // The pose at `index` was written from outside its transform (kNoSlot: nothing to note).
    void NoteWrite(uint32_t index) {
        if (index >= mNext) {
            return;
        }
        Chunk& chunk = *mChunks[index / kChunkPoses];
        ++chunk.versions[index % kChunkPoses];
        uint8_t& link = chunk.links[index % kChunkPoses];
        if (link == kLinked) {
            link = kLinkedNoted;
            mNoted.push_back(index);
        }
    }
    bool HasNotedWrites() const { return !mNoted.empty(); }
    // Calls `f(transform)` for each noted linked slot whose transform lives, and forgets the notes.
    template <class F>
    void TakeNotedWrites(F&& f) {
        std::vector<uint32_t> noted;
        noted.swap(mNoted);
        for (const uint32_t index : noted) {
            Chunk& chunk = *mChunks[index / kChunkPoses];
            const uint32_t at = index % kChunkPoses;
            if (chunk.links[at] == kLinkedNoted) {
                chunk.links[at] = kLinked;
                f(*chunk.owners[at]);
            }
        }
        if (mNoted.empty()) {
            noted.clear();
            mNoted.swap(noted);  // keep the capacity
        }
    }
    void SetLinked(uint32_t index, bool linked) {
        uint8_t& link = mChunks[index / kChunkPoses]->links[index % kChunkPoses];
        if (!linked) {
            link = kUnlinked;
        } else if (link == kUnlinked) {
            link = kLinked;
        }
    }

private:
    static constexpr uint32_t kChunkPoses = 512;
    struct Chunk {
        std::array<Vector3, kChunkPoses> positions;
        std::array<Quaternion, kChunkPoses> rotations;
        std::array<Vector3, kChunkPoses> scales;
        std::array<uint32_t, kChunkPoses> generations{};
        std::array<uint32_t, kChunkPoses> versions{};
        std::array<uint8_t, kChunkPoses> links{};
        std::array<Transform*, kChunkPoses> owners{};
    };
    static constexpr uint8_t kUnlinked = 0;
    static constexpr uint8_t kLinked = 1;
    static constexpr uint8_t kLinkedNoted = 2;  // linked, and in mNoted

    std::vector<std::unique_ptr<Chunk>> mChunks;
    // Freed indices, the lowest on top.
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> mFree;
    uint32_t mNext = 0;  // first index never handed out
    std::vector<uint32_t> mNoted;
    size_t mInUse = 0;
};

}  // namespace sorvi::runtime::detail
