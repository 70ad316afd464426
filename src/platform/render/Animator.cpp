/*
 * Runs a state machine over a shared, read-only definition: one current state whose time grows
 * with each update, and which changes through triggers, a finished clip's next state or a direct
 * request. Operations that switch state or write parameters pass through EnsureStarted, which
 * checks the definition once and has Reset build the parameters, the behaviours and the index
 * plans. Each switch goes through SwitchTo, which raises a serial number; the loops that call
 * hooks or event callbacks compare it to notice that a callback has switched state under them. An
 * update takes at most one triggered transition, then advances time, fires events and runs the
 * update hooks.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::render {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// A looping event can fire once per cycle; a clip far shorter than a frame is capped here rather than
// firing without end.
constexpr int kMaxFiringsPerEventAndUpdate = 1000;
// Enter hooks that switch back and forth would otherwise never return.
constexpr int kMaxHookRounds = 64;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorDefinition> definition)
    : mDefinition(std::move(definition)) {
}

// Counts callbacks in progress so that SetDefinition can refuse while one is on the call stack. It
// is a depth and not a flag because callbacks nest: an animation event that calls Play runs exit
// and enter hooks inside itself.
template <class Fn>
void Animator::Guarded(const char* what, std::string_view state, Fn&& fn) {
    ++mHookDepth;
    runtime::GuardedNamed(
        GetEngine().GetLog(),
        [&] { return Describe() + ": " + what + " of state \"" + std::string(state) + "\""; }, fn);
    --mHookDepth;
}

// ---- definition and start ------------------------------------------------------------------------------

void Animator::SetDefinition(std::shared_ptr<const AnimatorDefinition> definition) {
    if (mHookDepth > 0) {
        GetEngine().GetLog().Error(
            Describe() +
            ": SetDefinition: cannot change the definition from inside its own state hooks "
            "or animation events; it was not changed");
        return;
    }
    const bool live = IsActiveAndEnabled();  // false also before the animator is attached to an object
    // A live animator checks the new definition before letting go of the old one, so a refusal
    // leaves it as it was. When not live, the check waits for EnsureStarted, which is why mChecked
    // takes the value of live below.
    if (live && definition != nullptr && !Usable(*definition)) {
        GetEngine().GetLog().Error(
            Describe() + ": SetDefinition: the definition was refused; the animator keeps its old one");
        return;
    }
    mDefinition = std::move(definition);
    mChecked = live;
    mStarted = false;
    // Behaviours and parameters are indexed by the old definition's order and mean nothing for the
    // new one. Events stay in mEvents: they remember their state by name, and Plan looks it up
    // again.
    mBehaviours.clear();
    mParameters.clear();
    mCurrent = -1;
    // The old state is forgotten, not left, so its exit hooks do not run.
    mEntered = -1;
    if (live) {
        EnsureStarted("SetDefinition", "");
    }
}

bool Animator::Usable(const AnimatorDefinition& definition) const {
    const std::vector<std::string> problems = definition.Problems();
    for (const std::string& p : problems) {
        GetEngine().GetLog().Error(Describe() + ": " + p);
    }
    return problems.empty();
}

bool Animator::EnsureStarted(const char* operation, std::string_view argument) {
    if (mStarted) {
        return true;
    }
    if (!mChecked && mDefinition != nullptr) {
        // A definition given to the constructor is checked on first use, when the log can name us.
        mChecked = true;
        if (!Usable(*mDefinition)) {
            GetEngine().GetLog().Error(Describe() + ": the definition was refused; the animator has none");
            // With the definition dropped, later calls end at the missing-definition error below
            // instead of checking and logging the same problems again.
            mDefinition.reset();
            return false;
        }
    }
    if (mDefinition == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": " + operation + "(\"" + std::string(argument) +
                                   "\"): no animator definition is set; nothing changed");
        return false;
    }
    Reset();
    return true;
}

void Animator::Reset() {
    // Set first because SwitchTo at the end runs enter hooks. A hook that calls SetBool or Play
    // comes back through EnsureStarted, and with the flag still false it would start another reset
    // from inside this one.
    mStarted = true;
    const AnimatorDefinition& def = *mDefinition;
    mParameters.assign(def.parameters.size(), {});
    for (size_t i = 0; i < def.parameters.size(); ++i) {
        mParameters[i] = {def.parameters[i].defaultBool, def.parameters[i].defaultInt,
                          def.parameters[i].defaultFloat};
    }
    mBehaviours.clear();
    mBehaviours.resize(def.states.size());
    for (size_t s = 0; s < def.states.size(); ++s) {
        for (const auto& prototype : def.states[s].behaviours) {
            // The definition may be shared between animators, so each one works on its own clones
            // of the behaviours.
            mBehaviours[s].push_back(prototype->Clone());
        }
    }
    Plan();
    mEntered = -1;
    // Comes last: SwitchTo indexes mPlans and mBehaviours unchecked, and the enter hooks it runs
    // may read or write parameters. The default state's index must therefore be valid here.
    SwitchTo(def.DefaultStateIndex(), 0.0f);
}

// Resolves the names in the definition to indexes once, so that updates follow transitions and
// match events without comparing strings. Exits keep the order of the definition's transitions,
// which is the order in which TakeTransition tries them.
void Animator::Plan() {
    const AnimatorDefinition& def = *mDefinition;
    mPlans.assign(def.states.size(), {});
    for (size_t s = 0; s < def.states.size(); ++s) {
        const AnimatorStateDefinition& state = def.states[s];
        if (!state.loop && !state.nextState.empty()) {
            mPlans[s].next = def.FindState(state.nextState);
        }
    }
    // A usable definition's transitions all resolve; one that does not could never be taken.
    for (const AnimatorTransition& t : def.transitions) {
        const int from = def.FindState(t.from);
        const int p = def.FindParameter(t.trigger);
        const int to = def.FindState(t.to);
        if (from >= 0 && p >= 0 && to >= 0) {
            mPlans[static_cast<size_t>(from)].exits.push_back({static_cast<size_t>(p), to});
        }
    }
    for (AnimationEvent& ev : mEvents) {
        // An event whose state the new definition lacks gets a negative index. It matches no
        // current state and lies dormant until a later definition has a state of that name.
        ev.stateIndex = def.FindState(ev.state);
    }
}

void Animator::OnEnable() {
    // Having no definition is no error here, so the test keeps EnsureStarted from logging one.
    // Enabling an animator that has already started resets nothing: its state, time and parameters
    // carry on.
    if (mDefinition != nullptr) {
        EnsureStarted("OnEnable", "");
    }
}

// ---- switching -----------------------------------------------------------------------------------------

int Animator::StateIndexFor(const char* operation, std::string_view state) {
    // Starting comes before the name lookup. Play as the very first call therefore enters the
    // default state, then leaves it for the requested one, running the hooks of both; with an
    // unknown name the animator stays in the default state.
    if (!EnsureStarted(operation, state)) {
        return -1;
    }
    const int index = mDefinition->FindState(state);
    if (index < 0) {
        GetEngine().GetLog().Error(
            Describe() + ": " + operation + "(\"" + std::string(state) + "\"): no state named \"" +
            std::string(state) + "\" in animator definition \"" + mDefinition->name + "\"; nothing changed");
    }
    return index;
}

void Animator::Play(std::string_view state) {
    if (const int index = StateIndexFor("Play", state); index >= 0) {
        SwitchTo(index, 0.0f);
    }
}

void Animator::CrossFade(std::string_view state, float seconds) {
    if (const int index = StateIndexFor("CrossFade", state); index >= 0) {
        // The new state becomes current at once. The seconds drive only TransitionProgress, and
        // zero or a negative number means no fade.
        SwitchTo(index, seconds);
    }
}

float Animator::TransitionProgress() const {
    // Reads 1 when no fade is running; 0.1 s into a fade of 0.4 s it reads 0.25.
    return mFadeDuration > 0.0f ? std::clamp(mFadeElapsed / mFadeDuration, 0.0f, 1.0f) : 1.0f;
}

void Animator::SwitchTo(int state, float fadeSeconds) {
    // The two are equal only while the current state is the one whose hooks were last entered. If
    // a hook switches again before the next state is entered, the saved time must stay that of the
    // state being left, not the zero of a state that was passed over.
    if (mCurrent == mEntered) {
        mExitTime = mStateTime;  // what the left state's exit hooks are told
        mExitUpdated = mUpdatedSinceSwitch;
    }
    mCurrent = state;
    // Kept beside the state so that an update of a state with nothing to check reads no other memory.
    mCurrentHasExits = !mPlans[static_cast<size_t>(state)].exits.empty();
    mCurrentHasBehaviours = !mBehaviours[static_cast<size_t>(state)].empty();
    mStateTime = 0.0f;
    mUpdatedSinceSwitch = false;
    // Raised even when the state is replayed, since the index alone would not show that it has
    // restarted.
    ++mSwitchSerial;
    mFadeDuration = fadeSeconds > 0.0f ? fadeSeconds : 0.0f;
    mFadeElapsed = 0.0f;
    RunEnterExitHooks();
}

void Animator::RunEnterExitHooks() {
    // A switch requested by a hook is picked up by the loop that is already running. Each round leaves
    // the entered state (if any) and enters the current one; a hook that switches again makes another
    // round, so the state left is always exited and only the newest one stays entered.
    if (mDispatching) {
        return;
    }
    mDispatching = true;
    // The serial catches a replay of the entered state: both indexes are equal then, yet its exit
    // and enter hooks must run again. Leaving and entering are separate rounds, so an ordinary
    // switch takes two.
    for (int rounds = 0; mEntered != mCurrent || mEnteredSerial != mSwitchSerial; ++rounds) {
        if (rounds == kMaxHookRounds) {
            GetEngine().GetLog().Error(Describe() + ": state hooks kept switching states (" +
                                       std::to_string(kMaxHookRounds) + " rounds); the animator stays in \"" +
                                       mDefinition->states[static_cast<size_t>(mCurrent)].name +
                                       "\" without running its hooks");
            // Marking the state as entered ends the loop and lets a later switch leave it in the
            // normal way, even though hooks were skipped.
            mEntered = mCurrent;
            mEnteredSerial = mSwitchSerial;
            break;
        }
        if (mEntered >= 0) {
            const size_t left = static_cast<size_t>(mEntered);
            // Cleared before the hooks run, so that a switch requested by one of them neither
            // overwrites the saved exit time nor has this state left a second time. All exit hooks
            // run even if one of them switches.
            mEntered = -1;
            const AnimatorStateInfo info = InfoOf(static_cast<int>(left), mExitTime, mExitUpdated);
            for (size_t i = 0; i < mBehaviours[left].size(); ++i) {
                Guarded("OnStateExit", info.name, [&] { mBehaviours[left][i]->OnStateExit(*this, info); });
            }
            // Goes round again to read mCurrent afresh: if an exit hook chose another target, the
            // earlier target is neither entered nor left.
            continue;
        }
        const uint64_t serial = mSwitchSerial;
        const size_t entered = static_cast<size_t>(mCurrent);
        mEntered = mCurrent;
        mEnteredSerial = serial;
        const AnimatorStateInfo info = InfoOf(mCurrent, mStateTime, mUpdatedSinceSwitch);
        // Stops as soon as a hook switches, so the remaining behaviours never see this state
        // entered; they are still told when it is left.
        for (size_t i = 0; i < mBehaviours[entered].size() && mSwitchSerial == serial; ++i) {
            Guarded("OnStateEnter", info.name, [&] { mBehaviours[entered][i]->OnStateEnter(*this, info); });
        }
    }
    mDispatching = false;
}

// ---- time ----------------------------------------------------------------------------------------------

void Animator::Update() {
    if (mStarted) {
        TakeTransition();
        Advance(GetEngine().GetTime().DeltaTime());
    }
}

void Animator::TakeTransition() {
    if (!mCurrentHasExits) {
        return;
    }
    // The first transition whose trigger is set wins. Triggers that are not taken stay set,
    // possibly until a later state has an exit for them.
    for (const Exit& exit : mPlans[static_cast<size_t>(mCurrent)].exits) {
        if (mParameters[exit.trigger].b) {
            // Cleared before the switch so that a hook may set the same trigger again for a later
            // update; clearing it afterwards would erase that request.
            mParameters[exit.trigger].b = false;
            SwitchTo(exit.to, 0.0f);
            return;
        }
    }
}

void Animator::Advance(float seconds) {
    if (mFadeDuration > 0.0f) {
        mFadeElapsed += seconds;
        // A finished fade is stored as no fade, for which TransitionProgress reads 1.
        if (mFadeElapsed >= mFadeDuration) {
            mFadeDuration = 0.0f;
            mFadeElapsed = 0.0f;
        }
    }
    // This reference outlives the callbacks below because SetDefinition refuses to replace the
    // definition while one is running.
    const AnimatorDefinition& def = *mDefinition;
    float carry = seconds;
    // Each round plays one state; a chain of states that end at once stops after one round per state.
    for (size_t round = 0; round <= def.states.size(); ++round) {
        const AnimatorStateDefinition& state = def.states[static_cast<size_t>(mCurrent)];
        const float from = mStateTime;
        const bool first = !mUpdatedSinceSwitch;
        mStateTime += carry;
        mUpdatedSinceSwitch = true;
        const int next =
            (!state.loop && !state.nextState.empty()) ? mPlans[static_cast<size_t>(mCurrent)].next : -1;
        // A state that loops or has no next state does not end; its time keeps growing past the
        // clip length.
        const bool ends = next >= 0 && mStateTime >= state.clipLength;
        if (!FireEvents(from, ends ? state.clipLength : mStateTime, first)) {
            return;  // an event switched state; the new one starts at its beginning
        }
        if (!ends) {
            break;
        }
        // Taken before SwitchTo sets the time back to zero. With a clip of 1 s, a time of 0.9 and
        // a step of 0.3, the time reaches 1.2, events fire up to 1.0, and the next state plays the
        // remaining 0.2 in the next round.
        carry = mStateTime - state.clipLength;
        const uint64_t serial = mSwitchSerial;
        SwitchTo(next, 0.0f);
        // SwitchTo itself raises the serial by one; a larger step means a hook switched as well,
        // and the state it chose starts at its beginning without the carried time.
        if (mSwitchSerial != serial + 1 || carry <= 0.0f) {
            break;  // an enter hook switched elsewhere, or nothing is left to play this frame
        }
    }
    RunUpdateHooks();
}

// Fires the current state's events that lie between two times in the state, in time order, and
// returns false once a callback has switched state. Callbacks are first copied into a list,
// because one that calls AddEvent changes mEvents; an event added that way is not considered
// before a later call.
bool Animator::FireEvents(float from, float to, bool firstUpdate) {
    if (mEvents.empty()) {
        return true;
    }
    const AnimatorStateDefinition& state = mDefinition->states[static_cast<size_t>(mCurrent)];
    const float length = state.clipLength;
    std::vector<std::pair<float, std::function<void()>>> due;  // (seconds in the state, callback)
    for (const AnimationEvent& ev : mEvents) {
        if (ev.stateIndex != mCurrent) {
            continue;
        }
        if (length <= 0.0f) {
            if (firstUpdate) {
                due.emplace_back(0.0f, ev.callback);  // an empty clip plays all of itself at once
            }
            continue;
        }
        const float at = ev.normalizedTime * length;
        // The start is excluded because the previous update already covered it, so an event
        // exactly on the border fires once. Only the first update after a switch includes it;
        // otherwise an event at time 0 would not fire.
        const auto passed = [&](float t) { return (firstUpdate ? t >= from : t > from) && t <= to; };
        if (!state.loop) {
            if (passed(at)) {
                due.emplace_back(at, ev.callback);
            }
            continue;
        }
        // Starts at the event's last occurrence at or before from, or at its first one. With a
        // clip of 2 s, an event at 0.5 and a step from 4.4 to 4.6, the cycle starts at 1: 2.5 has
        // already passed, 4.5 fires, and 6.5 ends the loop.
        float cycle = std::max(0.0f, std::floor((from - at) / length));
        for (int n = 0; n < kMaxFiringsPerEventAndUpdate; ++n, cycle += 1.0f) {
            const float t = cycle * length + at;
            if (t > to) {
                break;
            }
            if (passed(t)) {
                due.emplace_back(t, ev.callback);
            }
        }
    }
    // Events are gathered one by one, so a looping event's firings must be merged with the others
    // by time; the stable sort keeps the order of adding for equal times.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const uint64_t serial = mSwitchSerial;
    for (auto& event : due) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        std::function<void()>& callback = event.second;
        Guarded("animation event", state.name, [&] { callback(); });
        // The callbacks left in the list belong to a play of the state that is over, even if the
        // same state was started again.
        if (mSwitchSerial != serial) {
            return false;
        }
    }
    return true;
}

void Animator::RunUpdateHooks() {
    if (!mCurrentHasBehaviours) {
        return;
    }
    const size_t current = static_cast<size_t>(mCurrent);
    const uint64_t serial = mSwitchSerial;
    const AnimatorStateInfo info = InfoOf(mCurrent, mStateTime, mUpdatedSinceSwitch);
    for (size_t i = 0; i < mBehaviours[current].size() && mSwitchSerial == serial; ++i) {
        Guarded("OnStateUpdate", info.name, [&] { mBehaviours[current][i]->OnStateUpdate(*this, info); });
    }
}

// ---- reading the state ---------------------------------------------------------------------------------

AnimatorStateInfo Animator::InfoOf(int state, float seconds, bool updated) const {
    const AnimatorStateDefinition& s = mDefinition->states[static_cast<size_t>(state)];
    AnimatorStateInfo info;
    info.name = s.name;
    info.clipName = s.clipName;
    info.clipLength = s.clipLength;
    info.loop = s.loop;
    // Not limited to 1: after 3 s a clip of 2 s reads 1.5, whether or not it loops. An empty clip
    // cannot be divided by, so it reads 0 until its first update and 1 from then on.
    info.normalizedTime = s.clipLength > 0.0f ? seconds / s.clipLength : (updated ? 1.0f : 0.0f);
    return info;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    if (mDefinition == nullptr) {
        return {};
    }
    // Reading does not start the animator; until then it reports the default state at time 0. The
    // definition may still be unchecked here, so the default state can be missing.
    if (!mStarted) {
        const int state = mDefinition->DefaultStateIndex();
        return state >= 0 ? InfoOf(state, 0.0f, false) : AnimatorStateInfo{};
    }
    return InfoOf(mCurrent, mStateTime, mUpdatedSinceSwitch);
}

bool Animator::HasParameter(std::string_view parameter, AnimatorParameterType type) const {
    if (mDefinition == nullptr) {
        return false;
    }
    const int index = mDefinition->FindParameter(parameter);
    // The type must match exactly, so a trigger does not count as a bool here although GetBool
    // reads one. Nothing is logged, which suits a caller that only wants to probe.
    return index >= 0 && mDefinition->parameters[static_cast<size_t>(index)].type == type;
}

bool Animator::HasState(std::string_view state) const {
    return mDefinition != nullptr && mDefinition->FindState(state) >= 0;
}

std::string_view Animator::CurrentStateName() const {
    return CurrentStateInfo().name;
}

std::string_view Animator::CurrentClipName() const {
    return CurrentStateInfo().clipName;
}

float Animator::CurrentClipLength() const {
    return CurrentStateInfo().clipLength;
}

float Animator::NormalizedTime() const {
    return CurrentStateInfo().normalizedTime;
}

// ---- events --------------------------------------------------------------------------------------------

void Animator::AddEvent(std::string_view state, float normalizedTime, std::function<void()> callback) {
    runtime::Log& log = GetEngine().GetLog();
    const std::string call =
        "AddEvent(\"" + std::string(state) + "\", " + runtime::FloatText(normalizedTime) + ")";
    if (mDefinition == nullptr) {
        log.Error(Describe() + ": " + call + ": no animator definition is set; the event was not added");
    } else if (mDefinition->FindState(state) < 0) {
        log.Error(Describe() + ": " + call + ": no state named \"" + std::string(state) +
                  "\" in animator definition \"" + mDefinition->name + "\"; the event was not added");
    } else if (!(normalizedTime >= 0.0f && normalizedTime <= 1.0f)) {
        log.Error(Describe() + ": " + call +
                  ": the normalized time must be from 0 to 1; the event was not added");
    } else if (!callback) {
        log.Error(Describe() + ": " + call + ": no callback given; the event was not added");
    } else {
        // Adding an event does not start the animator. The name is kept beside the index so that
        // Plan can find the state again after a change of definition.
        mEvents.push_back(
            {std::string(state), mDefinition->FindState(state), normalizedTime, std::move(callback)});
    }
}

// ---- parameters ----------------------------------------------------------------------------------------

int Animator::ParameterFor(const char* operation, std::string_view parameter, AnimatorParameterType type,
                           bool triggerReadsAsBool) const {
    runtime::Log& log = GetEngine().GetLog();
    // Built only for an error line: this runs for every parameter read and write of every frame.
    auto call = [&] { return std::string(operation) + "(\"" + std::string(parameter) + "\")"; };
    if (mDefinition == nullptr) {
        log.Error(Describe() + ": " + call() + ": no animator definition is set");
        return -1;
    }
    const int index = mDefinition->FindParameter(parameter);
    if (index < 0) {
        log.Error(Describe() + ": " + call() + ": no parameter named \"" + std::string(parameter) +
                  "\" in animator definition \"" + mDefinition->name + "\"");
        return -1;
    }
    const AnimatorParameterType actual = mDefinition->parameters[static_cast<size_t>(index)].type;
    // Only GetBool asks for triggers to pass as bools; SetBool on a trigger is refused.
    const bool fits = actual == type || (triggerReadsAsBool && type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        log.Error(Describe() + ": " + call() + ": parameter \"" + std::string(parameter) + "\" is of type " +
                  TypeName(actual) + ", not " + TypeName(type));
        return -1;
    }
    return index;
}

std::vector<AnimatorParameterReading> Animator::ReadParameters() const {
    std::vector<AnimatorParameterReading> out;
    if (mDefinition == nullptr) {
        return out;
    }
    for (size_t i = 0; i < mDefinition->parameters.size(); ++i) {
        const ParameterValue v = ValueOf(static_cast<int>(i));
        out.push_back({mDefinition->parameters[i].name, mDefinition->parameters[i].type, v.b, v.i, v.f});
    }
    return out;
}

Animator::ParameterValue Animator::ValueOf(int parameter) const {
    // mParameters is filled by Reset, so before the start the definition's defaults stand in.
    // Callers must pass an index that is valid for a definition that is set.
    if (mStarted) {
        return mParameters[static_cast<size_t>(parameter)];
    }
    const AnimatorParameterDefinition& p = mDefinition->parameters[static_cast<size_t>(parameter)];
    return {p.defaultBool, p.defaultInt, p.defaultFloat};
}

void Animator::SetBool(std::string_view parameter, bool value) {
    const int i = ParameterFor("SetBool", parameter, AnimatorParameterType::Bool);
    // The name and type are checked first, so a wrong call does not start the animator. The write
    // must follow the start, because Reset fills in the defaults and would overwrite it.
    if (i >= 0 && EnsureStarted("SetBool", parameter)) {
        mParameters[static_cast<size_t>(i)].b = value;
    }
}

void Animator::SetInteger(std::string_view parameter, int value) {
    const int i = ParameterFor("SetInteger", parameter, AnimatorParameterType::Int);
    if (i >= 0 && EnsureStarted("SetInteger", parameter)) {
        mParameters[static_cast<size_t>(i)].i = value;
    }
}

void Animator::SetFloat(std::string_view parameter, float value) {
    const int i = ParameterFor("SetFloat", parameter, AnimatorParameterType::Float);
    if (i >= 0 && EnsureStarted("SetFloat", parameter)) {
        mParameters[static_cast<size_t>(i)].f = value;
    }
}

void Animator::SetTrigger(std::string_view parameter) {
    const int i = ParameterFor("SetTrigger", parameter, AnimatorParameterType::Trigger);
    if (i >= 0 && EnsureStarted("SetTrigger", parameter)) {
        // Stays set until a transition takes it or ResetTrigger withdraws it, and GetBool reads
        // true in the meantime. Setting it twice before an update still counts as once.
        mParameters[static_cast<size_t>(i)].b = true;
    }
}

void Animator::ResetTrigger(std::string_view parameter) {
    const int i = ParameterFor("ResetTrigger", parameter, AnimatorParameterType::Trigger);
    if (i >= 0 && EnsureStarted("ResetTrigger", parameter)) {
        mParameters[static_cast<size_t>(i)].b = false;
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    const int i = ParameterFor("GetBool", parameter, AnimatorParameterType::Bool, true);
    return i >= 0 && ValueOf(i).b;
}

int Animator::GetInteger(std::string_view parameter) const {
    const int i = ParameterFor("GetInteger", parameter, AnimatorParameterType::Int);
    // A refused read logs an error and yields 0, which the caller cannot tell from a stored 0.
    return i >= 0 ? ValueOf(i).i : 0;
}

float Animator::GetFloat(std::string_view parameter) const {
    const int i = ParameterFor("GetFloat", parameter, AnimatorParameterType::Float);
    return i >= 0 ? ValueOf(i).f : 0.0f;
}

}  // namespace sorvi::render
