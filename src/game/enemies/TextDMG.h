#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::render {
class TextMesh;
}

namespace sorvi::game {

// One damage number: at each enable it pops in from scale 0 while drifting up (0.3 s), holds, and
// from 1 s after the enable shrinks away (0.5 s) and destroys itself, about 1.5 s in all. Each frame
// it turns to the main camera, when there is one.
class TextDMG : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TextDMG";

    // --- Fields, in declared order ----------------------------------------------------------------
    bool lookToCamera = true;                     // designer: turn to the camera every frame
    std::string TulisanTeks;                      // designer: the text written at enable
    runtime::Ref<render::TextMesh> teks;          // the first TextMesh among the children, at creation
    runtime::Ref<runtime::Transform> cameraMain;  // the main camera's transform, before the first frame

    // Destroys the number's object; the closing tween calls it when it completes.
    void DestroyObj();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    runtime::Routine Tampil();
};

}  // namespace sorvi::game
