/*
 * Copies the name tables of the two tween enums into owning strings and registers them as
 * reflected enum kinds.
 */
#include "platform/tween/TweenReflection.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sorvi::tween {

namespace {
template <class E>
std::vector<std::pair<std::string, E>> Rows(std::span<const EnumName<E>> table) {
    std::vector<std::pair<std::string, E>> rows;
    rows.reserve(table.size());
    for (const EnumName<E>& row : table) {
        rows.emplace_back(std::string(row.name), row.value);
    }
    return rows;
}
}  // namespace

void RegisterTween(reflect::Registry& registry) {
    // The template argument must be spelled out: it cannot be deduced from a std::array passed
    // where a span is expected.
    registry.Enum<Ease>("Ease", Rows<Ease>(kEaseNames));
    registry.Enum<LoopType>("LoopType", Rows<LoopType>(kLoopTypeNames));
}

}  // namespace sorvi::tween
