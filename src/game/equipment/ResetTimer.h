#pragma once
#include <string>

#include "platform/render/StateBehaviour.h"

namespace sorvi::game {

// Animation-state behaviour: while its state plays, counts the seconds spent in it into `time` and the
// float parameter `timerName`; leaving the state puts both back to 0.
class ResetTimer : public render::StateBehaviourOf<ResetTimer> {
public:
    static constexpr std::string_view kClassName = "ResetTimer";

    std::string timerName;
    float time = 0.0f;  // seconds

    void OnStateUpdate(render::Animator& animator, const render::AnimatorStateInfo& state) override;
    void OnStateExit(render::Animator& animator, const render::AnimatorStateInfo& state) override;
};

}  // namespace sorvi::game
