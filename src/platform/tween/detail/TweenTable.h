#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/tween/detail/TweenRecord.h"

namespace sorvi::tween::detail {

// Tweens in creation order, as parallel sequences: the same index is the same tween, and ids ascend.
template <template <class...> class Rows>
struct BasicTweenTable {
    Rows<TweenRecord> records;
    Rows<TweenValues> values;
    Rows<uint64_t> ids;
    Rows<TweenHooks> hooks;

    size_t Size() const { return records.size(); }

    void Add(const TweenRecord& record, uint64_t id, TweenHooks tweenHooks) {
        records.push_back(record);
        values.emplace_back();
        ids.push_back(id);
        hooks.push_back(std::move(tweenHooks));
    }

    // Drops the dead rows, keeping the order of the others.
    void RemoveDead() {
        size_t kept = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].dead) {
                continue;
            }
            if (kept != i) {
                records[kept] = records[i];
                values[kept] = values[i];
                ids[kept] = ids[i];
                hooks[kept] = std::move(hooks[i]);
            }
            ++kept;
        }
        records.resize(kept);
        values.resize(kept);
        ids.resize(kept);
        hooks.resize(kept);
    }

    // Moves the live rows of `other` to the end of this table and empties `other`.
    template <class Other>
    void TakeLive(Other& other) {
        for (size_t i = 0; i < other.Size(); ++i) {
            if (!other.records[i].dead) {
                Add(other.records[i], other.ids[i], std::move(other.hooks[i]));
                values.back() = other.values[i];
            }
        }
        other.records.clear();
        other.values.clear();
        other.ids.clear();
        other.hooks.clear();
    }
};

// The running tweens, walked every frame: contiguous.
using TweenTable = BasicTweenTable<std::vector>;
// Tweens made while the service walks its tweens. Completing them may run getters that make more, so
// their rows must not move as the table grows.
using WaitingTweens = BasicTweenTable<std::deque>;

// One frame of every live row of `table`: each starts if needed, moves its clock on by `deltaTime`
// and writes its value; rows that end are marked dead, and the callbacks of those whose last loop
// ended are moved into `due`. True when any row ended. Getters and setters run here; they must not
// add rows to `table` (the arrays being walked never move).
// Writes straight into poses are noted in `poses`.
bool AdvanceRecords(TweenTable& table, float deltaTime, std::vector<std::function<void()>>& due,
                    runtime::detail::PoseStore& poses);

}  // namespace sorvi::tween::detail
