#include "platform/runtime/Routine.h"

#include "platform/runtime/detail/RoutineScheduler.h"

namespace sorvi::runtime {

void Routine::promise_type::unhandled_exception() {
    // No exception escapes into the frame loop: the routine ends with an error line.
    if (scheduler != nullptr) {
        scheduler->ReportException(slot);
    }
}


}  // namespace sorvi::runtime
