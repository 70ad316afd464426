#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::runtime {

Scene::Scene(Engine& engine, Kind kind, std::string name, int buildIndex)
    : mEngine(engine), mKind(kind), mName(std::move(name)), mBuildIndex(buildIndex) {
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr && &parent->GetGameObject().GetScene() != this) {
        mEngine.GetLog().Error("Object '" + name + "' cannot be created under " +
                               parent->GetGameObject().Path() +
                               " of another scene; it was created at the root");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    mObjects.push_back(std::move(owned));
    if (parent != nullptr) {
        object.mTransform->Link(parent);
    }
    object.mActiveInHierarchy =
        IsRunning() && (parent == nullptr || parent->GetGameObject().IsActiveInHierarchy());
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : mObjects) {
        if (o->GetTransform().GetParent() == nullptr) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

GameObject* Scene::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : mObjects) {
        if (o->GetTransform().GetParent() == nullptr && o->GetName() == rootName) {
            if (slash == std::string_view::npos) {
                return o.get();
            }
            if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it =
        std::find_if(mObjects.begin(), mObjects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == mObjects.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    mObjects.erase(it);
    return owned;
}

void Scene::Adopt(GameObject& object) {
    if (object.mScene == this) {
        return;
    }
    Scene& from = *object.mScene;
    if (std::unique_ptr<GameObject> owned = from.Release(object)) {
        owned->mScene = this;
        mObjects.push_back(std::move(owned));
    }
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Adopt(t.GetChild(i).GetGameObject());
    }
}

}  // namespace sorvi::runtime
