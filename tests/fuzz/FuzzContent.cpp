/*
 * Serves content files to an engine from memory. The constructor registers the classes and
 * installs a reader; Play then pulls the build list through that reader, and scenes run only once
 * the list is installed. The bundled copy is shared by all engines, while each engine keeps its
 * own replacement files.
 */
#include "FuzzContent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Registration.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::fuzz {

namespace fs = std::filesystem;

const std::map<std::string, std::string>& BundledContent() {
    // Filled on the first call only, so later inputs do not walk the folder again.
    static const std::map<std::string, std::string> kFiles = [] {
        std::map<std::string, std::string> files;
        const fs::path root = SORVI_CONTENT_DIR;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                if (auto text = reflect::ReadTextFile(entry.path().string())) {
                    // Forward slashes on every platform, so keys match the names content files
                    // use.
                    files.emplace(fs::relative(entry.path(), root).generic_string(), std::move(*text));
                }
            }
        }
        return files;
    }();
    return kFiles;
}

void Report(const reflect::Problems& problems) {
    if (std::getenv("SORVI_FUZZ_VERBOSE") != nullptr) {
        for (const std::string& line : problems.Lines()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
}

// The reader captures `this`, so the object must stay where it was built; mFiles is declared
// before mEngine and so outlives it.
FuzzEngine::FuzzEngine(Files files) : mFiles(std::move(files)), mEngine(std::make_unique<runtime::Engine>()) {
    app::RegisterClasses(mEngine->GetService<reflect::Registry>());
    Content().SetReader(
        [this](const std::string& file) -> std::optional<std::string> {
            if (const auto it = mFiles.find(file); it != mFiles.end()) {
                return it->second;
            }
            const auto& bundled = BundledContent();
            if (const auto it = bundled.find(file); it != bundled.end()) {
                return it->second;
            }
            return std::nullopt;
        },
        "fuzz");
}

reflect::ContentLibrary& FuzzEngine::Content() {
    return mEngine->GetService<reflect::ContentLibrary>();
}

bool FuzzEngine::Play(const std::string& buildList, int frames) {
    reflect::Problems problems;
    // Installing is tried only after loading succeeds.
    if (!Content().LoadBuildList(buildList, problems) || !Content().InstallBuildList()) {
        Report(problems);
        return false;
    }
    mEngine->GetScenes().LoadScene(Content().StartIndex());
    mEngine->RunFrames(frames);
    return true;
}

}  // namespace sorvi::fuzz
