#include "platform/render/AnimatorEvent.h"

#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {

void AnimatorEvent::Awake() {
    Animator* animator = GetComponent<Animator>();
    if (animator == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": no Animator on its object; the event \"" + state +
                                   "\" is not bound");
        return;
    }
    // The animator may outlive this component: the event reaches it through a handle.
    animator->AddEvent(state, normalizedTime, [self = runtime::Ref<AnimatorEvent>(this)] {
        if (self) {
            self->onEvent.Invoke(self->GetEngine());
        }
    });
}

}  // namespace sorvi::render
