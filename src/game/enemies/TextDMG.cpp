/*
 * Animates one floating number from appearance to removal. Awake finds the text mesh that Tampil
 * later writes to, so it must run before OnEnable starts that routine. Tampil then drives the
 * tweens, and the last of them ends in DestroyObj, while Update separately handles the facing.
 */
#include "game/enemies/TextDMG.h"

#include "game/enemies/FirstInChildren.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

void TextDMG::Awake() {
    teks = FirstInChildren<render::TextMesh>(GetGameObject());
}

void TextDMG::OnEnable() {
    // Zero before the routine starts, so the template's own scale is not shown.
    GetTransform().SetLocalScale(runtime::Vector3::Zero());
    StartRoutine(Tampil());
}

runtime::Routine TextDMG::Tampil() {
    runtime::Engine& engine = GetEngine();
    runtime::Transform& self = GetTransform();
    self.SetLocalScale(runtime::Vector3::Zero());
    if (render::TextMesh* text = teks.Get()) {
        text->text = TulisanTeks;
    }
    runtime::Random& random = engine.GetRandom();
    // The random offset spreads numbers that appear at the same point; the height offset is at
    // least 0.1, so the drift is upwards each time.
    const float a = random.Range(0.0f, 0.2f);
    const float b = random.Range(0.1f, 0.3f);
    const float c = random.Range(0.0f, 0.2f);
    auto& tweens = engine.GetService<tween::Tweens>();
    tweens.Move(self, self.GetPosition() + runtime::Vector3{a, b, c}, 0.3f).SetEase(tween::Ease::OutBack);
    tweens.Scale(self, runtime::Vector3::One(), 0.5f).SetEase(tween::Ease::OutBack);
    // Counted from the start of the tweens: growth takes the first 0.5 s, leaving about 0.5 s at
    // full size.
    co_await runtime::Seconds(1.0f);
    tweens.Scale(self, runtime::Vector3::Zero(), 0.5f).SetEase(tween::Ease::OutBack).OnComplete([this] {
        DestroyObj();
    });
}

void TextDMG::Start() {
    render::Camera* camera = render::Camera::Main(GetEngine());
    cameraMain = camera != nullptr ? &camera->GetTransform() : nullptr;
}

void TextDMG::Update() {
    if (lookToCamera && cameraMain) {
        GetTransform().LookAt(cameraMain->GetPosition(), runtime::Vector3::Up());
    }
}

void TextDMG::DestroyObj() {
    GetEngine().Destroy(GetGameObject());
}

}  // namespace sorvi::game
