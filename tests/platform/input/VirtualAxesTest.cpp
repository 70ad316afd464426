/*
 * Tests the engine-wide service that holds input axes by name. Components that ask for the same
 * name share one axis, so a value written through one is seen by the others and remains after they
 * are destroyed. The remaining tests set values by name and check that wrong calls are logged and
 * leave the registered axes as they were.
 */
#include "common/ErrorLines.h"
#include "platform/input/VirtualAxes.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"

namespace {

using sorvi::input::VirtualAxes;
using sorvi::input::VirtualAxis;
using sorvi::runtime::Component;
using sorvi::runtime::Engine;

// Sets up its axis the way a joystick feeder does: use the registered one, or create and register it.
class AxisUser final : public Component {
public:
    explicit AxisUser(std::string name) : mName(std::move(name)) {}
    void Start() override {
        auto& axes = GetEngine().GetService<VirtualAxes>();
        // Asking first matters: creating a name that is already taken would log an error, and the
        // first test requires an empty log.
        axis = axes.AxisExists(mName) ? axes.GetAxis(mName) : &axes.CreateAxis(mName);
    }
    VirtualAxis* axis = nullptr;

private:
    std::string mName;
};

TEST(VirtualAxes, AreSharedByNameAndOutliveTheirCreator) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& first = engine.CreateObject("First").AddComponent<AxisUser>("Horizontal");
    auto& second = engine.CreateObject("Second").AddComponent<AxisUser>("Horizontal");
    // Both Start calls run in this frame: whichever comes first creates the axis and the other
    // finds it, so the count is 1.
    engine.StepFrame();
    ASSERT_NE(first.axis, nullptr);
    EXPECT_EQ(first.axis, second.axis);
    auto& axes = engine.GetService<VirtualAxes>();
    EXPECT_EQ(axes.Count(), 1u);

    first.axis->Update(0.75f);
    EXPECT_EQ(second.axis->GetValue(), 0.75f);
    // After the next step the two components are gone, so the axis is read through the service and
    // no longer through first or second.
    engine.Destroy(first.GetGameObject());
    engine.Destroy(second.GetGameObject());
    engine.StepFrame();
    ASSERT_TRUE(axes.AxisExists("Horizontal"));
    EXPECT_EQ(axes.GetAxisValue("Horizontal"), 0.75f);
    EXPECT_TRUE(engine.GetLog().Lines().empty());
}

TEST(VirtualAxes, SetValueByName) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& axes = engine.GetService<VirtualAxes>();
    VirtualAxis& vertical = axes.CreateAxis("Vertical");
    axes.SetAxisValue("Vertical", -1.0f);
    EXPECT_EQ(vertical.GetValue(), -1.0f);
    EXPECT_FALSE(axes.AxisExists("vertical"));  // names are case-sensitive
}

TEST(VirtualAxes, WrongCallsAreReportedAndChangeNothing) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& axes = engine.GetService<VirtualAxes>();
    VirtualAxis& a = axes.CreateAxis("Horizontal");
    // A value other than zero, so that a second CreateAxis that reset the axis would be noticed.
    a.Update(0.5f);
    // A second registration of a name hands back the registered axis.
    EXPECT_EQ(&axes.CreateAxis("Horizontal"), &a);
    EXPECT_TRUE(
        engine.GetLog().Contains("Virtual axis 'Horizontal' is already registered; the registered axis is "
                                 "used (check AxisExists first)"));
    EXPECT_EQ(a.GetValue(), 0.5f);

    axes.SetAxisValue("Missing", 1.0f);
    EXPECT_TRUE(engine.GetLog().Contains(
        "Virtual axis 'Missing' is not registered; its value was not set (create it first)"));
    EXPECT_FALSE(axes.AxisExists("Missing"));
    EXPECT_EQ(axes.GetAxis("Missing"), nullptr);
    // A missing axis reads 0, the same as a resting one; AxisExists or GetAxis tells them apart.
    EXPECT_EQ(axes.GetAxisValue("Missing"), 0.0f);
    EXPECT_EQ(axes.Count(), 1u);
    errors.Expect({
        "Virtual axis 'Horizontal' is already registered; the registered axis is used (check AxisExists "
        "first)",
        "Virtual axis 'Missing' is not registered; its value was not set (create it first)",
    });
}

}  // namespace
