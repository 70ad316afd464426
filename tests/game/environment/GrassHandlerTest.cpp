/*
 * Loads grass objects and a wind manager from JSON scenes and checks that each handler passes the
 * manager's wind vector to its grass material as _WindFrequency. Small helpers build the scene
 * text, Load turns it into objects, and a stepped frame lets the handlers write. A handler gets
 * its manager by tag or through an object reference, and its material by its place in the
 * Renderer's list, the second unless grassIsFirstMaterial is set. If one of these is lacking, it
 * reports that and sets nothing.
 */
#include "game/environment/GrassHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/render/Renderer.h"

namespace sorvi::game {
namespace {

// Grass and wind from data: the materials "Tanah" and "Rumput" and a wind manager "Angin".
class Grass : public sorvi::testing::DataSceneTest {
protected:
    // The classes must be registered and the material files in place before a test calls Load. The
    // materials start without properties, so HasProperty later tells whether a handler wrote to
    // them.
    Grass() {
        app::RegisterPackageWithNeeds(registry, "game_environment");
        files["assets/Tanah.json"] = R"({"kind": "material", "data": {}})";
        files["assets/Rumput.json"] = R"({"kind": "material", "data": {}})";
    }

    // A wind that holds its heading of 1 radian.
    static std::string Wind(const std::string& extra = "") {
        // The extra text is placed inside the object right after the tag, so it must be empty or
        // start with a comma, such as a comma followed by "active": false.
        return R"({"name": "Angin", "tag": "WindManager")" + extra +
               R"(, "components": [{"class": "WindManager", "windDirection": 1}]})";
    }
    // A grass object drawn with the materials named, carrying a handler with `handler` fields.
    static std::string GrassObject(const std::string& name, const std::string& materials,
                                   const std::string& handler) {
        // Here materials is the inside of the JSON list, without its brackets, while the handler
        // text follows the class name and so needs a leading comma unless it is empty.
        return R"({"name": ")" + name + R"(", "components": [{"class": "Renderer", "sharedMaterials": [)" +
               materials + R"(]}, {"class": "GrassHandler")" + handler + "}]}";
    }

    render::Material& Material(const std::string& object, size_t index) {
        // The object must exist and carry a Renderer; an index past its materials throws instead
        // of reading beyond the list.
        return *Object(object).GetComponent<render::Renderer>()->sharedMaterials.at(index);
    }
    WindManager& Manager() { return *Object("Angin").GetComponent<WindManager>(); }
    size_t WindLines() {
        size_t n = 0;
        for (const std::string& line : engine.GetLog().Texts()) {
            // Searching backwards from position 0 can match only at the very start of the line, so
            // the same words further along do not count.
            n += line.rfind("Current coefficient: ", 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

// The grass material Rumput comes second here, which is where a handler looks by default. The next
// list turns the order round for the handler with grassIsFirstMaterial.
constexpr const char* kBoth = R"({"asset": "assets/Tanah.json"}, {"asset": "assets/Rumput.json"})";
constexpr const char* kGrassFirst = R"({"asset": "assets/Rumput.json"}, {"asset": "assets/Tanah.json"})";

TEST_F(Grass, EachFrameTheWindGoesIntoTheGrassMaterialOfEveryHandler) {
    ASSERT_TRUE(
        Load("[" + Wind() + ", " + GrassObject("ByTag", kBoth, R"(, "findWindManagerInScene": true)") + ", " +
             GrassObject("ByObject", kGrassFirst,
                         R"(, "grassIsFirstMaterial": true, "windManagerObject": {"object": "Angin"})") +
             "]"))
        << ::testing::PrintToString(problems.Lines());
    EXPECT_EQ(Object("ByTag").GetComponent<GrassHandler>()->windManager.Get(), &Manager());
    EXPECT_EQ(Object("ByObject").GetComponent<GrassHandler>()->windManager.Get(), &Manager());
    // What was logged while loading is dropped, so that the count covers exactly one frame. It is
    // also taken before the test asks the manager for the vector itself.
    engine.GetLog().Clear();
    engine.StepFrame();
    EXPECT_EQ(WindLines(), 2u) << "one line per handler and frame";
    const runtime::Vector4 wind = Manager().GetWindDirectionVector();
    // A wind of zero would prove little, as it could not be told from a vector that was merely
    // cleared.
    EXPECT_NE(wind, (runtime::Vector4{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Material("ByTag", 1).GetVector("_WindFrequency"), wind);
    EXPECT_EQ(Material("ByObject", 0).GetVector("_WindFrequency"), wind) << "the same shared material";
    EXPECT_FALSE(Material("ByTag", 0).HasProperty("_WindFrequency")) << "the other material is left alone";
}

TEST_F(Grass, AHandlerWithoutItsManagerOrMaterialSetsNothingThenOrLater) {
    // Each case takes away one thing the handler needs. In the first the manager is there but
    // inactive, so the search by tag does not find it.
    const struct {
        const char* what;
        std::string objects;
        std::string error;
    } cases[] = {
        {"no object has the tag",
         Wind(R"(, "active": false)") + ", " + GrassObject("G", kBoth, R"(, "findWindManagerInScene": true)"),
         "G (GrassHandler): no object tagged \"WindManager\"; the grass gets no wind"},
        {"no manager object is set", Wind() + ", " + GrassObject("G", kBoth, ""),
         "G (GrassHandler): windManagerObject is not set; the grass gets no wind"},
        {"the object has no manager",
         Wind() + R"(, {"name": "Kosong"}, )" +
             GrassObject("G", kBoth, R"(, "windManagerObject": {"object": "Kosong"})"),
         "G (GrassHandler): Kosong has no WindManager; the grass gets no wind"},
        {"no second material",
         Wind() + ", " +
             GrassObject("G", R"({"asset": "assets/Rumput.json"})",
                         R"(, "windManagerObject": {"object": "Angin"})"),
         "G (GrassHandler): the Renderer has no second material (grassIsFirstMaterial is false); the grass "
         "gets no wind"},
        {"no renderer",
         Wind() +
             R"(, {"name": "G", "components": [{"class": "GrassHandler", "findWindManagerInScene": true}]})",
         "G (GrassHandler): no Renderer on its object; the grass gets no wind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load("[" + c.objects + "]")) << ::testing::PrintToString(problems.Lines());
        errors.Expect({c.error});
        Object("Angin").SetActive(true);  // a manager that shows up later is not looked for again
        engine.RunFrames(3);
        // The last case has no Renderer on its object and so no material to look at; for that one
        // the error line is the whole check.
        if (auto* renderer = Object("G").GetComponent<render::Renderer>()) {
            for (const auto& material : renderer->sharedMaterials) {
                EXPECT_FALSE(material->HasProperty("_WindFrequency"));
            }
        }
    }
}

}  // namespace
}  // namespace sorvi::game
