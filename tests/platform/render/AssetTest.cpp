/*
 * Checks how assets are stored by name and how materials hold their properties. The store hands
 * out shared pointers, so renderers given the same material all see a change made through one of
 * them. Materials are also tested alone: a property name holds one value of one kind, and reading
 * it as another kind gives that kind's default.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/ErrorLines.h"
#include "platform/render/AssetStore.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {
namespace {

using runtime::Color;
using runtime::Engine;
using runtime::Vector4;

TEST(AssetStoreTest, NamesAreKeptPerTypeAndNotTakenTwice) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    AssetStore& store = engine.GetService<AssetStore>();
    // Add keeps the asset and returns a shared pointer to the stored one, which is also what Find
    // gives later.
    auto grass = store.Add("Grass", Material{});
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->name, "Grass") << "the asset learns its name";
    EXPECT_EQ(store.Find<Material>("Grass"), grass);
    EXPECT_EQ(store.Find<Material>("Sky"), nullptr);
    // Names are looked up together with the type, so a float may be called "Grass" beside the
    // material.
    EXPECT_NE(store.Add("Grass", 2.5f), nullptr) << "another type has its own names";

    // A taken name gives null and leaves the stored asset untouched, so callers that may repeat a
    // name must check the result.
    EXPECT_EQ(store.Add("Grass", Material{}), nullptr);
    EXPECT_EQ(store.Find<Material>("Grass"), grass) << "the first one stays";
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].text,
              "AssetStore: an asset of type sorvi::render::Material named \"Grass\" already exists; the new "
              "one was "
              "not added");
    EXPECT_EQ(store.Names<Material>(), (std::vector<std::string>{"Grass"}));
    errors.Expect({
        "AssetStore: an asset of type sorvi::render::Material named \"Grass\" already exists; the new one "
        "was not added",
    });
}

TEST(MaterialTest, RenderersShareOneMaterial) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto grass = engine.GetService<AssetStore>().Add("Grass", Material{});
    auto& a = engine.CreateObject("PatchA").AddComponent<Renderer>();
    auto& b = engine.CreateObject("PatchB").AddComponent<Renderer>();
    a.SetSharedMaterial(grass);
    // Puts the material in the second slot. GetSharedMaterial reads the first slot only and
    // therefore gives null for this renderer below.
    b.sharedMaterials = {nullptr, grass};

    a.GetSharedMaterial()->SetVector("_WindFrequency", {0.05f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(b.sharedMaterials[1]->GetVector("_WindFrequency"), Vector4(0.05f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.GetSharedMaterial(), nullptr);
}

TEST(MaterialTest, PropertiesHoldOneKindAtATime) {
    Material m;
    m.SetColor("_Tint", Color::Red());
    m.SetFloat("_PositionArray", 3.0f);
    m.SetVectorArray("_Positions", std::vector<Vector4>(100, Vector4(1.0f, 2.0f, 3.0f, 0.0f)));
    EXPECT_EQ(m.GetColor("_Tint"), Color::Red());
    EXPECT_FLOAT_EQ(m.GetFloat("_PositionArray"), 3.0f);
    EXPECT_EQ(m.GetVectorArray("_Positions").size(), 100u);

    m.SetVectorArray("_Positions", {Vector4()});
    EXPECT_EQ(m.GetVectorArray("_Positions").size(), 1u) << "the whole array is replaced";
    // Setting a float under the name of a colour replaces the colour. GetColor then gives the
    // clear colour instead of converting the number.
    m.SetFloat("_Tint", 1.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color::Clear()) << "now a float";
    EXPECT_FLOAT_EQ(m.GetFloat("_Tint"), 1.0f);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Reading a name that was never set gives zero values; HasProperty is the way to tell this
    // from a stored zero.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetVector("_Missing"), Vector4());
}

}  // namespace
}  // namespace sorvi::render
