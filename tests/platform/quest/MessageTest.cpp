/*
 * Checks how quest texts become messages and in what order listeners hear them. SplitMessage cuts
 * a text into a name and a parameter, QuestControl sends the result through the engine's
 * MessageSystem, and the listeners here record what arrives. Messages sent during a delivery are
 * queued behind the current one, up to a fixed limit for one chain.
 */
#include "common/ErrorLines.h"
#include "platform/quest/Message.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestControl.h"
#include "platform/runtime/Engine.h"

namespace {

using sorvi::quest::Message;
using sorvi::quest::MessageSystem;
using sorvi::quest::QuestControl;
using sorvi::quest::SplitMessage;
using sorvi::runtime::Engine;

TEST(SplitMessage, SplitsAtTheFirstColon) {
    struct Case {
        const char* text;
        Message expected;
    };
    const std::array<Case, 8> cases{{
        {"item:ikan", {"item", "ikan"}},
        {"item:sampahplastik", {"item", "sampahplastik"}},
        {"a:b:c", {"a", "b:c"}},
        {"item:", {"item", ""}},
        {":ikan", {"", "ikan"}},
        {"kill", {"kill", ""}},
        {"", {"", ""}},
        {"item: ikan ", {"item", " ikan "}},  // nothing is trimmed
    }};
    for (const Case& c : cases) {
        // The quotes around the text make blanks and an empty text visible in a failure message.
        EXPECT_EQ(SplitMessage(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(MessageSystem, QuestControlSendsSplitTextsInOrder) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    std::vector<Message> got;
    engine.GetService<MessageSystem>().AddListener([&](const Message& m) { got.push_back(m); });
    auto& control = engine.CreateObject("QuestKontrol").AddComponent<QuestControl>();
    control.SendText("item:rumputlaut");
    control.SendText("item:ikan");
    EXPECT_EQ(got, (std::vector<Message>{{"item", "rumputlaut"}, {"item", "ikan"}}));
}

// A message sent from a listener reaches everyone after the current one has.
TEST(MessageSystem, MessagesSentByListenersWaitTheirTurn) {
    // Sending "a" makes the first listener send "b" halfway through. "b" waits until the second
    // listener has seen "a", and the outer Send returns only after both have seen "b".
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& messages = engine.GetService<MessageSystem>();
    std::vector<std::string> order;
    messages.AddListener([&](const Message& m) {
        order.push_back("first " + m.name);
        if (m.name == "a") {
            messages.Send("b");
        }
    });
    // The returned number is what RemoveListener needs to take out this listener and leave the
    // other.
    const uint32_t second =
        messages.AddListener([&](const Message& m) { order.push_back("second " + m.name); });
    messages.Send("a");
    EXPECT_EQ(order, (std::vector<std::string>{"first a", "second a", "first b", "second b"}));
    messages.RemoveListener(second);
    order.clear();
    messages.Send("c");
    EXPECT_EQ(order, std::vector<std::string>{"first c"});
}

// The first message counts towards the limit: "start" and 999 times "again" make 1000 deliveries.
// The last delivery queues one more, which is the 1 reported as dropped.
TEST(MessageSystem, EndlessChainIsCut) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& messages = engine.GetService<MessageSystem>();
    int delivered = 0;
    messages.AddListener([&](const Message&) {
        ++delivered;
        messages.Send("again");
    });
    messages.Send("start");
    EXPECT_EQ(delivered, MessageSystem::kMaxChainedMessages);
    // Stops the test here if the log is empty, because the next check reads its first line.
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(
        engine.GetLog().Lines()[0].text,
        "Quest messages: more than 1000 messages followed from one another; 1 were dropped (listeners keep "
        "sending messages to each other)");
    errors.Expect({
        "Quest messages: more than 1000 messages followed from one another; 1 were dropped (listeners keep "
        "sending messages to each other)",
    });
}

}  // namespace
