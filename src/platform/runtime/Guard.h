#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// The one guard around every callback the engine and its packages run on behalf of game code
// (lifecycle hooks, systems, routines, delayed calls, end-of-frame work, tween, contact and listener
// callbacks, bound events): any exception it lets out, of any type, becomes one error line
//   "<who>: <hook> failed: <what>"
// and the caller goes on with the next callback, so a frame always completes. The text naming the
// callback is built only when it failed; the guard itself costs nothing on the way through.

// Writes the exception being handled as that line. Call only from inside a catch handler.
void ReportCallbackFailure(Log& log, std::string_view who, std::string_view hook);
void ReportCallbackFailure(Log& log, const Component& owner, std::string_view hook);

// Runs fn(); true when it returned normally. `who` names the object: a component (its path and class
// are written) or a text such as "Tweens".
template <class Fn>
bool Guarded(Log& log, const Component& owner, std::string_view hook, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        ReportCallbackFailure(log, owner, hook);
        return false;
    }
}

template <class Fn>
bool Guarded(Log& log, std::string_view who, std::string_view hook, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        ReportCallbackFailure(log, who, hook);
        return false;
    }
}

// The same, for callbacks whose name is costly to build: `name()` gives "<who>: <hook>" and runs only
// when fn failed.
template <class Name, class Fn>
requires std::invocable<Name&>
bool GuardedNamed(Log& log, Name&& name, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        const std::string text = name();
        ReportCallbackFailure(log, text, {});
        return false;
    }
}

}  // namespace sorvi::runtime
