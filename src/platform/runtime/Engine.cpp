/*
 * Drives the life of objects and components: it copies trees, switches components live or dark,
 * destroys them and steps the frames. A change of state is first collected, then its hooks run in
 * execution order. Destroy only marks and queues; RunDestruction frees late in the frame, so a
 * hook can destroy its own object while a list is being walked. A component that goes live for the
 * first time waits in mStartQueue until RunStarts calls Start and enters it in the phase lists.
 * Hooks may change state themselves, so flags are set before a hook and tested again after it.
 */
#include "platform/runtime/Engine.h"

// Sections: construction and teardown; objects; activation; destruction; frames; scenes and quitting.

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/detail/EngineInternals.h"

namespace sorvi::runtime {

namespace {
constexpr double kTimeTolerance = Time::kTolerance;

// Appends the object and then its descendants, parents before children and inactive ones included.
// The pointers are a snapshot: a child added later is missing until the tree is collected again.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        CollectSubtree(t.GetChild(i).GetGameObject(), out);
    }
}

detail::OrderKey KeyOf(std::pair<int, uint64_t> order) {
    return {order.first, order.second, 0};
}
}  // namespace

// Pairs compare by execution order first and serial second: (-10, 7) runs before (0, 3), and (0,
// 3) before (0, 7). Serials follow creation, so components of equal order have a fixed sequence
// although std::sort is not stable.
std::pair<int, uint64_t> Engine::OrderOf(const Component& c) {
    return {c.mType->executionOrder, c.mSerial};
}

void Engine::SortByOrder(std::vector<Component*>& components) {
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return OrderOf(*a) < OrderOf(*b); });
}

template <class Fn>
void Engine::Call(Component& component, const char* hook, Fn&& fn) {
    Guarded(mLog, component, hook, std::forward<Fn>(fn));
}

// The probe is made outside the guard, so it closes normally when the step fails and the guard
// takes the exception.
template <class Fn>
void Engine::FrameStep(FrameSection section, const char* step, Fn&& fn) {
    ProbeScope probe(mProbe, section);
    Guarded(mLog, "Engine", step, std::forward<Fn>(fn));
}

// ---- the current Engine --------------------------------------------------------------------------------

namespace {
// The only state outside an Engine: which Engines this thread has, to tell game code which one is
// running. Plain pointers, so that nothing is torn down at thread exit before the last Engine.
// The newest Engine made on this thread that still lives; each links to the one made before it.
thread_local Engine* tNewestEngine = nullptr;
// The innermost Scope of this thread.
thread_local EngineScope* tInnermostScope = nullptr;
}  // namespace

// An engine named by a scope wins over the newest one on the thread. A scope whose engine has died
// holds null and is passed over, so the search goes on to the next one out.
Engine* Engine::Current() {
    for (Scope* s = tInnermostScope; s != nullptr; s = s->mOuter) {
        if (s->mEngine != nullptr) {
            return s->mEngine;
        }
    }
    return tNewestEngine;
}

// Scopes form a stack linked through mOuter, and the destructor restores the outer one. They must
// therefore end in reverse order on the thread that made them, as local variables do.
EngineScope::EngineScope(Engine& engine) : mEngine(&engine), mOuter(tInnermostScope) {
    tInnermostScope = this;
}

EngineScope::~EngineScope() {
    tInnermostScope = mOuter;
}

ClassFieldValues& detail::ClassFieldsOf(Engine& engine) {
    return engine.ClassFields();
}

ClassFieldValues& detail::CurrentClassFields() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("a class-wide field was used while no Engine lives on this thread");
    }
    return engine->ClassFields();
}

// ---- construction and teardown -----------------------------------------------------------------------

Engine::Engine(EngineSettings settings)
    : mPools(std::make_unique<Pools>()),
      mSettings(settings),
      mLog(&mTime.mNow),
      mRandom(settings.seed),
      mApplication(settings.actAsAndroid, settings.openUrlsWithSystem, mLog),
      mInternals(std::make_unique<Internals>(mTime, mLog)),
      mScenes(*this),
      mTemplates(std::make_unique<Scene>(*this, Scene::Kind::Templates, "Templates", -1)),
      mKeptAlive(std::make_unique<Scene>(*this, Scene::Kind::KeptAlive, "DontDestroyOnLoad", -1)),
      mLoaded(std::make_unique<Scene>(*this, Scene::Kind::Loaded, "Untitled", -1)) {
    // Links this engine in front of the thread's list; the destructor takes it out again.
    mMadeBefore = std::exchange(tNewestEngine, this);
    mTime.mDeltaTime = settings.frameTime;
    mTime.SetFixedDeltaTime(settings.fixedDeltaTime);
    // Inside a frame a quit only sets a flag, which StepFrame acts on after the destructions. The
    // hooks and steps still to come in that frame run first. Outside a frame nothing would pick
    // the flag up, so the quit happens at once.
    mApplication.mOnQuit = [this] {
        if (mInFrame) {
            mQuitPending = true;
        } else {
            QuitNow();
        }
    };
}

