#pragma once
#include <string>

#include "platform/render/StateBehaviour.h"

namespace sorvi::game {

// Animation-state behaviour: entering its state sets the bool parameter `boolName` to `status`, then
// resets the triggers "combo" and "roll".
class BoolOperator1 : public render::StateBehaviourOf<BoolOperator1> {
public:
    static constexpr std::string_view kClassName = "BoolOperator1";

    std::string boolName;
    bool status = false;

    void OnStateEnter(render::Animator& animator, const render::AnimatorStateInfo& state) override;
};

}  // namespace sorvi::game
