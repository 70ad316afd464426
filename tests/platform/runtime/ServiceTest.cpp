/*
 * Checks how an Engine makes, shares and destroys its services, and in which order it runs the
 * systems of a phase. The services write their names to the list behind gDestroyed as their
 * destructors run, and the systems write to a list of their own, so each test compares plain
 * sequences of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

using Lines = std::vector<std::string>;

// Has to point to a live list before any of these services is destroyed, because their destructors
// use it unchecked.
Lines* gDestroyed = nullptr;

// A service that uses another one until its destructor, which it made in its constructor.
class Base final : public Service {
public:
    explicit Base(Engine&) {}
    ~Base() override { gDestroyed->push_back("Base"); }
    bool alive = true;
};

class User final : public Service {
public:
    // The nested request completes Base while User is still being constructed, so Base counts as
    // made first and is destroyed last.
    explicit User(Engine& engine) : mBase(engine.GetService<Base>()) {}
    ~User() override {
        EXPECT_TRUE(mBase.alive) << "the service it made outlives it";
        gDestroyed->push_back("User");
    }

private:
    Base& mBase;
};

class Late final : public Service {
public:
    explicit Late(Engine&) {}
    ~Late() override { gDestroyed->push_back("Late"); }
};

TEST(ServiceTest, ServicesAreMadeOnceAndDestroyedLastMadeFirst) {
    Lines destroyed;
    gDestroyed = &destroyed;
    {
        Engine engine;
        User& user = engine.GetService<User>();  // makes Base first, from its constructor
        EXPECT_EQ(&engine.GetService<User>(), &user);
        engine.GetService<Late>();
    }
    EXPECT_EQ(destroyed, (Lines{"Late", "User", "Base"}));
    gDestroyed = nullptr;
}

TEST(ServiceTest, SystemsRunByPriorityThenInTheOrderAdded) {
    Engine engine;
    Lines ran;
    engine.AddSystem(Phase::Tweens, 10, "c", [&] { ran.push_back("c"); });
    engine.AddSystem(Phase::Tweens, -5, "a", [&] { ran.push_back("a"); });
    // Shares priority 10 with "c", so the order of adding decides between them. Adding c, a, d, b
    // therefore runs as a (-5), b (0), c, d.
    engine.AddSystem(Phase::Tweens, 10, "d", [&] { ran.push_back("d"); });
    engine.AddSystem(Phase::Tweens, 0, "b", [&] {
        ran.push_back("b");
        if (ran.size() < 4) {  // added while the phase runs: it joins from the next frame
            engine.AddSystem(Phase::Tweens, -10, "first", [&] { ran.push_back("first"); });
        }
    });
    engine.StepFrame();
    // "first" has the lowest priority, -10, yet is absent here because it was added while the
    // phase was already running.
    EXPECT_EQ(ran, (Lines{"a", "b", "c", "d"}));
    ran.clear();
    engine.StepFrame();
    EXPECT_EQ(ran, (Lines{"first", "a", "b", "c", "d"}));
}

}  // namespace
}  // namespace sorvi::runtime
