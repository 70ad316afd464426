/*
 * Switches the engine's quality level from a row of buttons, marks the chosen button by size and
 * colour, and sets the main camera's far clip plane from a table with one distance per level. The
 * current level belongs to an engine service and not to the row, so the row reads it again
 * whenever it is shown. The tests drive it by showing the row or by calling its button method,
 * then compare buttons, camera and level.
 */
#include "game/interface/SorviDevSettingGrafis.h"

#include <gtest/gtest.h>

#include <string>

#include "PanelsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/QualityLevels.h"

namespace sorvi::game {
namespace {

// These repeat the two Warna entries of the scene data, first the colour of a button not chosen,
// then the chosen one. The data gives three parts per colour, and the alpha is expected to be 1.
const runtime::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const runtime::Color kGold{1.0f, 0.8f, 0.0f, 1.0f};

// The engine's three quality levels (Medium current), a main camera and a hidden quality row with a
// button per level and the view distances 100, 300 and 600.
class QualityRow : public PanelsFixture {
protected:
    QualityRow() {
        // The row starts hidden so that a test can alter the tables before the row first reads the
        // level.
        LoadOrFail(R"([
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"name": "Grafis", "active": false, "components": [{"class": "SorviDevSettingGrafis",
                "Tombol": [{"object": "Grafis/Q0"}, {"object": "Grafis/Q1"}, {"object": "Grafis/Q2"}],
                "Warna": [[0.5, 0.5, 0.5], [1, 0.8, 0]], "JarakPandang": [100, 300, 600]}],
             "children": [{"name": "Q0", "components": [{"class": "Image"}]},
                          {"name": "Q1", "components": [{"class": "Image"}]},
                          {"name": "Q2", "components": [{"class": "Image"}]}]}])");
    }
    SorviDevSettingGrafis& Row() { return *Object("Grafis").GetComponent<SorviDevSettingGrafis>(); }
    storage::QualityLevels& Levels() { return engine.GetService<storage::QualityLevels>(); }
    float Far() { return Object("Main Camera").GetComponent<render::Camera>()->farClipPlane; }
    runtime::Color Colour(int i) {
        return Object("Grafis/Q" + std::to_string(i)).GetComponent<render::Image>()->color;
    }

    // Exactly button `chosen` is full size in the chosen colour; the view distance is its level's.
    void ExpectChosen(int chosen, float far) {
        // All the buttons are checked, not just the chosen one, so a previous choice left
        // highlighted would fail. The others shrink to 0.8 in x and y and to 0 in z.
        for (int i = 0; i < 3; ++i) {
            const std::string button = "Grafis/Q" + std::to_string(i);
            EXPECT_EQ(Scale(button),
                      i == chosen ? runtime::Vector3::One() : (runtime::Vector3{0.8f, 0.8f, 0}))
                << button;
            EXPECT_EQ(Colour(i), i == chosen ? kGold : kGrey) << button;
        }
        EXPECT_EQ(Far(), far);
    }
};

TEST_F(QualityRow, ChoosingALevelHighlightsItsButtonAndSetsItsViewDistance) {
    Object("Grafis").SetActive(true);
    struct Case {
        int id;
        float far;
    };
    // The engine starts on level 1, so the order 2, 0, 1 makes each call a real change, the return
    // to 1 included.
    for (const Case& c : {Case{2, 600}, Case{0, 100}, Case{1, 300}}) {
        Row().btnGantiGrafis(c.id);
        EXPECT_EQ(Levels().GetLevel(), c.id);
        ExpectChosen(c.id, c.far);
    }
}

TEST_F(QualityRow, ShowingTheRowShowsTheLevelTheEngineHasNow) {
    Object("Grafis").SetActive(true);
    ExpectChosen(1, 300);  // the engine starts on Medium
    // Hidden during the change, the row has to pick up the new level when it is shown again.
    Object("Grafis").SetActive(false);
    Levels().SetLevel(2);  // chosen elsewhere
    Object("Grafis").SetActive(true);
    ExpectChosen(2, 600);
}

TEST_F(QualityRow, ALevelTheEngineLacksChangesNothing) {
    Object("Grafis").SetActive(true);
    // Moves away from the starting level 1, so that "unchanged" below cannot be mistaken for a
    // fall back to the start.
    Row().btnGantiGrafis(2);
    // The nearest ids on either side of the valid range 0 to 2.
    for (int id : {-1, 3}) {
        Row().btnGantiGrafis(id);
        errors.Expect({"Grafis (SorviDevSettingGrafis): btnGantiGrafis(" + std::to_string(id) +
                       ") ignored: index " + std::to_string(id) +
                       " is outside the quality levels (length 3)"});
        EXPECT_EQ(Levels().GetLevel(), 2);
        ExpectChosen(2, 600);
    }
}

TEST_F(QualityRow, ShortTablesAreOneErrorLineEachAndTheLevelStillApplies) {
    // Both tables are cut before the row is shown, so showing it on level 1 already needs a second
    // entry that is missing. Showing and clicking each report the colours first and then the
    // distance, four lines in all, so the colour error does not stop the later step.
    Row().JarakPandang = {100};
    Row().Warna = {kGrey};
    Object("Grafis").SetActive(true);
    Row().btnGantiGrafis(2);
    const std::string who = "Grafis (SorviDevSettingGrafis): btnGantiGrafis(2)";
    errors.Expect({
        "Grafis (SorviDevSettingGrafis): showing the quality level: Warna needs two colours (not chosen, "
        "chosen), it has 1; the buttons keep their colours",
        "Grafis (SorviDevSettingGrafis): showing the quality level ignored: index 1 is outside JarakPandang "
        "(length 1)",
        who + ": Warna needs two colours (not chosen, chosen), it has 1; the buttons keep their colours",
        who + " ignored: index 2 is outside JarakPandang (length 1)",
    });
    EXPECT_EQ(Levels().GetLevel(), 2);
    // The size needs neither table, so the button is still marked by it.
    EXPECT_EQ(Scale("Grafis/Q2"), runtime::Vector3::One());
    // The camera's distance before the call, since the scene data sets none. The single entry of
    // 100 is not used in place of the missing one.
    EXPECT_EQ(Far(), 1000.0f) << "the camera keeps its distance";
}

}  // namespace
}  // namespace sorvi::game
