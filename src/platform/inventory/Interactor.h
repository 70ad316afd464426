#pragma once
#include <string_view>

#include "platform/inventory/Fwd.h"
#include "platform/runtime/Component.h"

namespace sorvi::inventory {

// The player's side of interaction: interacts with the nearest interactable in reach.
class Interactor final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Interactor";

    // Designer: how far an interactable's object may be, in world units, measured between world positions.
    float reach = 2.0f;

    // The interactable object nearest to this one within `reach` (the earlier made on a tie), or null.
    Interactable* FindNearest() const;
    // Interacts with the nearest one; false when none is in reach.
    bool Interact();
};

}  // namespace sorvi::inventory
