#pragma once
// An observer of where a frame's time goes: the benchmarks attach one to break a frame into its steps.
// Without one attached (the game, the tests) the frame pays one pointer test per step.

namespace sorvi::runtime {

class Component;

// The parts of a frame a probe hears about. Component hooks (FixedUpdate, Update, LateUpdate) are
// reported one call at a time with the component, so that a probe can group them by class.
enum class FrameSection {
    SceneLoad,
    Input,
    Start,
    FixedUpdate,
    Physics,   // the physics systems of a fixed step, apart from their contact delivery
    Contacts,  // contact events delivered after a physics step, with the hooks they call
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Draw,
    EndOfFrame,
    Destruction,
};
inline constexpr int kFrameSectionCount = static_cast<int>(FrameSection::Destruction) + 1;

class FrameProbe {
public:
    virtual ~FrameProbe() = default;
    // Sections nest (contacts inside physics, a hook inside its phase); every Enter has its Leave.
    // `component` is the one whose hook runs, for the hook sections; null otherwise.
    virtual void Enter(FrameSection section, const Component* component) = 0;
    virtual void Leave() = 0;
};

// Enters a section for the lifetime of the scope; nothing when `probe` is null.
class ProbeScope {
public:
    ProbeScope(FrameProbe* probe, FrameSection section, const Component* component = nullptr)
        : mProbe(probe) {
        if (mProbe != nullptr) {
            mProbe->Enter(section, component);
        }
    }
    ~ProbeScope() {
        if (mProbe != nullptr) {
            mProbe->Leave();
        }
    }
    ProbeScope(const ProbeScope&) = delete;
    ProbeScope& operator=(const ProbeScope&) = delete;

private:
    FrameProbe* mProbe;
};

}  // namespace sorvi::runtime
