#include "platform/runtime/Routine.h"

#include "platform/runtime/detail/RoutineScheduler.h"

namespace sorvi::runtime {

void Routine::promise_type::unhandled_exception() {
    // No exception escapes into the frame loop: the routine ends with an error line.
    if (scheduler != nullptr) {
        scheduler->ReportException(slot);
    }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
    Routine::promise_type& p = handle.promise();
    p.scheduler->Wait(p.slot, kind, seconds);
}

}  // namespace sorvi::runtime
