#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sorvi::runtime {
class Transform;
namespace detail {
class PoseStore;
}
}  // namespace sorvi::runtime

namespace sorvi::tween::detail {

// What a tween animates. The first four write straight into the target's pose (the frame's fast
// path), the first two of them one axis only.
enum class TweenKind : uint8_t {
    MoveAxisLocal,  // one axis of the local position
    ScaleAxis,      // one axis of the local scale
    MoveLocal,      // local position
    Scale,          // local scale
    Move,           // world position
    MoveAxis,       // one axis of the world position
    Rotate,         // world rotation
    RotateLocal,    // local rotation
    LookAt,         // world rotation, towards a world point
    Float,          // any float, through a getter and a setter
};

constexpr bool WritesPose(TweenKind kind) {
    return kind <= TweenKind::Scale;
}
constexpr bool WritesPoseAxis(TweenKind kind) {
    return kind <= TweenKind::ScaleAxis;
}

// What a frame writes (nothing for Float). Local kinds write straight into the target's pose storage
// (stable for the target's life, see Transform::PoseStorage); world kinds go through the transform's
// parent chain.
union TweenWhere {
    runtime::Transform* transform;  // Move, MoveAxis, Rotate, LookAt
    runtime::Vector3* vector;       // MoveLocal (position), Scale (scale)
    float* axis;                    // MoveAxisLocal, ScaleAxis: that axis of the position or scale
    runtime::Quaternion* rotation;  // RotateLocal
};

// The per-frame state of one tween (56 bytes), kept by value in one array so a frame walks memory in
// order. What the frame does not touch for most tweens lives apart at the same index: the start and
// end vectors (TweenValues), the id (only handles look it up), and the target handle, callbacks,
// getters and setters (TweenHooks).
struct TweenRecord {
    // Transform kinds check their target through its pose: the slot's generation and `generation`,
    // its value when the tween was made, differ once the transform is destroyed (they would meet again
    // only after 2^32 reuses of the slot within the tween's life). Float (nullptr here) checks the
    // handle in TweenHooks.
    const uint32_t* poseGeneration = nullptr;
    TweenWhere where{nullptr};
    // Seconds into the current loop, summed in double like the Engine's clock, so that a loop ends in
    // the frame in which a routine waiting as long resumes (runtime::Time::kTolerance).
    double elapsed = 0.0;
    float duration = 0.0f;  // seconds of one loop, >= 0
    int32_t loopIndex = 0;  // loops finished so far (stops counting at INT32_MAX)
    int32_t loops = 1;      // >= 1, or kEndless
    // One-axis and Float kinds: the start value (once started) and the end value.
    float from = 0.0f;
    float to = 0.0f;
    uint32_t generation = 0;
    // The target's slot in the Engine's pose store, noted there after each write straight into it.
    uint32_t poseIndex = 0;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t axis : 2 = 0;      // 0, 1, 2 for the one-axis kinds
    bool started : 1 = false;  // start values read
    bool dead : 1 = false;     // ended; removed at the next compaction
};
static_assert(sizeof(TweenRecord) <= 56, "the frame walks these: keep them small");

// The start and end of the vector and rotation kinds. Before the start `to` holds the request (end
// value, Euler angles or world point). After it: vector kinds keep start in `from` and end in `to`;
// rotation kinds keep the start rotation (x, y, z, w) in `from` and the turn to the end as a unit axis
// (x, y, z) and degrees (w) in `to`.
struct TweenValues {
    std::array<float, 4> from{};
    std::array<float, 4> to{};
};

struct TweenHooks {
    runtime::Ref<runtime::Object> target;  // a Transform for every kind but Float
    std::function<void()> onComplete;
    std::function<float()> get;      // Float only
    std::function<void(float)> set;  // Float only
};

// Where a tween of `kind` on `target` writes (`axis` for the one-axis kinds); Float has no target.
TweenWhere WhereOf(TweenKind kind, runtime::Transform& target, uint8_t axis);
// Reads the start value of a live target and prepares the values for the frame. The Float getter
// runs here.
void StartRecord(TweenRecord& record, TweenValues& values, const TweenHooks& hooks);
// Jumps to the end of the last loop and writes that value (started record, live target).
void ApplyFinal(TweenRecord& record, const TweenValues& values, const TweenHooks& hooks,
                runtime::detail::PoseStore& poses);

}  // namespace sorvi::tween::detail
