#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Guard.h"

namespace sorvi::runtime {

// A list of run-time listeners (a button's click, a slider's value change, a motor's death). Copies start
// empty: a listener is bound to the objects it was added for, so a copied widget does not call the original's
// targets; whoever binds designer events binds them again on each copy.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;

    void AddListener(Listener listener) { mListeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }

    // Calls every listener in the order they were added. Listeners added during the call wait for the
    // next one. A listener that throws is reported on `log` as "<who>: <what> listener failed: ..."
    // and the others still run.
    void Invoke(Log& log, const std::string& who, const char* what, Args... args) const {
        const std::vector<Listener> listeners = mListeners;
        for (const Listener& listener : listeners) {
            GuardedNamed(
                log, [&] { return who + ": " + what + " listener"; }, [&] { listener(args...); });
        }
    }

private:
    std::vector<Listener> mListeners;
};

}  // namespace sorvi::runtime
