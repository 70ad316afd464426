#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Fwd.h"
#include "platform/tween/LoopType.h"

namespace sorvi::tween {

// A handle to one tween of a Tweens service, for configuring it fluently right after creation:
//   tweens.Move(t, to, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Handles are small values; copies name the same tween. Once the tween has ended (completed, killed,
// or its target destroyed) every call does nothing and IsActive() is false. A handle must not
// outlive the Engine whose service made it. A default-made handle names no tween.
class Tween {
public:
    Tween() = default;

    // The easing of every loop. Takes effect from the next advance.
    Tween& SetEase(Ease ease);
    // How many times the tween plays (-1, kEndless: for ever; 0 and 1: once) and how it repeats.
    // Any other negative count is refused with an error line and the tween plays once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Called once when the last loop ends, or when the tween is completed with callbacks. Not called
    // when it is killed or its target is destroyed. Replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween where it is, without its callback.
    void Kill();
    // Jumps to the value of the end of the last loop and ends the tween, with its callback when
    // `withCallback`. An endless tween cannot be completed: it keeps running and false is returned.
    bool Complete(bool withCallback = true);
    // Still running (or created and waiting for its first advance).
    bool IsActive() const;

    uint64_t Id() const { return mId; }

private:
    friend class Tweens;
    Tween(Tweens* owner, uint64_t id) : mOwner(owner), mId(id) {}

    Tweens* mOwner = nullptr;
    uint64_t mId = 0;
};

}  // namespace sorvi::tween
