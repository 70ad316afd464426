/*
 * Looks up an animator definition's states and parameters by name and checks the whole definition
 * for mistakes. The lookups are linear scans that return the first match or -1, and Problems uses
 * them to test every name one part of the definition uses to refer to another. Problems collects
 * its findings instead of stopping at the first, so one call reports them all: states, then
 * transitions, the default state and parameters.
 */
#include "platform/render/AnimatorDefinition.h"

#include <set>

#include "platform/runtime/TextForm.h"

namespace sorvi::render {

int AnimatorDefinition::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorDefinition::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An empty defaultState picks index 0, while a name that matches no state gives -1 and does not
// fall back to the first.
int AnimatorDefinition::DefaultStateIndex() const {
    if (defaultState.empty()) {
        return states.empty() ? -1 : 0;
    }
    return FindState(defaultState);
}

std::vector<std::string> AnimatorDefinition::Problems() const {
    std::vector<std::string> problems;
    const std::string where = "animator definition \"" + name + "\": ";
    if (states.empty()) {
        problems.push_back(where + "it has no states; add at least one");
    }
    // The set holds views into the names stored in the definition, so the loop must bind each
    // state by reference; views into a per-iteration copy would dangle.
    std::set<std::string_view> stateNames;
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorStateDefinition& s = states[i];
        const std::string at = where + "state " + std::to_string(i) + " \"" + s.name + "\": ";
        if (s.name.empty()) {
            problems.push_back(at + "it has no name");
        } else if (!stateNames.insert(s.name).second) {
            problems.push_back(at + "another state has the same name");
        }
        // Negating >= also catches NaN, which a plain < 0 test would let through.
        if (!(s.clipLength >= 0.0f)) {
            problems.push_back(at + "clip length " + runtime::FloatText(s.clipLength) + " is negative");
        }
        if (!s.nextState.empty() && FindState(s.nextState) < 0) {
            problems.push_back(at + "next state \"" + s.nextState + "\" does not exist");
        }
        for (size_t b = 0; b < s.behaviours.size(); ++b) {
            if (s.behaviours[b] == nullptr) {
                problems.push_back(at + "behaviour " + std::to_string(b) + " is missing");
            }
        }
    }
    for (size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorTransition& tr = transitions[t];
        const std::string at = where + "transition " + std::to_string(t) + " from \"" + tr.from + "\": ";
        if (FindState(tr.from) < 0) {
            problems.push_back(at + "state \"" + tr.from + "\" does not exist");
        }
        const int p = FindParameter(tr.trigger);
        // The p < 0 test must come first, because it keeps -1 from being cast to a huge index.
        if (p < 0 || parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Trigger) {
            problems.push_back(at + "no Trigger parameter named \"" + tr.trigger + "\"");
        }
        if (FindState(tr.to) < 0) {
            problems.push_back(at + "state \"" + tr.to + "\" does not exist");
        }
    }
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        problems.push_back(where + "default state \"" + defaultState + "\" does not exist");
    }
    std::set<std::string_view> parameterNames;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string& p = parameters[i].name;
        const std::string at = where + "parameter " + std::to_string(i) + " \"" + p + "\": ";
        // Unnamed parameters never enter the set, so two of them give two "no name" lines and no
        // duplicate line.
        if (p.empty()) {
            problems.push_back(at + "it has no name");
        } else if (!parameterNames.insert(p).second) {
            problems.push_back(at + "another parameter has the same name");
        }
    }
    return problems;
}

}  // namespace sorvi::render
