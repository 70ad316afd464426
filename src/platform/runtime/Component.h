#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/runtime/ComponentType.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/detail/RoutineScheduler.h"
#include "platform/runtime/detail/SmallObjectPool.h"

namespace sorvi::runtime {

// A behaviour attached to a game object. The engine calls its hooks at the moments documented in
// docs/runtime.md; override the ones you need, as public members.
class Component : public Object {
public:
    ~Component() override;

    // Components come from size-class pools (see detail/SmallObjectPool.h); the virtual destructor
    // makes `delete` pass the most derived size.
    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        detail::FreeComponent(memory, size);
    }

    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const ComponentType& GetType() const { return *mType; }
    const std::string& ClassName() const { return mType->name; }

    bool IsEnabled() const { return mEnabled; }
    // Disabling calls OnDisable and takes the component out of the frame phases; its timed routines
    // keep running. Enabling calls OnEnable (and Awake first if the object never was active).
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return mLive; }
    bool IsMarkedForDestruction() const { return mDestroyMarked; }

    // "Object/Child (ClassName)", for log lines.
    std::string Describe() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Contact hooks, called by the physics package after each step.
    virtual void OnTriggerEnter(physics::Collider&) {}
    virtual void OnTriggerStay(physics::Collider&) {}
    virtual void OnTriggerExit(physics::Collider&) {}
    virtual void OnCollisionEnter(const physics::Collision&) {}
    virtual void OnCollisionStay(const physics::Collision&) {}
    virtual void OnCollisionExit(const physics::Collision&) {}
    virtual void OnTriggerEnter2D(physics::Collider2D&) {}
    virtual void OnTriggerStay2D(physics::Collider2D&) {}
    virtual void OnTriggerExit2D(physics::Collider2D&) {}
    // Called by a camera on the same object before and after it draws.
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}

    // Timed routines. Starting one runs it at once up to its first wait. Returns a handle that reads as
    // finished once the routine has ended; an inactive object cannot start routines (error line).
    RoutineHandle StartRoutine(Routine routine);
    // Starts a routine made by calling `factory(args...)`. The factory and the arguments are stored
    // with the routine, so a lambda's captures and reference parameters stay valid across its waits.
    template <class F, class... A>
    RoutineHandle StartRoutine(F factory, A... args);
    void StopRoutine(RoutineHandle routine);
    // Ends every routine of this component. The waiting ones end at once; one that is running right
    // now (it stopped its own component) runs on to its next wait and ends there.
    void StopAllRoutines();
    size_t RunningRoutineCount() const { return mRoutineCount; }

    // Calls `fn` after `seconds` of game time. Not ended by StopAllRoutines; ended when the component
    // is destroyed.
    void CallAfter(float seconds, std::function<void()> fn);

protected:
    Component() = default;
    // Copies carry only what the base class holds of the designer's data: the enabled flag.
    Component(const Component& other) : Object(), mEnabled(other.mEnabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Engine;
    friend class detail::RoutineScheduler;
    RoutineHandle StartRoutineWithKeepAlive(Routine routine, std::shared_ptr<void> keepAlive);

    GameObject* mGameObject = nullptr;
    const ComponentType* mType = nullptr;
    uint64_t mSerial = 0;  // creation order, engine-wide
    // One byte of flags keeps the base at 56 bytes: a component with up to 8 bytes of its own fills
    // one 64-byte line, which the phase walks then read one line per component.
    bool mEnabled : 1 = true;
    bool mAwoken : 1 = false;
    bool mLive : 1 = false;  // OnEnable has run and OnDisable has not
    bool mStarted : 1 = false;
    bool mQueuedForStart : 1 = false;
    bool mDestroyMarked : 1 = false;
    bool mInPhaseLists : 1 = false;
    bool mTornDown : 1 = false;  // being destroyed: never goes live again
    // The scheduler threads this component's routines and delayed calls through its slots; only the
    // list heads live here, keeping components small for the phase walks.
    uint32_t mFirstRoutine = UINT32_MAX;
    uint32_t mRoutineCount = 0;
    uint32_t mFirstCall = UINT32_MAX;
};

template <class F, class... A>
RoutineHandle Component::StartRoutine(F factory, A... args) {
    // The state lives on the heap with the routine: the coroutine may refer to it until it ends.
    struct State {
        F factory;
        std::tuple<A...> args;
    };
    auto state = std::make_shared<State>(State{std::move(factory), std::tuple<A...>(std::move(args)...)});
    Routine routine = std::apply(state->factory, state->args);
    return StartRoutineWithKeepAlive(std::move(routine), std::move(state));
}

}  // namespace sorvi::runtime
