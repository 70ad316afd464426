/*
 * Puts objects at known points into the bend and cut lists of a holder and checks what reaches the
 * grass material. In each frame the holder copies the positions into two arrays of fixed size, 100
 * for bending and 10000 for cutting, and sends them whole, each with a count of the entries in
 * use. Entries beyond the count are not wiped. AddCutObject sends the cut side without waiting for
 * a frame, and lists that are too long, a null object or a missing material are reported.
 */
#include "game/environment/InteractionHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using runtime::Vector4;

// A holder on "Rumput" with its own grass material; objects made at given points bend or cut it.
class Interaction : public ::testing::Test {
protected:
    Interaction() : holder(engine.CreateObject("Rumput").AddComponent<InteractionHolder>()) {
        holder.grassMaterial = material;
    }

    runtime::GameObject& At(float x, float y, float z) {
        // The number goes up before it is used, so the names are Benda1, Benda2 and so on, and no
        // two objects of a test share one.
        runtime::GameObject& o = engine.CreateObject("Benda" + std::to_string(++mMade));
        o.GetTransform().SetPosition({x, y, z});
        return o;
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // Declared before the holder, so that it is already made when the constructor body hands it
    // over. The test keeps its own share and can read it after the holder has written.
    std::shared_ptr<render::Material> material = std::make_shared<render::Material>();
    InteractionHolder& holder;

private:
    int mMade = 0;
};

TEST_F(Interaction, EachFrameThePositionsAndCountsGoIntoTheMaterial) {
    runtime::GameObject& player = At(1, 2, 3);
    holder.bendObjects = {&player, &At(4, 5, 6)};
    holder.cutObjects = {&At(7, 8, 9)};
    engine.StepFrame();
    // The count is what tells how many entries are valid, since the array always has its full
    // length. The material holds it as a float.
    EXPECT_EQ(material->GetFloat("_PositionArray"), 2.0f);
    EXPECT_EQ(material->GetFloat("_CutPositionArray"), 1.0f);
    const std::vector<Vector4> bends = material->GetVectorArray("_Positions");
    const std::vector<Vector4> cuts = material->GetVectorArray("_CutPositions");
    ASSERT_EQ(bends.size(), 100u) << "the whole array is sent";
    ASSERT_EQ(cuts.size(), 10000u);
    // The first three parts are the world position; the fourth is sent as 0.
    EXPECT_EQ(bends[0], (Vector4{1, 2, 3, 0}));
    EXPECT_EQ(bends[1], (Vector4{4, 5, 6, 0}));
    EXPECT_EQ(bends[2], (Vector4{0, 0, 0, 0}));
    EXPECT_EQ(cuts[0], (Vector4{7, 8, 9, 0}));

    // The positions follow the objects; entries past the counts keep what they held.
    player.GetTransform().SetPosition({-1, 0, 2});
    holder.bendObjects.pop_back();
    engine.StepFrame();
    EXPECT_EQ(material->GetFloat("_PositionArray"), 1.0f);
    EXPECT_EQ(material->GetVectorArray("_Positions")[0], (Vector4{-1, 0, 2, 0}));
    EXPECT_EQ(material->GetVectorArray("_Positions")[1], (Vector4{4, 5, 6, 0}));
}

// The list entry of a destroyed object still takes its place and is counted, so the entries after
// it do not move up. The position last seen stays in the array.
TEST_F(Interaction, AnObjectThatIsGoneKeepsItsLastPosition) {
    runtime::GameObject& monster = At(3, 0, 3);
    holder.bendObjects = {&monster};
    engine.StepFrame();
    engine.Destroy(monster);
    engine.StepFrame();
    // A second frame, so that at least one update runs with the object already gone.
    engine.StepFrame();
    EXPECT_EQ(material->GetFloat("_PositionArray"), 1.0f);
    EXPECT_EQ(material->GetVectorArray("_Positions")[0], (Vector4{3, 0, 3, 0}));
}

TEST_F(Interaction, ACutObjectAddedIsSentAtOnce) {
    holder.cutObjects = {&At(1, 1, 1)};
    // The call sends the whole cut list, not just the new object: the one assigned directly above
    // has not been through a frame either and still arrives as entry 0.
    holder.AddCutObject(&At(2, 0, 5));
    EXPECT_EQ(holder.cutObjects.size(), 2u);
    EXPECT_EQ(material->GetFloat("_CutPositionArray"), 2.0f) << "before any frame";
    EXPECT_EQ(material->GetVectorArray("_CutPositions")[0], (Vector4{1, 1, 1, 0}));
    EXPECT_EQ(material->GetVectorArray("_CutPositions")[1], (Vector4{2, 0, 5, 0}));
    EXPECT_FALSE(material->HasProperty("_Positions")) << "the bending side waits for the frame";

    // A null is refused before it reaches the list, so the count cannot grow by an entry without a
    // position.
    holder.AddCutObject(nullptr);
    errors.Expect({"Rumput (InteractionHolder): AddCutObject without an object; nothing is added"});
    EXPECT_EQ(holder.cutObjects.size(), 2u);
}

TEST_F(Interaction, ObjectsPastTheArraysAreLeftOutWithOneLine) {
    const struct {
        const char* list;
        size_t capacity;
        const char* count;
        const char* positions;
    } cases[] = {{"bendObjects", 100, "_PositionArray", "_Positions"},
                 {"cutObjects", 10000, "_CutPositionArray", "_CutPositions"}};
    runtime::GameObject& near = At(1, 0, 0);
    runtime::GameObject& extra = At(9, 9, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // It must be a reference, so that the changes below reach the holder's own list and not a
        // copy.
        auto& list = std::string(c.list) == "bendObjects" ? holder.bendObjects : holder.cutObjects;
        // The list is filled to its limit with one object, and the extra one goes last at a point
        // of its own. If it were sent by mistake, (9, 9, 9) would turn up in the array.
        list.assign(c.capacity, runtime::Ref<runtime::GameObject>(&near));
        list.emplace_back(&extra);
        const std::string line = "Rumput (InteractionHolder): " + std::string(c.list) + " holds " +
                                 std::to_string(c.capacity + 1) + " objects but the grass takes " +
                                 std::to_string(c.capacity) + "; the objects past that are left out";
        // The list is too long in all three frames, yet only one line is expected.
        engine.RunFrames(3);
        errors.Expect({line});
        EXPECT_EQ(material->GetFloat(c.count), static_cast<float>(c.capacity));
        const std::vector<Vector4> sent = material->GetVectorArray(c.positions);
        ASSERT_EQ(sent.size(), c.capacity);
        EXPECT_EQ(sent.back(), (Vector4{1, 0, 0, 0}));
        EXPECT_EQ(std::count(sent.begin(), sent.end(), Vector4{9, 9, 9, 0}), 0);

        // Back within the array the problem is gone; past it again, it is reported again.
        list.pop_back();
        engine.StepFrame();
        errors.ExpectNone();
        list.emplace_back(&extra);
        engine.StepFrame();
        errors.Expect({line});
        // Emptied and stepped once, so that this list is no longer too long while the next case
        // looks at the other one.
        list.clear();
        engine.StepFrame();
    }
}

TEST_F(Interaction, WithoutAMaterialThePositionsAreKeptWithOneLine) {
    holder.grassMaterial = nullptr;
    holder.bendObjects = {&At(2, 0, 2)};
    engine.RunFrames(3);
    errors.Expect({"Rumput (InteractionHolder): grassMaterial is not set; the grass is not bent"});
    // The holder's own array is filled even though there is no material to send it to.
    EXPECT_EQ(holder.bendPositions[0], (Vector4{2, 0, 2, 0}));
}

}  // namespace
}  // namespace sorvi::game
