#pragma once
#include <cstdint>
#include <tuple>

namespace sorvi::runtime::detail {

// The fixed order of work within a phase: execution priority, then creation order of the component,
// then (for timed work of one component) the order in which it was scheduled.
struct OrderKey {
    int priority = 0;
    uint64_t serial = 0;
    uint64_t sequence = 0;

    friend bool operator<(const OrderKey& a, const OrderKey& b) {
        return std::tie(a.priority, a.serial, a.sequence) < std::tie(b.priority, b.serial, b.sequence);
    }
    friend bool operator==(const OrderKey& a, const OrderKey& b) = default;
};

}  // namespace sorvi::runtime::detail
