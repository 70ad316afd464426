/*
 * Forwards the handle's calls to the owning service by id, so a handle carries no tween state. Ids
 * are looked up anew on each call, which is why a handle to an ended tween stays harmless while
 * the service lives.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/Tweens.h"

namespace sorvi::tween {

Tween& Tween::SetEase(Ease ease) {
    if (mOwner != nullptr) {
        mOwner->SetEase(mId, ease);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (mOwner != nullptr) {
        mOwner->SetLoops(mId, count, type);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (mOwner != nullptr) {
        mOwner->SetOnComplete(mId, std::move(callback));
    }
    return *this;
}

void Tween::Kill() {
    if (mOwner != nullptr) {
        mOwner->KillOne(mId);
    }
}

bool Tween::Complete(bool withCallback) {
    return mOwner != nullptr && mOwner->CompleteOne(mId, withCallback);
}

bool Tween::IsActive() const {
    return mOwner != nullptr && mOwner->Find(mId);
}

}  // namespace sorvi::tween
