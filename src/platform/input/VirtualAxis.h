#pragma once
#include <string>

namespace sorvi::input {

// A named input value that something writes (the touch joystick's feeder) and the character controller
// reads. Owned by VirtualAxes; pointers to it stay valid for the Engine's life.
class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : mName(std::move(name)) {}

    const std::string& GetName() const { return mName; }
    float GetValue() const { return mValue; }
    // Stored as given; the joystick feeds values in [-1, 1].
    void Update(float value) { mValue = value; }

private:
    std::string mName;
    float mValue = 0.0f;
};

}  // namespace sorvi::input
