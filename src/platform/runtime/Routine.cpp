#include "platform/runtime/Routine.h"

#include "platform/runtime/detail/RoutineScheduler.h"
#include "platform/runtime/detail/SmallObjectPool.h"

namespace sorvi::runtime {

void Routine::promise_type::unhandled_exception() {
    // No exception escapes into the frame loop: the routine ends with an error line.
    if (scheduler != nullptr) {
        scheduler->ReportException(slot);
    }
}

void* Routine::promise_type::operator new(std::size_t size) {
    return detail::AllocateRoutineFrame(size);
}

void Routine::promise_type::operator delete(void* memory, std::size_t size) noexcept {
    detail::FreeRoutineFrame(memory, size);
}

}  // namespace sorvi::runtime