// Objects go first, while the log, the scheduler and the services their hooks may use still exist;
// services follow, and the engine leaves the thread's list last. The scope keeps Engine::Current
// on this engine for the hooks, even when a newer one lives on the thread.
Engine::~Engine() {
    Scope scope(*this);
    mTearingDown = true;
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get(), mTemplates.get()}) {
        // OnDestroy may create objects; they go too.
        while (!scene->Objects().empty()) {
            // Roots are gathered anew on each pass, which picks up objects that the previous
            // pass's hooks created.
            DestroyObjects(scene->RootObjects());
        }
    }
    // OnDestroy hooks may have queued more destructions. Their targets are gone by now, so the
    // lists are dropped without being run.
    mDestroyObjects.clear();
    mDestroyComponents.clear();
    mDelayedDestroys.clear();
    mLoaded.reset();
    mKeptAlive.reset();
    mTemplates.reset();
    // The last made goes first. A service its destructor asks for anew is made and destroyed in turn.
    while (!mServices.empty()) {
        // The entry leaves the list before the service is destroyed. Its destructor can then ask
        // for a service without finding the dying one, and a service added meanwhile becomes the
        // new back and is taken next.
        std::unique_ptr<Service> dying = std::move(mServices.back().second);
        mServices.pop_back();
        dying.reset();
    }
    // Walks the links themselves rather than the engines, so the head needs no special case.
    // Engines may die in any order: with C linked to B and B to A, destroying B makes C point to
    // A.
    for (Engine** link = &tNewestEngine; *link != nullptr; link = &(*link)->mMadeBefore) {
        if (*link == this) {
            *link = mMadeBefore;
            break;
        }
    }
    // Scopes of this Engine further out (a hook that ended its own program) no longer name it.
    for (Scope* s = scope.mOuter; s != nullptr; s = s->mOuter) {
        if (s->mEngine == this) {
            s->mEngine = nullptr;
        }
    }
}

// ---- objects -------------------------------------------------------------------------------------------

Scene& Engine::SceneFor(Transform* parent) {
    return parent != nullptr ? parent->GetGameObject().GetScene() : *mLoaded;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return SceneFor(parent).CreateObject(std::move(name), parent);
}

detail::PoseStore& Engine::GetPoseStore() {
    return mInternals->poses;
}

GameObject& Engine::CreateTemplate(std::string name, Transform* parent) {
    // A template under a running object would belong to two worlds at once, so the parent is
    // dropped and the template is still created.
    if (parent != nullptr && !parent->GetGameObject().GetScene().IsTemplateStore()) {
        mLog.Error("Template '" + name + "' cannot be created under the running object " +
                   parent->GetGameObject().Path() + "; it was created at the root of the template store");
        parent = nullptr;
    }
    return mTemplates->CreateObject(std::move(name), parent);
}

// Copies the object, its components and its children depth first, and records each pair in `map`.
// References inside the copied components are left as they are, because their targets may not have
// been copied yet; CopyAndRemap handles them once the tree is complete. No activation happens
// here.
GameObject& Engine::CopyTree(const GameObject& original, Scene& scene, Transform* parent, CopyMap& map) {
    GameObject& copy = scene.CreateObject(original.GetName(), parent);
    map.Add(&original, &copy);
    map.Add(&original.GetTransform(), &copy.GetTransform());
    copy.SetTag(original.mTag);
    copy.mLayer = original.mLayer;
    copy.mActiveSelf = original.mActiveSelf;
    copy.mActiveInHierarchy = false;  // the caller activates the whole copy at once
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    *to.mPose.position = *from.mPose.position;
    *to.mPose.rotation = *from.mPose.rotation;
    *to.mPose.scale = *from.mPose.scale;
    // The pose was written straight into the store, so the transform has to be told that it moved.
    to.MarkMoved();
    // Starts at 1 because index 0 is the Transform, which came with the new object and was handled
    // above.
    for (size_t i = 1; i < original.mComponents.size(); ++i) {
        const Component& c = *original.mComponents[i];
        // The installed copy function gets the first try, and the class's own clone is used when
        // there is none or it returns null. When both fail, the component is left out and the rest
        // of the tree is still copied.
        std::unique_ptr<Component> made = mCopyComponent != nullptr ? mCopyComponent(c) : nullptr;
        if (!made && c.mType->clone != nullptr) {
            made = c.mType->clone(c);
        }
        if (!made) {
            mLog.Error(c.Describe() + ": this class cannot be copied; the copy of " + original.Path() +
                       " lacks it");
            continue;
        }
        // The flag is set before Attach so that a disabled original never gives a copy that is
        // briefly enabled.
        made->mEnabled = c.mEnabled;  // a copy made through the fields starts from a fresh component
        map.Add(&c, &copy.Attach(std::move(made), *c.mType));
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        CopyTree(from.GetChild(i).GetGameObject(), scene, &to, map);
    }
    return copy;
}

