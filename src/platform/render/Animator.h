#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimatorDefinition.h"
#include "platform/render/StateBehaviour.h"
#include "platform/runtime/Component.h"

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::render {

// Plays the states of an AnimatorDefinition on layer 0 and holds its parameters.
//
// Timing: the current state's time advances by the frame time in the animator's Update (only while
// the component is enabled on an active object). Within one update, in this order: the state's
// animation events that its normalized time passed fire; a clip that does not loop and has a next
// state, on reaching its end, switches to that state (the time beyond the end carries over);
// then the current state's behaviours get OnStateUpdate.
//
// Switching states (Play, CrossFade, a next state) is immediate: the old state's behaviours get
// OnStateExit, the new state's OnStateEnter, and the current state, its clip and its normalized time
// read the new state's right after the call. Playing the current state again restarts it. A switch
// requested from inside a hook takes effect at once; hooks of a state left before it was entered
// do not run.
//
// The animator starts in the definition's default state, with every parameter at its default, when it
// is first enabled (or first played or set, if that comes sooner). Disabling keeps state and
// parameters. Bad requests (an unknown state or parameter, a parameter of another type, no definition)
// write one error line naming the animator and change nothing.
// One parameter as an observer reads it: its type and current value (a trigger's in `b`).
struct AnimatorParameterReading {
    std::string_view name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool b = false;
    int i = 0;
    float f = 0.0f;
};

class Animator final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Animator";

    Animator() = default;
    // Its state behaviours are its own: a copy is made through the registered fields only.
    Animator(const Animator&) = delete;
    explicit Animator(std::shared_ptr<const AnimatorDefinition> definition);

    // Replaces the definition and starts over from its defaults. On an animator enabled on an active
    // object a definition with problems is refused (one error line per problem) and the old one stays;
    // otherwise (and for one given to the constructor) it is checked on first use and dropped if
    // broken. Safe to call before the animator is attached. A definition must not change while
    // animators use it.
    void SetDefinition(std::shared_ptr<const AnimatorDefinition> definition);
    const std::shared_ptr<const AnimatorDefinition>& GetDefinition() const { return mDefinition; }

    // Switches to the state at once, at its start.
    void Play(std::string_view state);
    // Switches to the state at once, blending from the previous one over `seconds` of game time
    // (fixed time, not a fraction of the clip); 0 or less is Play.
    void CrossFade(std::string_view state, float seconds);
    bool IsInTransition() const { return mFadeDuration > 0.0f; }
    // Weight of the state faded to, 0 to 1; 1 when no fade runs.
    float TransitionProgress() const;

    void SetBool(std::string_view parameter, bool value);
    void SetInteger(std::string_view parameter, int value);
    void SetFloat(std::string_view parameter, float value);
    // A trigger stays set until ResetTrigger.
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    // GetBool also reads whether a trigger is set.
    bool GetBool(std::string_view parameter) const;
    int GetInteger(std::string_view parameter) const;
    float GetFloat(std::string_view parameter) const;

    // Every parameter of the definition in declared order, read without log lines (defaults before the
    // animator started; empty without a definition).
    std::vector<AnimatorParameterReading> ReadParameters() const;

    bool HasState(std::string_view state) const;
    // True when the definition has a parameter of that name and type (no log line either way).
    bool HasParameter(std::string_view parameter, AnimatorParameterType type) const;
    // The current state of layer 0 (empty without a definition). Names read here point into the
    // definition and stay valid until it is replaced.
    std::string_view CurrentStateName() const;
    std::string_view CurrentClipName() const;
    // Seconds; 0 without a definition.
    float CurrentClipLength() const;
    // Seconds in the current state / its clip length, counting loops. A clip of length 0 reads 0
    // until the state's first update and 1 after.
    float NormalizedTime() const;
    AnimatorStateInfo CurrentStateInfo() const;

    // Calls `callback` each time the state's normalized time passes `normalizedTime` (0 to 1; once
    // per loop in a looping state; 0 fires in the state's first update). Stops firing the rest of an
    // update's events when one of them switches state.
    void AddEvent(std::string_view state, float normalizedTime, std::function<void()> callback);

    void OnEnable() override;
    void Update() override;

private:
    // The data loader reads the definition straight into mDefinition (checked on first use, as one
    // given to the constructor) and binds the one-name operations below.
    friend void RegisterRender(reflect::Registry& registry);
    void PlayNamed(std::string state) { Play(state); }
    void SetTriggerNamed(std::string parameter) { SetTrigger(parameter); }
    void ResetTriggerNamed(std::string parameter) { ResetTrigger(parameter); }

    struct ParameterValue {
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };
    struct AnimationEvent {
        std::string state;
        int stateIndex = -1;  // `state` in the definition in use (-1: none of its states)
        float normalizedTime = 0.0f;
        std::function<void()> callback;
    };
    // A state's ways out, resolved from the definition's names when the animator starts with it, so
    // that an update compares indices instead of names.
    struct Exit {
        size_t trigger;  // parameter index
        int to;          // state index
    };
    struct StatePlan {
        int next = -1;            // the state a clip that does not loop goes to at its end; -1 for none
        std::vector<Exit> exits;  // its trigger transitions, in the definition's order
    };

    // Starts from the definition's defaults unless already started; false without a definition.
    bool EnsureStarted(const char* operation, std::string_view argument);
    // Writes the definition's problems; true when it has none.
    bool Usable(const AnimatorDefinition& definition) const;
    void Reset();
    // Resolves the plans and the events' states against the definition.
    void Plan();
    int StateIndexFor(const char* operation, std::string_view state);
    void SwitchTo(int state, float fadeSeconds);
    void RunEnterExitHooks();
    void Advance(float seconds);
    // Takes the current state's first transition whose trigger is set (resetting it).
    void TakeTransition();
    // Fires the events of the current state whose times lie in (from, to] seconds (or [0, to] in the
    // state's first update). Returns false when an event switched state.
    bool FireEvents(float from, float to, bool firstUpdate);
    void RunUpdateHooks();
    AnimatorStateInfo InfoOf(int state, float seconds, bool updated) const;
    template <class Fn>
    void Guarded(const char* what, std::string_view state, Fn&& fn);

    // Index of the parameter, after checking its type; -1 (and an error line) when it does not fit.
    int ParameterFor(const char* operation, std::string_view parameter, AnimatorParameterType type,
                     bool triggerReadsAsBool = false) const;
    ParameterValue ValueOf(int parameter) const;

    std::shared_ptr<const AnimatorDefinition> mDefinition;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> mBehaviours;  // per state
    std::vector<ParameterValue> mParameters;
    std::vector<AnimationEvent> mEvents;
    std::vector<StatePlan> mPlans;  // per state, for the definition the animator started with
    bool mChecked = false;          // the definition's problems were looked for
    bool mStarted = false;
    int mCurrent = -1;  // the current state
    bool mCurrentHasExits = false;
    bool mCurrentHasBehaviours = false;
    int mEntered = -1;        // the state whose enter hooks ran and exit hooks have not
    float mStateTime = 0.0f;  // seconds in the current state
    bool mUpdatedSinceSwitch = false;
    uint64_t mSwitchSerial = 0;   // counts switches, so callers notice one made by a hook
    uint64_t mEnteredSerial = 0;  // the switch whose state was entered last
    bool mDispatching = false;    // the enter/exit loop is running
    float mExitTime = 0.0f;       // seconds the state being left had played
    bool mExitUpdated = false;
    int mHookDepth = 0;  // hooks running now; the definition cannot change under them
    float mFadeDuration = 0.0f;
    float mFadeElapsed = 0.0f;
};

}  // namespace sorvi::render
