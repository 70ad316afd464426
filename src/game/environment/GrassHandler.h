#pragma once
#include <memory>
#include <string_view>

#include "game/environment/WindManager.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// Hands the wind to the grass: every frame the wind vector of the manager goes into "_WindFrequency"
// of the grass material of its object (shared, so every object drawn with it sees it).
class GrassHandler : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "GrassHandler";
    static constexpr std::string_view kWindManagerTag = "WindManager";

    runtime::Ref<runtime::GameObject> windManagerObject;  // designer: carries the WindManager
    bool findWindManagerInScene = false;                  // designer: find it by its tag instead
    bool grassIsFirstMaterial = false;  // designer: the grass is the first material, else the second
    std::shared_ptr<render::Material> grassMaterial;  // taken before the first frame
    runtime::Ref<WindManager> windManager;            // taken before the first frame

    void Start() override;
    void Update() override;

private:
    void TakeMaterial();
    void TakeWindManager();
};

}  // namespace sorvi::game