// Works in two passes, since a component may refer to an object copied after it. With the map
// complete, both remap functions can find such targets; the class's own runs second and so has the
// last word.
GameObject& Engine::CopyAndRemap(const GameObject& original, Scene& scene, Transform* parent) {
    CopyMap map;
    GameObject& copy = CopyTree(original, scene, parent, map);
    std::vector<GameObject*> objects;
    CollectSubtree(copy, objects);
    for (GameObject* o : objects) {
        for (auto& c : o->mComponents) {
            if (mCopyRemap != nullptr) {
                mCopyRemap(*c, map);
            }
            if (c->mType->remap != nullptr) {
                c->mType->remap(*c, map);
            }
        }
    }
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    Scope scope(*this);
    Scene& scene = SceneFor(parent);
    // Built inactive so that no hook runs before the whole copy exists.
    GameObject& copy = CopyAndRemap(original, scene, parent);
    // The copy was left inactive throughout; this works out its real state from its own flag and
    // its parent's, then runs Awake and OnEnable as one batch.
    RefreshActivation(copy);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    Scope scope(*this);
    Scene& scene = SceneFor(parent);
    GameObject& copy = CopyAndRemap(original, scene, parent);
    // Position and rotation are set before activation, so Awake and OnEnable already see the
    // object in its place.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    RefreshActivation(copy);
    return copy;
}

// Marks and queues without running a hook, so it can be called from inside any hook. With a delay
// of zero or less the object goes in the next RunDestruction; until then it stays active and
// findable.
void Engine::Destroy(GameObject& object, float delay) {
    if (object.GetScene().IsTemplateStore()) {
        // Content holds handles to template roots and copies them later; the store only ever grows.
        mLog.Error(object.Path() + ": a template cannot be destroyed; destroy its copies instead");
        return;
    }
    if (delay > 0.0f) {
        // Nothing is marked while the delay runs, so a second call without delay still destroys
        // the object earlier. The Ref then reads as null when this entry falls due, and the entry
        // is ignored. A delay of 2 at time 10 is due at 12.
        mDelayedDestroys.push_back({mTime.mNow + delay, Ref<GameObject>(object), nullptr});
        return;
    }
    if (object.mDestroyMarked) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked at once but only its top is queued. A later Destroy on a child
    // returns at the mark, since the child goes with its parent.
    for (GameObject* o : subtree) {
        o->mDestroyMarked = true;
        for (auto& c : o->mComponents) {
            c->mDestroyMarked = true;
        }
    }
    mDestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component, float delay) {
    // Other code takes for granted that an object has a Transform, so it can only go together with
    // its object.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        mLog.Error(component.GetGameObject().Path() +
                   ": a Transform cannot be destroyed; destroy the object instead");
        return;
    }
    if (component.GetGameObject().GetScene().IsTemplateStore()) {
        mLog.Error(component.GetGameObject().Path() + ": a template's " + component.ClassName() +
                   " cannot be destroyed; destroy it on a copy instead");
        return;
    }
    if (delay > 0.0f) {
        mDelayedDestroys.push_back({mTime.mNow + delay, nullptr, Ref<Component>(component)});
        return;
    }
    if (component.mDestroyMarked) {
        return;
    }
    // Marking does not switch the component off: it keeps receiving hooks until RunDestruction
    // reaches it.
    component.mDestroyMarked = true;
    mDestroyComponents.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.GetScene().IsTemplateStore()) {
        mLog.Error(object.Path() + ": a template cannot be kept alive across scene loads");
        return;
    }
    // A child cannot move to the other scene alone, since that would split its tree over two
    // scenes.
    if (object.GetTransform().GetParent() != nullptr) {
        mLog.Error(object.Path() + ": only root objects can be kept alive across scene loads");
        return;
    }
    mKeptAlive->Adopt(object);
}

// The loaded scene is searched before the kept-alive one, so its object wins when both have the
// tag. Inactive objects are passed over; templates are not searched.
GameObject* Engine::FindWithTag(std::string_view tag) {
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get()}) {
        for (GameObject* o : scene->ObjectsWithTag(tag)) {
            if (o->IsActiveInHierarchy()) {
                return o;
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get()}) {
        for (GameObject* o : scene->ObjectsWithTag(tag)) {
            if (o->IsActiveInHierarchy()) {
                out.push_back(o);
            }
        }
    }
    return out;
}

