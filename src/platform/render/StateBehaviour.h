#pragma once
#include <memory>
#include <string_view>

namespace sorvi::render {

class Animator;

// What a state behaviour is told about its state.
struct AnimatorStateInfo {
    std::string_view name;      // the state's name
    std::string_view clipName;  // the clip it plays
    float clipLength = 0.0f;    // seconds
    float normalizedTime =
        0.0f;  // seconds in the state / clipLength; counts loops (1.5 = halfway through the second)
    bool loop = false;
};

// Game code attached to an animator state: derive from StateBehaviourOf<YourClass> and override the
// hooks. An animator definition holds one prototype per attached behaviour; every Animator using the
// definition works on its own copies, so fields a behaviour changes belong to one animator.
// Hooks run synchronously: enter when the state is entered (also by Play or CrossFade, before they
// return), update once per animator update while the state is current, exit when it is left.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual std::unique_ptr<StateBehaviour> Clone() const = 0;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

// Supplies Clone for a behaviour class that can be copied.
template <class Derived>
class StateBehaviourOf : public StateBehaviour {
public:
    std::unique_ptr<StateBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace sorvi::render
