#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Vector3.h"
#include "platform/tween/Axis.h"
#include "platform/tween/Tween.h"
#include "platform/tween/detail/TweenTable.h"

namespace sorvi::tween {

// The running tweens of one Engine: `engine.GetService<tween::Tweens>()`. Every running tween
// advances once per frame, in the frame's tween phase (after the timed routines, before LateUpdate),
// by the frame's delta time, in creation order. See docs/tween.md for the timing contract:
// - a tween made before the tween phase of a frame first moves in that frame's tween phase; one made
//   during or after it (a completion callback, LateUpdate) first moves in the next frame's;
// - its start value is read when it first moves, not when it is made;
// - it runs whether or not its object is active, and ends quietly (no callback) once its target is
//   destroyed.
// Durations are seconds; a negative or non-finite one is refused with an error line and counts as 0
// (the tween jumps to its end at its first advance). Every new tween eases with kDefaultEase, plays
// once and has no callback; configure it through the returned handle.
class Tweens final : public runtime::Service {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    explicit Tweens(runtime::Engine& engine);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // --- Tweens of a transform ----------------------------------------------------------------------
    // World position to `to`.
    Tween Move(runtime::Transform& target, runtime::Vector3 to, float duration);
    // Local position to `to`.
    Tween MoveLocal(runtime::Transform& target, runtime::Vector3 to, float duration);
    // One axis of the world or local position to `to`; the other two axes are left alone.
    Tween MoveAxis(runtime::Transform& target, Axis axis, float to, float duration, Space space);
    // The local y alone.
    Tween MoveLocalY(runtime::Transform& target, float to, float duration) {
        return MoveAxis(target, Axis::Y, to, duration, Space::Local);
    }
    // World (Rotate) or local (RotateLocal) rotation to the Euler angles `eulerDegrees`, by the
    // shortest turn between the start and end orientations (350 to 10 degrees passes through 0).
    // Overshooting easings overshoot along the same turn.
    Tween Rotate(runtime::Transform& target, runtime::Vector3 eulerDegrees, float duration);
    Tween RotateLocal(runtime::Transform& target, runtime::Vector3 eulerDegrees, float duration);
    // Local scale to `to`.
    Tween Scale(runtime::Transform& target, runtime::Vector3 to, float duration);
    // One axis of the local scale to `to`.
    Tween ScaleAxis(runtime::Transform& target, Axis axis, float to, float duration);
    // Turns, by the shortest turn, until forward points from the transform's position (taken at the
    // start) at `worldPoint`, with up as close to world up as possible. A point at the transform's own
    // position keeps the start rotation.
    Tween LookAt(runtime::Transform& target, runtime::Vector3 worldPoint, float duration);

    // --- Any float --------------------------------------------------------------------------------
    // Animates a float owned by `target` (an image's fill amount, a light's intensity) from `get()` at
    // the start to `to`, writing each value through `set`. `get` and `set` are called only while
    // `target` lives; Kill(target) stops the tween. Empty functions are refused with an error line and
    // an inactive handle.
    Tween TweenFloat(runtime::Object& target, Getter get, Setter set, float to, float duration);

    // --- Operations on running tweens -------------------------------------------------------------
    // Ends every tween whose target is `target` where it is, without callbacks. Returns how many.
    int Kill(const runtime::Object& target);
    // Completes every running tween that has an end (endless loops keep running, untouched): each
    // jumps to the value of the end of its last loop and ends; then, with `withCallbacks`, their
    // callbacks run in creation order. Returns how many were completed.
    int CompleteAll(bool withCallbacks = true);
    // Tweens that are running or waiting for their first advance.
    size_t RunningCount() const;

    // One frame's advance of every tween by `deltaTime` seconds; the tween phase calls this.
    void Advance(float deltaTime);

private:
    friend class Tween;
    struct Slot {
        detail::TweenRecord* record = nullptr;
        detail::TweenValues* values = nullptr;
        detail::TweenHooks* hooks = nullptr;
        explicit operator bool() const { return record != nullptr; }
    };

    // A new tween on `target` (a Transform for every kind but Float); `where` is what it writes (see
    // detail::WhereOf).
    // The tween at row `i` of a table, or none when it has ended.
    template <class Table>
    static Slot SlotAt(Table& table, size_t i);
    Tween Create(detail::TweenKind kind, runtime::Object& target, detail::TweenWhere where, float duration,
                 const char* what);
    // A transform tween whose request is a vector (an end value, Euler angles or a world point).
    Tween CreateToward(detail::TweenKind kind, runtime::Transform& target, runtime::Vector3 request,
                       float duration, const char* what);
    // The live (not ended) tween with this id, or an empty slot.
    Slot Find(uint64_t id);
    // Marks an ended tween; it leaves the arrays at the next compaction.
    void End(detail::TweenRecord& record);
    // Jumps to the end of the last loop; hands out the callback when `withCallback`. False (nothing
    // done) for an endless tween; a destroyed target ends quietly.
    bool Finish(Slot slot, bool withCallback, std::vector<std::function<void()>>& due);
    void Compact();
    // After an operation or an advance: compacts and runs `due` and the callbacks held back in mDue,
    // or, inside a walk, leaves all of it to the walk's end.
    void Settle(std::vector<std::function<void()>>& due);
    void RunCallbacks(std::vector<std::function<void()>>& due);
    void SetEase(uint64_t id, Ease ease);
    void SetLoops(uint64_t id, int count, LoopType type);
    void SetOnComplete(uint64_t id, std::function<void()> callback);
    void KillOne(uint64_t id);
    bool CompleteOne(uint64_t id, bool withCallback);

    runtime::Engine& mEngine;
    // The running tweens in creation order, so their ids are sorted.
    detail::TweenTable mLive;
    // Tweens made during a walk (an advance, a completion: getters and setters run then) wait here, so
    // that the rows being walked never move.
    detail::WaitingTweens mIncoming;
    // Callbacks that fell due during a walk (an advance's, or a completion asked for inside one); they
    // run once the outermost walk is over.
    std::vector<std::function<void()>> mDue;
    uint64_t mNextId = 1;
    bool mNeedsCompaction = false;  // some tween is marked dead
    int mWalkDepth = 0;
    bool mAdvancing = false;
};

}  // namespace sorvi::tween
