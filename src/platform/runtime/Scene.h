#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// A set of game objects that load and unload together. Besides the loaded scene the Engine keeps two
// of its own: the objects kept alive across loads, and the template store, whose objects are copied
// into running scenes but never run themselves.
class Scene {
public:
    enum class Kind { Loaded, KeptAlive, Templates };

    Scene(Engine& engine, Kind kind, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return mName; }
    int GetBuildIndex() const { return mBuildIndex; }
    Kind GetKind() const { return mKind; }
    bool IsTemplateStore() const { return mKind == Kind::Templates; }
    // Objects of a running scene take part in frames; a scene being built or the template store do not.
    bool IsRunning() const { return mKind != Kind::Templates && !mBuilding; }
    Engine& GetEngine() const { return mEngine; }

    // Creates an active object at the root, or under `parent` (which must belong to this scene). In a
    // running scene its components' Awake and OnEnable run as they are added.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Objects in creation order (including ones marked for destruction this frame).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return mObjects; }
    std::vector<GameObject*> RootObjects() const;
    // The objects with this tag, in creation order as Objects() lists them (an empty list when none);
    // valid until an object joins, leaves or changes tag.
    const std::vector<GameObject*>& ObjectsWithTag(std::string_view tag) const;
    // The objects whose tag is one of `tags`, in creation order as Objects() lists them, into `out`
    // (cleared first); a tag named twice counts once. Costs the objects found, not the scene's
    // size.
    void CollectWithTags(std::span<const std::string> tags, std::vector<GameObject*>& out) const;
    // An object by "Root/Child/Grandchild" path; the first root of that name is taken.
    GameObject* FindPath(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    // Takes ownership of an object (and its subtree) from whichever scene holds it.
    void Adopt(GameObject& object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    // Frees the objects the destruction pass marked as freeing.
    void FreeMarked();

    // The tag index: each tag's objects in Objects() order. An object's place key grows with each
    // object that joins the scene, so the keys rise along Objects() and order every tag's list.
    friend class GameObject;
    void Join(std::unique_ptr<GameObject> object);
    void Retag(GameObject& object, const std::string& oldTag);
    void Unindex(GameObject& object, const std::string& tag);

    Engine& mEngine;
    Kind mKind;
    std::string mName;
    int mBuildIndex;
    bool mBuilding = false;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::map<std::string, std::vector<GameObject*>, std::less<>> mByTag;
    uint64_t mNextPlace = 0;
};

}  // namespace sorvi::runtime
