/*
 * Hands out pose slots and takes them back, growing storage a chunk at a time. Chunks are
 * allocated separately, so growth never moves a pose.
 */
#include "platform/runtime/detail/PoseStore.h"

namespace sorvi::runtime::detail {

PoseStore::PoseStore() = default;
PoseStore::~PoseStore() = default;

PoseSlot PoseStore::Allocate(Transform* owner) {
    uint32_t index = mNext;
    if (!mFree.empty()) {
        index = mFree.top();
        mFree.pop();
    } else {
        // A multiple of kChunkPoses means every existing chunk has been handed out in full.
        if (mNext % kChunkPoses == 0) {
            mChunks.push_back(std::make_unique<Chunk>());
        }
        ++mNext;
    }
    ++mInUse;
    Chunk& chunk = *mChunks[index / kChunkPoses];
    // Index 600 is entry 88 of chunk 1.
    const uint32_t at = index % kChunkPoses;
    chunk.positions[at] = Vector3::Zero();
    chunk.rotations[at] = Quaternion::Identity();
    chunk.scales[at] = Vector3::One();
    chunk.links[at] = kUnlinked;
    chunk.owners[at] = owner;
    // Generation and version carry over from the previous user, so values noted then don't match
    // by a reset.
    return {&chunk.positions[at],   &chunk.rotations[at], &chunk.scales[at],
            &chunk.generations[at], &chunk.versions[at],  index};
}

void PoseStore::Free(const PoseSlot& slot) {
    Chunk& chunk = *mChunks[slot.index / kChunkPoses];
    const uint32_t at = slot.index % kChunkPoses;
    ++chunk.generations[at];
    chunk.links[at] = kUnlinked;  // a note still pending for it is dropped
    chunk.owners[at] = nullptr;
    // Free a slot only once, or two transforms could receive it.
    mFree.push(slot.index);
    --mInUse;
}

}  // namespace sorvi::runtime::detail