GameObject* Engine::Find(std::string_view nameOrPath) {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get()}) {
        if (isPath) {
            // FindPath gives one candidate per scene. If that one is inactive, the search moves on
            // to the next scene, not to another object with the same path.
            if (GameObject* o = scene->FindPath(nameOrPath); o != nullptr && o->IsActiveInHierarchy()) {
                return o;
            }
            continue;
        }
        for (const auto& o : scene->Objects()) {
            if (o->IsActiveInHierarchy() && o->GetName() == nameOrPath) {
                return o.get();
            }
        }
    }
    return nullptr;
}

// ---- activation ----------------------------------------------------------------------------------------

bool Engine::ShouldBeLive(const Component& c) const {
    return c.mEnabled && !c.mTornDown && c.mGameObject->mActiveInHierarchy;
}

// Has two stages. Before Start has run, the component is only queued, so no frame hook can come
// before Start. RunStarts calls this again afterwards, and then the component joins the lists of
// the hooks its class overrides. Both stages ignore a repeated call.
void Engine::Register(Component& c) {
    if (!c.mStarted) {
        if (!c.mQueuedForStart) {
            c.mQueuedForStart = true;
            mStartQueue.push_back(&c);
        }
        return;
    }
    if (c.mInPhaseLists) {
        return;
    }
    const detail::OrderKey key = KeyOf(OrderOf(c));
    const uint32_t hooks = c.mType->hooks;
    if ((hooks & kHookFixedUpdate) != 0) {
        mInternals->fixedUpdate.Add(&c, key);
    }
    if ((hooks & kHookUpdate) != 0) {
        mInternals->update.Add(&c, key);
    }
    if ((hooks & kHookLateUpdate) != 0) {
        mInternals->lateUpdate.Add(&c, key);
    }
    c.mInPhaseLists = true;
}

// Recomputes the key that Register used; execution order and serial must not change while the
// component is in a list, or it would not be found. A waiting Start stays queued: RunStarts passes
// over a component that is not live, and Release removes one that is being destroyed.
void Engine::Unregister(Component& c) {
    if (!c.mInPhaseLists) {
        return;
    }
    const detail::OrderKey key = KeyOf(OrderOf(c));
    const uint32_t hooks = c.mType->hooks;
    if ((hooks & kHookFixedUpdate) != 0) {
        mInternals->fixedUpdate.Remove(&c, key);
    }
    if ((hooks & kHookUpdate) != 0) {
        mInternals->update.Remove(&c, key);
    }
    if ((hooks & kHookLateUpdate) != 0) {
        mInternals->lateUpdate.Remove(&c, key);
    }
    c.mInPhaseLists = false;
}

void Engine::CallAwake(Component& c) {
    // Set before the hook, so that an Awake that disables and enables its own component does not
    // run a second time.
    c.mAwoken = true;
    Call(c, "Awake", [&] { c.Awake(); });
}

void Engine::GoLive(Component& c) {
    if (!c.mAwoken) {
        CallAwake(c);
        // Awake may have disabled the component or deactivated its object, or a nested call may
        // already have taken it live. In both cases a further OnEnable would be wrong.
        if (!ShouldBeLive(c) || c.mLive) {
            return;
        }
    }
    // Live and registered before the hook: if OnEnable disables its own component,
    // SetComponentEnabled sees it as live and runs GoDark properly.
    c.mLive = true;
    Register(c);
    Call(c, "OnEnable", [&] { c.OnEnable(); });
}

// The flag and the lists are cleared before OnDisable, so a nested call finds the component
// already dark and does not run the hook twice. Routines are left alone here; Run stops them when
// the object itself becomes inactive.
void Engine::GoDark(Component& c) {
    c.mLive = false;
    Unregister(c);
    Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::OnComponentAttached(Component& c) {
    Scope scope(*this);
    // A component attached to an active object gets Awake at once, even when it is disabled;
    // OnEnable follows only if it should be live. On an inactive object both wait for the
    // activation batch.
    if (c.mGameObject->mActiveInHierarchy && c.mType->name != Transform::kClassName) {
        CallAwake(c);
        if (ShouldBeLive(c) && !c.mLive) {
            GoLive(c);
        }
    }
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
    if (c.mEnabled == enabled) {
        return;
    }
    Scope scope(*this);
    c.mEnabled = enabled;
    // Acts only on a real change: enabling a component on an inactive object just stores the flag,
    // and Collect finds it when the object is activated.
    if (ShouldBeLive(c) && !c.mLive) {
        GoLive(c);
    } else if (!ShouldBeLive(c) && c.mLive) {
        GoDark(c);
    }
}

// Updates mActiveInHierarchy down the tree and notes what has to happen, without calling a hook.
// The hooks therefore start when the whole tree already shows its new state, and they cannot
// change the tree while it is being walked.
void Engine::Collect(GameObject& object, bool parentActive, ActivationBatch& batch) {
    const bool was = object.mActiveInHierarchy;
    const bool now = object.mActiveSelf && parentActive && object.mScene->IsRunning();
    object.mActiveInHierarchy = now;
    for (size_t i = 1; i < object.mComponents.size(); ++i) {
        Component* c = object.mComponents[i].get();
        // Does not ask for mEnabled: a disabled component on an active object still gets Awake,
        // but no OnEnable.
        if (now && !c->mAwoken) {
            batch.toAwake.push_back(c);
        }
        const bool live = ShouldBeLive(*c);
        if (live && !c->mLive) {
            batch.toEnable.push_back(c);
        } else if (!live && c->mLive) {
            batch.toDisable.push_back(c);
        }
        // Depends on the object, not the component: a component disabled earlier may still have
        // running routines, and these end when its object becomes inactive.
        if (was && !now) {
            batch.toStop.push_back(c);
        }
    }
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Collect(t.GetChild(i).GetGameObject(), now, batch);
    }
}

