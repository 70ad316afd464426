/*
 * Loads scenes from JSON text and checks that the component fields reach the simulation, by
 * stepping the 3D or 2D world and comparing velocities and resting heights with computed values. A
 * table of faulty components then checks that loading is refused with an exact message that points
 * at the offending value. The last test goes the other way and prints constraint values as text.
 * The physics classes have to be in the registry before any scene is loaded, which the fixture's
 * constructor sees to.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsReflection.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/Value.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::physics::testing {
namespace {

using runtime::Vector2;
using runtime::Vector3;

// An engine with the physics classes registered, loading one scene from JSON text.
class PhysicsDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Scenes name their components by class, so this has to come before the first Load; the base
    // class has already built the registry by then.
    PhysicsDataTest() { RegisterPhysics(registry); }

    Vector3 Position(const std::string& path) { return Object(path).GetTransform().GetPosition(); }

    // Read from the base fixture's engine, so the expected values follow its fixed step instead of
    // a number written here.
    float dt = engine.GetTime().FixedDeltaTime();
};

// The objects stand 10 apart so that they do not touch, and each one isolates a field or two.
// Fields left out of the JSON keep their defaults.
TEST_F(PhysicsDataTest, RigidbodyFieldsDriveTheBody) {
    ASSERT_TRUE(Load(R"([
      {"name": "Heavy", "transform": {"position": [0, 10, 0]}, "components": [
        {"class": "Rigidbody", "mass": 2, "useGravity": false, "angularDrag": 0},
        {"class": "SphereCollider", "radius": 0.5}]},
      {"name": "Draggy", "transform": {"position": [10, 10, 0]}, "components": [
        {"class": "Rigidbody", "useGravity": false, "drag": 5},
        {"class": "SphereCollider"}]},
      {"name": "Pinned", "transform": {"position": [20, 10, 0]}, "components": [
        {"class": "Rigidbody", "constraints": ["FreezePositionY", "FreezeRotation"]},
        {"class": "SphereCollider"}]},
      {"name": "Carried", "transform": {"position": [30, 10, 0]}, "components": [
        {"class": "Rigidbody", "isKinematic": true}, {"class": "BoxCollider"}]}
    ])"))
        << ::testing::PrintToString(problems.Lines());

    // The lookups below are dereferenced unchecked, which is why a failed Load has to end the test
    // first.
    auto& heavy = *Object("Heavy").GetComponent<Rigidbody>();
    auto& draggy = *Object("Draggy").GetComponent<Rigidbody>();
    auto& pinned = *Object("Pinned").GetComponent<Rigidbody>();
    // A list of names is combined into one value with |.
    EXPECT_EQ(pinned.constraints,
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(Object("Carried").GetComponent<Rigidbody>()->isKinematic);

    heavy.SetVelocity({});
    heavy.AddForce({10.0f, 0.0f, 0.0f});  // 10 N on 2 kg: 5 m/s^2
    draggy.SetVelocity({1.0f, 0.0f, 0.0f});
    // VelocityChange leaves mass out, so without the frozen axis this would send the body up at
    // 100 m/s.
    pinned.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    const float pinnedY = Position("Pinned").y;
    PhysicsWorld& world = engine.GetService<PhysicsWorld>();
    world.Step(dt);

    EXPECT_NEAR(heavy.GetVelocity().x, 5.0f * dt, 1e-4f);
    EXPECT_NEAR(heavy.GetVelocity().y, 0.0f, 1e-6f);  // no gravity
    // One linear damping step: the speed loses drag * dt of itself, so a dt of 0.02 would give
    // 0.9.
    EXPECT_NEAR(draggy.GetVelocity().x, 1.0f - 5.0f * dt, 1e-3f);
    EXPECT_FLOAT_EQ(pinned.GetVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(Position("Pinned").y, pinnedY);

    // A kinematic body is not moved by gravity.
    for (int i = 0; i < 10; ++i) {
        world.Step(dt);
    }
    EXPECT_FLOAT_EQ(Position("Carried").y, 10.0f);
}

// If the shelf were solid, Ball would stop with its pivot at 2.1 + 0.25 - 0.5 = 1.85 instead of
// reaching the floor. The capsules have their rotation frozen so that they cannot tip over and
// change their resting height.
TEST_F(PhysicsDataTest, ColliderShapesComeFromTheirFields) {
    // Floor top at y = 0; a trigger shelf the balls fall through; each body comes to rest on its shape.
    ASSERT_TRUE(Load(R"([
      {"name": "Floor", "components": [{"class": "BoxCollider", "size": [40, 1, 40], "center": [0, -0.5, 0]}]},
      {"name": "Shelf", "transform": {"position": [0, 2, 0]}, "components": [
        {"class": "BoxCollider", "size": [40, 0.2, 40], "isTrigger": true}]},
      {"name": "Ball", "transform": {"position": [0, 3, 0]}, "components": [
        {"class": "Rigidbody"}, {"class": "SphereCollider", "radius": 0.25, "center": [0, 0.5, 0]}]},
      {"name": "Lying", "transform": {"position": [5, 3, 0]}, "components": [
        {"class": "Rigidbody", "constraints": "FreezeRotation"},
        {"class": "CapsuleCollider", "radius": 0.3, "height": 3, "direction": 0}]},
      {"name": "Standing", "transform": {"position": [10, 3, 0]}, "components": [
        {"class": "Rigidbody", "constraints": "FreezeRotation"},
        {"class": "CapsuleCollider", "radius": 0.3, "height": 3}]}
    ])"))
        << ::testing::PrintToString(problems.Lines());

    PhysicsWorld& world = engine.GetService<PhysicsWorld>();
    // Long enough to land and settle: Ball's lowest point starts 3.25 above the floor, a fall of
    // about 0.8 s.
    for (int i = 0; i < 150; ++i) {
        world.Step(dt);
    }
    EXPECT_NEAR(Position("Ball").y, -0.25f, 0.03f);  // sphere centre 0.5 above the pivot
    // Direction 0 lays the capsule on its side, so it rests at its radius; upright it would rest
    // at 1.5.
    EXPECT_NEAR(Position("Lying").y, 0.3f, 0.03f);
    // Height counts the round ends: 3 / 2 = 1.5. Were they extra, the pivot would rest at 1.8.
    EXPECT_NEAR(Position("Standing").y, 1.5f, 0.03f);
}

TEST_F(PhysicsDataTest, Bodies2DTakeTheirFields) {
    ASSERT_TRUE(Load(R"([
      {"name": "Ground", "components": [{"class": "BoxCollider2D", "size": [40, 1], "offset": [0, -0.5]}]},
      {"name": "Coin", "transform": {"position": [0, 2, 0]}, "components": [
        {"class": "Rigidbody2D"}, {"class": "CircleCollider2D", "radius": 0.25, "offset": [0, 0.5]}]},
      {"name": "Floater", "transform": {"position": [10, 5, 0]}, "components": [
        {"class": "Rigidbody2D", "mass": 2, "gravityScale": 0.5}, {"class": "CircleCollider2D"}]},
      {"name": "Zone", "transform": {"position": [20, 5, 0]}, "components": [
        {"class": "BoxCollider2D", "isTrigger": true}]}
    ])"))
        << ::testing::PrintToString(problems.Lines());

    auto& floater = *Object("Floater").GetComponent<Rigidbody2D>();
    PhysicsWorld2D& world = engine.GetService<PhysicsWorld2D>();
    // From rest, the first step shows just the impulse in x and half gravity in y.
    floater.SetVelocity({});
    floater.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);  // 4 N s on 2 kg
    world.Step(dt);
    EXPECT_NEAR(floater.GetVelocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(floater.GetVelocity().y, -9.81f * 0.5f * dt, 1e-3f);

    for (int i = 0; i < 150; ++i) {
        world.Step(dt);
    }
    // The circle's centre rests 0.25 above the ground and sits 0.5 above the pivot: 0.25 - 0.5 =
    // -0.25.
    EXPECT_NEAR(Position("Coin").y, -0.25f, 0.03f);
    EXPECT_TRUE(Object("Zone").GetComponent<BoxCollider2D>()->isTrigger);
}

// One component with a single fault, and the message it must produce.
struct BrokenCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and fit for a
    // GoogleTest name.
    const char* name;
    // JSON of the component alone; the test wraps it in a scene with one object.
    const char* component;
    const char* expected;  // one of the reported lines, exactly
};

// Every pointer starts with /objects/0/components/0 because the scene holds one object with one
// component; a fault inside a list adds the element's index, as in constraints/1 for the second
// name. Adjacent string pieces join into one line, so their spaces count. Constraints are accepted
// by name only: an integer is refused both alone and in a list.
const BrokenCase kBroken[] = {
    {"UnknownField", R"({"class": "Rigidbody", "mas": 2})",
     "c/scenes/S.json: /objects/0/components/0/mas: unknown field 'mas' of class Rigidbody (did you mean "
     "mass?); it "
     "has: mass, "
     "drag, "
     "angularDrag, useGravity, isKinematic, constraints"},
    {"WrongType", R"({"class": "SphereCollider", "radius": "big"})",
     "c/scenes/S.json: /objects/0/components/0/radius: expected a number, found a string"},
    {"UnknownConstraint", R"({"class": "Rigidbody", "constraints": ["FreezePositionY", "FreezeUp"]})",
     "c/scenes/S.json: /objects/0/components/0/constraints/1: unknown RigidbodyConstraints 'FreezeUp'; "
     "expected "
     "one of: None, FreezeAll, FreezePosition, FreezeRotation, FreezePositionX, FreezePositionY, "
     "FreezePositionZ, "
     "FreezeRotationX, FreezeRotationY, FreezeRotationZ"},
    {"ConstraintsNumber", R"({"class": "Rigidbody", "constraints": 6})",
     "c/scenes/S.json: /objects/0/components/0/constraints: expected a RigidbodyConstraints name or a list "
     "of "
     "names, found an integer"},
    {"ConstraintInList", R"({"class": "Rigidbody", "constraints": [2]})",
     "c/scenes/S.json: /objects/0/components/0/constraints/0: expected a RigidbodyConstraints name (a "
     "string), "
     "found an integer"},
};

// Joins the scene fixture to the table, so each case gets a fresh engine with the physics classes
// registered.
class PhysicsDataErrorTest : public PhysicsDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PhysicsDataErrorTest, IsRefusedWithItsPointer) {
    // For UnknownField this gives [{"name": "A", "components": [{"class": "Rigidbody", "mas":
    // 2}]}].
    EXPECT_FALSE(Load(std::string(R"([{"name": "A", "components": [)") + GetParam().component + "]}]"));
    // The whole line must match, but other reported lines may stand beside it.
    EXPECT_NE(std::find(problems.Lines().begin(), problems.Lines().end(), GetParam().expected),
              problems.Lines().end())
        << ::testing::PrintToString(problems.Lines());
}

INSTANTIATE_TEST_SUITE_P(Broken, PhysicsDataErrorTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsDataTest, ConstraintsPrintByName) {
    const reflect::FieldKind& kind = registry.KindOf<RigidbodyConstraints>();
    // Get receives the address of the lambda's own copy, which lives until Text has returned.
    auto print = [&](RigidbodyConstraints c) { return kind.Get(&c).Text(); };
    // The text is JSON, so the quotes belong to it, and None prints as a name instead of an empty
    // list.
    EXPECT_EQ(print(RigidbodyConstraints::None), "\"None\"");
    EXPECT_EQ(print(RigidbodyConstraints::FreezeRotation), "\"FreezeRotation\"");
    // A mix no single name covers prints as the list that reads back to it.
    EXPECT_EQ(print(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX),
              "[\"FreezeRotation\", \"FreezePositionX\"]");
}

}  // namespace
}  // namespace sorvi::physics::testing
