#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Vector2.h"

namespace sorvi::runtime {

// Input of one frame. Events are queued at any time and applied together in the input phase of the
// next frame, so every component of that frame sees the same state.
class Input {
public:
    // Key names: "Alpha0".."Alpha9" (top-row digits), "A".."Z", "Space", "Escape", "Return", "Tab",
    // "LeftShift", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Mouse0".
    static bool IsKnownKey(std::string_view name);

    // Queues a key that goes down in the next frame. Unknown names are refused (returns false).
    bool QueueKeyDown(std::string_view name);
    // Queues a press of the primary pointer (a tap) in the next frame.
    void QueuePointerDown() { mPendingPointerDown = true; }
    // Holds the touch joystick at this deflection from the next frame on, each axis in [-1, 1].
    void QueueJoystick(Vector2 value) {
        mPendingJoystick = value;
        mJoystickChanged = true;
    }
    // Holds a key down (or lets it go) from the next frame on.
    void QueueKeyHeld(std::string_view name, bool held);

    // True in the frame in which the key went down.
    bool GetKeyDown(std::string_view name) const;
    // True while the key is held (including the frame in which it went down).
    bool GetKey(std::string_view name) const;
    // True in the frame in which the primary pointer was pressed.
    bool GetPointerDown() const { return mPointerDown; }
    Vector2 Joystick() const { return mJoystick; }

private:
    friend class Engine;
    void Apply();

    std::vector<std::string> mPendingDown;
    std::vector<std::pair<std::string, bool>> mPendingHeld;
    bool mPendingPointerDown = false;
    Vector2 mPendingJoystick;
    bool mJoystickChanged = false;

    std::unordered_set<std::string> mDown;
    std::unordered_set<std::string> mHeld;
    bool mPointerDown = false;
    Vector2 mJoystick;
};

}  // namespace sorvi::runtime
