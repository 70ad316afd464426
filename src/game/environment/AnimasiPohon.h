#pragma once
#include <cstdint>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sorvi::game {

// Sways a tree or bobs a prop: each time it is enabled it starts an endless tween of one property of
// its object (a scale, a position axis or the roll), by `Animasi_Value` over `Lama_Animasi` seconds.
// The tweens run until the object is destroyed; enabling it again starts another on top.
class AnimasiPohon : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "AnimasiPohon";

    // The animated property; s, p and e are the local scale, world position and world Euler angles
    // when the tween starts, v is Animasi_Value.
    enum class Data : int32_t {
        ScaleX = 0,    // local scale x to s.x + v
        ScaleY = 1,    // local scale y to s.y + v
        ScaleXY = 2,   // local scale to (s.x + v, s.y + v, s.z)
        ScaleXZ = 3,   // as ScaleXYZ: every axis grows
        ScaleYZ = 4,   // local scale to (s.x, s.y + v, s.z + v)
        ScaleXYZ = 5,  // local scale to (s.x + v, s.y + v, s.z + v)
        PosY = 6,      // world position y to p.y + v
        PosX = 7,      // world position x to p.x + v
        RotZ = 8,      // world rotation to (e.x, e.y, e.z + v), the shortest way
    };

    bool RandomValue = false;    // vary the duration at each enabling
    float Lama_Animasi = 1.0f;   // seconds: one loop
    float Animasi_Value = 0.0f;  // added to the animated scale, position or angle
    tween::Ease PilihanEase = tween::Ease::Linear;
    tween::LoopType PilihanLoop = tween::LoopType::Yoyo;
    Data PilihanAnimasi = Data::ScaleY;
    bool ResetPos = false;  // set the local position to (0, 0, 0) after starting the tween

    void OnEnable() override;

private:
    void StartTween();
};

}  // namespace sorvi::game
