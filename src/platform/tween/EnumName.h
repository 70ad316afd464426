#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace sorvi::tween {

// One row of an enum's name table: the name data files and log lines use, and its value.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// The row's name for `value`, or an empty view when the table has no such row.
template <class E>
constexpr std::string_view NameOf(std::span<const EnumName<E>> table, E value) {
    for (const EnumName<E>& row : table) {
        if (row.value == value) {
            return row.name;
        }
    }
    return {};
}

// The value named exactly `name` (case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> ValueOf(std::span<const EnumName<E>> table, std::string_view name) {
    for (const EnumName<E>& row : table) {
        if (row.name == name) {
            return row.value;
        }
    }
    return std::nullopt;
}

}  // namespace sorvi::tween
