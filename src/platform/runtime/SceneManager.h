#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// One scene of the build list: its name, how to fill it with objects and, for a scene whose content is
// made ready only when first asked for, how to make it ready (false: it cannot be, and has written its
// error lines; the load request is then refused). A scene whose name is read only when first needed
// has an empty name and `readName` (nullopt: it cannot be read, and has written its error lines; it is
// asked again at the next need).
struct BuildEntry {
    BuildEntry(std::string sceneName, std::function<void(Scene&)> builder,
               std::function<bool()> preparer = {})
        : name(std::move(sceneName)), build(std::move(builder)), prepare(std::move(preparer)) {}

    std::string name;
    std::function<void(Scene&)> build;
    std::function<bool()> prepare;
    std::function<std::optional<std::string>()> readName;
};

// A background scene load. Progress climbs from 0 (in the frame the load began) to 0.9 while loading;
// once it has shown 0.9 for a frame the new scene replaces all others and the load is done.
class AsyncLoad {
public:
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    int BuildIndex() const { return mBuildIndex; }

private:
    friend class SceneManager;
    int mBuildIndex = -1;
    float mProgress = 0.0f;
    int mStepsTaken = 0;
    bool mDone = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : mEngine(engine) {}

    void SetBuildList(std::vector<BuildEntry> entries) { mBuildList = std::move(entries); }
    const std::vector<BuildEntry>& BuildList() const { return mBuildList; }
    // The build index of a scene name, or -1. Names not yet read are read in build-index order, up to
    // the scene that has the name.
    int IndexOf(std::string_view name);

    Scene& GetActiveScene() const;

    // Loads a scene at the start of the next frame, replacing all others; objects kept alive stay.
    // A name or index outside the build list, or a scene that cannot be made ready (BuildEntry), writes
    // an error line and changes nothing.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads a scene in the background (see AsyncLoad); nullptr when the index names no scene.
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(int buildIndex);

    using LoadedListener = std::function<void(Scene&)>;
    // Called after a loaded scene's objects have run Awake and OnEnable, before their Start.
    uint32_t AddSceneLoadedListener(LoadedListener listener);
    void RemoveSceneLoadedListener(uint32_t id);

private:
    friend class Engine;
    // Frame phase 1: completes a pending load.
    void ProcessPendingLoads();
    void NotifyLoaded(Scene& scene);
    // Makes the entry at `index` ready, its name read; false, with its error lines written, when it
    // cannot be.
    bool Prepare(int index);
    // The entry's name, read first if need be; empty when it cannot be read.
    const std::string& NameOf(size_t index);

    Engine& mEngine;
    std::vector<BuildEntry> mBuildList;
    std::optional<int> mPendingLoad;
    std::vector<std::shared_ptr<AsyncLoad>> mAsyncLoads;
    std::vector<std::pair<uint32_t, LoadedListener>> mListeners;
    uint32_t mNextListenerId = 1;
};

}  // namespace sorvi::runtime
