#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/Application.h"
#include "platform/runtime/EngineSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Vector3.h"
#include "platform/runtime/detail/PhaseList.h"
#include "platform/runtime/detail/PoseStore.h"
#include "platform/runtime/detail/RoutineScheduler.h"

namespace sorvi::runtime {

// Where packages hook their per-frame work (see docs/runtime.md for the whole frame).
enum class Phase {
    Input,      // after the frame's input is applied (the joystick's axes)
    FixedStep,  // after FixedUpdate, once per fixed step (the physics step, then contacts)
    Tweens,     // after the routines (value animation)
    Draw,       // after LateUpdate (cameras)
};

// Per-engine state of a package (a physics world, the running tweens). Made on first use with the
// Engine, destroyed after every scene.
class Service {
public:
    virtual ~Service() = default;
};

// Everything of one running program: scenes and objects, time, random, input, log, the package
// services and the frame loop. Tests make a fresh one each; constructing one also puts every
// class-wide field back to its program-start value.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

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
    void AddSystem(Phase phase, std::function<void()> system);
    // Runs once at the end of the current frame, after the end-of-frame routines.
    void AtEndOfFrame(std::function<void()> work) { mEndOfFrameWork.push_back(std::move(work)); }
    template <class T>
    T& GetService();

    // --- Used by objects and components --------------------------------------------------------------
    uint64_t NextSerial() { return ++mSerial; }
    // The local poses of every transform of this Engine.
    detail::PoseStore& Poses() { return mPoses; }
    detail::RoutineScheduler& Scheduler() { return mScheduler; }
    // Brings the activation of an object's subtree up to date, running the hooks that follow.
    void RefreshActivation(GameObject& root);
    void SetComponentEnabled(Component& component, bool enabled);
    void OnComponentAttached(Component& component);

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
    static detail::OrderKey OrderOf(const Component& component);
    static void SortByOrder(std::vector<Component*>& components);
    template <class Fn>
    void RunPhase(detail::PhaseList& list, const char* hook, Fn fn);
    void RunSystems(Phase phase);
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

    EngineSettings mSettings;
    Time mTime;
    Log mLog;
    Random mRandom;
    Input mInput;
    Application mApplication;
    detail::RoutineScheduler mScheduler;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> mServices;
    detail::PoseStore mPoses;  // before the scenes: every transform frees its pose here
    SceneManager mScenes;
    std::unique_ptr<Scene> mTemplates;
    std::unique_ptr<Scene> mKeptAlive;
    std::unique_ptr<Scene> mLoaded;

    detail::PhaseList mFixedUpdate;
    detail::PhaseList mUpdate;
    detail::PhaseList mLateUpdate;
    std::vector<Component*> mStartQueue;
    std::deque<std::function<void()>> mSystems[4];  // a deque: a system may add systems while it runs
    std::vector<std::function<void()>> mEndOfFrameWork;

    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::vector<DelayedDestroy> mDelayedDestroys;
    std::vector<Ref<GameObject>> mDestroyObjects;
    std::vector<Ref<Component>> mDestroyComponents;

    uint64_t mSerial = 0;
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
