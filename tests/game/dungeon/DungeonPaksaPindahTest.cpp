/*
 * Checks that DungeonPaksaPindah moves its object to the first active object tagged "Spawner" as
 * the scene starts. The player's object is fixed and the case supplies the objects after it, so
 * one body covers a found spawn point and a missing one. The position is compared in world space,
 * the rotation must stay as it was, and the expected error lines are part of the case. A later
 * move by hand shows that the component acts once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GatesFixture.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using testing::GatesDataTest;

struct MoveCase {
    const char* name;
    const char* spawners;   // objects after the player, as JSON
    std::vector<float> at;  // where the player is after the first frame
    // The complete error lines; the list is empty where a spawn point is found.
    std::vector<std::string> errors;
};

class ForcedMove : public GatesDataTest, public ::testing::WithParamInterface<MoveCase> {};

// The player starts at (1, 0, 1) turned to 30 degrees; the spawn point lies under a moved parent and is
// turned itself, which the player does not take.
TEST_P(ForcedMove, BeforeTheFirstFrameTheObjectGoesToTheSpawnPointKeepingItsRotation) {
    // The comma behind the player is fixed, so a case must supply at least one object.
    ASSERT_TRUE(Load(R"([
      {"name": "Player", "transform": {"position": [1, 0, 1], "euler": [0, 30, 0]},
       "components": [{"class": "DungeonPaksaPindah"}]},
      )" + std::string(GetParam().spawners) +
                     "]"));
    // A reference, so the later reads see the object's current state and not a copy from the
    // start.
    const runtime::Transform& player = Object("Player").GetTransform();
    const runtime::Vector3 p = player.GetPosition();
    EXPECT_NEAR(p.x, GetParam().at[0], 1e-4f);
    EXPECT_NEAR(p.y, GetParam().at[1], 1e-4f);
    EXPECT_NEAR(p.z, GetParam().at[2], 1e-4f);
    // The first case turns its spawn point to 180 degrees, so a copied rotation would fail here.
    EXPECT_NEAR(player.GetEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(player.GetEulerAngles().x, 0.0f, 1e-3f);
    errors.Expect(GetParam().errors);

    // Once only: moved again later, it stays where it was put.
    Object("Player").GetTransform().SetPosition({9, 0, 9});
    // Half a second of frames would let a repeated move pull the object back from (9, 0, 9).
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(player.GetPosition().x, 9.0f, 1e-4f);
}

const char* kNoSpawner =
    R"(Player (DungeonPaksaPindah): the forced move ignored: the scene has no active object tagged "Spawner")";

// In the first case the parent at (10, 0, 0) and the local (0, 2, -5) add up to (10, 2, -5), so a
// local position would be caught. In the second, the inactive object at (7, 0, 7) is listed first
// but passed over, and A wins over B by order.
INSTANTIATE_TEST_SUITE_P(
    Spawner, ForcedMove,
    ::testing::Values(
        MoveCase{"ToTheSpawnerWorldPosition",
                 R"({"name": "Ruang", "transform": {"position": [10, 0, 0]}, "children": [
                      {"name": "Titik", "tag": "Spawner", "transform": {"position": [0, 2, -5], "euler": [0, 180, 0]}}]})",
                 {10, 2, -5},
                 {}},
        MoveCase{"TheFirstActiveOneWins",
                 R"({"name": "Mati", "tag": "Spawner", "active": false, "transform": {"position": [7, 0, 7]}},
                    {"name": "A", "tag": "Spawner", "transform": {"position": [3, 0, 4]}},
                    {"name": "B", "tag": "Spawner", "transform": {"position": [5, 0, 6]}})",
                 {3, 0, 4},
                 {}},
        MoveCase{"NoSpawnerLeavesItWhereItIs",
                 R"({"name": "Titik", "transform": {"position": [3, 0, 4]}})",
                 {1, 0, 1},
                 {kNoSpawner}},
        MoveCase{
            "AnInactiveSpawnerCountsAsNone",
            R"({"name": "Titik", "tag": "Spawner", "active": false, "transform": {"position": [3, 0, 4]}})",
            {1, 0, 1},
            {kNoSpawner}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::game
