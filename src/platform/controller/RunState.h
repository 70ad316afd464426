#pragma once

namespace sorvi::controller {

// Holds the run-time state of a component (timers, flags, targets). Copying the component (a copy
// of a template, or of a live object) gives the copy a fresh state: a copy of an enemy is a new
// enemy, not one half-way through its predecessor's attack.
template <class T>
class RunState {
public:
    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) { return *this; }

    T& operator*() { return mValue; }
    const T& operator*() const { return mValue; }
    T* operator->() { return &mValue; }
    const T* operator->() const { return &mValue; }

    // Back to the fresh state.
    void Reset() { mValue = T{}; }

private:
    T mValue{};
};

}  // namespace sorvi::controller
