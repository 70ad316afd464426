#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/quest/Message.h"
#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestControl.h"
#include "platform/quest/QuestReflection.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::quest {
namespace {

// Stands for a button: its bound event runs when pressed.
class Pad final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Pad";
    reflect::BoundEvent onPress;
    void Press() { onPress.Invoke(GetEngine()); }
};

class QuestDataTest : public ::testing::Test {
protected:
    QuestDataTest() {
        RegisterQuest(registry);
        registry.Class<Pad>().Field("onPress", &Pad::onPress);
        content.SetReader(
            [this](const std::string& file) -> std::optional<std::string> {
                auto it = files.find(file);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
        engine.GetService<MessageSystem>().AddListener([this](const Message& m) { received.push_back(m); });
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    reflect::Registry& registry = engine.GetService<reflect::Registry>();
    reflect::ContentLibrary& content = engine.GetService<reflect::ContentLibrary>();
    std::map<std::string, std::string> files;
    reflect::Problems problems;
    std::vector<Message> received;
};

TEST_F(QuestDataTest, BoundSendTextDeliversTheSplitMessage) {
    files["scenes/S.json"] = R"({"scene": "S", "objects": [
      {"name": "Quests", "components": [{"class": "QuestControl"}]},
      {"name": "Pad", "components": [{"class": "Pad", "onPress": [
        {"object": "Quests", "component": "QuestControl", "method": "SendText", "argument": "item:ikan"},
        {"object": "Quests", "component": "QuestControl", "method": "SendText", "argument": "talk"}]}]}]})";
    files["build.json"] = R"({"scenes": ["scenes/S.json"]})";
    ASSERT_TRUE(content.LoadBuildList("build.json", problems)) << ::testing::PrintToString(problems.Lines());
    ASSERT_TRUE(content.InstallBuildList());
    engine.GetScenes().LoadScene(0);
    engine.StepFrame();

    engine.GetLoadedScene().FindPath("Pad")->GetComponent<Pad>()->Press();
    EXPECT_EQ(received, (std::vector<Message>{{"item", "ikan"}, {"talk", ""}}));
}

TEST_F(QuestDataTest, SendTextWithAWrongArgumentTypeIsRefused) {
    files["scenes/S.json"] = R"({"scene": "S", "objects": [
      {"name": "Quests", "components": [{"class": "QuestControl"}]},
      {"name": "Pad", "components": [{"class": "Pad", "onPress": [
        {"object": "Quests", "component": "QuestControl", "method": "SendText", "argument": 3}]}]}]})";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    ASSERT_FALSE(problems.Lines().empty());
    EXPECT_EQ(problems.Lines()[0].rfind("c/scenes/S.json: /objects/1/components/0/onPress/0/argument: ", 0),
              0u)
        << problems.Lines()[0];
}

}  // namespace
}  // namespace sorvi::quest
