#pragma once
#include <cstddef>

namespace sorvi::runtime::detail {

// Component storage. Components of one size class come from the same chunks, so the components a
// phase walks lie close together instead of between every object's transform and name. Memory of a
// freed component is reused for the next of its size; chunks go back when the thread ends. Under
// AddressSanitizer this is plain operator new, so that use after free is still caught.
void* AllocateComponent(std::size_t size);
void FreeComponent(void* memory, std::size_t size) noexcept;

// Coroutine frames of timed routines, from pools of their own: mixed into the components' chunks
// they would spread out the components that a phase walks.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* memory, std::size_t size) noexcept;

// Handle control blocks. Their pool is never torn down: a class-wide handle may let go of its block
// during static destruction, after the thread's other storage is gone.
void* AllocateBlock(std::size_t size);
void FreeBlock(void* memory) noexcept;

}  // namespace sorvi::runtime::detail
