/*
 * Checks that an interactable runs its callbacks in list order and only while it is switched on,
 * and that an interactor picks the closest one within its reach. Objects made through the fixture
 * start with a callback that writes their name into one shared list, so the tests read from that
 * list who was used and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/ErrorLines.h"
#include "platform/inventory/Interactable.h"
#include "platform/inventory/Interactor.h"
#include "platform/runtime/Engine.h"

namespace sorvi::inventory {
namespace {

using Lines = std::vector<std::string>;

class Interaction : public ::testing::Test {
protected:
    Interactable& Make(const char* name, runtime::Vector3 position) {
        runtime::GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        Interactable& i = o.AddComponent<Interactable>();
        // The lambda keeps the bare name pointer, so the text must outlive the object; the tests
        // pass string literals.
        i.onInteract.push_back([this, name] { calls.push_back(name); });
        return i;
    }

    Lines calls;
    runtime::Engine engine;
    // Built from the engine's log, so it must stay declared below engine: members are constructed
    // in declaration order and destroyed in reverse.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
};

TEST_F(Interaction, RaisesTheEventInOrderOnlyWhileInteractable) {
    Interactable& chest = Make("Chest", {});
    chest.onInteract.push_back([this] { calls.push_back("second"); });
    EXPECT_TRUE(chest.Interact());
    EXPECT_EQ(calls, (Lines{"Chest", "second"}));

    struct Case {
        const char* label;
        bool flag;
        bool componentEnabled;
        bool objectActive;
        bool raised;
    };
    // Each row sets all three switches, so no row depends on the one before. The last row shows
    // that interaction comes back once all are on.
    for (const Case& c :
         {Case{"flag off", false, true, true, false}, Case{"component disabled", true, false, true, false},
          Case{"object inactive", true, true, false, false}, Case{"all on", true, true, true, true}}) {
        calls.clear();
        chest.SetInteractable(c.flag);
        chest.SetEnabled(c.componentEnabled);
        chest.GetGameObject().SetActive(c.objectActive);
        EXPECT_EQ(chest.IsInteractable(), c.raised) << c.label;
        EXPECT_EQ(chest.Interact(), c.raised) << c.label;
        EXPECT_EQ(calls.size(), c.raised ? 2u : 0u) << c.label;
    }
}

TEST_F(Interaction, ACallbackMayDisableItsComponentAndTheRestStillRun) {
    Interactable& door = Make("Door", {});
    // Goes in front of the recording callback, so the component is already disabled when "Door" is
    // due to be recorded. The callback added next empties the very list that is being run.
    door.onInteract.insert(door.onInteract.begin(), [&door] { door.SetEnabled(false); });
    door.onInteract.push_back([&door] { door.onInteract.clear(); });
    EXPECT_TRUE(door.Interact());
    EXPECT_EQ(calls, (Lines{"Door"}));
    EXPECT_FALSE(door.Interact()) << "the door offers no further interaction";
}

TEST_F(Interaction, AFailingCallbackIsLoggedAndTheNextOneRuns) {
    Interactable& chest = Make("Chest", {});
    chest.onInteract.insert(chest.onInteract.begin(), [] { throw std::runtime_error("no key"); });
    // Position 1 puts this between the first throwing callback and the recording one. An int has
    // no what() text, hence the general wording in the second expected line.
    chest.onInteract.insert(chest.onInteract.begin() + 1, [] { throw 404; });
    EXPECT_TRUE(chest.Interact());
    EXPECT_EQ(calls, (Lines{"Chest"}));
    EXPECT_TRUE(engine.GetLog().Contains("Chest (Interactable): an interact callback failed: no key"));
    errors.Expect(
        {"Chest (Interactable): an interact callback failed: no key",
         "Chest (Interactable): an interact callback failed: an exception that is not a std::exception"});
}

TEST_F(Interaction, TheInteractorUsesTheNearestInteractableInReach) {
    runtime::GameObject& player = engine.CreateObject("Player");
    Interactor& hands = player.AddComponent<Interactor>();
    hands.reach = 2.0f;
    Make("Far", {0.0f, 0.0f, 5.0f});
    Make("Near", {1.0f, 0.0f, 0.0f});
    Interactable& nearest = Make("Nearest", {0.0f, 0.0f, 0.5f});
    // Distances from the player are 5 for Far, 1 for Near, 0.5 for Nearest and exactly 2 for Edge.
    // Nearest is created third, so creation order cannot explain the choice.
    Make("Edge", {0.0f, 2.0f, 0.0f});

    EXPECT_TRUE(hands.Interact());
    EXPECT_EQ(calls, (Lines{"Nearest"}));
    nearest.SetInteractable(false);
    calls.clear();
    EXPECT_TRUE(hands.Interact());
    EXPECT_EQ(calls, (Lines{"Near"}));

    player.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(hands.Interact()) << "nothing in reach";
    player.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    hands.reach = 0.1f;
    EXPECT_EQ(hands.FindNearest(), nullptr);
    hands.reach = 2.0f;
    // Nearest is already off, so with Near off too only Edge at 2 and Far at 5 are left.
    engine.Find("Near")->GetComponent<Interactable>()->SetInteractable(false);
    EXPECT_EQ(hands.FindNearest(), engine.Find("Edge")->GetComponent<Interactable>())
        << "exactly at the reach counts";
}

}  // namespace
}  // namespace sorvi::inventory
