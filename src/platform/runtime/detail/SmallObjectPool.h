#pragma once
#include <cstddef>

#include "platform/runtime/detail/Sanitizers.h"

namespace sorvi::runtime::detail {

// Under AddressSanitizer every block is plain operator new, so that use after free is still caught.
inline constexpr bool kPoolsEnabled = !SORVI_ADDRESS_SANITIZER;

// Size-class storage. Objects of one size class come from the same chunks, so the components a phase
// walks lie close together instead of between every object's transform and name; memory of a freed
// object is reused for the next of its size. Each Engine owns one pool for its components and one for
// its routine frames; the chunks go back when the Engine ends. Every chunk starts on a 2 MB boundary
// with a header naming its pool, so a block goes back to the pool it came from whichever Engine is
// current when it is freed; a block still out when its pool ends (made while another Engine was
// current) keeps the pool's chunks until it comes back.
class SmallObjectPool {
public:
    static constexpr std::size_t kLargest = 1024;  // bigger objects go to operator new

    SmallObjectPool();
    ~SmallObjectPool();
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // 0 < size <= kLargest.
    void* Allocate(std::size_t size);
    // A block of `size` bytes from Allocate of any pool, or from AllocateDetached.
    static void Free(void* memory, std::size_t size) noexcept;
    // A block of its own, for an object made while no Engine is current; Free takes it back.
    static void* AllocateDetached(std::size_t size);

    struct State;

private:
    State* mState;
};

// Component storage: from the current Engine's component pool (a detached block when no Engine is
// current), or operator new above SmallObjectPool::kLargest.
void* AllocateComponent(std::size_t size);
void FreeComponent(void* memory, std::size_t size) noexcept;

// Coroutine frames of timed routines, from the current Engine's frame pool: mixed into the
// components' chunks they would spread out the components that a phase walks.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* memory, std::size_t size) noexcept;

// Handle control blocks, from a pool per thread that is never torn down: a handle may outlive its
// object's Engine (a test keeps one to see it read as none), so its block cannot be the Engine's.
void* AllocateBlock(std::size_t size);
void FreeBlock(void* memory) noexcept;

}  // namespace sorvi::runtime::detail
