/*
 * Shows and changes the graphics quality level through a row of buttons. OnEnable and
 * btnGantiGrafis share one path: check the colours, paint every button as not chosen, then let
 * Choose paint one button and set the camera's far clip. Failures are logged with the caller's
 * text in `who`, and a missing button or camera does not stop the remaining steps.
 */
#include "game/interface/SorviDevSettingGrafis.h"

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/storage/QualityLevels.h"

namespace sorvi::game {

namespace {
// The z scale drops to 0 here and returns to 1 when the button is chosen, through Vector3::One().
constexpr runtime::Vector3 kUnchosenScale{0.8f, 0.8f, 0.0f};
constexpr size_t kUnchosen = 0;  // Warna index of a button that is not chosen
constexpr size_t kChosen = 1;    // and of the chosen one
}  // namespace

bool SorviDevSettingGrafis::HasColours(const std::string& who) {
    if (Warna.size() > kChosen) {
        return true;
    }
    GetEngine().GetLog().Error(who + ": Warna needs two colours (not chosen, chosen), it has " +
                               std::to_string(Warna.size()) + "; the buttons keep their colours");
    return false;
}

void SorviDevSettingGrafis::Paint(size_t index, size_t colour, runtime::Vector3 scale,
                                  const std::string& who) {
    runtime::GameObject* button = Tombol[index].Get();
    if (button == nullptr) {
        GetEngine().GetLog().Error(who + ": Tombol[" + std::to_string(index) + "] is not set");
        return;
    }
    // Scaled before the colour check, so the chosen button still stands out by size when Warna is
    // too short.
    button->GetTransform().SetLocalScale(scale);
    if (colour >= Warna.size()) {
        return;  // HasColours reported it
    }
    if (auto* image = button->GetComponent<render::Image>()) {
        image->color = Warna[colour];
    } else {
        GetEngine().GetLog().Error(who + ": Tombol[" + std::to_string(index) + "] has no Image");
    }
}

void SorviDevSettingGrafis::Unchoose(const std::string& who) {
    for (size_t i = 0; i < Tombol.size(); ++i) {
        Paint(i, kUnchosen, kUnchosenScale, who);
    }
}

void SorviDevSettingGrafis::Choose(int32_t level, const std::string& who) {
    runtime::Log& log = GetEngine().GetLog();
    // The two tables are checked separately: level 2 with three buttons and two distances
    // highlights its button and leaves the far clip as it was.
    if (runtime::CheckIndex(log, who, "Tombol", level, Tombol.size())) {
        Paint(static_cast<size_t>(level), kChosen, runtime::Vector3::One(), who);
    }
    const float* distance = runtime::CheckedAt(log, who, "JarakPandang", JarakPandang, level);
    if (distance == nullptr) {
        return;
    }
    if (render::Camera* camera = render::Camera::Main(GetEngine())) {
        camera->farClipPlane = *distance;
    } else {
        log.Error(who + ": no main camera takes the view distance");
    }
}

void SorviDevSettingGrafis::OnEnable() {
    const std::string who = Describe() + ": showing the quality level";
    // The result is not used: the call is there for its single error line, since Paint checks the
    // colour index itself for each button.
    HasColours(who);
    // Resetting the whole row means the previous choice need not be remembered.
    Unchoose(who);
    Choose(GetEngine().GetService<storage::QualityLevels>().GetLevel(), who);
}

void SorviDevSettingGrafis::btnGantiGrafis(int32_t id) {
    const std::string who = Describe() + ": btnGantiGrafis(" + std::to_string(id) + ")";
    auto& levels = GetEngine().GetService<storage::QualityLevels>();
    // A level the engine lacks changes nothing, not even the buttons.
    if (!runtime::CheckIndex(GetEngine().GetLog(), who, "the quality levels", id, levels.Names().size())) {
        return;
    }
    HasColours(who);
    Unchoose(who);
    levels.SetLevel(id);
    // Takes `id` directly, where OnEnable has to ask the engine for its level.
    Choose(id, who);
}

}  // namespace sorvi::game
