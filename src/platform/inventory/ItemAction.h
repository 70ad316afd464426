#pragma once
#include <string>

#include "platform/inventory/Fwd.h"
#include "platform/inventory/ItemInfo.h"

namespace sorvi::inventory {

// Something a player can do with an item ("Consume", "Equip"). The game provides the actions and
// registers them by name with the ItemActionRegistry; the display name is what a menu shows, and
// two actions may share one.
class ItemAction {
public:
    explicit ItemAction(std::string displayName) : mDisplayName(std::move(displayName)) {}
    virtual ~ItemAction() = default;

    const std::string& DisplayName() const { return mDisplayName; }
    // Whether the action may run now; yes unless an action says otherwise.
    virtual bool CanInvoke(const ItemInfo& info, ItemUser& user) const {
        (void)info;
        (void)user;
        return true;
    }
    virtual void Invoke(const ItemInfo& info, ItemUser& user) = 0;

private:
    std::string mDisplayName;
};

}  // namespace sorvi::inventory
