#pragma once
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// One skill: its cool-down and the overlay of its button (a fill image and a countdown text).
//
// Using the skill locks it for `LamaCoolDown` - 1 seconds: the overlay shows, the fill runs from 1 to 0
// over 5 seconds (always 5), and the text counts down once a second from `LamaCoolDown` - 1.
class SkillSystem : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SkillSystem";

    float LamaCoolDown = 0.0f;                     // designer: seconds
    float WaktuSaatIni = 0.0f;                     // run time: the countdown value shown
    bool SkillTerpakai = false;                    // run time: cooling down
    runtime::Ref<runtime::GameObject> ObjectAtas;  // designer: the overlay over the button
    runtime::Ref<render::Image> ObjGambar;         // designer: the overlay's fill image
    runtime::Ref<render::Text> TeksCD;             // designer: the countdown text

    // Uses the skill unless it is cooling down: draws the weapon, completes every running tween
    // (without callbacks), stops this skill's routines and starts the cool-down and the countdown.
    void SkillTerpanggil();

    // Timed routine: the lock of LamaCoolDown - 1 seconds with its overlay.
    runtime::Routine CoolDown();
    // Timed routine: one step of the countdown text, then a new copy of itself a second later.
    runtime::Routine SetText();

private:
    // The overlay's references; false (and one error line) when one is missing.
    bool CheckOverlay(const char* operation) const;
};

}  // namespace sorvi::game
