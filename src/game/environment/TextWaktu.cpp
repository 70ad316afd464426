/*
 * Turns the static game clock into text once per frame: hours become minutes, and Format splits
 * those into two numbers.
 */
#include "game/environment/TextWaktu.h"

#include <cmath>
#include <cstdio>

#include "game/environment/LightingManager.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

std::string TextWaktu::Format(float minutes) {
    // For a clock of 6.5 hours, minutes is 390: 390 / 60 floors to 6 and the remainder is 30,
    // giving "06:30".
    const int hours = static_cast<int>(std::floor(minutes / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(minutes, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, rest);
    return text;
}

void TextWaktu::Start() {
    TextTimer = runtime::Ref<render::Text>(GetComponent<render::Text>());
    if (!TextTimer) {
        GetEngine().GetLog().Error(Describe() + ": no Text on its object; the clock is not shown");
    }
}

void TextWaktu::Update() {
    Data_Waktu = LightingManager::WaktuSekarang * 60.0f;
    if (render::Text* text = TextTimer.Get()) {
        text->text = Format(Data_Waktu);
    }
}

}  // namespace sorvi::game
