#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/detail/TweenRecord.h"

namespace sorvi::tween::detail {
namespace {

using runtime::Quaternion;
using runtime::Transform;
using runtime::Vector3;

constexpr double kRadToDeg = 57.29577951308232;
// More loops than this in one advance only happen with absurdly short loops; capping keeps the
// count inside an integer.
constexpr double kMaxLoopsPerAdvance = 1e9;

Transform& TransformOf(const TweenRecord& record) {
    return *static_cast<Transform*>(record.target.Get());
}

Vector3 ToVector(const std::array<float, 4>& a) {
    return {a[0], a[1], a[2]};
}
void Store(std::array<float, 4>& a, Vector3 v) {
    a = {v.x, v.y, v.z, 0.0f};
}
void Store(std::array<float, 4>& a, Quaternion q) {
    a = {q.x, q.y, q.z, q.w};
}
Quaternion ToQuaternion(const std::array<float, 4>& a) {
    return {a[0], a[1], a[2], a[3]};
}

float AxisOf(Vector3 v, uint8_t axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
// A copy with one axis replaced, built by selects rather than through a reference into the copy: a
// narrow store followed by a wide load of the same bytes stalls the frame's hottest path.
Vector3 WithAxis(Vector3 v, uint8_t axis, float value) {
    return {axis == 0 ? value : v.x, axis == 1 ? value : v.y, axis == 2 ? value : v.z};
}

// Keeps the start rotation in `from` and the shortest turn from it to `end` in `to`, as a unit axis
// and degrees. The turn is taken in the space both rotations are in (world or local), so the value at
// progress s is AngleAxis(s * degrees, axis) * start.
void StoreTurn(TweenRecord& record, Quaternion start, Quaternion end) {
    Quaternion turn = end * Quaternion::Inverse(start);
    if (turn.w < 0.0f) {  // q and -q are the same rotation; the one with w >= 0 turns at most 180
        turn = {-turn.x, -turn.y, -turn.z, -turn.w};
    }
    const double sine =
        std::sqrt(static_cast<double>(turn.x) * turn.x + static_cast<double>(turn.y) * turn.y +
                  static_cast<double>(turn.z) * turn.z);
    Store(record.from, start);
    if (sine < 1e-9) {
        record.to = {0.0f, 1.0f, 0.0f, 0.0f};
        return;
    }
    const double degrees = 2.0 * std::atan2(sine, static_cast<double>(turn.w)) * kRadToDeg;
    record.to = {static_cast<float>(turn.x / sine), static_cast<float>(turn.y / sine),
                 static_cast<float>(turn.z / sine), static_cast<float>(degrees)};
}

[[gnu::always_inline]] inline float Progress(const TweenRecord& record, int32_t loopIndex, float fraction) {
    switch (record.loopType) {
        case LoopType::Yoyo:
            return Evaluate(record.ease, (loopIndex & 1) != 0 ? 1.0f - fraction : fraction);
        case LoopType::Incremental:
            return static_cast<float>(loopIndex) + Evaluate(record.ease, fraction);
        case LoopType::Restart:
            break;
    }
    return Evaluate(record.ease, fraction);
}

// Moves the clock on by `deltaTime` seconds. True when the last loop has ended.
bool AdvanceClock(TweenRecord& record, float deltaTime) {
    if (!(record.duration > 0.0f)) {
        // A loop without length ends as soon as it starts; an endless one rests at the end of its
        // first loop.
        record.elapsed = 0.0f;
        if (record.loops == kEndless) {
            return false;
        }
        record.loopIndex = record.loops - 1;
        return true;
    }
    record.elapsed += deltaTime;
    if (record.elapsed < record.duration) {
        return false;
    }
    const double ended =
        std::min(std::floor(static_cast<double>(record.elapsed) / record.duration), kMaxLoopsPerAdvance);
    if (record.loops != kEndless && static_cast<double>(record.loopIndex) + ended >= record.loops) {
        record.loopIndex = record.loops - 1;
        record.elapsed = record.duration;
        return true;
    }
    record.loopIndex = static_cast<int32_t>(std::min<double>(record.loopIndex + ended, INT32_MAX));
    record.elapsed = std::max(0.0f, static_cast<float>(record.elapsed - ended * record.duration));
    if (record.elapsed >= record.duration) {  // rounding of a huge loop count
        record.elapsed = 0.0f;
    }
    return false;
}

// Writes the value at progress `s` (0 at the start value, 1 at the end value, more for later
// incremental loops and overshooting easings) into the live target.
[[gnu::always_inline]] inline void ApplyAt(const TweenRecord& record, runtime::Object& target,
                                           const TweenHooks& hooks, float s) {
    // Weighted form so that s = 1 lands exactly on the end value.
    const auto lerp = [s](float a, float b) { return a * (1.0f - s) + b * s; };
    if (record.kind == TweenKind::Float) {
        hooks.set(lerp(record.from[0], record.to[0]));
        return;
    }
    Transform& t = static_cast<Transform&>(target);
    switch (record.kind) {
        case TweenKind::Move:
            t.SetPosition(Vector3::LerpUnclamped(ToVector(record.from), ToVector(record.to), s));
            break;
        case TweenKind::MoveLocal:
            t.SetLocalPosition(Vector3::LerpUnclamped(ToVector(record.from), ToVector(record.to), s));
            break;
        case TweenKind::MoveAxis:
            t.SetPosition(WithAxis(t.GetPosition(), record.axis, lerp(record.from[0], record.to[0])));
            break;
        case TweenKind::MoveAxisLocal:
            t.SetLocalPosition(
                WithAxis(t.GetLocalPosition(), record.axis, lerp(record.from[0], record.to[0])));
            break;
        case TweenKind::Scale:
            t.SetLocalScale(Vector3::LerpUnclamped(ToVector(record.from), ToVector(record.to), s));
            break;
        case TweenKind::ScaleAxis:
            t.SetLocalScale(WithAxis(t.GetLocalScale(), record.axis, lerp(record.from[0], record.to[0])));
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal:
        case TweenKind::LookAt: {
            const Quaternion q =
                Quaternion::AngleAxis(record.to[3] * s, ToVector(record.to)) * ToQuaternion(record.from);
            if (record.kind == TweenKind::RotateLocal) {
                t.SetLocalRotation(q);
            } else {
                t.SetRotation(q);
            }
            break;
        }
        case TweenKind::Float:
            break;
    }
}

}  // namespace

void StartRecord(TweenRecord& record, const TweenHooks& hooks) {
    record.started = true;
    if (record.kind == TweenKind::Float) {
        record.from[0] = hooks.get();
        return;
    }
    Transform& t = TransformOf(record);
    switch (record.kind) {
        case TweenKind::Move:
            Store(record.from, t.GetPosition());
            break;
        case TweenKind::MoveLocal:
            Store(record.from, t.GetLocalPosition());
            break;
        case TweenKind::MoveAxis:
            record.from[0] = AxisOf(t.GetPosition(), record.axis);
            break;
        case TweenKind::MoveAxisLocal:
            record.from[0] = AxisOf(t.GetLocalPosition(), record.axis);
            break;
        case TweenKind::Scale:
            Store(record.from, t.GetLocalScale());
            break;
        case TweenKind::ScaleAxis:
            record.from[0] = AxisOf(t.GetLocalScale(), record.axis);
            break;
        case TweenKind::Rotate:
            StoreTurn(record, t.GetRotation(), Quaternion::Euler(ToVector(record.to)));
            break;
        case TweenKind::RotateLocal:
            StoreTurn(record, t.GetLocalRotation(), Quaternion::Euler(ToVector(record.to)));
            break;
        case TweenKind::LookAt: {
            const Quaternion start = t.GetRotation();
            const Vector3 direction = ToVector(record.to) - t.GetPosition();
            const bool turns = direction.SqrMagnitude() >= Vector3::kEpsilon * Vector3::kEpsilon;
            StoreTurn(record, start, turns ? Quaternion::LookRotation(direction, Vector3::Up()) : start);
            break;
        }
        case TweenKind::Float:
            break;
    }
}

void ApplyFinal(TweenRecord& record, const TweenHooks& hooks) {
    if (record.loops != kEndless) {
        record.loopIndex = record.loops - 1;
        record.elapsed = record.duration;
    }
    ApplyAt(record, *record.target.Get(), hooks, Progress(record, record.loopIndex, 1.0f));
}

namespace {

enum class StepResult {
    Running,   // still going
    Finished,  // its last loop ended this step: its callback is due; marked dead
    Ended,     // its target is gone, or a getter ended it: no callback; marked dead
};

// One frame of one live record: start it if needed, move its clock on and write its value.
// Forced inline, with Progress and ApplyAt: a call per tween cost more than its arithmetic.
[[gnu::always_inline]] inline StepResult Step(TweenRecord& record, const TweenHooks& hooks, float deltaTime) {
    runtime::Object* target = record.target.Get();
    if (target == nullptr) {
        record.dead = true;
        return StepResult::Ended;
    }
    if (!record.started) {
        StartRecord(record, hooks);
        if (record.dead || !record.target.Get()) {
            record.dead = true;
            return StepResult::Ended;
        }
    }
    if (AdvanceClock(record, deltaTime)) {
        record.dead = true;
        ApplyAt(record, *target, hooks, Progress(record, record.loopIndex, 1.0f));
        return StepResult::Finished;
    }
    const float fraction = record.duration > 0.0f ? record.elapsed / record.duration : 1.0f;
    ApplyAt(record, *target, hooks, Progress(record, record.loopIndex, fraction));
    return StepResult::Running;
}

}  // namespace

bool AdvanceRecords(std::span<TweenRecord> records, std::span<TweenHooks> hooks, float deltaTime,
                    std::vector<std::function<void()>>& due) {
    bool ended = false;
    for (size_t i = 0; i < records.size(); ++i) {
        TweenRecord& r = records[i];
        if (r.dead) {
            continue;
        }
        const StepResult result = Step(r, hooks[i], deltaTime);
        if (result == StepResult::Running) {
            continue;
        }
        ended = true;
        if (result == StepResult::Finished && hooks[i].onComplete) {
            due.push_back(std::move(hooks[i].onComplete));
        }
    }
    return ended;
}

}  // namespace sorvi::tween::detail
