/*
 * Rings by a chain of routines: each waits one interval, writes one line and starts the next, and
 * the last runs OnDone. With Count at 0 or below, no routine starts and OnDone is not run.
 */
#include "app/demo/Bell.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::app::demo {

void Bell::Start() {
    GetEngine().GetLog().Write("Bell siap di " + runtime::VectorText(GetTransform().GetPosition()));
    Ring();
}

void Bell::Ring() {
    // Without this, a second call would leave the earlier chain ringing beside the new one.
    StopAllRoutines();
    if (Count > 0) {
        StartRoutine(RingAfterWait(1));
    }
}

runtime::Routine Bell::RingAfterWait(int number) {
    co_await runtime::Seconds(Interval);
    std::string text = "Ding " + std::to_string(number);
    if (Table && !Table->texts.empty()) {
        // Ring numbers start at 1 and the texts wrap round: with 3 texts, ring 4 takes index 3 % 3
        // = 0, the first text again.
        text = Table->texts[static_cast<size_t>(number - 1) % Table->texts.size()];
    }
    GetEngine().GetLog().Write(text);
    if (number < Count) {
        StartRoutine(RingAfterWait(number + 1));  // a routine that restarts itself is how loops are written
    } else {
        GetEngine().GetLog().Write("Bell selesai");
        OnDone.Invoke(GetEngine());
    }
}

}  // namespace sorvi::app::demo
