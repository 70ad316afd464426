#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sorvi::tween::detail {

// What a tween animates.
enum class TweenKind : uint8_t {
    Move,           // world position
    MoveLocal,      // local position
    MoveAxis,       // one axis of the world position
    MoveAxisLocal,  // one axis of the local position
    Scale,          // local scale
    ScaleAxis,      // one axis of the local scale
    Rotate,         // world rotation
    RotateLocal,    // local rotation
    LookAt,         // world rotation, towards a world point
    Float,          // any float, through a getter and a setter
};

// The per-frame state of one tween (72 bytes), kept by value in one array so a frame walks memory in
// order. What the frame does not touch for most tweens lives apart at the same index: the id (only
// handles look it up) and the callbacks, getters and setters (TweenHooks).
struct TweenRecord {
    runtime::Ref<runtime::Object> target;  // a Transform for every kind but Float
    float elapsed = 0.0f;                  // seconds into the current loop
    float duration = 0.0f;                 // seconds of one loop, >= 0
    int32_t loopIndex = 0;                 // loops finished so far (stops counting at INT32_MAX)
    int32_t loops = 1;                     // >= 1, or kEndless
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;      // 0, 1, 2 for the one-axis kinds
    bool started = false;  // start values read
    bool dead = false;     // ended; removed at the next compaction
    // Before the start: `to` holds the request (end value, Euler angles or world point). After it:
    // vector and float kinds keep start in `from` and end in `to`; rotation kinds keep the start
    // rotation (x, y, z, w) in `from` and the turn to the end as a unit axis (x, y, z) and degrees (w)
    // in `to`.
    std::array<float, 4> from{};
    std::array<float, 4> to{};
};
static_assert(sizeof(TweenRecord) <= 72, "the frame walks these: keep them small");

struct TweenHooks {
    std::function<void()> onComplete;
    std::function<float()> get;      // Float only
    std::function<void(float)> set;  // Float only
};

// Reads the start value of a live target and prepares `to` for ApplyAt. The Float getter runs here.
void StartRecord(TweenRecord& record, const TweenHooks& hooks);
// Jumps to the end of the last loop and writes that value (started record, live target).
void ApplyFinal(TweenRecord& record, const TweenHooks& hooks);

// One frame of every live record in `records` (with `hooks` at the same indices): each starts if
// needed, moves its clock on by `deltaTime` and writes its value; records that end are marked dead,
// and the callbacks of those whose last loop ended are moved into `due`. True when any record ended.
// Getters and setters run here; they must not move the arrays being walked.
bool AdvanceRecords(std::span<TweenRecord> records, std::span<TweenHooks> hooks, float deltaTime,
                    std::vector<std::function<void()>>& due);

}  // namespace sorvi::tween::detail
