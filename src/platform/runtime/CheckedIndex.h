#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"

namespace sorvi::runtime {

// Designer-set lists (a table of levels, the slots of a bar, the effects of a player) are read at indexes
// that other data chose. An index outside the list is a designer error: one error line that names who
// asked, which list, the index and the list's length, and the operation does nothing more.

// "index <index> is outside <list> (length <length>)", for callers that fold it into a longer line.
std::string IndexProblem(std::string_view list, int64_t index, size_t length);

// True when 0 <= index < length; otherwise one error line
// "<who> ignored: index <index> is outside <list> (length <length>)", followed by "; <fix>" when given.
bool CheckIndex(Log& log, std::string_view who, std::string_view list, int64_t index, size_t length,
                std::string_view fix = {});

// The element at `index` of `list`, or null after CheckIndex's error line.
template <class List>
auto CheckedAt(Log& log, std::string_view who, std::string_view listName, List& list, int64_t index)
    -> decltype(&list[0]) {
    if (!CheckIndex(log, who, listName, index, list.size())) {
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

}  // namespace sorvi::runtime
