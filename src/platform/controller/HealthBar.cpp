/*
 * Places a bar at its enemy and feeds the enemy's health fraction to an image fill, a slider or
 * both; OnEnable runs the same Follow step as LateUpdate, so the bar is right before its first
 * late update.
 */
#include "platform/controller/HealthBar.h"

#include "platform/controller/AIMotor.h"
#include "platform/render/Image.h"
#include "platform/render/Slider.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

void HealthBar::OnEnable() {
    if (!enemy) {
        enemy = GetGameObject().GetComponentInParent<AIMotor>();
    }
    Follow();
    OnEnabledAfterSetup();
}

void HealthBar::LateUpdate() {
    Follow();
}

void HealthBar::Follow() {
    const AIMotor* target = enemy.Get();
    if (target == nullptr) {
        Show(0.0f);
        return;
    }
    GetTransform().SetPosition(target->GetTransform().GetPosition() + offset);
    Show(target->HealthFraction());
}

void HealthBar::Show(float fraction) {
    mShown = fraction;
    if (render::Image* image = fillImage.Get()) {
        image->SetFillAmount(fraction);
    }
    if (render::Slider* s = slider.Get()) {
        // With a slider range of 0 to 200, a fraction of 0.25 sets 50.
        s->SetValueWithoutNotify(s->minValue + fraction * (s->maxValue - s->minValue));
    }
}

}  // namespace sorvi::controller
