/*
 * Starts an endless tween on one property of the object each time it is enabled. OnEnable may
 * first vary the duration, then StartTween reads the current transform, works out an end value
 * from it and applies the chosen ease and loop. Since the start values are read live, enabling
 * again in mid-sway measures from the swayed pose.
 */
#include "game/environment/AnimasiPohon.h"

#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

void AnimasiPohon::OnEnable() {
    if (RandomValue) {
        // Each enabling varies the value the previous one left.
        const float third = Lama_Animasi / 3.0f;
        // A duration of 3 gives a value from 2 to 4; if 4 comes out, the next enabling draws from
        // about 2.67 to 5.33.
        Lama_Animasi = GetEngine().GetRandom().Range(Lama_Animasi - third, Lama_Animasi + third);
    }
    // The tween is made before the reset, so PosX and PosY targets are measured from where the
    // object stood beforehand.
    StartTween();
    if (ResetPos) {
        GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void AnimasiPohon::StartTween() {
    auto& tweens = GetEngine().GetService<tween::Tweens>();
    runtime::Transform& t = GetTransform();
    const runtime::Vector3 s = t.GetLocalScale();
    const float v = Animasi_Value;
    const float d = Lama_Animasi;
    tween::Tween tween;
    switch (PilihanAnimasi) {
        case Data::ScaleX:
            tween = tweens.ScaleAxis(t, tween::Axis::X, s.x + v, d);
            break;
        case Data::ScaleY:
            tween = tweens.ScaleAxis(t, tween::Axis::Y, s.y + v, d);
            break;
        case Data::ScaleXY:
            tween = tweens.Scale(t, {s.x + v, s.y + v, s.z}, d);
            break;
        case Data::ScaleYZ:
            tween = tweens.Scale(t, {s.x, s.y + v, s.z + v}, d);
            break;
        case Data::ScaleXZ:
        case Data::ScaleXYZ:
            tween = tweens.Scale(t, {s.x + v, s.y + v, s.z + v}, d);
            break;
        case Data::PosY:
            tween = tweens.MoveAxis(t, tween::Axis::Y, t.GetPosition().y + v, d, tween::Space::World);
            break;
        case Data::PosX:
            tween = tweens.MoveAxis(t, tween::Axis::X, t.GetPosition().x + v, d, tween::Space::World);
            break;
        // Taking the shortest way, a v of 20 turns 20 degrees forward, but a v of 270 is reached
        // by turning 90 degrees back.
        case Data::RotZ: {
            const runtime::Vector3 e = t.GetEulerAngles();
            tween = tweens.Rotate(t, {e.x, e.y, e.z + v}, d);
            break;
        }
        default:
            // A number the enumeration does not name (a scenario can set one): nothing to animate.
            GetEngine().GetLog().Error(Describe() + ": PilihanAnimasi " +
                                       std::to_string(static_cast<int32_t>(PilihanAnimasi)) +
                                       " names no property; nothing is animated");
            // Leaves before the shared line below, as no tween was created to configure.
            return;
    }
    // d times one loop, so with Yoyo a full sway out and back takes 2 × d.
    tween.SetEase(PilihanEase).SetLoops(tween::kEndless, PilihanLoop);
}

}  // namespace sorvi::game
