/*
 * Creates tweens, advances them once per frame and ends them, keeping their data in parallel
 * arrays indexed by row. Getters and setters can call back into the service while rows are being
 * walked, so mWalkDepth marks a walk: until it returns to zero, new tweens go to mIncoming, ended
 * ones are only marked dead, and completion callbacks wait in mDue. Settle closes a walk by
 * compacting the tables and then running the callbacks. Slots are raw pointers into the arrays, to
 * be used at once and not kept.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::tween {

using detail::TweenHooks;
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenTable;
using detail::TweenWhere;

namespace {

// "Player/Body (Transform)" for log lines; float targets may be any object.
std::string Describe(const runtime::Object& target) {
    if (const auto* c = dynamic_cast<const runtime::Component*>(&target)) {
        return c->Describe();
    }
    if (const auto* o = dynamic_cast<const runtime::GameObject*>(&target)) {
        return o->Path();
    }
    return "an object";
}

std::array<float, 4> Padded(runtime::Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

}  // namespace

// The registered system captures this, so the service must stay at its address for as long as the
// engine can run its systems.
Tweens::Tweens(runtime::Engine& engine) : mEngine(engine) {
    mEngine.AddSystem(runtime::Phase::Tweens, runtime::system_priority::kTweens, "Tweens",
                      [this] { Advance(mEngine.GetTime().DeltaTime()); });
}

Tweens::~Tweens() = default;

Tween Tweens::Create(TweenKind kind, runtime::Object& target, TweenWhere where, float duration,
                     const char* what) {
    // NaN and infinity fail isfinite; these and a negative such as -0.5 become 0, and the caller
    // still gets a working handle.
    if (!std::isfinite(duration) || duration < 0.0f) {
        mEngine.GetLog().Error(std::string("Tweens: ") + what + " on " + Describe(target) +
                               ": the duration " + runtime::FloatText(duration) +
                               " is not a number of seconds >= 0; the tween jumps to its end");
        duration = 0.0f;
    }
    TweenRecord record;
    // The cast holds because only TweenFloat passes an arbitrary object, and it uses the Float
    // kind; the other creating methods take a Transform.
    if (kind != TweenKind::Float) {
        const runtime::detail::PoseSlot& pose = static_cast<runtime::Transform&>(target).PoseStorage();
        // Both the address of the generation and its present value are kept, so that a later
        // change to it can be detected.
        record.poseGeneration = pose.generation;
        record.generation = *pose.generation;
        record.poseIndex = pose.index;
    }
    record.where = where;
    record.kind = kind;
    record.duration = duration;
    TweenHooks hooks;
    hooks.target = runtime::Ref<runtime::Object>(target);
    // Ids only grow, and Find's binary search over mLive depends on that order.
    const uint64_t id = mNextId++;
    // Adding to mLive during a walk could reallocate its arrays under the pointers the walk holds.
    if (mWalkDepth > 0) {
        mIncoming.Add(record, id, std::move(hooks));
    } else {
        mLive.Add(record, id, std::move(hooks));
    }
    return Tween(this, id);
}

// Shared by the tweens with a three-component goal, which goes into the row's values. Axis 0 is a
// placeholder, since these kinds do not work on a single axis.
Tween Tweens::CreateToward(TweenKind kind, runtime::Transform& target, runtime::Vector3 request,
                           float duration, const char* what) {
    Tween t = Create(kind, target, detail::WhereOf(kind, target, 0), duration, what);
    // The row was added just now and is not dead, so Find cannot come back empty.
    Find(t.Id()).values->to = Padded(request);
    return t;
}

Tween Tweens::Move(runtime::Transform& target, runtime::Vector3 to, float duration) {
    return CreateToward(TweenKind::Move, target, to, duration, "Move");
}

Tween Tweens::MoveLocal(runtime::Transform& target, runtime::Vector3 to, float duration) {
    return CreateToward(TweenKind::MoveLocal, target, to, duration, "MoveLocal");
}

Tween Tweens::MoveAxis(runtime::Transform& target, Axis axis, float to, float duration, Space space) {
    const TweenKind kind = space == Space::World ? TweenKind::MoveAxis : TweenKind::MoveAxisLocal;
    const auto axisIndex = static_cast<uint8_t>(axis);
    Tween t = Create(kind, target, detail::WhereOf(kind, target, axisIndex), duration, "MoveAxis");
    // A single-axis goal is one float and lives in the record, not in the values that CreateToward
    // fills. The axis is needed twice: for WhereOf and in the record.
    TweenRecord& r = *Find(t.Id()).record;
    r.axis = axisIndex;
    r.to = to;
    return t;
}

Tween Tweens::Rotate(runtime::Transform& target, runtime::Vector3 eulerDegrees, float duration) {
    return CreateToward(TweenKind::Rotate, target, eulerDegrees, duration, "Rotate");
}

Tween Tweens::RotateLocal(runtime::Transform& target, runtime::Vector3 eulerDegrees, float duration) {
    return CreateToward(TweenKind::RotateLocal, target, eulerDegrees, duration, "RotateLocal");
}

Tween Tweens::Scale(runtime::Transform& target, runtime::Vector3 to, float duration) {
    return CreateToward(TweenKind::Scale, target, to, duration, "Scale");
}

Tween Tweens::ScaleAxis(runtime::Transform& target, Axis axis, float to, float duration) {
    const auto axisIndex = static_cast<uint8_t>(axis);
    Tween t = Create(TweenKind::ScaleAxis, target, detail::WhereOf(TweenKind::ScaleAxis, target, axisIndex),
                     duration, "ScaleAxis");
    TweenRecord& r = *Find(t.Id()).record;
    r.axis = axisIndex;
    r.to = to;
    return t;
}

// The goal stored is the world point itself; no rotation is worked out at this stage.
Tween Tweens::LookAt(runtime::Transform& target, runtime::Vector3 worldPoint, float duration) {
    return CreateToward(TweenKind::LookAt, target, worldPoint, duration, "LookAt");
}

Tween Tweens::TweenFloat(runtime::Object& target, Getter get, Setter set, float to, float duration) {
    // Checked before Create, so a refusal leaves no row behind. The empty handle returned has no
    // owner, and calls chained onto it do nothing.
    if (!get || !set) {
        mEngine.GetLog().Error("Tweens: TweenFloat on " + Describe(target) +
                               ": the getter and the setter must both be set; no tween was made");
        return {};
    }
    // There is no transform to point at; the target serves to tie the tween to an object's
    // lifetime and to name it in log lines.
    Tween t = Create(TweenKind::Float, target, TweenWhere{nullptr}, duration, "TweenFloat");
    Slot slot = Find(t.Id());
    slot.record->to = to;
    slot.hooks->get = std::move(get);
    slot.hooks->set = std::move(set);
    return t;
}

// A dead row stays in the table until compaction, so it yields an empty Slot here; that is what
// makes an ended tween impossible to find by id.
template <class Table>
Tweens::Slot Tweens::SlotAt(Table& table, size_t i) {
    return table.records[i].dead ? Slot{} : Slot{&table.records[i], &table.values[i], &table.hooks[i]};
}

// Looks in mLive by binary search, then in mIncoming one by one. With live ids 4, 7, 9, id 7 is
// found at row 1, while id 5 lands on 7, does not match and goes on to mIncoming.
Tweens::Slot Tweens::Find(uint64_t id) {
    // The newest tween is the one most often configured: check it before searching.
    const std::vector<uint64_t>& ids = mLive.ids;
    const auto it =
        !ids.empty() && ids.back() == id ? ids.end() - 1 : std::lower_bound(ids.begin(), ids.end(), id);
    if (it != ids.end() && *it == id) {
        return SlotAt(mLive, static_cast<size_t>(it - ids.begin()));
    }
    for (size_t i = 0; i < mIncoming.Size(); ++i) {
        if (mIncoming.ids[i] == id) {
            return SlotAt(mIncoming, i);
        }
    }
    return {};
}

// Only marks the row. Removing it here would shift the rows after it while a walk may be indexing
// them.
void Tweens::End(TweenRecord& record) {
    record.dead = true;
    mNeedsCompaction = true;
}

// Ends one tween at its final value and queues its callback in `due` instead of running it. False
// means it was not completed: it is endless, its target is gone, or its own getter ended it. Call
// it with mWalkDepth raised, because it runs getters and setters while holding the slot.
bool Tweens::Finish(Slot slot, bool withCallback, std::vector<std::function<void()>>& due) {
    TweenRecord& r = *slot.record;
    if (r.loops == kEndless) {
        return false;
    }
    if (!slot.hooks->target.Get()) {
        End(r);  // its target is gone: it ends quietly
        return false;
    }
    // A tween completed before its first advance has no start value yet, so it is started first.
    if (!r.started) {
        detail::StartRecord(r, *slot.values, *slot.hooks);
        if (r.dead || !slot.hooks->target.Get()) {  // the getter ended it
            return false;
        }
    }
    // Marked dead before the final value is applied, so a setter that kills or completes this same
    // tween finds nothing and cannot recurse.
    End(r);
    if (withCallback && slot.hooks->onComplete) {
        due.push_back(std::move(slot.hooks->onComplete));
    }
    detail::ApplyFinal(r, *slot.values, *slot.hooks, mEngine.GetPoseStore());
    return true;
}

void Tweens::Advance(float deltaTime) {
    if (mAdvancing) {
        return;  // a getter or setter asked for another advance inside this one
    }
    mAdvancing = true;
    ++mWalkDepth;
    // Tweens made from here on wait in mIncoming and first move next frame.
    if (detail::AdvanceRecords(mLive, deltaTime, mDue, mEngine.GetPoseStore())) {
        mNeedsCompaction = true;
    }
    --mWalkDepth;
    mAdvancing = false;
    // A separate vector is needed: Settle appends mDue to its argument, so passing mDue itself
    // would grow the vector being looped over.
    std::vector<std::function<void()>> none;
    Settle(none);
}

// Must run only with mWalkDepth at zero, since it moves rows. The newcomers have higher ids than
// the rows already in mLive, so taking them in after those keeps the order Find needs.
void Tweens::Compact() {
    if (mNeedsCompaction) {
        mLive.RemoveDead();
    }
    mLive.TakeLive(mIncoming);
    mNeedsCompaction = false;
}

void Tweens::Settle(std::vector<std::function<void()>>& due) {
    if (mWalkDepth > 0) {  // inside a walk: everything waits for its end
        for (auto& callback : due) {
            mDue.push_back(std::move(callback));
        }
        return;
    }
    Compact();
    // Callbacks held back during the walk (those of the advance itself, or of completions asked for
    // by its getters and setters) run after the caller's own.
    for (auto& callback : mDue) {
        due.push_back(std::move(callback));
    }
    // Emptied before any callback runs, because a callback may complete another tween and enter
    // Settle again, which would collect these entries a second time.
    mDue.clear();
    RunCallbacks(due);
}

// Runs after compaction and outside any walk, so tweens made by a callback go straight into mLive.
// `due` belongs to the caller's frame, so nested calls do not touch it.
void Tweens::RunCallbacks(std::vector<std::function<void()>>& due) {
    for (auto& callback : due) {
        runtime::Guarded(mEngine.GetLog(), "Tweens", "a completion callback", callback);
    }
}

// Matches by address, so only tweens made on exactly this object end. Their values stay where they
// are and their callbacks are dropped.
int Tweens::Kill(const runtime::Object& target) {
    int killed = 0;
    const auto kill = [&](auto& table) {
        for (size_t i = 0; i < table.Size(); ++i) {
            if (!table.records[i].dead && table.hooks[i].target.Get() == &target) {
                End(table.records[i]);
                ++killed;
            }
        }
    };
    kill(mLive);
    kill(mIncoming);
    if (mWalkDepth == 0) {
        Compact();
    }
    return killed;
}

int Tweens::CompleteAll(bool withCallbacks) {
    std::vector<std::function<void()>> due;
    int completed = 0;
    // Getters and setters run during the walk; tweens they make wait in mIncoming, whose rows stay put
    // as it grows, and are completed too (by index, up to its size at each step).
    const auto complete = [&](auto& table) {
        for (size_t i = 0; i < table.Size(); ++i) {
            if (const Slot slot = SlotAt(table, i); slot && Finish(slot, withCallbacks, due)) {
                ++completed;
            }
        }
    };
    // Keeps mLive's rows in place during both loops. It has to be lowered again before Settle,
    // which otherwise treats the call as nested and only parks the callbacks.
    ++mWalkDepth;
    complete(mLive);
    complete(mIncoming);
    --mWalkDepth;
    Settle(due);
    return completed;
}

// Dead rows may still be waiting for compaction, so table sizes would count too many.
size_t Tweens::RunningCount() const {
    const auto running = [](const auto& table) {
        return static_cast<size_t>(std::count_if(table.records.begin(), table.records.end(),
                                                 [](const TweenRecord& r) { return !r.dead; }));
    };
    return running(mLive) + running(mIncoming);
}

void Tweens::SetEase(uint64_t id, Ease ease) {
    if (Slot slot = Find(id)) {
        // A value outside the enum counts as Linear (as Evaluate does); the frame groups tweens by
        // their stored easing, so it stores Linear.
        slot.record->ease = EaseName(ease).empty() ? Ease::Linear : ease;
    }
}

// A count of -3 is logged and becomes 1, 0 becomes 1 silently, and -1 is kept as endless.
void Tweens::SetLoops(uint64_t id, int count, LoopType type) {
    Slot slot = Find(id);
    if (!slot) {
        return;
    }
    if (count < kEndless) {
        // The target can be destroyed before the tween's row is marked dead, so it may be null
        // here.
        const runtime::Object* target = slot.hooks->target.Get();
        mEngine.GetLog().Error("Tweens: SetLoops(" + std::to_string(count) + ") on " +
                               (target != nullptr ? Describe(*target) : std::string("a destroyed object")) +
                               ": the count must be -1 (endless) or 0 or more; the tween plays once");
        count = 1;
    }
    slot.record->loops = count == 0 ? 1 : count;
    slot.record->loopType = type;
}

void Tweens::SetOnComplete(uint64_t id, std::function<void()> callback) {
    if (Slot slot = Find(id)) {
        slot.hooks->onComplete = std::move(callback);
    }
}

void Tweens::KillOne(uint64_t id) {
    if (Slot slot = Find(id)) {
        End(*slot.record);
        if (mWalkDepth == 0) {
            Compact();
        }
    }
}

// Counts as a walk although it handles one row: the getter or setter may create or kill tweens,
// and adding to or compacting mLive would leave `slot` dangling.
bool Tweens::CompleteOne(uint64_t id, bool withCallback) {
    Slot slot = Find(id);
    if (!slot) {
        return false;
    }
    std::vector<std::function<void()>> due;
    ++mWalkDepth;
    const bool completed = Finish(slot, withCallback, due);
    --mWalkDepth;
    Settle(due);
    return completed;
}

}  // namespace sorvi::tween
