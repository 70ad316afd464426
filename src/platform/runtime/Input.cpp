/*
 * Collects input events in pending fields and moves them into the visible state in Apply, which
 * the queries then read. Key names are checked when queued, so the sets hold known keys only. Key
 * and pointer presses last until the next Apply, while held keys and the joystick stay until a
 * later event changes them.
 */
#include "platform/runtime/Input.h"

#include <array>

namespace sorvi::runtime {

namespace {
constexpr std::array<std::string_view, 11> kNamedKeys = {"Space",      "Escape",    "Return",    "Tab",
                                                         "LeftShift",  "UpArrow",   "DownArrow", "LeftArrow",
                                                         "RightArrow", "Backspace", "Mouse0"};
}

bool Input::IsKnownKey(std::string_view name) {
    // The size test comes first, so name[5] exists: "Alpha7" passes, "Alpha" and "Alpha10" do not.
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9') {
        return true;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return true;
    }
    for (std::string_view k : kNamedKeys) {
        if (k == name) {
            return true;
        }
    }
    return false;
}

bool Input::QueueKeyDown(std::string_view name) {
    if (!IsKnownKey(name)) {
        return false;
    }
    mPendingDown.emplace_back(name);
    return true;
}

void Input::QueueKeyHeld(std::string_view name, bool held) {
    if (IsKnownKey(name)) {
        mPendingHeld.emplace_back(std::string(name), held);
    }
}

// Components ask every frame; on most frames no key is down or held, and the answer needs no look-up.
bool Input::GetKeyDown(std::string_view name) const {
    return !mDown.empty() && mDown.count(std::string(name)) != 0;
}

bool Input::GetKey(std::string_view name) const {
    // A key queued only through QueueKeyDown is not in mHeld, so the second test makes it count as
    // held for its one frame.
    return (!mHeld.empty() && mHeld.count(std::string(name)) != 0) || GetKeyDown(name);
}

void Input::Apply() {
    mDown.clear();
    for (std::string& k : mPendingDown) {
        mDown.insert(std::move(k));
    }
    mPendingDown.clear();
    // Replayed in queue order, so the last event for a key wins: held then released before one
    // Apply leaves it released.
    for (auto& [k, held] : mPendingHeld) {
        if (held) {
            mHeld.insert(k);
        } else {
            mHeld.erase(k);
        }
    }
    mPendingHeld.clear();
    mPointerDown = mPendingPointerDown;
    mPendingPointerDown = false;
    // Without a new value the last deflection stays; several queued before one Apply leave just
    // the latest.
    if (mJoystickChanged) {
        mJoystick = mPendingJoystick;
        mJoystickChanged = false;
    }
}

}  // namespace sorvi::runtime
