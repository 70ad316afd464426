#pragma once
#include "platform/runtime/Engine.h"
#include "platform/runtime/detail/PhaseList.h"
#include "platform/runtime/detail/PoseStore.h"
#include "platform/runtime/detail/RoutineScheduler.h"
#include "platform/runtime/detail/SmallObjectPool.h"

namespace sorvi::runtime {

// The parts of an Engine that only the runtime's own sources (and its white-box tests) touch. They sit
// behind one pointer so that Engine.h names none of them; the frame reaches each list through it once
// per phase.
struct Engine::Internals {
    Internals(const Time& time, Log& log) : scheduler(time, log) {}

    detail::RoutineScheduler scheduler;
    detail::PoseStore poses;  // the local poses of every transform of the Engine
    detail::PhaseList fixedUpdate;
    detail::PhaseList update;
    detail::PhaseList lateUpdate;
};

// The memory of an Engine's components and routine frames. Made before everything else of the Engine
// and destroyed after it: every component and routine frame it holds lives in them.
struct Engine::Pools {
    detail::SmallObjectPool component;
    detail::SmallObjectPool routineFrame;
};

}  // namespace sorvi::runtime
