#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/StateBehaviour.h"

namespace sorvi::render {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameterDefinition {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;   // Bool
    int defaultInt = 0;         // Int
    float defaultFloat = 0.0f;  // Float
};

// A switch out of a state on a trigger: at the animator's next update in state `from`, the first
// such transition whose trigger is set resets it and plays `to` from its start.
struct AnimatorTransition {
    std::string from;     // a state of the definition
    std::string trigger;  // a Trigger parameter of the definition
    std::string to;       // a state of the definition
};

struct AnimatorStateDefinition {
    std::string name;
    std::string clipName;
    float clipLength = 0.0f;  // seconds; 0 is a clip that ends in the state's first update
    bool loop = false;
    // The state to go to when a clip that does not loop ends; empty for none (the state stays, its
    // normalized time running on past 1).
    std::string nextState;
    std::vector<std::shared_ptr<const StateBehaviour>> behaviours;  // prototypes, in hook order
};

// An animator asset: the states of layer 0, its parameters and the state it starts in.
struct AnimatorDefinition {
    std::string name;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorParameterDefinition> parameters;
    std::string defaultState;  // empty: the first state
    // The trigger transitions, in the order a state's are checked (a file lists them per state).
    std::vector<AnimatorTransition> transitions;

    // Index of the state or parameter of that name, or -1.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    // Index of the state the animator starts in (-1 when there are no states or the name is unknown).
    int DefaultStateIndex() const;
    // One line per problem (no states, a repeated or empty name, an unknown next or default state, a
    // negative clip length, a missing behaviour, a transition from or to an unknown state or on a
    // parameter that is no trigger); empty when the definition can be used.
    std::vector<std::string> Problems() const;
};

}  // namespace sorvi::render
