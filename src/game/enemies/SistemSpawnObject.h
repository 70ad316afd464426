#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::game {

// Creates the damage numbers that pop out of hit enemies, from element 0 of its templates.
class SistemSpawnObject : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemSpawnObject";

    // The live spawner; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemSpawnObject>> instance;

    // Designer: element 0 is the damage-number template; the others are not used.
    std::vector<runtime::Ref<runtime::GameObject>> SpawnObject;

    // One number showing `tulisan` at world position `posisi`, turned like the spawner's own object.
    // The copy has run its creation and enable steps when its text is written, so `tulisan` replaces
    // the template's TulisanTeks. No template, or one without a TextDMG and its text, is one error line.
    void SpawnTextDMG(std::string tulisan, runtime::Vector3 posisi);

    void Awake() override;
};

}  // namespace sorvi::game
