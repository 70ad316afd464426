// The commands that stand in for the inventory interface: equipping and unequipping an item, invoking
// an item action on it, and dragging something onto a hotbar slot.
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/CommandHelpers.h"
#include "platform/inventory/DropActionRegistry.h"
#include "platform/inventory/DropHandler.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemActionRegistry.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/inventory/ItemUser.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::app::commands {

namespace {

// The hotbar a drop lands on and a `hotbar:N` source is read from.
constexpr std::string_view kDropHotbar = "Item Hotbar";
constexpr std::string_view kHotbarSource = "hotbar:";

struct UserItem {
    inventory::ItemUser* user = nullptr;
    inventory::ItemInfo info;
    Outcome problem;
};

inventory::ItemUser* FindUser(Session& session, const std::string& path, Outcome& problem) {
    runtime::GameObject* object = session.FindObject(path);
    if (object == nullptr) {
        problem = Outcome::BadInput("no object at path '" + path + "'");
        return nullptr;
    }
    auto* user = object->GetComponent<inventory::ItemUser>();
    if (user == nullptr || user->GetInventory() == nullptr) {
        problem = Outcome::BadInput("the object at '" + path + "' has no ItemUser with an inventory");
        return nullptr;
    }
    return user;
}

// The ItemUser at `path` and the first stack its inventory holds of the definition `name`.
UserItem FindUserItem(Session& session, const std::string& path, const std::string& name) {
    UserItem found;
    found.user = FindUser(session, path, found.problem);
    if (found.user == nullptr) {
        return found;
    }
    const inventory::ItemDefinition* definition =
        session.GetEngine().GetService<inventory::ItemDatabaseService>().FindDefinition(name);
    if (definition == nullptr) {
        found.problem = Outcome::BadInput("no item definition named '" + name + "'");
        found.user = nullptr;
        return found;
    }
    found.info = found.user->GetInventory()->GetItemInfo(*definition);
    if (found.info.IsEmpty()) {
        found.problem = Outcome::BadInput("the inventory of '" + path + "' holds no '" + name + "'");
        found.user = nullptr;
    }
    return found;
}

// `equip PATH ITEM` and `unequip PATH ITEM`: the equipper of the ItemUser at PATH shows or hides the
// first item of that definition its inventory holds.
std::unique_ptr<Command> ParseEquip(const CommandInput& in, std::string& problem, bool equip) {
    if (!Count(in, 2, problem)) {
        return nullptr;
    }
    return Make([path = in.args[0].text, name = in.args[1].text, equip](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        UserItem found = FindUserItem(session, path, name);
        if (found.user == nullptr) {
            return found.problem;
        }
        inventory::Equipper* equipper = found.user->GetEquipper();
        if (equipper == nullptr) {
            return Outcome::BadInput("the ItemUser at '" + path + "' has no Equipper");
        }
        if (equip) {
            equipper->Equip(found.info.item);
        } else {
            equipper->Unequip(*found.info.item);
        }
        return Outcome::Ok();
    });
}

std::unique_ptr<Command> ParseEquipOn(const CommandInput& in, std::string& problem) {
    return ParseEquip(in, problem, true);
}

std::unique_ptr<Command> ParseUnequip(const CommandInput& in, std::string& problem) {
    return ParseEquip(in, problem, false);
}

// `use PATH ACTION ITEM`: the registered item action ACTION, asked and invoked on the first item of
// that definition the ItemUser's inventory holds.
std::unique_ptr<Command> ParseUse(const CommandInput& in, std::string& problem) {
    if (!Count(in, 3, problem)) {
        return nullptr;
    }
    return Make([path = in.args[0].text, action = in.args[1].text, name = in.args[2].text](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        UserItem found = FindUserItem(session, path, name);
        if (found.user == nullptr) {
            return found.problem;
        }
        session.GetEngine().GetService<inventory::ItemActionRegistry>().TryInvoke(action, found.info,
                                                                                  *found.user);
        return Outcome::Ok();
    });
}

// `drop PATH ACTION SOURCE SLOT`: a drag and drop onto slot SLOT of the hotbar "Item Hotbar" (`none`:
// onto no slot), run by the registered drop action ACTION. SOURCE is `hotbar:N` (slot N of that
// hotbar) or an item definition name (the first stack of it in the inventory of the ItemUser at PATH,
// dragged from no slot).
std::unique_ptr<Command> ParseDrop(const CommandInput& in, std::string& problem) {
    if (!Count(in, 4, problem)) {
        return nullptr;
    }
    const std::string& source = in.args[2].text;
    std::optional<int> sourceSlot;
    if (source.rfind(kHotbarSource, 0) == 0) {
        sourceSlot = ParseInt(source.substr(kHotbarSource.size()));
        if (!sourceSlot) {
            problem = "expected hotbar:N or an item name as the source, found '" + source + "'";
            return nullptr;
        }
    }
    std::optional<int> slot;
    if (in.args[3].text != "none") {
        slot = ParseInt(in.args[3].text);
        if (!slot) {
            problem = "expected a slot number or none, found '" + in.args[3].text + "'";
            return nullptr;
        }
    }
    return Make(
        [path = in.args[0].text, action = in.args[1].text, source, sourceSlot, slot](Session& session) {
            if (auto refused = NeedRunning(session)) {
                return *refused;
            }
            runtime::Engine& engine = session.GetEngine();
            inventory::Hotbar* hotbar = inventory::Hotbar::Find(engine, kDropHotbar);
            if (hotbar == nullptr) {
                return Outcome::BadInput("no hotbar on an object named '" + std::string(kDropHotbar) + "'");
            }
            inventory::DropHandler handler;
            if (sourceSlot) {
                Outcome refused;
                if (FindUser(session, path, refused) == nullptr) {
                    return refused;
                }
                handler.sourceItemInfo = hotbar->GetItemAt(*sourceSlot);
                handler.sourceIndex = *sourceSlot;
            } else {
                UserItem found = FindUserItem(session, path, source);
                if (found.user == nullptr) {
                    return found.problem;
                }
                handler.sourceItemInfo = found.info;
            }
            if (slot) {
                handler.destinationItemInfo = hotbar->GetItemAt(*slot);
                handler.dropSlot = inventory::DropSlotEventData{*slot};
            }
            engine.GetService<inventory::DropActionRegistry>().Drop(action, handler);
            return Outcome::Ok();
        });
}

// `give PATH ITEM N`: N new items of that definition into the inventory of the ItemUser at PATH.
std::unique_ptr<Command> ParseGive(const CommandInput& in, std::string& problem) {
    if (!Count(in, 3, problem)) {
        return nullptr;
    }
    const auto amount = ParseInt(in.args[2].text);
    if (!amount || *amount < 1) {
        problem = "expected an amount of 1 or more, found '" + in.args[2].text + "'";
        return nullptr;
    }
    return Make([path = in.args[0].text, name = in.args[1].text, amount = *amount](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        Outcome refused;
        inventory::ItemUser* user = FindUser(session, path, refused);
        if (user == nullptr) {
            return refused;
        }
        auto item = session.GetEngine().GetService<inventory::ItemDatabaseService>().CreateItem(name);
        if (item == nullptr) {
            return Outcome::BadInput("no item definition named '" + name + "'");
        }
        user->GetInventory()->AddItem(std::move(item), amount);
        return Outcome::Ok();
    });
}

}  // namespace

