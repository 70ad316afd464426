/*
 * Reads typed attributes from an inventory item into variables of the caller. A failed read writes
 * one error line that names the caller's action, the item and the attribute, and returns false, so
 * the caller can simply stop.
 */
#include "game/player/ItemAttributes.h"

#include <optional>

namespace sorvi::game {

bool ReadIntAttributes(const inventory::Item& item, std::initializer_list<IntAttribute> attributes,
                       runtime::Log& log, const std::string& who) {
    // Outputs are written as the loop goes, so after false the earlier ones already hold new
    // values; a caller needing all or nothing should read into temporaries.
    for (const IntAttribute& attribute : attributes) {
        const std::optional<int32_t> value = item.GetInt(attribute.name);
        if (!value) {
            log.Error(who + " ignored: item \"" + item.GetName() + "\" has no integer attribute \"" +
                      attribute.name + "\"");
            return false;
        }
        *attribute.out = *value;
    }
    return true;
}

bool ReadBoolAttribute(const inventory::Item& item, const char* name, bool& out, runtime::Log& log,
                       const std::string& who) {
    const std::optional<bool> value = item.GetBool(name);
    if (!value) {
        log.Error(who + " ignored: item \"" + item.GetName() + "\" has no bool attribute \"" + name + "\"");
        return false;
    }
    // Reached only on success, so a failed read leaves the caller's old value.
    out = *value;
    return true;
}

bool ReadSpriteAttribute(const inventory::Item& item, const char* name, std::string& out, runtime::Log& log,
                         const std::string& who) {
    const std::optional<inventory::SpriteName> value = item.GetSprite(name);
    if (!value) {
        log.Error(who + " ignored: item \"" + item.GetName() + "\" has no sprite attribute \"" + name + "\"");
        return false;
    }
    out = value->name;
    return true;
}

}  // namespace sorvi::game
