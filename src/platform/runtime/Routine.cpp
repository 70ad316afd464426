/*
 * Allocates each coroutine frame with a header directly before it, and on destruction either frees
 * the block or leaves it to the scheduler's entry, depending on the header's word.
 */
#include "platform/runtime/Routine.h"

#include <cstddef>
#include <new>

#include "platform/runtime/detail/SmallObjectPool.h"

namespace sorvi::runtime {

void* Routine::promise_type::operator new(std::size_t size) {
    void* block = detail::AllocateRoutineFrame(size + sizeof(detail::RoutineHeader));
    void* frame = static_cast<std::byte*>(block) + sizeof(detail::RoutineHeader);
    new (block) detail::RoutineHeader{detail::kFresh, detail::kFresh};
    return frame;
}

void Routine::promise_type::operator delete(void* memory, std::size_t size) noexcept {
    detail::RoutineHeader* header = detail::HeaderOf(memory);
    if (header->word == detail::kDead) {
        // The stored size leaves out the header, which the final free must add again.
        header->sequenceOrSize = size;  // an entry still points here: it gives the block back
        return;
    }
    detail::FreeRoutineFrame(header, size + sizeof(detail::RoutineHeader));
}

}  // namespace sorvi::runtime
