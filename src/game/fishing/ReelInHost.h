#pragma once
#include <string_view>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The fishing controller as the reel-in game sees it: the player whose animator plays the pull, and
// the one call that ends a game. The controller derives from this and publishes itself in `instance`
// at creation (a later one replaces an earlier one), so the game needs nothing else of it.
class ReelInHost : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ReelInHost";

    static inline runtime::ClassField<runtime::Ref<ReelInHost>> instance;

    // The player object, whose Animator plays "Tarik"; null when not set.
    virtual runtime::GameObject* ReelInPlayer() const = 0;
    // The game ended: true when the bar filled (the catch is landed), false when it emptied.
    virtual void CallSelesaiMancing(bool DapatIkan) = 0;
};

}  // namespace sorvi::game
