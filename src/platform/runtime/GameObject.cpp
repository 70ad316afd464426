/*
 * Builds a scene object around its transform and passes changes of its tag, layer, active flag and
 * component list on to its scene or Engine. The constructor and AddComponent both end in Attach,
 * which takes ownership and fills in the component's back links. The Engine is reached through
 * mScene, so that must be set before the first Attach.
 */
#include "platform/runtime/GameObject.h"

#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/detail/EngineInternals.h"

namespace sorvi::runtime {

GameObject::GameObject(Scene& scene, std::string name) : mName(std::move(name)), mScene(&scene) {
    const EngineScope scope(scene.GetEngine());  // the transform comes from this Engine's pool
    mTransform = static_cast<Transform*>(&Attach(
        std::make_unique<Transform>(scene.GetEngine().GetInternals().poses), ComponentTypeOf<Transform>()));
}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const {
    return mScene->GetEngine();
}

void GameObject::SetTag(std::string tag) {
    if (tag == mTag) {
        return;
    }
    // The old tag is kept because Retag runs after mTag has changed and could not read it from the
    // object.
    const std::string old = std::exchange(mTag, std::move(tag));
    mScene->Retag(*this, old);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        GetEngine().GetLog().Error(Path() + ": layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (layer != mLayer) {
        GetEngine().NoteLayerChange();
    }
    mLayer = layer;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) {
        return;
    }
    // Only the object's own flag is written here, before the refresh; mActiveInHierarchy stays
    // untouched in this method.
    mActiveSelf = active;
    GetEngine().RefreshActivation(*this);
}

std::string GameObject::Path() const {
    std::string path = mName;
    // Walks up and prepends each parent's name: for C under B under A, "C" becomes "B/C", then
    // "A/B/C".
    for (const Transform* t = mTransform->GetParent(); t != nullptr; t = t->GetParent()) {
        path = t->GetGameObject().GetName() + "/" + path;
    }
    return path;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    return Attach(std::move(component), type);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.mGameObject = this;
    c.mType = &type;
    c.mSerial = GetEngine().NextSerial();
    mComponents.push_back(std::move(component));
    mComponentHooks |= type.hooks;
    ++mComponentsVersion;
    // Comes last, so the Engine is handed a component that already has its owner, type and serial
    // and is in the list.
    GetEngine().OnComponentAttached(c);
    return c;
}

}  // namespace sorvi::runtime
