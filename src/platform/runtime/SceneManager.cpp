/*
 * Takes requests to load a scene and leaves the replacing itself to one step of the frame. A
 * request has its index checked, its scene's name read if need be and its content made ready, and
 * is then noted: in a single slot for a plain load, in a list for a background one.
 * ProcessPendingLoads later passes the noted index to the Engine. NotifyLoaded passes a loaded
 * scene to the registered listeners.
 */
#include "platform/runtime/SceneManager.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace sorvi::runtime {

int SceneManager::IndexOf(std::string_view name) {
    for (size_t i = 0; i < mBuildList.size(); ++i) {
        if (NameOf(i) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A successful read stores the name and drops the reader, so it runs once; after a failed read the
// reader stays and the next call tries again. The reference points into mBuildList and ends when
// SetBuildList replaces the list.
const std::string& SceneManager::NameOf(size_t index) {
    BuildEntry& entry = mBuildList[index];
    if (entry.name.empty() && entry.readName) {
        if (std::optional<std::string> name = entry.readName()) {
            entry.name = std::move(*name);
            entry.readName = nullptr;
        }
    }
    return entry.name;
}

Scene& SceneManager::GetActiveScene() const {
    return mEngine.GetLoadedScene();
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        // The failed search has asked each unnamed entry for its name, so a reader still held
        // there marks a name that could not be read and might be the one wanted.
        const bool unread = std::any_of(mBuildList.begin(), mBuildList.end(),
                                        [](const BuildEntry& e) { return static_cast<bool>(e.readName); });
        mEngine.GetLog().Error(
            "Scene '" + std::string(name) + "' couldn't be loaded: " +
            (unread ? "it is not among the build list's readable scenes" : "it is not in the build list"));
        return;
    }
    if (!Prepare(index)) {
        return;
    }
    // There is one slot, so the last request before the next frame wins: LoadScene(1) followed by
    // LoadScene(2) loads scene 2 alone.
    mPendingLoad = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(mBuildList.size())) {
        mEngine.GetLog().Error("Scene with build index " + std::to_string(buildIndex) +
                               " couldn't be loaded: the build list has " +
                               std::to_string(mBuildList.size()) + " scenes");
        return;
    }
    if (!Prepare(buildIndex)) {
        return;
    }
    mPendingLoad = buildIndex;
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(mBuildList.size())) {
        mEngine.GetLog().Error("Scene with build index " + std::to_string(buildIndex) +
                               " couldn't be loaded: the build list has " +
                               std::to_string(mBuildList.size()) + " scenes");
        return nullptr;
    }
    if (!Prepare(buildIndex)) {
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->mBuildIndex = buildIndex;
    // The list shares ownership, so the load goes on even if the caller drops the returned handle.
    mAsyncLoads.push_back(load);
    return load;
}

bool SceneManager::Prepare(int index) {
    const BuildEntry& entry = mBuildList[static_cast<size_t>(index)];
    const bool unnamed = static_cast<bool>(entry.readName);
    const std::string& name = NameOf(static_cast<size_t>(index));
    // An entry that never had a reader may have an empty name and still load.
    if (unnamed && name.empty()) {
        mEngine.GetLog().Error("Scene with build index " + std::to_string(index) +
                               " couldn't be loaded: its file has problems");
        return false;
    }
    // An entry without a prepare callback counts as ready. The outcome is not kept, so the
    // callback runs again for each request.
    if (!entry.prepare || entry.prepare()) {
        return true;
    }
    mEngine.GetLog().Error("Scene '" + name + "' couldn't be loaded: its file has problems");
    return false;
}

uint32_t SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    const uint32_t id = mNextListenerId++;
    mListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(uint32_t id) {
    std::erase_if(mListeners, [id](const auto& l) { return l.first == id; });
}

// Because the list is copied, a listener removed during the round is still called in it, and one
// added waits for the next loaded scene.
void SceneManager::NotifyLoaded(Scene& scene) {
    const auto listeners = mListeners;  // a listener may add or remove listeners
    for (const auto& entry : listeners) {
        const auto& listener = entry.second;  // not a structured binding: clang 14 cannot capture one
        GuardedNamed(
            mEngine.GetLog(), [&] { return "Scene '" + scene.GetName() + "': a scene-loaded listener"; },
            [&] { listener(scene); });
    }
}

void SceneManager::ProcessPendingLoads() {
    if (mPendingLoad) {
        const int index = *mPendingLoad;
        // Cleared before the replacement, so that a LoadScene made while it runs stays pending for
        // the next frame.
        mPendingLoad.reset();
        mEngine.ReplaceLoadedScene(index);
    }
    const int steps = std::max(1, mEngine.Settings().backgroundLoadSteps);
    // A copy, since finished loads are erased from mAsyncLoads inside the loop; loads begun
    // meanwhile take their first step in the next frame.
    const auto loads = mAsyncLoads;
    for (const auto& load : loads) {
        // With 3 steps, progress reads 0.3, 0.6 and 0.9 after the first three passes, and the
        // fourth replaces the scene.
        if (load->mProgress >= 0.9f) {
            std::erase(mAsyncLoads, load);
            mEngine.ReplaceLoadedScene(load->mBuildIndex);
            // Set after the replacement, so code running during it still sees the load as not
            // done.
            load->mDone = true;
        } else {
            ++load->mStepsTaken;
            // The last step lands on 0.9 exactly: the float quotient can fall a hair short of it.
            load->mProgress = load->mStepsTaken >= steps
                                  ? 0.9f
                                  : 0.9f * static_cast<float>(load->mStepsTaken) / static_cast<float>(steps);
        }
    }
}

}  // namespace sorvi::runtime
