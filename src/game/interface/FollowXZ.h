#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// Trails a target across the ground plane at the height the object had before its first frame: after
// each frame's updates it closes FollowSpeed x frame time of the gap (all of it from a fraction of 1 on).
class FollowXZ : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "FollowXZ";

    // --- Fields, in declared order ----------------------------------------------------------------
    runtime::Ref<runtime::Transform> CharPos;  // designer: the transform followed
    float FollowSpeed = 0.0f;                  // designer: fraction of the gap per second
    float SaveY = 0.0f;                        // the world height kept, taken at start

    void Start() override;
    void LateUpdate() override;

private:
    bool mReportedNoTarget = false;
};

}  // namespace sorvi::game
