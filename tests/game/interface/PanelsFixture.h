#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"
#include "platform/storage/TempDir.h"

namespace sorvi::game {

// The interface classes over a save folder of the test's own (stored settings and the quality level
// live there), with scenes loaded from data.
class PanelsFixture : public sorvi::testing::DataSceneTest {
protected:
    PanelsFixture() {
        app::RegisterPackageWithNeeds(registry, "game_interface");
        engine.GetService<storage::StorageService>().Attach(
            storage::Database::OpenInDirectory(saves.Path(), engine.GetLog()));
        files["assets/Klik.json"] = R"({"kind": "audioclip", "data": {"length": 0.1}})";
    }

    void LoadOrFail(const std::string& objects) {
        ASSERT_TRUE(Load(objects)) << ::testing::PrintToString(problems.Lines());
    }

    runtime::Vector3 Scale(const std::string& path) { return Object(path).GetTransform().GetLocalScale(); }
    runtime::Vector3 Position(const std::string& path) {
        return Object(path).GetTransform().GetLocalPosition();
    }

    sorvi::testing::TempDir saves;
};

}  // namespace sorvi::game
