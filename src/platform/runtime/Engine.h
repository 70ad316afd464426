#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/Application.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/EngineScope.h"
#include "platform/runtime/EngineSettings.h"
#include "platform/runtime/FrameProbe.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Phase.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::runtime {

namespace detail {
class PoseStore;
}

// Everything of one running program: scenes and objects, time, random, input, log, the package
// services, the values of the class-wide fields, the memory of its components and the frame loop.
// Engines share nothing: several may run side by side, on one thread or one per thread. An Engine
// is made, run and destroyed on one thread (docs/runtime.md, Engines side by side).
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The Engine whose class-wide fields game code sees and whose pools new components come from:
    // the innermost one running a call on this thread (a frame, a hook, a routine, a designer-called
    // method), else the last one made on this thread that still lives; null when there is none.
    static Engine* Current();
    using Scope = EngineScope;

    const EngineSettings& Settings() const { return mSettings; }
    Time& GetTime() { return mTime; }
    const Time& GetTime() const { return mTime; }
    Random& GetRandom() { return mRandom; }
    Input& GetInput() { return mInput; }
    Log& GetLog() { return mLog; }
    SceneManager& GetScenes() { return mScenes; }
    Application& GetApplication() { return mApplication; }

    // --- Objects -------------------------------------------------------------------------------------
    // An active object in the loaded scene (or under `parent`, in the parent's scene).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object in the template store: it never runs; copy it with Instantiate.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    Scene& GetTemplateStore() { return *mTemplates; }
    Scene& GetLoadedScene() { return *mLoaded; }
    Scene& GetKeptAliveScene() { return *mKeptAlive; }

    // Copies an object tree (a template or a live object), keeping the original's local pose, under
    // `parent` or at the root of the loaded scene. Every component of the copy runs Awake, then every
    // one runs OnEnable, before this returns. The copy keeps the original's names.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same, placing the copy at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Marks an object (with its children) or a component for destruction at the end of the frame, or
    // after `delay` seconds. It finishes the current frame; handles to it read as none afterwards.
    // Objects and components of the template store are refused with one error line.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Searches active objects of the loaded scene, then of the kept-alive ones, in creation order.
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
    // By name, or by "Root/Child" path when the text has a slash.
    GameObject* Find(std::string_view nameOrPath);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // --- Frames --------------------------------------------------------------------------------------
    void StepFrame() { StepFrame(mSettings.frameTime); }
    void StepFrame(float deltaTime);
    void RunFrames(int count);
    // Steps frames until `seconds` of game time have passed.
    void RunSeconds(float seconds);
    bool InFrame() const { return mInFrame; }

    // --- Packages ------------------------------------------------------------------------------------
    // Runs `system` in every frame's `phase`, by priority (lower first; the packages' priorities are
    // listed in Phase.h), then in the order added. A system added while its phase runs joins it from
    // the next time. `name` names it in the error line when it throws.
    void AddSystem(Phase phase, int priority, std::string name, std::function<void()> system);
    // Runs once at the end of the current frame, after the end-of-frame routines. `who` names the work
    // in the error line when it throws.
    void AtEndOfFrame(std::string who, std::function<void()> work);
    template <class T>
    T& GetService();
    // Hears where each frame's time goes (the benchmarks' breakdown); null detaches. Not owned.
    void SetFrameProbe(FrameProbe* probe) { mProbe = probe; }
    FrameProbe* GetFrameProbe() const { return mProbe; }

    // --- Used by objects and components --------------------------------------------------------------
    uint64_t NextSerial() { return ++mSerial; }
    // Moves on whenever an object is given another parent: what caches a parent chain compares.
    uint64_t HierarchyVersion() const { return mHierarchyVersion; }
    void NoteHierarchyChange() { ++mHierarchyVersion; }
    // Moves on whenever a scene's tag index changes (an object joins or leaves a scene or changes tag)
    // and whenever a scene is made: lists read from the index hold, for the same scenes, until it moves.
    uint64_t TagIndexVersion() const { return mTagIndexVersion; }
    void NoteTagIndexChange() { ++mTagIndexVersion; }
    // Moves on whenever an object's layer changes (GameObject::SetLayer).
    uint64_t LayerVersion() const { return mLayerVersion; }
    void NoteLayerChange() { ++mLayerVersion; }
    // The routine scheduler, the pose store, the phase lists and the pools (detail/EngineInternals.h): the
    // runtime's own sources and its white-box tests reach them through this.
    struct Internals;
    struct Pools;
    Internals& GetInternals() { return *mInternals; }
    // The local poses of every transform (systems that write them straight, as tweens do, note there).
    detail::PoseStore& GetPoseStore();
    Pools& GetPools() { return *mPools; }
    ClassFieldValues& ClassFields() { return mClassFields; }
    // Brings the activation of an object's subtree up to date, running the hooks that follow.
    void RefreshActivation(GameObject& root);
    void SetComponentEnabled(Component& component, bool enabled);
    void OnComponentAttached(Component& component);
    // Runs on each component of a finished copy, before its class's own remap (ComponentType::remap):
    // the reflection tables point reference fields that lead into the copied tree at the copy.
    using CopyRemap = void (*)(Component& copy, const CopyMap& map);
    void SetCopyRemap(CopyRemap remap) { mCopyRemap = remap; }
    // Makes the copy of one component of a copied tree (the reflection tables copy through the
    // registered fields). When it is unset or gives null, the class's own clone is used
    // (ComponentType::clone, its C++ copy constructor).
    using CopyComponent = std::unique_ptr<Component> (*)(const Component& original);
    void SetCopyComponent(CopyComponent copy) { mCopyComponent = copy; }

