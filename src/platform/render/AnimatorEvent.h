#pragma once
#include <string>
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"

namespace sorvi::render {

// An animation event from the scene data: when the Animator on the same object passes
// `normalizedTime` of `state`, the designer bindings of `onEvent` are called (the closing animation
// of a canvas ending in a scene change, say). One component per event; each binds itself when it
// wakes, so a copied object binds on its own animator. An object without an Animator is one error
// line and binds nothing.
class AnimatorEvent final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "AnimatorEvent";

    std::string state;
    float normalizedTime = 1.0f;  // 0 to 1 of the state's clip; 1: when the clip ends
    reflect::BoundEvent onEvent;

    void Awake() override;
};

}  // namespace sorvi::render
