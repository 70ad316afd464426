#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::game {

// Hands the grass the positions of what bends it and what has cut it: every frame the world positions
// of `bendObjects` and `cutObjects` (w = 0) go into the grass material's "_Positions" and
// "_CutPositions", with their counts in "_PositionArray" and "_CutPositionArray". The arrays have a
// fixed size (what the shader declares); objects past it are left out, with one error line.
class InteractionHolder : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "InteractionHolder";
    static constexpr size_t kBendCapacity = 100;
    static constexpr size_t kCutCapacity = 10000;

    std::vector<runtime::Ref<runtime::GameObject>> bendObjects;  // designer: objects that bend the grass
    std::vector<runtime::Ref<runtime::GameObject>> cutObjects;   // designer: objects that cut it
    std::shared_ptr<render::Material> grassMaterial;             // designer: the grass material
    std::vector<runtime::Vector4> bendPositions = std::vector<runtime::Vector4>(kBendCapacity);
    std::vector<runtime::Vector4> cutPositions = std::vector<runtime::Vector4>(kCutCapacity);

    // Adds `go` to the objects that have cut the grass and sends the cut positions at once.
    void AddCutObject(runtime::GameObject* go);

    void Update() override;

private:
    // Writes the world positions of `objects` into `positions` (at most its size); returns how many
    // were written. An entry whose object is gone keeps its last position.
    size_t Refresh(const std::vector<runtime::Ref<runtime::GameObject>>& objects,
                   std::vector<runtime::Vector4>& positions, std::string_view listName);
    void SendCuts(size_t count);
    // The material, or null with one error line.
    render::Material* Material();

    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
