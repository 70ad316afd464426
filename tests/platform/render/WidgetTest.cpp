/*
 * Drives the slider, button, image, line renderer and particle components through a real Engine. A
 * test adds the component to a new object, calls its public methods and compares what can be
 * observed: the value read back, the listener calls collected in a local, and the lines in the
 * engine's log. Where an ErrorLines watcher is present, an error line that the test does not
 * declare with Expect makes it fail, so a test without Expect also proves that no error was
 * logged.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Slider.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {
namespace {

using runtime::Engine;
using Lines = std::vector<std::string>;

TEST(SliderTest, SettingAValueClampsItAndNotifiesOnlyChanges) {
    Engine engine;
    // The watcher is bound to the engine's log, so it is declared after the Engine and destroyed
    // before it.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& slider = engine.CreateObject("Volume").AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider.SetValue(0.25f);
    slider.SetValue(0.25f);  // no change, no call
    slider.SetValue(3.0f);   // clamped to 1
    slider.SetValue(1.0f);   // already 1
    slider.SetValue(-2.0f);  // clamped to 0
    // Change is judged on the clamped value: 3 is stored as 1, so the following SetValue(1) makes
    // no call, and -2 arrives at the listener as 0. Five calls thus leave three entries.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.0f);

    slider.SetValueWithoutNotify(0.75f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.75f);
    // The silent setter moved the value from 0 to 0.75, yet the listener still has its three
    // earlier calls.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(SliderTest, AFailingListenerIsReportedAndTheOthersStillRun) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& slider = engine.CreateObject("Volume").AddComponent<Slider>();
    int after = 0;
    // The throwing listener is added first on purpose: the counter below reaches 1 only if the
    // exception is caught around the single listener and not around the whole round of calls.
    slider.onValueChanged.AddListener([](float) { throw std::runtime_error("no source"); });
    slider.onValueChanged.AddListener([&](float) { ++after; });
    slider.SetValue(0.5f);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].text, "Volume (Slider): onValueChanged listener failed: no source");
    // Takes the error line from the watcher, which would otherwise fail the test when it goes out
    // of scope.
    errors.Expect({"Volume (Slider): onValueChanged listener failed: no source"});
}

TEST(ButtonTest, ClickCallsEveryListenerInOrder) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& button = engine.CreateObject("Canvas").AddComponent<Button>();
    Lines calls;
    button.onClick.AddListener([&] { calls.push_back("first"); });
    // Adds a listener to the very event that is being invoked. The round in progress must not
    // reach it, and each click adds one more: the second click runs the "added" of the first and
    // adds another that has not run yet, which makes five entries and not six.
    button.onClick.AddListener([&] {
        calls.push_back("second");
        button.onClick.AddListener([&] { calls.push_back("added"); });  // waits for the next click
    });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (Lines{"first", "second"}));
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (Lines{"first", "second", "first", "second", "added"}));
}

TEST(ButtonTest, AButtonThatCannotBePressedRunsNothing) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& canvas = engine.CreateObject("Canvas");
    // The button is a child of the canvas, so that switching off the parent alone must block it.
    // The parent also gives the log its path, "Canvas/Btn_Senjata".
    auto& button = engine.CreateObject("Btn_Senjata", &canvas.GetTransform()).AddComponent<Button>();
    int calls = 0;
    button.onClick.AddListener([&] { ++calls; });

    canvas.SetActive(false);
    EXPECT_FALSE(button.Click());
    // The canvas is switched on again before the button is disabled, so that the second refusal
    // can have only the disabled button as its reason.
    canvas.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(calls, 0);
    const auto& lines = engine.GetLog().Lines();
    // The two refusals are not declared to the watcher, so this test passes only while they are
    // logged below error level.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text,
              "Canvas/Btn_Senjata (Button): press ignored: the button is on an inactive object");
    EXPECT_EQ(lines[1].text, "Canvas/Btn_Senjata (Button): press ignored: the button is disabled");
}

TEST(ButtonTest, ACopyDoesNotCallTheOriginalsListeners) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& original = engine.CreateObject("Row").AddComponent<Button>();
    int calls = 0;
    original.onClick.AddListener([&] { ++calls; });
    // The listener belongs to the original's event. If the copy carried it along, its click would
    // raise the counter of the original.
    Button* copy = engine.Instantiate(original.GetGameObject()).GetComponent<Button>();
    ASSERT_NE(copy, nullptr);
    // Click returns true although the copy has no listeners: the result tells that the press was
    // accepted, not that something reacted.
    EXPECT_TRUE(copy->Click());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy->onClick.ListenerCount(), 0u);
}

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& image = engine.CreateObject("Bar").AddComponent<Image>();
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
    // Pairs of the amount set and the amount read back, with both ends of the range and a value
    // beyond each.
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.25f, 1.0f}};
    for (const auto& [set, read] : cases) {
        image.SetFillAmount(set);
        EXPECT_FLOAT_EQ(image.GetFillAmount(), read) << set;
    }
}

TEST(LineRendererTest, PointsOutsideTheLineAreRefused) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& line = engine.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {1.0f, 2.0f, 3.0f});
    // Point 0 was never set, so this shows that growing the line fills it with default vectors.
    EXPECT_EQ(line.GetPosition(0), runtime::Vector3());
    EXPECT_EQ(line.GetPosition(1), runtime::Vector3(1.0f, 2.0f, 3.0f));
    // With two points the last index is 1. Index 2 is refused and does not grow the line, and the
    // negative count after it leaves the length at 2.
    line.SetPosition(2, {9.0f, 9.0f, 9.0f});
    line.SetPositionCount(-1);
    EXPECT_EQ(line.GetPositionCount(), 2);
    ASSERT_EQ(engine.GetLog().Lines().size(), 2u);
    EXPECT_EQ(
        engine.GetLog().Lines()[0].text,
        "Line (LineRenderer): SetPosition(2) ignored: index 2 is outside positions (length 2); set the count "
        "first");
    errors.Expect({
        "Line (LineRenderer): SetPosition(2) ignored: index 2 is outside positions (length 2); set the count "
        "first",
        "Line (LineRenderer): SetPositionCount(-1): a line cannot have fewer than 0 points; the count stays "
        "2",
    });
}

TEST(LineRendererTest, CountsAreBounded) {
    struct Case {
        int count;
        int kept;  // the count afterwards, from 2
        bool refused;
    };
    // The maximum itself is accepted and one more is refused. The lowest int is written as a
    // subtraction because the literal 2147483648 does not fit an int.
    const Case cases[] = {{0, 0, false},
                          {LineRenderer::kMaxPositions, LineRenderer::kMaxPositions, false},
                          {LineRenderer::kMaxPositions + 1, 2, true},
                          {2147483647, 2, true},
                          {-2147483647 - 1, 2, true}};
    for (const Case& c : cases) {
        // A new Engine for each case starts with an empty log, so one line means that this count
        // was refused. A refused count must keep the 2 set just before.
        Engine engine;
        auto& line = engine.CreateObject("Line").AddComponent<LineRenderer>();
        line.SetPositionCount(2);
        line.SetPositionCount(c.count);
        EXPECT_EQ(line.GetPositionCount(), c.kept) << c.count;
        EXPECT_EQ(engine.GetLog().Lines().size(), c.refused ? 1u : 0u) << c.count;
    }
}

TEST(ParticleSystemTest, CountsPlaysOnActiveObjectsOnly) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& effect = engine.CreateObject("Heal").AddComponent<ParticleSystem>();
    effect.Play();
    effect.Play();
    effect.GetGameObject().SetActive(false);
    effect.Play();
    EXPECT_EQ(effect.PlayCount(), 2);
}

}  // namespace
}  // namespace sorvi::render