// `expect hotbar NAME SLOT ITEM|empty`: what slot SLOT of the hotbar on the object named NAME shows.
std::unique_ptr<Command> ParseHotbarExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 4) {
        problem = "expected hotbar NAME SLOT ITEM|empty";
        return nullptr;
    }
    const auto slot = ParseInt(in.args[2].text);
    if (!slot) {
        problem = "expected a slot number, found '" + in.args[2].text + "'";
        return nullptr;
    }
    return Make([name = in.args[1].text, slot = *slot, wanted = in.args[3].text](Session& session) {
        inventory::Hotbar* hotbar = inventory::Hotbar::Find(session.GetEngine(), name);
        if (hotbar == nullptr) {
            return Outcome::BadInput("no hotbar on an object named '" + name + "'");
        }
        if (slot < 0 || slot >= hotbar->slotCount) {
            return Outcome::BadInput("hotbar '" + name + "' has no slot " + std::to_string(slot));
        }
        const inventory::ItemInfo& info = hotbar->GetItemAt(slot);
        const std::string seen = info.IsEmpty() ? "empty" : info.item->GetName();
        if (seen != wanted) {
            return Outcome::Failed("hotbar " + name + " " + std::to_string(slot) + " == " + wanted +
                                   ", seen " + seen);
        }
        return Outcome::Ok();
    });
}

void AddInventoryCommands(CommandTable& table) {
    table.Add("give", "give PATH ITEM N", ParseGive);
    table.Add("equip", "equip PATH ITEM", ParseEquipOn);
    table.Add("unequip", "unequip PATH ITEM", ParseUnequip);
    table.Add("use", "use PATH ACTION ITEM", ParseUse);
    table.Add("drop", "drop PATH ACTION hotbar:N|ITEM SLOT|none", ParseDrop);
}

}  // namespace sorvi::app::commands
