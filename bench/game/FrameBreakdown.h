#pragma once
// Where a frame's time goes: a probe that charges the time between its marks to the innermost section
// running (its own time, not what nests inside), grouped as the game reads it. Reading the clock at
// every hook costs time of its own, so a breakdown run is apart from the timed runs and is read as
// shares of its total.
#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/FrameProbe.h"

namespace sorvi::bench {

enum class Bucket { Physics, Contacts, Updates, Routines, Tweens, Sensors, Animators, Other, Count };
inline constexpr std::array<const char*, static_cast<size_t>(Bucket::Count)> kBucketNames = {
    "physics", "contacts", "updates", "routines", "tweens", "sensors", "animators", "other"};

class FrameBreakdown final : public runtime::FrameProbe {
public:
    using Clock = std::chrono::steady_clock;

    void Enter(runtime::FrameSection section, const runtime::Component* component) override {
        Charge();
        mStack.push_back(BucketOf(section, component));
    }
    void Leave() override {
        Charge();
        mStack.pop_back();
    }
    // Starts and ends a measured stretch; time outside every section counts as "other".
    void Start() { mMark = Clock::now(); }
    void Stop() { Charge(); }

    double Seconds(Bucket b) const { return mSeconds[static_cast<size_t>(b)]; }
    double Total() const {
        double t = 0.0;
        for (double s : mSeconds) {
            t += s;
        }
        return t;
    }

private:
    static Bucket BucketOf(runtime::FrameSection section, const runtime::Component* component) {
        using S = runtime::FrameSection;
        switch (section) {
            case S::Physics:
                return Bucket::Physics;
            case S::Contacts:
                return Bucket::Contacts;
            case S::Routines:
                return Bucket::Routines;
            case S::Tweens:
                return Bucket::Tweens;
            case S::FixedUpdate:
            case S::Update:
            case S::LateUpdate: {
                if (component == nullptr) {
                    return Bucket::Updates;
                }
                const std::string_view name = component->ClassName();
                if (name == "Animator") {
                    return Bucket::Animators;
                }
                if (name == "RangeSensor" || name == "TriggerSensor") {
                    return Bucket::Sensors;
                }
                return Bucket::Updates;
            }
            default:
                return Bucket::Other;
        }
    }
    void Charge() {
        const Clock::time_point now = Clock::now();
        const Bucket b = mStack.empty() ? Bucket::Other : mStack.back();
        mSeconds[static_cast<size_t>(b)] += std::chrono::duration<double>(now - mMark).count();
        mMark = now;
    }

    std::vector<Bucket> mStack;
    std::array<double, static_cast<size_t>(Bucket::Count)> mSeconds{};
    Clock::time_point mMark = Clock::now();
};

}  // namespace sorvi::bench
