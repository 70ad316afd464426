#include <gtest/gtest.h>

#include <array>
#include <coroutine>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

// The scheduler keeps a routine's state in a header just before its coroutine frame, which holds only
// if the compiler puts the frame where the promise's operator new allocated it. These cases cover the
// shapes of routine game code writes, built by each compiler and build type the tests run under.

namespace sorvi::runtime {
namespace {

class Shapes final : public Component {
public:
    static constexpr std::string_view kClassName = "Shapes";

    Routine Plain() {
        co_await NextFrame();
        ++done;
    }
    Routine WithParameters(std::string label, float seconds, int count) {
        co_await Seconds(seconds);
        if (!label.empty()) {
            done += count;
        }
    }
    // A frame larger than the pools' largest class, which goes to operator new.
    Routine Large() {
        std::array<char, 4000> bytes{};
        bytes[3999] = 1;
        co_await NextFrame();
        done += bytes[3999];
    }
    Routine Nested() {
        co_await NextFrame();
        StartRoutine(Plain());
        ++done;
    }

    int done = 0;
};

TEST(RoutineFrame, EveryShapeOfRoutineHasItsFrameJustAfterItsHeader) {
    Engine engine;
    Shapes& shapes = engine.CreateObject("S").AddComponent<Shapes>();
    auto lambda = [&shapes](int n) -> Routine {
        co_await NextFrame();
        shapes.done += n;
    };
    // Kept until the end, so the compiler cannot prove the frames short-lived and elide them.
    std::vector<std::coroutine_handle<>> made;
    auto check = [&made](Routine routine, const char* shape) {
        std::coroutine_handle<> handle = routine.Release();
        made.push_back(handle);
        EXPECT_TRUE(detail::FrameFollowsItsHeader(handle.address())) << shape;
    };
    check(shapes.Plain(), "no parameters");
    check(shapes.WithParameters("label", 0.1f, 1), "parameters by value");
    check(shapes.Large(), "a frame above the pools' largest class");
    check(shapes.Nested(), "a routine that starts another");
    check(lambda(1), "a coroutine lambda");
    for (std::coroutine_handle<> handle : made) {
        handle.destroy();
    }

    // The same shapes through the path game code takes.
    shapes.StartRoutine(shapes.Plain());
    shapes.StartRoutine(shapes.WithParameters("label", 0.05f, 1));
    shapes.StartRoutine(shapes.Large());
    shapes.StartRoutine(shapes.Nested());
    shapes.StartRoutine(lambda, 1);
    engine.RunFrames(10);
    EXPECT_EQ(shapes.done, 6);
    EXPECT_EQ(shapes.RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace sorvi::runtime
