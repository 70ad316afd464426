/*
 * Checks that a CachedComponent answers as a fresh look-up on the object would, while components
 * come and go and when the cache itself is copied or assigned. The fixture supplies an engine, one
 * object and a cache that has not been asked yet.
 */
#include "platform/runtime/CachedComponent.h"

#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

class Part : public Component {
public:
    static constexpr std::string_view kClassName = "Part";
};
class SpecialPart final : public Part {
public:
    static constexpr std::string_view kClassName = "SpecialPart";
};
class Other final : public Component {
public:
    static constexpr std::string_view kClassName = "Other";
};

class CachedComponentTest : public ::testing::Test {
protected:
    // The engine comes first because the watcher and the object below are initialised from it.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    GameObject& object = engine.CreateObject("Holder");
    CachedComponent<Part> part;
};

// Always what GetComponent would give, through additions and removals after the first look-up.
TEST_F(CachedComponentTest, FollowsTheObjectsComponents) {
    EXPECT_EQ(part.Get(object), nullptr);
    object.AddComponent<Other>();
    // A look-up that found nothing must not be remembered for good: the next component added has
    // to be found by the same cache.
    EXPECT_EQ(part.Get(object), nullptr);

    SpecialPart& first = object.AddComponent<SpecialPart>();  // a derived class counts
    EXPECT_EQ(part.Get(object), &first);
    Part& second = object.AddComponent<Part>();
    EXPECT_EQ(part.Get(object), &first);  // the first stays the first

    engine.Destroy(first);
    EXPECT_EQ(part.Get(object), &first);  // still there until the frame's end
    // Destruction is carried out in the frame, and only then may the answer move on to the second
    // component.
    engine.StepFrame();
    EXPECT_EQ(part.Get(object), &second);

    engine.Destroy(second);
    engine.StepFrame();
    EXPECT_EQ(part.Get(object), nullptr);
}

TEST_F(CachedComponentTest, ACopyLooksAgainOnItsOwnObject) {
    Part& mine = object.AddComponent<Part>();
    ASSERT_EQ(part.Get(object), &mine);
    GameObject& other = engine.CreateObject("Other");
    Part& theirs = other.AddComponent<Part>();
    // The source already holds an answer for its own object, so a copy that kept it would return
    // the wrong component here.
    CachedComponent<Part> copy = part;
    EXPECT_EQ(copy.Get(other), &theirs);
    CachedComponent<Part> assigned;
    ASSERT_EQ(assigned.Get(other), &theirs);
    // The target has an answer of its own by now, which the assignment must not leave in place.
    assigned = part;
    EXPECT_EQ(assigned.Get(object), &mine);
}

}  // namespace
}  // namespace sorvi::runtime
