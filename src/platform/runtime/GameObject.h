#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ComponentTypeOf.h"
#include "platform/runtime/EngineScope.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"

namespace sorvi::runtime {

// A scene object: a name, a tag, a layer, an active flag, a transform and components. Objects are
// created through the Engine or a Scene and owned by their scene; hold them through Ref.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& GetTag() const { return mTag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int GetLayer() const { return mLayer; }
    // Layers are 0..31; anything else is refused with an error line.
    void SetLayer(int layer);

    bool IsActiveSelf() const { return mActiveSelf; }
    // Active itself, every parent active, and in a running scene (templates never are).
    bool IsActiveInHierarchy() const { return mActiveInHierarchy; }
    // Activating runs Awake (first time) then OnEnable for the subtree's components; deactivating runs
    // OnDisable and ends their timed routines.
    void SetActive(bool active);
    bool IsMarkedForDestruction() const { return mDestroyMarked; }

    Transform& GetTransform() const { return *mTransform; }
    Scene& GetScene() const { return *mScene; }
    Engine& GetEngine() const;

    // "Parent/Child" from the scene root.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        const EngineScope scope(GetEngine());  // the component comes from this Engine's pool
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), ComponentTypeOf<T>());
        return ref;
    }
    // Adds an already made component (the data loader's path); `type` describes its class.
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    // The hook bits (HookBits) of every component's class, or-ed: a caller that runs one hook on an
    // object's components passes over an object without it at once. Enabled or not, live or not.
    uint32_t ComponentHooks() const { return mComponentHooks; }
    // Moves on whenever a component is added to or removed from this object: a look-up made at one
    // version holds until the version moves (see CachedComponent).
    uint64_t ComponentsVersion() const { return mComponentsVersion; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDestroyMarked = false;
    bool mFreeing = false;  // its scene frees it in the current destruction pass
    Scene* mScene;
    uint64_t mPlace = 0;  // its place in its scene's object order (the tag index's key)
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;  // [0] is the transform
    uint32_t mComponentHooks = 0;                         // of mComponents' classes
    uint64_t mComponentsVersion = 0;
};

}  // namespace sorvi::runtime

#include "platform/runtime/Transform.h"

namespace sorvi::runtime {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || mActiveInHierarchy) {
        if (T* t = GetComponent<T>()) {
            return t;
        }
    }
    for (size_t i = 0; i < mTransform->ChildCount(); ++i) {
        if (T* t =
                mTransform->GetChild(i).GetGameObject().template GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = mTransform; t != nullptr; t = t->GetParent()) {
        if (T* c = t->GetGameObject().template GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}

}  // namespace sorvi::runtime
