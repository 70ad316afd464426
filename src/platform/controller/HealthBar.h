#pragma once

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::render {
class Image;
class Slider;
}  // namespace sorvi::render

namespace sorvi::controller {

class AIMotor;

// The floating health bar of an enemy. Each frame after the updates (LateUpdate) it stands at the
// enemy's position + `offset` and shows the enemy's health as a fraction 0..1: as the fill of
// `fillImage` and as the value of `slider` (mapped onto the slider's range, without calling its
// listeners), whichever are set. Once the enemy is gone the bar stays where it was and shows 0.
//
// Each time it is enabled it sets itself up (finds its enemy among its parents when `enemy` is not
// set, shows the current health at once) and then calls OnEnabledAfterSetup(), the game's hook.
class HealthBar : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "HealthBar";

    runtime::Ref<AIMotor> enemy;
    runtime::Vector3 offset{0.0f, 2.0f, 0.0f};  // world units above the enemy's origin
    runtime::Ref<render::Image> fillImage;
    runtime::Ref<render::Slider> slider;
    runtime::Ref<runtime::GameObject> innerBar;  // the bar's inner object (the game hides it)

    // The fraction shown last.
    float Shown() const { return mShown; }

    void OnEnable() override;
    void LateUpdate() override;

protected:
    // The game's hook, run at the end of every OnEnable, after the bar's own set-up.
    virtual void OnEnabledAfterSetup() {}

private:
    void Follow();
    void Show(float fraction);

    float mShown = 0.0f;
};

}  // namespace sorvi::controller
