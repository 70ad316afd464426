/*
 * Draws an index by integer weight in two passes over the same callback. The first pass adds up
 * the positive weights and reports the negative ones; the second walks a running sum until it
 * passes the drawn number. The callback must give the same weights in both passes, or the sum may
 * not reach the draw.
 */
#include "platform/weighted/WeightedList.h"

#include <algorithm>
#include <climits>
#include <string>

namespace sorvi::weighted::detail {

namespace {
std::string Prefix(std::string_view owner) {
    return owner.empty() ? std::string("Weighted list") : "Weighted list " + std::string(owner);
}
}  // namespace

std::optional<size_t> PickIndex(size_t count, int (*weightAt)(const void* context, size_t index),
                                const void* context, runtime::Random& random, runtime::Log& log,
                                std::string_view owner) {
    long long total = 0;
    for (size_t i = 0; i < count; ++i) {
        const int w = weightAt(context, i);
        if (w < 0) {
            log.Error(Prefix(owner) + ": entry " + std::to_string(i) + " has the negative weight " +
                      std::to_string(w) + "; it counts as 0 (give it a weight of 0 or more)");
        } else {
            total += w;
        }
    }
    // Returning before the draw leaves the random sequence where it was.
    if (total == 0) {
        return std::nullopt;
    }
    if (total > INT_MAX) {
        log.Error(Prefix(owner) + ": the weights add up to " + std::to_string(total) +
                  ", more than 2147483647; nothing was picked (use smaller weights)");
        return std::nullopt;
    }
    const int draw = std::clamp(random.Range(0, static_cast<int>(total)), 0, static_cast<int>(total) - 1);
    // Weights 2, 0, 3 total 5: draws 0 and 1 give index 0, draws 2 to 4 give index 2.
    long long upTo = 0;
    for (size_t i = 0; i < count; ++i) {
        const int w = weightAt(context, i);
        if (w <= 0) {
            continue;
        }
        upTo += w;
        if (draw < upTo) {
            return i;
        }
    }
    return std::nullopt;  // unreachable: draw < total
}

}  // namespace sorvi::weighted::detail
