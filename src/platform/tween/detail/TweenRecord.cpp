#include "platform/tween/detail/TweenRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/detail/EaseCurve.h"
#include "platform/tween/detail/TweenTable.h"

namespace sorvi::tween::detail {
namespace {

using runtime::Quaternion;
using runtime::Transform;
using runtime::Vector3;
using runtime::detail::PoseStore;

constexpr double kRadToDeg = 57.29577951308232;
// More loops than this in one advance only happen with absurdly short loops; capping keeps the
// count inside an integer.
constexpr double kMaxLoopsPerAdvance = 1e9;

Transform& TransformOf(const TweenHooks& hooks) {
    return *static_cast<Transform*>(hooks.target.Get());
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
float& AxisIn(Vector3& v, uint8_t axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
// A copy with one axis replaced, built by selects rather than through a reference into the copy: a
// narrow store followed by a wide load of the same bytes stalls.
Vector3 WithAxis(Vector3 v, uint8_t axis, float value) {
    return {axis == 0 ? value : v.x, axis == 1 ? value : v.y, axis == 2 ? value : v.z};
}

// Keeps the start rotation in `from` and the shortest turn from it to `end` in `to`, as a unit axis
// and degrees. The turn is taken in the space both rotations are in (world or local), so the value at
// progress s is AngleAxis(s * degrees, axis) * start.
void StoreTurn(TweenValues& values, Quaternion start, Quaternion end) {
    Quaternion turn = end * Quaternion::Inverse(start);
    if (turn.w < 0.0f) {  // q and -q are the same rotation; the one with w >= 0 turns at most 180
        turn = {-turn.x, -turn.y, -turn.z, -turn.w};
    }
    const double sine =
        std::sqrt(static_cast<double>(turn.x) * turn.x + static_cast<double>(turn.y) * turn.y +
                  static_cast<double>(turn.z) * turn.z);
    Store(values.from, start);
    if (sine < 1e-9) {
        values.to = {0.0f, 1.0f, 0.0f, 0.0f};
        return;
    }
    const double degrees = 2.0 * std::atan2(sine, static_cast<double>(turn.w)) * kRadToDeg;
    values.to = {static_cast<float>(turn.x / sine), static_cast<float>(turn.y / sine),
                 static_cast<float>(turn.z / sine), static_cast<float>(degrees)};
}

// The eased progress at `fraction` of loop `loopIndex`: 0 at the start value, 1 at the end value.
// `ease(t)` evaluates the easing for t in [0, 1].
template <class EaseFn>
[[gnu::always_inline]] inline float ProgressWith(LoopType type, int32_t loopIndex, float fraction,
                                                 EaseFn ease) {
    switch (type) {
        case LoopType::Yoyo:
            return ease((loopIndex & 1) != 0 ? 1.0f - fraction : fraction);
        case LoopType::Incremental:
            return static_cast<float>(loopIndex) + ease(fraction);
        case LoopType::Restart:
            break;
    }
    return ease(fraction);
}

float Progress(const TweenRecord& record, int32_t loopIndex, float fraction) {
    return ProgressWith(record.loopType, loopIndex, fraction,
                        [&record](float t) { return Evaluate(record.ease, t); });
}

constexpr double kTolerance = runtime::Time::kTolerance;

// True while the clock is inside the current loop: the same test as a routine's wait, which is over
// once the time summed from the frames comes within the tolerance of it.
[[gnu::always_inline]] inline bool InsideLoop(double elapsed, float duration) {
    return elapsed + kTolerance < static_cast<double>(duration);
}

// The fraction of the current loop that has passed, in [0, 1] inside a loop.
[[gnu::always_inline]] inline float FractionOf(const TweenRecord& record) {
    return static_cast<float>(record.elapsed) / record.duration;
}

// The clock has reached the end of the current loop: counts the loops ended. True when the last one
// has ended.
bool CrossLoops(TweenRecord& record) {
    const double ended =
        std::min(std::floor((record.elapsed + kTolerance) / record.duration), kMaxLoopsPerAdvance);
    if (record.loops != kEndless && static_cast<double>(record.loopIndex) + ended >= record.loops) {
        record.loopIndex = record.loops - 1;
        record.elapsed = record.duration;
        return true;
    }
    record.loopIndex = static_cast<int32_t>(std::min<double>(record.loopIndex + ended, INT32_MAX));
    record.elapsed = std::max(0.0, record.elapsed - ended * record.duration);
    if (!InsideLoop(record.elapsed, record.duration)) {  // rounding of a huge loop count
        record.elapsed = 0.0;
    }
    return false;
}

// A loop without length ends as soon as it starts; an endless one rests at the end of its first loop.
bool AdvanceZeroLength(TweenRecord& record) {
    record.elapsed = 0.0;
    if (record.loops == kEndless) {
        return false;
    }
    record.loopIndex = record.loops - 1;
    return true;
}

// Moves the clock on by `deltaTime` seconds. True when the last loop has ended.
[[gnu::always_inline]] inline bool AdvanceClock(TweenRecord& record, float deltaTime) {
    if (!(record.duration > 0.0f)) {
        return AdvanceZeroLength(record);
    }
    record.elapsed += deltaTime;
    if (InsideLoop(record.elapsed, record.duration)) {
        return false;
    }
    return CrossLoops(record);
}

// Weighted form so that s = 1 lands exactly on the end value.
[[gnu::always_inline]] inline float Lerp(float a, float b, float s) {
    return a * (1.0f - s) + b * s;
}

// The kinds that go through the transform's API or a setter.
void ApplyOther(const TweenRecord& record, const TweenValues& values, const TweenHooks& hooks, float s,
                PoseStore& poses) {
    switch (record.kind) {
        case TweenKind::Float:
            hooks.set(Lerp(record.from, record.to, s));
            break;
        case TweenKind::Move:
            record.where.transform->SetPosition(
                Vector3::LerpUnclamped(ToVector(values.from), ToVector(values.to), s));
            break;
        case TweenKind::MoveAxis: {
            Transform& t = *record.where.transform;
            t.SetPosition(WithAxis(t.GetPosition(), record.axis, Lerp(record.from, record.to, s)));
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::RotateLocal:
        case TweenKind::LookAt: {
            const Quaternion q =
                Quaternion::AngleAxis(values.to[3] * s, ToVector(values.to)) * ToQuaternion(values.from);
            if (record.kind == TweenKind::RotateLocal) {
                *record.where.rotation = q.Normalized();  // Transform::SetLocalRotation
                poses.NoteWrite(record.poseIndex);
            } else {
                record.where.transform->SetRotation(q);
            }
            break;
        }
        case TweenKind::MoveLocal:
        case TweenKind::MoveAxisLocal:
        case TweenKind::Scale:
        case TweenKind::ScaleAxis:
            break;
    }
}

// Writes the value at progress `s` of a local position or scale kind straight into the pose, and notes it.
[[gnu::always_inline]] inline void ApplyToPose(const TweenRecord& record, const TweenValues& values, float s,
                                               PoseStore& poses) {
    if (WritesPoseAxis(record.kind)) {
        *record.where.axis = Lerp(record.from, record.to, s);
    } else {
        *record.where.vector = Vector3::LerpUnclamped(ToVector(values.from), ToVector(values.to), s);
    }
    poses.NoteWrite(record.poseIndex);
}

// Writes the value at progress `s` (0 at the start value, 1 at the end value, more for later
// incremental loops and overshooting easings) into the live target.
void ApplyAt(const TweenRecord& record, const TweenValues& values, const TweenHooks& hooks, float s,
             PoseStore& poses) {
    if (WritesPose(record.kind)) {
        ApplyToPose(record, values, s, poses);
    } else {
        ApplyOther(record, values, hooks, s, poses);
    }
}

}  // namespace

void StartRecord(TweenRecord& record, TweenValues& values, const TweenHooks& hooks) {
    record.started = true;
    if (record.kind == TweenKind::Float) {
        record.from = hooks.get();
        return;
    }
    Transform& t = TransformOf(hooks);
    switch (record.kind) {
        case TweenKind::Move:
            Store(values.from, t.GetPosition());
            break;
        case TweenKind::MoveLocal:
            Store(values.from, t.GetLocalPosition());
            break;
        case TweenKind::MoveAxis:
            record.from = AxisOf(t.GetPosition(), record.axis);
            break;
        case TweenKind::MoveAxisLocal:
            record.from = AxisOf(t.GetLocalPosition(), record.axis);
            break;
        case TweenKind::Scale:
            Store(values.from, t.GetLocalScale());
            break;
        case TweenKind::ScaleAxis:
            record.from = AxisOf(t.GetLocalScale(), record.axis);
            break;
        case TweenKind::Rotate:
            StoreTurn(values, t.GetRotation(), Quaternion::Euler(ToVector(values.to)));
            break;
        case TweenKind::RotateLocal:
            StoreTurn(values, t.GetLocalRotation(), Quaternion::Euler(ToVector(values.to)));
            break;
        case TweenKind::LookAt: {
            const Quaternion start = t.GetRotation();
            const Vector3 direction = ToVector(values.to) - t.GetPosition();
            const bool turns = direction.SqrMagnitude() >= Vector3::kEpsilon * Vector3::kEpsilon;
            StoreTurn(values, start, turns ? Quaternion::LookRotation(direction, Vector3::Up()) : start);
            break;
        }
        case TweenKind::Float:
            break;
    }
}

TweenWhere WhereOf(TweenKind kind, runtime::Transform& target, uint8_t axis) {
    const runtime::detail::PoseSlot& pose = target.PoseStorage();
    switch (kind) {
        case TweenKind::MoveLocal:
            return {.vector = pose.position};
        case TweenKind::MoveAxisLocal:
            return {.axis = &AxisIn(*pose.position, axis)};
        case TweenKind::Scale:
            return {.vector = pose.scale};
        case TweenKind::ScaleAxis:
            return {.axis = &AxisIn(*pose.scale, axis)};
        case TweenKind::RotateLocal:
            return {.rotation = pose.rotation};
        default:
            return {.transform = &target};
    }
}

void ApplyFinal(TweenRecord& record, const TweenValues& values, const TweenHooks& hooks, PoseStore& poses) {
    if (record.loops != kEndless) {
        record.loopIndex = record.loops - 1;
        record.elapsed = record.duration;
    }
    ApplyAt(record, values, hooks, Progress(record, record.loopIndex, 1.0f), poses);
}

namespace {

enum class StepResult {
    Running,   // still going
    Finished,  // its last loop ended this step: its callback is due; marked dead
    Ended,     // its target is gone, or a getter ended it: no callback; marked dead
};

[[gnu::always_inline]] inline bool TargetLives(const TweenRecord& record, const TweenHooks& hooks) {
    return record.poseGeneration != nullptr ? *record.poseGeneration == record.generation
                                            : hooks.target.Get() != nullptr;
}

// One frame of one live record: start it if needed, move its clock on and write its value.
[[gnu::noinline]] StepResult Step(TweenRecord& record, TweenValues& values, const TweenHooks& hooks,
                                  float deltaTime, PoseStore& poses) {
    if (!TargetLives(record, hooks)) {
        record.dead = true;
        return StepResult::Ended;
    }
    if (!record.started) {
        StartRecord(record, values, hooks);
        if (record.dead || !TargetLives(record, hooks)) {
            record.dead = true;
            return StepResult::Ended;
        }
    }
    if (AdvanceClock(record, deltaTime)) {
        record.dead = true;
        ApplyAt(record, values, hooks, Progress(record, record.loopIndex, 1.0f), poses);
        return StepResult::Finished;
    }
    const float fraction = record.duration > 0.0f ? FractionOf(record) : 1.0f;
    ApplyAt(record, values, hooks, Progress(record, record.loopIndex, fraction), poses);
    return StepResult::Running;
}

// The same frame for the common case, made for easing E: a started tween of the local position or
// scale, its target alive, staying inside its loop. False, with nothing changed, for any other case
// (Step handles it). Same arithmetic as Step, so the same results; with 0 <= elapsed < duration the
// progress is already in [0, 1], where Evaluate's clamp changes nothing.
template <Ease E>
[[gnu::always_inline]] inline bool StepInsideLoop(TweenRecord& record, const TweenValues& values,
                                                  float deltaTime, PoseStore& poses) {
    if (!record.started || !WritesPose(record.kind) || *record.poseGeneration != record.generation ||
        !(record.duration > 0.0f)) {
        return false;
    }
    const double elapsed = record.elapsed + deltaTime;
    if (!(elapsed >= 0.0 && InsideLoop(elapsed, record.duration))) {
        return false;
    }
    record.elapsed = elapsed;
    const float s = ProgressWith(record.loopType, record.loopIndex, FractionOf(record),
                                 [](float t) { return EaseCurve<E>(t); });
    ApplyToPose(record, values, s, poses);
    return true;
}

// Advances the rows from `begin` on while they have easing E (dead ones are skipped); returns the
// first row of another easing, or the end. The arrays do not move during the walk.
template <Ease E>
size_t AdvanceRun(TweenTable& table, size_t begin, float deltaTime, std::vector<std::function<void()>>& due,
                  bool& ended, PoseStore& poses) {
    TweenRecord* const records = table.records.data();
    TweenValues* const values = table.values.data();
    TweenHooks* const hooks = table.hooks.data();
    const size_t count = table.Size();
    size_t i = begin;
    for (; i < count && records[i].ease == E; ++i) {
        TweenRecord& r = records[i];
        if (r.dead || StepInsideLoop<E>(r, values[i], deltaTime, poses)) {
            continue;
        }
        const StepResult result = Step(r, values[i], hooks[i], deltaTime, poses);
        if (result == StepResult::Running) {
            continue;
        }
        ended = true;
        if (result == StepResult::Finished && hooks[i].onComplete) {
            due.push_back(std::move(hooks[i].onComplete));
        }
    }
    return i;
}

}  // namespace

bool AdvanceRecords(TweenTable& table, float deltaTime, std::vector<std::function<void()>>& due,
                    PoseStore& poses) {
    bool ended = false;
    // One dispatch per run of tweens of one easing (scenes make them in batches), so the easing is
    // inlined into the loop instead of called per tween.
    for (size_t i = 0; i < table.Size();) {
        i = WithEase(table.records[i].ease,
                     [&]<Ease E>() { return AdvanceRun<E>(table, i, deltaTime, due, ended, poses); });
    }
    return ended;
}

}  // namespace sorvi::tween::detail