// Runs a collected batch in a fixed order: OnDisable, routine stops, Awake, OnEnable. An earlier
// hook may already have changed a later component, so the hook loops test the current state again
// instead of relying on what Collect saw.
void Engine::Run(ActivationBatch& batch) {
    SortByOrder(batch.toDisable);
    for (Component* c : batch.toDisable) {
        if (c->mLive && !ShouldBeLive(*c)) {
            GoDark(*c);
        }
    }
    for (Component* c : batch.toStop) {
        mInternals->scheduler.StopAll(*c);
    }
    // Every Awake of the batch runs before any OnEnable, so managers have published themselves.
    SortByOrder(batch.toAwake);
    for (Component* c : batch.toAwake) {
        if (!c->mAwoken && !c->mTornDown && c->mGameObject->mActiveInHierarchy) {
            CallAwake(*c);
        }
    }
    SortByOrder(batch.toEnable);
    for (Component* c : batch.toEnable) {
        // Skips a component that a hook of this batch has already taken live or has switched off.
        if (!c->mLive && ShouldBeLive(*c)) {
            GoLive(*c);
        }
    }
}

void Engine::RefreshActivation(GameObject& root) {
    Scope scope(*this);
    const Transform* parent = root.GetTransform().GetParent();
    ActivationBatch batch;
    // A root without a parent counts as having an active one. Under an inactive parent the whole
    // subtree comes out inactive, whatever its own flags say.
    Collect(root, parent == nullptr || parent->GetGameObject().mActiveInHierarchy, batch);
    Run(batch);
}

void Engine::ActivateScene(Scene& scene) {
    ActivationBatch batch;
    // All roots share one batch, so execution order holds across the scene and not just within one
    // root's tree.
    for (GameObject* root : scene.RootObjects()) {
        Collect(*root, true, batch);
    }
    Run(batch);
}

// ---- destruction ---------------------------------------------------------------------------------------

void Engine::Release(Component& c) {
    // Removes what the scheduler and the queues still hold for the component, which would
    // otherwise point to freed memory. Delayed calls need their own cancel because StopAll leaves
    // them running.
    mInternals->scheduler.StopAll(c);
    mInternals->scheduler.CancelCalls(c);
    Unregister(c);
    if (c.mQueuedForStart) {
        std::erase(mStartQueue, &c);
        c.mQueuedForStart = false;
    }
}

