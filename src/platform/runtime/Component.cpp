/*
 * Forwards a component's requests to the object it sits on and, through that object, to the engine
 * and its routine scheduler. These calls go through mGameObject, so they need a component that is
 * already attached; a constructor is too early for them.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/detail/EngineInternals.h"

namespace sorvi::runtime {

// The phase walks read one line per small component (see the flags in Component.h).
static_assert(sizeof(Component) <= 56, "a component with 8 bytes of its own should fit 64 bytes");

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return mGameObject->GetTransform();
}

Engine& Component::GetEngine() const {
    return mGameObject->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    GetEngine().SetComponentEnabled(*this, enabled);
}

std::string Component::Describe() const {
    return mGameObject->Path() + " (" + ClassName() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutineWithKeepAlive(std::move(routine), nullptr);
}

RoutineHandle Component::StartRoutineWithKeepAlive(Routine routine, std::shared_ptr<void> keepAlive) {
    // The raw coroutine handle is in this function's hands from here on, so the refusal below has
    // to destroy it. An empty routine gives an empty handle without an error line.
    auto handle = routine.Release();
    if (!handle) {
        return {};
    }
    // A component being torn down can still sit on an active object, so its own flag is tested as
    // well.
    if (!mGameObject->IsActiveInHierarchy() || mTornDown) {
        handle.destroy();
        GetEngine().GetLog().Error(Describe() +
                                   ": a timed routine cannot start while the object is inactive");
        return {};
    }
    Engine::Scope scope(GetEngine());  // the routine runs at once, up to its first wait
    return GetEngine().GetInternals().scheduler.Start(*this, handle, std::move(keepAlive));
}

void Component::StopRoutine(RoutineHandle routine) {
    GetEngine().GetInternals().scheduler.Stop(routine);
}

void Component::StopAllRoutines() {
    GetEngine().GetInternals().scheduler.StopAll(*this);
}

void Component::CallAfter(float seconds, std::function<void()> fn) {
    GetEngine().GetInternals().scheduler.CallAfter(*this, seconds, std::move(fn));
}

}  // namespace sorvi::runtime
