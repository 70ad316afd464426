#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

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
    uint32_t index = 0;
};

// The local poses of an Engine's transforms, in chunks of positions, rotations, scales and
// generations (each an array of its own), so that systems writing many poses a frame (tweens) walk
// dense memory instead of whole components. New slots come in creation order; the lowest freed one is
// reused first, so objects made one after another lie one after another.
class PoseStore {
public:
    PoseStore();
    ~PoseStore();
    PoseStore(const PoseStore&) = delete;
    PoseStore& operator=(const PoseStore&) = delete;

    // A slot holding the identity pose (zero position, identity rotation, unit scale).
    PoseSlot Allocate();
    // Gives `slot` back: its generation changes and a later Allocate reuses it.
    void Free(const PoseSlot& slot);
    // Slots in use.
    size_t Size() const { return mInUse; }

private:
    static constexpr uint32_t kChunkPoses = 512;
    struct Chunk {
        std::array<Vector3, kChunkPoses> positions;
        std::array<Quaternion, kChunkPoses> rotations;
        std::array<Vector3, kChunkPoses> scales;
        std::array<uint32_t, kChunkPoses> generations{};
    };

    std::vector<std::unique_ptr<Chunk>> mChunks;
    // Freed indices, the lowest on top.
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> mFree;
    uint32_t mNext = 0;  // first index never handed out
    size_t mInUse = 0;
};

}  // namespace sorvi::runtime::detail
