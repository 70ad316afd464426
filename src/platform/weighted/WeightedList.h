#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace sorvi::weighted {

namespace detail {
// Picks an index in [0, count) with probability proportional to weightAt(context, i). Entries of
// weight 0 never come up; a negative weight is a designer error: one error line names the entry (and
// `owner`, when given) and the entry counts as 0. Nothing to pick (no entries, or no positive weight),
// or a total above 2^31 - 1 (one error line), gives no index. One integer draw Range(0, total) per
// pick; a queued draw outside [0, total) is clamped into it.
std::optional<size_t> PickIndex(size_t count, int (*weightAt)(const void* context, size_t index),
                                const void* context, runtime::Random& random, runtime::Log& log,
                                std::string_view owner);
}  // namespace detail

// One value and its weight. Weights are relative: an entry of weight 4 comes up twice as often as one
// of weight 2.
template <class T>
struct WeightedEntry {
    T value{};
    int weight = 1;
};

// A designer-set list of (value, integer weight) to draw values from. T{} is the empty value that a
// list with nothing to pick gives: 0 for numbers, none for references, the empty name for strings.
template <class T>
class WeightedList {
public:
    WeightedList() = default;
    WeightedList(std::initializer_list<WeightedEntry<T>> list) : entries(list) {}

    // Designer data, in the scene's order.
    std::vector<WeightedEntry<T>> entries;

    void Add(T value, int weight) { entries.push_back({std::move(value), weight}); }
    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }
    // Sum of the positive weights.
    long long TotalWeight() const {
        long long total = 0;
        for (const auto& e : entries) {
            total += e.weight > 0 ? e.weight : 0;
        }
        return total;
    }

    // A value drawn by weight with one integer draw of `random`; the empty value when nothing can be
    // picked. Problems in the list are written to `log`, naming `owner` (e.g. "Enemy/Loot (Loot_Drop)
    // _GachaRate") when given.
    T Pick(runtime::Random& random, runtime::Log& log, std::string_view owner = {}) const {
        const auto index = detail::PickIndex(
            entries.size(),
            [](const void* c, size_t i) { return (*static_cast<const Entries*>(c))[i].weight; }, &entries,
            random, log, owner);
        return index ? entries[*index].value : T{};
    }
    // The same with the engine's random generator and log.
    T Pick(runtime::Engine& engine, std::string_view owner = {}) const {
        return Pick(engine.GetRandom(), engine.GetLog(), owner);
    }

private:
    using Entries = std::vector<WeightedEntry<T>>;
};

// The form a weighted list takes in a component's designer fields: the reflection tables read
// std::pair<T, int32_t> entries as {"value": ..., "weight": ...} (docs/formats.md).
template <class T>
using WeightedEntries = std::vector<std::pair<T, int32_t>>;

// A value of `entries` drawn by weight, by the same rule as WeightedList::Pick (one integer draw of the
// engine's generator; the empty value T{} when nothing can be picked; problems written to the engine's
// log naming `owner`).
template <class T>
T PickWeighted(const WeightedEntries<T>& entries, runtime::Engine& engine, std::string_view owner = {}) {
    const auto index = detail::PickIndex(
        entries.size(),
        [](const void* c, size_t i) { return static_cast<int>((*static_cast<const WeightedEntries<T>*>(c))[i].second); },
        &entries, engine.GetRandom(), engine.GetLog(), owner);
    return index ? entries[*index].first : T{};
}

}  // namespace sorvi::weighted
