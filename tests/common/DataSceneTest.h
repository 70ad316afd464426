#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "common/ErrorLines.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Problems.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"

namespace sorvi::testing {

// A fresh engine whose content files are JSON texts in `files` (named "c/<file>" in messages): a test
// registers its package's classes, writes the files it needs, and loads a scene through the real data
// path. Problems of refused files collect in `problems`.
class DataSceneTest : public ::testing::Test {
protected:
    DataSceneTest() {
        content.SetReader(
            [this](const std::string& file) -> std::optional<std::string> {
                auto it = files.find(file);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
    }

    // Installs `objects` (a JSON array of objects) as the only scene and runs its first frame (of
    // `firstFrame` seconds when given); false when the content is refused.
    bool Load(const std::string& objects, std::optional<float> firstFrame = std::nullopt) {
        files["scenes/S.json"] = R"({"scene": "S", "objects": )" + objects + "}";
        files["build.json"] = R"({"scenes": ["scenes/S.json"]})";
        if (!content.LoadBuildList("build.json", problems) || !content.InstallBuildList()) {
            return false;
        }
        engine.GetScenes().LoadScene(0);
        if (firstFrame) {
            engine.StepFrame(*firstFrame);
        } else {
            engine.StepFrame();
        }
        return true;
    }

    runtime::GameObject& Object(const std::string& path) {
        runtime::GameObject* o = engine.GetLoadedScene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    bool HasProblem(const std::string& line) const {
        return std::find(problems.Lines().begin(), problems.Lines().end(), line) != problems.Lines().end();
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    reflect::Registry& registry = engine.GetService<reflect::Registry>();
    reflect::ContentLibrary& content = engine.GetService<reflect::ContentLibrary>();
    std::map<std::string, std::string> files;
    reflect::Problems problems;
};

}  // namespace sorvi::testing