// Tears down whole trees at once: all hooks first, then the release from queues and lists, then
// the freeing. No object is freed while hooks still run, so the dying objects can reach each
// other. The roots must not lie inside one another.
void Engine::DestroyObjects(std::vector<GameObject*> roots) {
    std::vector<GameObject*> objects;
    std::vector<Component*> torn;
    // Hooks may parent new objects under the dying ones: gather again until nothing new turns up.
    for (bool grew = true; grew;) {
        grew = false;
        objects.clear();
        for (GameObject* root : roots) {
            CollectSubtree(*root, objects);
        }
        std::vector<Component*> fresh;
        for (GameObject* o : objects) {
            o->mDestroyMarked = true;
            for (auto& c : o->mComponents) {
                // mTornDown separates new components from those already handled. If a hook in the
                // first round adds a child, its components alone form the second round; a round
                // that finds nothing new ends the loop.
                if (!c->mTornDown) {
                    c->mTornDown = true;
                    c->mDestroyMarked = true;
                    fresh.push_back(c.get());
                }
            }
        }
        if (fresh.empty()) {
            break;
        }
        grew = true;
        SortByOrder(fresh);
        // OnDisable runs on the whole round before the first OnDestroy.
        for (Component* c : fresh) {
            if (c->mLive) {
                GoDark(*c);
            }
        }
        for (Component* c : fresh) {
            // A component that never had Awake gets no OnDestroy either, so an object that was
            // never active disappears without hooks.
            if (c->mAwoken) {
                Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
        torn.insert(torn.end(), fresh.begin(), fresh.end());
    }
    // Comes after the hooks of all rounds, since OnDestroy may still have queued a delayed call.
    for (Component* c : torn) {
        Release(*c);
    }
    for (GameObject* root : roots) {
        // Only the roots have a parent or neighbours that survive; links inside the trees go with
        // them.
        root->GetTransform().Unlink();
    }
    // One pass per scene frees them all; destructors of objects and components touch no other object.
    std::vector<Scene*> scenes;
    for (GameObject* o : objects) {
        // Marked objects are freed scene by scene, and each scene is noted once however many of
        // its objects die.
        o->mFreeing = true;
        if (std::find(scenes.begin(), scenes.end(), o->mScene) == scenes.end()) {
            scenes.push_back(o->mScene);
        }
    }
    for (Scene* scene : scenes) {
        scene->FreeMarked();
    }
}

// Takes one component off an object that lives on. The erase below frees it, so the owner is
// fetched beforehand and `c` must not be used afterwards.
void Engine::DestroyComponentNow(Component& c) {
    if (!c.mTornDown) {
        c.mTornDown = true;
        if (c.mLive) {
            GoDark(c);
        }
        if (c.mAwoken) {
            Call(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    Release(c);
    GameObject& owner = *c.mGameObject;
    std::erase_if(owner.mComponents, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // Another component may supply the same hook bit, so the bit cannot simply be cleared. The
    // mask is rebuilt from the components that remain.
    owner.mComponentHooks = 0;
    for (const auto& kept : owner.mComponents) {
        owner.mComponentHooks |= kept->GetType().hooks;
    }
    // Makes each CachedComponent on this object search again instead of returning a pointer to the
    // freed component.
    ++owner.mComponentsVersion;
}

// Turns delayed destructions that are due into ordinary ones, then works through both queues until
// they are empty. Whatever a hook destroys along the way therefore still goes in this frame.
void Engine::RunDestruction() {
    const double now = mTime.mNow + kTimeTolerance;
    std::vector<DelayedDestroy> due;
    std::erase_if(mDelayedDestroys, [&](const DelayedDestroy& d) {
        if (d.due <= now) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (const DelayedDestroy& d : due) {
        // The object or component may have been destroyed in the meantime; both handles then read
        // as null and the entry does nothing.
        if (GameObject* o = d.object.Get()) {
            Destroy(*o);
        } else if (Component* c = d.component.Get()) {
            Destroy(*c);
        }
    }
    while (!mDestroyObjects.empty() || !mDestroyComponents.empty()) {
        // The queue is emptied before its entries are worked through, so a Destroy called from a
        // hook goes to a fresh list and not into the one being walked.
        const auto components = std::exchange(mDestroyComponents, {});
        for (const Ref<Component>& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
            }
        }
        const auto objects = std::exchange(mDestroyObjects, {});
        std::vector<GameObject*> roots;
        for (const Ref<GameObject>& ref : objects) {
            // Destroying a component may have taken objects with it through its hooks, so a handle
            // is resolved only when its turn comes.
            if (GameObject* o = ref.Get()) {
                roots.push_back(o);
            }
        }
        // A root that is inside another root's subtree goes with that subtree.
        std::erase_if(roots, [&](GameObject* o) {
            for (GameObject* other : roots) {
                if (other != o && o->GetTransform().IsChildOf(other->GetTransform())) {
                    return true;
                }
            }
            return false;
        });
        if (!roots.empty()) {
            DestroyObjects(roots);
        }
    }
}

// ---- frames --------------------------------------------------------------------------------------------

namespace {
// The hook a system's error line names.
const char* SystemHook(Phase phase) {
    switch (phase) {
        case Phase::Input:
            return "Input system";
        case Phase::FixedStep:
            return "FixedStep system";
        case Phase::Tweens:
            return "Tweens system";
        case Phase::Draw:
            return "Draw system";
    }
    return "system";
}
FrameSection SystemSection(Phase phase) {
    switch (phase) {
        case Phase::Input:
            return FrameSection::Input;
        case Phase::FixedStep:
            return FrameSection::Physics;
        case Phase::Tweens:
            return FrameSection::Tweens;
        case Phase::Draw:
            return FrameSection::Draw;
    }
    return FrameSection::Input;
}
}  // namespace

void Engine::AddSystem(Phase phase, int priority, std::string name, std::function<void()> system) {
    SystemList& list = mSystems[static_cast<int>(phase)];
    System entry{priority, std::move(name), std::move(system)};
    // Inserting now could move the entries that RunSystems is walking, so the new system waits in
    // `added`.
    if (list.running) {
        list.added.push_back(std::move(entry));
        return;
    }
    // After every system of the same priority: equal priorities keep the order they were added in.
    const auto at = std::upper_bound(list.systems.begin(), list.systems.end(), priority,
                                     [](int p, const System& s) { return p < s.priority; });
    // With priorities 0, 10, 10, 20 already in the list, a new 10 goes in before the 20.
    list.systems.insert(at, std::move(entry));
}

// A system added while this runs joins afterwards and has its first turn at the next call for the
// phase. For FixedStep that can still be within the same frame. A failing system is caught by its
// guard, so the others run and `running` is cleared.
void Engine::RunSystems(Phase phase) {
    SystemList& list = mSystems[static_cast<int>(phase)];
    const char* const hook = SystemHook(phase);
    ProbeScope probe(mProbe, SystemSection(phase));
    list.running = true;
    for (const System& system : list.systems) {
        Guarded(mLog, system.name, hook, system.run);
    }
    list.running = false;
    for (System& added : std::exchange(list.added, {})) {
        AddSystem(phase, added.priority, std::move(added.name), std::move(added.run));
    }
}

// Queues work for one run only; RunEndOfFrameWork empties the list before it starts.
void Engine::AtEndOfFrame(std::string who, std::function<void()> work) {
    mEndOfFrameWork.push_back({std::move(who), std::move(work)});
}

void Engine::RunEndOfFrameWork() {
    // Work queued by this work runs at the end of the next frame.
    for (EndOfFrameWork& w : std::exchange(mEndOfFrameWork, {})) {
        Guarded(mLog, w.who, "end-of-frame work", w.work);
    }
}

// Repeats until the queue is empty, so a component that goes live during another's Start gets its
// own Start in the same frame. One that goes live later, for example in Update, waits for the next
// frame, and so does its first Update.
void Engine::RunStarts() {
    while (!mStartQueue.empty()) {
        std::vector<Component*> batch = std::exchange(mStartQueue, {});
        SortByOrder(batch);
        for (Component* c : batch) {
            // Cleared for the whole batch before the first hook, so a component that goes dark and
            // live again during it can be queued anew. mStarted keeps Start from running twice.
            c->mQueuedForStart = false;
        }
        for (Component* c : batch) {
            // A component that went dark while waiting is dropped here. GoLive queues it again
            // later, because mStarted is still false.
            if (c->mLive && !c->mStarted) {
                c->mStarted = true;
                Call(*c, "Start", [&] { c->Start(); });
                // With mStarted set, Register now enters the phase lists. If Start disabled the
                // component, GoLive does this when it is enabled again.
                if (c->mLive) {
                    Register(*c);
                }
            }
        }
    }
}

template <class List, class Fn>
void Engine::RunPhase(List& list, FrameSection section, const char* hook, Fn fn) {
    // Without a probe the walk avoids opening a measuring scope for each component.
    if (mProbe == nullptr) {
        list.ForEach([&](Component* c) { Call(*c, hook, [&] { fn(*c); }); });
        return;
    }
    ProbeScope phase(mProbe, section);
    list.ForEach([&](Component* c) {
        ProbeScope call(mProbe, section, c);
        Call(*c, hook, [&] { fn(*c); });
    });
}

// Turns a variable frame time into steps of fixed length and carries the rest over. With a step of
// 0.02, a frame of 0.05 runs two steps and keeps 0.01; another 0.05 makes 0.06 and runs three. The
// step length is read once, so a change made by a hook counts from the next frame.
void Engine::RunFixedSteps(float deltaTime) {
    const double step = mTime.mFixedDeltaTime;
    // The cap limits the steps after a long frame. Time above it is dropped for the fixed steps,
    // though the game clock still advances by the full amount.
    mFixedAccumulator += std::min(deltaTime, mSettings.maximumDeltaTime);
    // The tolerance counts a sum that rounding left just short of a step as a full one; the
    // accumulator may then end slightly below zero.
    while (mFixedAccumulator + kTimeTolerance >= step) {
        mFixedAccumulator -= step;
        mTime.mInFixedStep = true;
        RunPhase(mInternals->fixedUpdate, FrameSection::FixedUpdate, "FixedUpdate",
                 [](Component& c) { c.FixedUpdate(); });
        RunSystems(Phase::FixedStep);
        mTime.mInFixedStep = false;
    }
}

void Engine::StepFrame(float deltaTime) {
    Scope scope(*this);
    // Every callback below runs under the guard; each step is guarded once more, so that even a fault
    // of the engine's own (an assert in its code, memory running out) leaves the frame to complete:
    // the destructions run, time advances and InFrame() reads false afterwards.
    mInFrame = true;
    mTime.mDeltaTime = deltaTime;
    detail::RoutineScheduler& scheduler = mInternals->scheduler;
    // Comes before anything that can start a routine, so that waits begun in this frame are not
    // taken for older ones.
    scheduler.AdvanceFrame();  // 0. waits begun before this frame become eligible
    FrameStep(FrameSection::SceneLoad, "scene load",
              [&] { mScenes.ProcessPendingLoads(); });                 // 1. scene loads
    FrameStep(FrameSection::Input, "input", [&] { mInput.Apply(); });  // 2. input
    RunSystems(Phase::Input);
    FrameStep(FrameSection::Start, "Start", [&] { RunStarts(); });                           // 3. Start
    FrameStep(FrameSection::FixedUpdate, "fixed steps", [&] { RunFixedSteps(deltaTime); });  // 4. fixed steps
    RunPhase(mInternals->update, FrameSection::Update, "Update",
             [](Component& c) { c.Update(); });  // 5. Update
    FrameStep(FrameSection::Routines, "routines",
              [&] { scheduler.ResumeDue(); });  // 6. routines and delayed calls
    RunSystems(Phase::Tweens);                  // 7. tweens
    RunPhase(mInternals->lateUpdate, FrameSection::LateUpdate, "LateUpdate",
             [](Component& c) { c.LateUpdate(); });  // 8. LateUpdate
    RunSystems(Phase::Draw);                         // 9. cameras
    FrameStep(FrameSection::EndOfFrame, "end-of-frame routines",
              [&] { scheduler.ResumeEndOfFrame(); });  // 10. end of frame
    RunEndOfFrameWork();
    FrameStep(FrameSection::Destruction, "destruction", [&] { RunDestruction(); });  // 11. destruction
    // Runs after the destructions, so components destroyed in this frame get no OnApplicationQuit.
    if (mQuitPending) {
        mQuitPending = false;
        FrameStep(FrameSection::Destruction, "quit", [&] { QuitNow(); });
    }
    // Time advances last, so the hooks of one frame all read the same time, and a delay counts
    // from the start of the frame it was requested in.
    mTime.mNow += deltaTime;  // 12. time
    ++mTime.mFrameCount;
    mInFrame = false;
}

// A quit ends the loop between frames; the frame that asked for it is completed.
void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !mApplication.QuitRequested(); ++i) {
        StepFrame();
    }
}

void Engine::RunSeconds(float seconds) {
    // The tolerance prevents an extra frame when the summed time falls just short of the target:
    // one second at 0.25 per frame takes four frames, not five.
    const double until = mTime.mNow + seconds - kTimeTolerance;
    while (mTime.mNow < until && !mApplication.QuitRequested()) {
        StepFrame();
    }
}

// ---- scenes and quitting -------------------------------------------------------------------------------

void Engine::ReplaceLoadedScene(int buildIndex) {
    // at() throws for an index outside the build list, and a negative one becomes a huge size_t
    // and throws too. This happens before the old scene is touched, so a bad index leaves it
    // intact.
    const BuildEntry& entry = mScenes.BuildList().at(static_cast<size_t>(buildIndex));
    while (!mLoaded->Objects().empty()) {  // OnDestroy may create objects; they go too
        DestroyObjects(mLoaded->RootObjects());
    }
    // The old scene is empty by now; assigning the new one destroys it.
    mLoaded = std::make_unique<Scene>(*this, Scene::Kind::Loaded, entry.name, buildIndex);
    mLoaded->mBuilding = true;
    // A builder that throws leaves the scene empty (its error line is the only trace).
    const bool built = GuardedNamed(
        mLog, [&] { return "Scene '" + entry.name + "': building"; },
        [&] {
            if (entry.build) {
                entry.build(*mLoaded);
            }
        });
    // Removes whatever the builder made before it failed. The steps below still run, so the empty
    // scene is activated and reported as loaded.
    if (!built) {
        mLoaded->mBuilding = false;
        DestroyObjects(mLoaded->RootObjects());
    }
    mLoaded->mBuilding = false;
    ActivateScene(*mLoaded);
    mScenes.NotifyLoaded(*mLoaded);
}

// Collects the live components of both scenes before the first hook, so one that goes live during
// the hooks is not called. Nothing is destroyed here; that is left to the engine's destructor.
void Engine::QuitNow() {
    Scope scope(*this);
    std::vector<Component*> live;
    for (Scene* scene : {mLoaded.get(), mKeptAlive.get()}) {
        for (const auto& o : scene->Objects()) {
            for (const auto& c : o->mComponents) {
                if (c->mLive) {
                    live.push_back(c.get());
                }
            }
        }
    }
    SortByOrder(live);
    for (Component* c : live) {
        Call(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    // Set after the hooks, so code in OnApplicationQuit still reads it as not yet requested.
    // RunFrames and RunSeconds stop on it.
    mApplication.mQuitRequested = true;
}

}  // namespace sorvi::runtime
