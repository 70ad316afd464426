#pragma once
#include <cstdint>

namespace sorvi::runtime {

// Game time of one Engine. Frame k of a run at a fixed frame time dt reads Now() == k * dt.
class Time {
public:
    // Game time is summed from float frame times, so a wait of 0.2 s must count as over in the frame
    // that reads 0.2 even when the sum lands a hair below it. Everything timed (routines, delayed
    // calls and destroys, fixed steps, tweens) compares times with this slack.
    static constexpr double kTolerance = 1e-6;

    // Seconds covered by the current frame; inside a fixed step, the fixed step itself.
    float DeltaTime() const { return mInFixedStep ? mFixedDeltaTime : mDeltaTime; }
    float FixedDeltaTime() const { return mFixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { mFixedDeltaTime = seconds > 0.0f ? seconds : mFixedDeltaTime; }
    // Seconds since the program started, at the start of this frame.
    float Now() const { return static_cast<float>(mNow); }
    double NowPrecise() const { return mNow; }
    // Frames completed since the program started; 0 during the first frame.
    int64_t FrameCount() const { return mFrameCount; }
    bool InFixedStep() const { return mInFixedStep; }

    // -1 means the platform default.
    int TargetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int fps) { mTargetFrameRate = fps; }

private:
    friend class Engine;
    float mDeltaTime = 1.0f / 60.0f;
    float mFixedDeltaTime = 0.02f;
    double mNow = 0.0;
    int64_t mFrameCount = 0;
    int mTargetFrameRate = -1;
    bool mInFixedStep = false;
};

}  // namespace sorvi::runtime
