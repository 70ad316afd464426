#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace sorvi::app {

// The bundled scenarios, full paths, sorted: the game's (content/scenarios/*.txt), then the
// examples' (content/scenarios/examples/*.txt), which play on the toy scenes of examples.json.
inline std::vector<std::string> BundledScenarioFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> all;
    for (const fs::path& folder : {fs::path(SORVI_CONTENT_DIR) / "scenarios",
                                   fs::path(SORVI_CONTENT_DIR) / "scenarios" / "examples"}) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".txt") {
                files.push_back(entry.path().string());
            }
        }
        std::sort(files.begin(), files.end());
        all.insert(all.end(), files.begin(), files.end());
    }
    return all;
}

// The build list a bundled scenario plays on.
inline std::string BuildListFor(const std::string& file) {
    return std::filesystem::path(file).parent_path().filename() == "examples" ? "examples.json"
                                                                              : "build.json";
}

}  // namespace sorvi::app
