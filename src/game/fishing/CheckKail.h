#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// On the hook: reports the hook's first contact after each time it is shown to the fishing
// controller. Water (tag "Water") plays the splash, freezes the hook and starts the bite loop;
// anything else freezes it and pulls it back. Later contacts of the same cast are ignored.
class CheckKail : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "CheckKail";

    bool SentuhObject = false;  // run time: the hook has touched something since it was shown

    void OnEnable() override;
    void OnCollisionEnter(const physics::Collision& collision) override;
};

}  // namespace sorvi::game