private:
    friend class SceneManager;

    // Which scene a new object goes to.
    Scene& SceneFor(Transform* parent);
    GameObject& CopyTree(const GameObject& original, Scene& scene, Transform* parent, CopyMap& map);
    GameObject& CopyAndRemap(const GameObject& original, Scene& scene, Transform* parent);
    void RunStarts();
    void RunFixedSteps(float deltaTime);
    void RunDestruction();
    // Destroys these objects with their subtrees: every OnDisable, then every OnDestroy, then frees.
    void DestroyObjects(std::vector<GameObject*> roots);
    void DestroyComponentNow(Component& component);
    void Release(Component& component);
    // Execution priority, then creation order.
    static std::pair<int, uint64_t> OrderOf(const Component& component);
    static void SortByOrder(std::vector<Component*>& components);
    template <class List, class Fn>
    void RunPhase(List& list, FrameSection section, const char* hook, Fn fn);
    void RunSystems(Phase phase);
    void RunEndOfFrameWork();
    // Runs one step of the frame so that whatever escapes the guards of its callbacks still leaves the
    // frame to complete.
    template <class Fn>
    void FrameStep(FrameSection section, const char* step, Fn&& fn);
    void ReplaceLoadedScene(int buildIndex);
    void QuitNow();

    // Lifecycle calls, each guarded so that no exception escapes into the frame loop.
    template <class Fn>
    void Call(Component& component, const char* hook, Fn&& fn);
    void CallAwake(Component& component);
    void GoLive(Component& component);
    void GoDark(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    bool ShouldBeLive(const Component& component) const;
    struct ActivationBatch {
        std::vector<Component*> toDisable;
        std::vector<Component*> toStop;  // on objects that became inactive: their routines end
        std::vector<Component*> toAwake;
        std::vector<Component*> toEnable;
    };
    void Collect(GameObject& object, bool parentActive, ActivationBatch& batch);
    void Run(ActivationBatch& batch);
    void ActivateScene(Scene& scene);

    // First, so that they are destroyed last: everything below may hold components, routine frames or
    // handles kept in class-wide fields.
    std::unique_ptr<Pools> mPools;  // the memory of its components and routine frames
    ClassFieldValues mClassFields;

    EngineSettings mSettings;
    Time mTime;
    Log mLog;
    Random mRandom;
    Input mInput;
    Application mApplication;
    // In creation order; destroyed from the back.
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> mServices;
    uint64_t mTagIndexVersion = 0;          // before the scenes, which move it on as they are made
    std::unique_ptr<Internals> mInternals;  // before the scenes: every transform frees its pose there
    SceneManager mScenes;
    std::unique_ptr<Scene> mTemplates;
    std::unique_ptr<Scene> mKeptAlive;
    std::unique_ptr<Scene> mLoaded;

    std::vector<Component*> mStartQueue;
    struct System {
        int priority = 0;
        std::string name;
        std::function<void()> run;
    };
    struct SystemList {
        std::vector<System> systems;  // by priority, then order added
        std::vector<System> added;    // while the phase ran
        bool running = false;
    };
    SystemList mSystems[4];
    struct EndOfFrameWork {
        std::string who;
        std::function<void()> work;
    };
    std::vector<EndOfFrameWork> mEndOfFrameWork;

    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::vector<DelayedDestroy> mDelayedDestroys;
    std::vector<Ref<GameObject>> mDestroyObjects;
    std::vector<Ref<Component>> mDestroyComponents;

    CopyRemap mCopyRemap = nullptr;
    CopyComponent mCopyComponent = nullptr;
    Engine* mMadeBefore = nullptr;  // on this thread, still alive (see Current)
    FrameProbe* mProbe = nullptr;
    uint64_t mSerial = 0;
    uint64_t mHierarchyVersion = 0;
    uint64_t mLayerVersion = 0;
    double mFixedAccumulator = 0.0;
    bool mInFrame = false;
    bool mQuitPending = false;
    bool mTearingDown = false;
};

template <class T>
T& Engine::GetService() {
    const std::type_index key(typeid(T));
    for (auto& [type, service] : mServices) {
        if (type == key) {
            return static_cast<T&>(*service);
        }
    }
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    mServices.emplace_back(key, std::move(service));
    return ref;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get()}) {
        for (const auto& object : scene->Objects()) {
            if (includeInactive || object->IsActiveInHierarchy()) {
                if (T* c = object->GetComponent<T>()) {
                    return c;
                }
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get()}) {
        for (const auto& object : scene->Objects()) {
            if (includeInactive || object->IsActiveInHierarchy()) {
                for (T* c : object->GetComponents<T>()) {
                    out.push_back(c);
                }
            }
        }
    }
    return out;
}

}  // namespace sorvi::runtime
