/*
 * Checks the three publication rules with small components that publish themselves. Adding one to
 * an object runs Awake, which calls Publish and keeps the answer in a flag, while the static
 * instance field says who is published now. The tests compare the two, since a flag set at
 * creation does not follow later changes. Each test builds its own engine, and the last one relies
 * on starting with nobody published although the field is static.
 */
#include "game/core/Instance.h"

#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// A manager per publication rule, publishing itself at creation as the game's managers do.
template <class Self, Publication kRule>
class Manager : public runtime::Component {
public:
    // Being a static of a template, the field exists once per Self, so the three classes never
    // share a published manager.
    static inline runtime::ClassField<runtime::Ref<Self>> instance;
    // The cast holds because Self is the class deriving from this base, so Publish sees the
    // concrete type and its own instance field.
    void Awake() override { published = Publish(static_cast<Self&>(*this), kRule); }
    bool published = false;
};

class Replacing : public Manager<Replacing, Publication::Replace> {
public:
    static constexpr std::string_view kClassName = "Replacing";
};
class KeepingFirst : public Manager<KeepingFirst, Publication::KeepFirst> {
public:
    static constexpr std::string_view kClassName = "KeepingFirst";
};
class KeepingFirstDestroying : public Manager<KeepingFirstDestroying, Publication::KeepFirstDestroy> {
public:
    static constexpr std::string_view kClassName = "KeepingFirstDestroying";
};

TEST(Publication, ALaterManagerReplacesAnEarlierOne) {
    runtime::Engine engine;
    // Declared after the engine, so it is destroyed before the log it refers to.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Replacing& first = engine.CreateObject("First").AddComponent<Replacing>();
    Replacing& second = engine.CreateObject("Second").AddComponent<Replacing>();
    // The flag still tells of the first manager's creation; that it has been replaced since shows
    // only in IsPublished.
    EXPECT_TRUE(first.published);
    EXPECT_TRUE(second.published);
    EXPECT_TRUE(IsPublished(second));
    EXPECT_FALSE(IsPublished(first));
}

TEST(Publication, KeepFirstLeavesTheNewcomerUnpublishedAndAlive) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    KeepingFirst& first = engine.CreateObject("First").AddComponent<KeepingFirst>();
    KeepingFirst& second = engine.CreateObject("Second").AddComponent<KeepingFirst>();
    EXPECT_FALSE(second.published);
    EXPECT_TRUE(IsPublished(first));
    // A frame passes before the check, so a removal that was merely delayed would show as well.
    engine.StepFrame();
    EXPECT_FALSE(second.GetGameObject().IsMarkedForDestruction());

    // Once the first is gone, the next manager made is published.
    engine.Destroy(first.GetGameObject());
    engine.StepFrame();
    EXPECT_EQ(KeepingFirst::instance.Value().Get(), nullptr) << "a destroyed manager no longer counts";
    KeepingFirst& third = engine.CreateObject("Third").AddComponent<KeepingFirst>();
    EXPECT_TRUE(third.published);
    EXPECT_FALSE(IsPublished(second)) << "the one left over is not published after the fact";
}

TEST(Publication, KeepFirstDestroyRemovesTheNewcomersWholeObject) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    KeepingFirstDestroying& first = engine.CreateObject("First").AddComponent<KeepingFirstDestroying>();
    // The object is held instead of the component, because the rule marks the whole object. After
    // the frame it is looked up by name, as the reference may no longer be used.
    runtime::GameObject& second = engine.CreateObject("Second");
    second.AddComponent<KeepingFirstDestroying>();
    EXPECT_TRUE(second.IsMarkedForDestruction());
    EXPECT_TRUE(IsPublished(first));
    engine.StepFrame();
    EXPECT_EQ(engine.Find("Second"), nullptr);
    EXPECT_TRUE(IsPublished(first));
}

TEST(Publication, ReachingAManagerThatIsNotPublishedIsOneErrorLine) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // The text names the caller and the action, and it opens the error line: "<text> ignored: no
    // <class> is published".
    EXPECT_EQ(Published<Replacing>(engine, "Player (Hub): FungsiTambahGold"), nullptr);
    errors.Expect({"Player (Hub): FungsiTambahGold ignored: no Replacing is published"});
    Replacing& manager = engine.CreateObject("Manager").AddComponent<Replacing>();
    EXPECT_EQ(Published<Replacing>(engine, "Player (Hub): FungsiTambahGold"), &manager);
    // The first line was already expected above, so this shows that a successful lookup adds none.
    errors.ExpectNone();
}

}  // namespace
}  // namespace sorvi::game
