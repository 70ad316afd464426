/*
 * Checks the way from content files to running quests. Tests put JSON texts into a map that stands
 * in for the disk, and the content library reads them through a reader set by the fixture.
 * LoadBuildList checks the scenes and quest files, InstallBuildList then hands them over, and a
 * loaded scene sends texts through QuestControl to the message and quest systems. Problems are
 * collected as lines that name the file and the place inside it.
 */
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
#include "platform/quest/QuestSystem.h"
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
    // Matches the "class" value that the scene texts below use for this component.
    static constexpr std::string_view kClassName = "Pad";
    reflect::BoundEvent onPress;
    void Press() { onPress.Invoke(GetEngine()); }
};

class QuestDataTest : public ::testing::Test {
protected:
    QuestDataTest() {
        // Classes are registered before any content is loaded, because the scene texts refer to
        // them and to their fields by name.
        RegisterQuest(registry);
        registry.Class<Pad>().Field("onPress", &Pad::onPress);
        // The map is searched when a file is asked for, so tests can fill it after this
        // constructor. A name that is not in the map yields nullopt, which stands for a missing
        // file. The "c" comes back as the leading folder in problem lines, as in "c/build.json".
        content.SetReader(
            [this](const std::string& file) -> std::optional<std::string> {
                auto it = files.find(file);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
        engine.GetService<MessageSystem>().AddListener([this](const Message& m) { received.push_back(m); });
    }

    // Stays the first member: errors, registry and content are all initialized from it.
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
    // The index counts through the build list's scenes, so 0 is S.json. A frame runs before the
    // loaded scene is searched.
    engine.GetScenes().LoadScene(0);
    engine.StepFrame();

    engine.GetLoadedScene().FindPath("Pad")->GetComponent<Pad>()->Press();
    // One press runs both bound calls in the order of the file. "talk" has no colon, so its
    // parameter is empty.
    EXPECT_EQ(received, (std::vector<Message>{{"item", "ikan"}, {"talk", ""}}));
}

TEST_F(QuestDataTest, SendTextWithAWrongArgumentTypeIsRefused) {
    files["scenes/S.json"] = R"({"scene": "S", "objects": [
      {"name": "Quests", "components": [{"class": "QuestControl"}]},
      {"name": "Pad", "components": [{"class": "Pad", "onPress": [
        {"object": "Quests", "component": "QuestControl", "method": "SendText", "argument": 3}]}]}]})";
    // The argument is the number 3 where SendText takes a text, so the scene is refused on
    // loading, before anything could be pressed.
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    ASSERT_FALSE(problems.Lines().empty());
    // Finding the text at position 0 means that the line starts with it; the wording after the
    // path is left open. The path leads to the second object, its first component and the first
    // bound call.
    EXPECT_EQ(problems.Lines()[0].rfind("c/scenes/S.json: /objects/1/components/0/onPress/0/argument: ", 0),
              0u)
        << problems.Lines()[0];
}

// Quest files come from the build list: checked with the scenes, put into the quest system on install.
TEST_F(QuestDataTest, TheBuildListLoadsItsQuestFilesIntoTheQuestSystem) {
    files["scenes/S.json"] =
        R"({"scene": "S", "objects": [{"name": "Quests", "components": [{"class": "QuestControl"}]}]})";
    files["quests/Fishing.json"] =
        R"({"quests": [{"id": "Nelayan", "counters": [{"message": "item", "target": 2}]}]})";
    files["quests/Talk.json"] =
        R"({"quests": [{"id": "Bicara", "counters": [{"message": "talk", "target": 1}]}]})";
    files["build.json"] =
        R"({"scenes": ["scenes/S.json"], "quests": ["quests/Fishing.json", "quests/Talk.json"]})";
    ASSERT_TRUE(content.LoadBuildList("build.json", problems)) << ::testing::PrintToString(problems.Lines());
    auto& quests = engine.GetService<QuestSystem>();
    EXPECT_TRUE(quests.Quests().empty()) << "nothing is installed before the whole content is sound";
    ASSERT_TRUE(content.InstallBuildList());
    ASSERT_EQ(quests.Quests().size(), 2u);
    EXPECT_EQ(quests.Quests()[0].definition.id, "Nelayan");
    EXPECT_EQ(quests.Quests()[1].definition.id, "Bicara");
    // A second install must leave the quest list as it was, and the loop below makes sure that no
    // error was logged on the way.
    ASSERT_TRUE(content.InstallBuildList());
    EXPECT_EQ(quests.Quests().size(), 2u);
    for (const runtime::LogLine& line : engine.GetLog().Lines()) {
        EXPECT_NE(line.kind, runtime::LogKind::Error)
            << "installing again adds no quest twice: " << line.text;
    }
    engine.GetScenes().LoadScene(0);
    engine.StepFrame();
    // Bicara has one counter with target 1, so a single "talk" completes it.
    engine.GetLoadedScene().FindPath("Quests")->GetComponent<QuestControl>()->SendText("talk");
    EXPECT_TRUE(quests.IsCompleted("Bicara"));
}

// A problem inside a quest file gives two lines, one for the file itself and one for the build
// list entry naming it. A missing file or a value of the wrong type gives just the build list's
// line. In 1:65 the column counts from 1 and points at the first character of 1e999.
TEST_F(QuestDataTest, ABrokenQuestFileRefusesTheBuildList) {
    struct Case {
        const char* quests;  // the build list's "quests" value
        std::vector<std::string> lines;
    };
    files["quests/Bad.json"] =
        R"({"quests": [{"id": "A", "counters": [{"message": "m", "target": 1e999}]}]})";
    files["quests/Twice.json"] =
        R"({"quests": [{"id": "A", "id": "B", "counters": [{"message": "m", "target": 1}]}]})";
    const Case cases[] = {
        {R"(["quests/Bad.json"])",
         {"c/quests/Bad.json:1:65: /quests/0/counters/0/target: the number 1e999 is outside the range of a "
          "double",
          "c/build.json: /quests/0: quests file 'quests/Bad.json' has problems (reported for its own file)"}},
        {R"(["quests/Twice.json"])",
         {"c/quests/Twice.json: /quests/0/id: the key \"id\" appears twice in one object; keep one",
          "c/build.json: /quests/0: quests file 'quests/Twice.json' has problems (reported for its own "
          "file)"}},
        {R"(["quests/None.json"])",
         {"c/build.json: /quests/0: missing quests file: file 'quests/None.json' not found"}},
        {R"("quests/Bad.json")", {"c/build.json: /quests: expected an array of file names, found a string"}},
    };
    files["scenes/S.json"] = R"({"scene": "S", "objects": []})";
    for (const Case& c : cases) {
        // A new collection for each case, so lines from an earlier case can't end up in the
        // comparison.
        reflect::Problems found;
        // The case's text is pasted in as raw JSON, which lets the last case put a string where an
        // array belongs.
        files["build.json"] = std::string(R"({"scenes": ["scenes/S.json"], "quests": )") + c.quests + "}";
        EXPECT_FALSE(content.LoadBuildList("build.json", found)) << c.quests;
        EXPECT_EQ(found.Lines(), c.lines) << c.quests;
        // After a failed load there is nothing to install, so this must return false as well.
        EXPECT_FALSE(content.InstallBuildList());
    }
    EXPECT_TRUE(engine.GetService<QuestSystem>().Quests().empty());
}

}  // namespace
}  // namespace sorvi::quest
